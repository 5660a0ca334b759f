#pragma once

#include "payments/tax_offices.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::payments::ui {

// TfmUrzadMC, "Podsumowanie podatku należnego wg US": the month's tax by
// tax office, the office's lists and the list's employees; the payment
// orders, the detailed list and the summary for every office or the
// current one.
class TfmUrzadMC : public QDialog
{
    Q_OBJECT

public:
    TfmUrzadMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QCheckBox* civil() const { return m_civil; }
    QCheckBox* onlyCurrent() const { return m_onlyCurrent; }
    QCheckBox* previewFirst() const { return m_preview; }
    QTableWidget* offices() const { return m_offices; }
    QTableWidget* lists() const { return m_lists; }
    QTableWidget* employees() const { return m_employees; }

    void rebuild();
    // the offices a printout covers: all, or the current one
    QList<QVariantMap> printedOffices() const;
    reports::FormReport transfers() const;  // "Drukuj przelewy"
    reports::ListReport details() const;  // "Drukuj listę szczegółową"
    reports::ListReport summary() const;  // "Drukuj zestawienie"

private:
    TaxOfficeQuery query() const;
    void showLists(int office);
    void showEmployees(int list);
    void print(const reports::Document& document);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    QList<QVariantMap> m_officeRows;
    QList<QVariantMap> m_listRows;
    QCheckBox* m_civil;
    QCheckBox* m_onlyCurrent;
    QCheckBox* m_preview;
    QTableWidget* m_offices;
    QTableWidget* m_lists;
    QTableWidget* m_employees;
};

}  // namespace zelbor::payments::ui
