#pragma once

#include "payments/bank_list.h"
#include "reports/form_report.h"
#include "reports/list_report.h"

#include <QDate>

namespace zelbor::payments {

// "Zestawienie wynagrodzeń wypłacanych z banku": the bank list with its
// total, and the total in words after "Słownie zł: ".
reports::ListReport bankStatementReport(
    const CompanyAccount& company, const QList<BankListRow>& rows, const QString& bankName);

// The transfer order's text fields.
struct TransferText {
    QString title;  // "Tytułem"
    QDate date;
};

// "POLECENIE PRZELEWU" in four parts A-D, one page per employee.
reports::FormReport transferOrders(
    const CompanyAccount& company, const QList<BankListRow>& rows, const TransferText& text);

// Four copies per employee placed for a pre-printed form, shifted by the
// margins ("Margines lewy:", "Margines górny:", whole millimetres).
reports::FormReport preprintedTransferOrders(const CompanyAccount& company, const QList<BankListRow>& rows,
    const TransferText& text, int leftMarginMm, int topMarginMm);

}  // namespace zelbor::payments
