#pragma once

#include "payments/bank_list.h"
#include "reports/form_report.h"
#include "reports/list_report.h"

#include <QDialog>

class QComboBox;
namespace zelbor::ui {
class DateBox;
}
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::payments::ui {

// "Wydruk zestawienia dla banku": the month's employees paid by transfer,
// the bank statement, the transfer orders and the electronic transfers.
class TfmRaporty : public QDialog
{
    Q_OBJECT

public:
    TfmRaporty(const app::CompanySession& session, Interaction& ui, int year, int month, payroll::PrintOrder order,
        QWidget* parent = nullptr);

    QComboBox* listChooser() const { return m_lists; }
    QComboBox* bankChooser() const { return m_banks; }
    QTableWidget* grid() const { return m_grid; }
    QLineEdit* title() const { return m_title; }
    const QList<BankListRow>& rows() const { return m_rows; }

    void refresh();  // both queries again, for the chosen list
    reports::ListReport statement() const;  // "Drukuj zestawienie"
    // The transfer orders of the current row or of all rows, on plain paper
    // or placed for the pre-printed form.
    reports::FormReport orders(bool allRows, bool preprinted) const;
    int prepareElectronicTransfers() const;  // adds the rows to the prepared transfers

private:
    void fillRows();
    void print(const std::function<void()>& printout);
    std::optional<qint64> chosenList() const;
    QString chosenBank() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    BankList m_bankList;
    payroll::PrintOrder m_order;
    QList<BankListRow> m_rows;
    QComboBox* m_lists;
    QComboBox* m_banks;
    QTableWidget* m_grid;
    QLineEdit* m_title;
    zelbor::ui::DateBox* m_date;
    QSpinBox* m_left;
    QSpinBox* m_top;
    bool m_loading = false;
};

}  // namespace zelbor::payments::ui
