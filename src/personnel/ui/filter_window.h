#pragma once

#include "personnel/employee_filter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

// "Filtrowanie pracowników": builds a condition from the field catalogue,
// the fields' values and the operators; "Włącz filtr" puts it in force.
class TfmFilterFrm : public QDialog
{
    Q_OBJECT

public:
    TfmFilterFrm(
        const app::CompanySession& session, Interaction& ui, const EmployeeFilter& current, QWidget* parent = nullptr);

    QTableWidget* fields() const { return m_fields; }
    QListWidget* values() const { return m_values; }
    QPlainTextEdit* condition() const { return m_condition; }
    QComboBox* filterText() const { return m_filterText; }
    QCheckBox* caseSensitive() const { return m_case; }
    QCheckBox* partial() const { return m_partial; }
    QLabel* count() const { return m_count; }
    const EmployeeFilter& filter() const { return m_filter; }

    void pickField(int row);  // double click in the catalogue
    void pickValue(int row);  // double click on a value
    void addOperator(const QString& op);
    bool apply();  // "Włącz filtr": false when the condition could not be read
    void clear();  // "Wyczyść filtr"

private:
    void append(const QString& text);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    EmployeeFilter m_filter;
    QStringList m_fieldNames;
    QTableWidget* m_fields;
    QListWidget* m_values;
    QPlainTextEdit* m_condition;
    QComboBox* m_filterText;
    QCheckBox* m_case;
    QCheckBox* m_partial;
    QLabel* m_count;
};

}  // namespace zelbor::personnel::ui
