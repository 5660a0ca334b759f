#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
namespace zelbor::ui {
class DateBox;
}
class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// TfmListaPr, "Opracowanie listy płac": the company's employees on the
// left (employed on a day, or all; by department and group), those on the
// chosen list on the right, and the buttons that move them.
class TfmListaPr : public QDialog
{
    Q_OBJECT

public:
    TfmListaPr(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QComboBox* listChoice() const { return m_list; }
    QTableWidget* available() const { return m_available; }
    QLabel* undatedNote() const { return m_undated; }
    QTableWidget* assigned() const { return m_assigned; }
    zelbor::ui::DateBox* day() const { return m_day; }
    QCheckBox* everybody() const { return m_all; }

    void assignCurrent();  // ">"
    void assignAll();  // ">>"
    void removeCurrent();  // "<"
    void removeAll();  // "<<"
    void requery();

private:
    qint64 listId() const;
    static qint64 idAt(const QTableWidget* grid, int row);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QComboBox* m_list;
    QComboBox* m_department;
    QComboBox* m_group;
    zelbor::ui::DateBox* m_day;
    QCheckBox* m_all;
    QTableWidget* m_available;
    QLabel* m_undated = nullptr;  // employees without a hiring date, named
    QTableWidget* m_assigned;
};

}  // namespace zelbor::payroll::ui
