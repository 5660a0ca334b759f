#pragma once

#include "zus/registration_documents.h"

#include <QDialog>

class QListWidget;
class QRadioButton;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app
namespace zelbor::ui {
class DateBox;
}

namespace zelbor::zus::ui {

// TfmZUSpr, "Przygotowanie dokumentów zgłoszeniowych": the employees chosen
// for a registration document (the card's mark), and the set of documents
// of the chosen kind, one per chosen employee.
class TfmZUSpr : public QDialog
{
    Q_OBJECT

public:
    TfmZUSpr(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        QWidget* parent = nullptr);

    QListWidget* candidates() const { return m_candidates; }
    QListWidget* selected() const { return m_selected; }
    zelbor::ui::DateBox* day() const { return m_day; }
    RegistrationKind kind() const;
    void setKind(RegistrationKind kind);
    void setState(EmployeeState state);

    void select();  // ">"
    void unselect();  // "<"
    void reload();
    QString createSet();  // "Tworz zestaw dokumentów"; the file written, or empty

private:
    void move(QListWidget* from, bool mark);

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    zelbor::ui::DateBox* m_day;
    QList<std::pair<RegistrationKind, QRadioButton*>> m_kinds;
    QList<std::pair<EmployeeState, QRadioButton*>> m_states;
    QListWidget* m_candidates;
    QListWidget* m_selected;
};

}  // namespace zelbor::zus::ui
