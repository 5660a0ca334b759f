#pragma once

#include "db/audit_trail.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::app::ui {

// fmHistoriaZmian, "Historia zmian": who changed which pay data when,
// filtered by dates, table and user, newest first; the chosen row's
// changed fields below; the rows shown written to a file. Nothing in it
// can be edited.
class TfmHistoriaZmian : public QDialog
{
    Q_OBJECT

public:
    TfmHistoriaZmian(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* from() const { return m_from; }
    QLineEdit* to() const { return m_to; }
    QLineEdit* table() const { return m_table; }
    QLineEdit* user() const { return m_user; }
    QPlainTextEdit* details() const { return m_details; }

    void showRows();  // "&Pokaż": the rows the filter chooses
    void exportTo(const QString& path);
    void exportAsked();  // "&Eksport...": asks for the file

    enum Column { ColKiedy, ColUzytkownik, ColTabela, ColOperacja, ColKlucz };

private:
    void showDetails();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_table;
    QLineEdit* m_user;
    QTableWidget* m_grid;
    QPlainTextEdit* m_details;
    QLabel* m_count;
    QList<db::AuditRow> m_rows;
};

}  // namespace zelbor::app::ui
