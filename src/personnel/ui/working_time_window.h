#pragma once

#include "personnel/employee_filter.h"
#include "personnel/working_time.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::personnel::ui {

// "Rejestracja czasu pracy - mm/yyyy": the month's working time and breaks
// of each employee, their copy into the card constants and the filling of
// the others from the current employee.
class TfmCP : public QDialog
{
    Q_OBJECT

public:
    TfmCP(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QComboBox* employee() const { return m_employee; }
    QLineEdit* editor(const QString& field) const { return m_editors.value(field); }
    QCheckBox* onlyNonZero() const { return m_onlyNonZero; }
    QTableWidget* yearGrid() const { return m_year; }
    QTableWidget* monthGrid() const { return m_month; }
    qint64 currentId() const;

    void showEmployee(int index);
    void selectEmployee(qint64 idPrac) { reloadEmployees(idPrac); }
    void setValue(const QString& field, const QString& text);  // typing into an edit box
    void copyToCards();  // "Przepisz do kartoteki pracownika"
    void fillOthers();  // "Uzupełnij pozostałe czasy pracy wg bieżącego"
    void setFilter(const EmployeeFilter& filter);

private:
    QWidget* buildPage(const QString& type, const QStringList& fields);
    void reloadEmployees(qint64 select);
    void showGrids();
    QComboBox* constantChooser(const QVariantMap& row, QTableWidget* catalogue, int r);
    void describeRow(QTableWidget* catalogue, const QVariantMap& row, int r);
    void yearCellEdited(int row, int column);
    bool run(const std::function<void()>& action);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    WorkingTime m_time;
    EmployeeFilter m_filter;
    QList<qint64> m_ids;
    QComboBox* m_employee;
    QMap<QString, QLineEdit*> m_editors;
    QCheckBox* m_onlyNonZero;
    QTableWidget* m_year;
    QTableWidget* m_month;
    bool m_loading = false;
};

}  // namespace zelbor::personnel::ui
