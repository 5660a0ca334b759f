#pragma once

#include "payroll/cash_statement.h"
#include "payroll/month_list.h"
#include "payroll/payslips.h"
#include "reports/list_report.h"

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::payroll::ui {

// "Miesięczna lista płac": the lists of one month, an employee at a time:
// the results, the component entries to correct, the employer's and the
// ZUS view, the print marks; "Podlicz listę" and "Usuń listę płac".
class TfmPlaceMC : public QDialog
{
    Q_OBJECT

public:
    TfmPlaceMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    const MonthListWorkspace& workspace() const { return m_workspace; }
    QComboBox* listChooser() const { return m_lists; }
    QTableWidget* entriesGrid() const { return m_entries; }
    QTableWidget* marksGrid() const { return m_marks; }
    zelbor::ui::RecordForm* entryForm() const { return m_entryForm; }
    QLabel* recomputeLabel() const { return m_recompute; }
    QLabel* value(const QString& field) const { return m_values.value(field.toUpper()); }
    qint64 currentList() const;
    qint64 currentEmployee() const;

    void showList(qint64 listId);  // positions the chooser on the list
    void showEmployee(int index);  // index into the list's employees
    void saveEntry();  // the current entry's edited values
    void saveCostsAndRelief();
    void compute();  // "Podlicz listę"
    void deleteList();  // "Usuń listę płac"

    // "Wydruki"
    QRadioButton* orderBySymbol() const { return m_orderBySymbol; }
    QLabel* printDescription() const { return m_printDescription; }
    PrintOrder printOrder() const;
    reports::ListReport cashPayments() const;
    void printCashPayments();
    void openBankStatement();  // "Zestawienie wynagrodzeń przel. do banku"
    void printPayrollList(bool extended);  // "Miesięczna" / "Rozszerzona lista płac"
    QRadioButton* payslipsOfSelected() const { return m_payslipsOfSelected; }  // "wybranego"
    QList<Payslip> payslipsToPrint(PayslipVariant variant) const;
    void printPayslips(PayslipVariant variant);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildResultsTab();
    QWidget* buildEntriesTab();
    QWidget* buildEmployerTab();
    QWidget* buildZusTab();
    QWidget* buildMarksTab();
    QWidget* buildPrintsTab();
    QLabel* valueLabel(const QString& field);
    void showValue(const QString& field, const QString& text);
    static QString totalText(const QString& field, const QVariant& value);
    void fillLists(qint64 select = 0);  // the chooser and the print marks
    void fillMarks();
    void showTotals();
    void showEntry(int row);
    void run(const std::function<void()>& action);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    MonthListWorkspace m_workspace;
    QList<QVariantMap> m_listRows;  // the month's lists (PA rows), read by fillLists
    QList<QVariantMap> m_employeeRows;
    QList<QVariantMap> m_entryRows;
    QVariantMap m_totals;
    int m_employee = -1;

    QComboBox* m_lists;
    QLabel* m_employeeSymbol;
    QLabel* m_employeeName;
    QLabel* m_employeeId;
    QTabWidget* m_tabs;
    QMultiMap<QString, QLabel*> m_values;  // upper-case field -> its labels, one per tab showing it
    zelbor::ui::RecordForm* m_totalsForm;
    QTableWidget* m_entries;
    zelbor::ui::RecordForm* m_entryForm;
    QLabel* m_descriptions;
    QSpinBox* m_mcPl;
    QSpinBox* m_rokPl;
    QTableWidget* m_marks;
    QLabel* m_recompute;
    QRadioButton* m_orderBySymbol;
    QRadioButton* m_payslipsOfSelected;
    QLabel* m_printDescription;
    bool m_loading = false;
};

}  // namespace zelbor::payroll::ui
