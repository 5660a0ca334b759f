#pragma once

#include "payroll/cash_statement.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payments {

// An account as the transfer needs it. An NRB (26 digits, as stored or
// typed): the bank's settlement number (digits 3 to 10) and the 26 digits
// whole. The older "sort code-account": the part before the first "-"
// (empty without one) and up to `width` characters after it (the whole
// text without one).
QString sortCodeOf(const QString& account);
QString accountNumberOf(const QString& account, int width);

// The company as the ordering party of its transfers: its first account
// (NrRach, "sort code-account") and its address from the parameters.
struct CompanyAccount {
    QString nazwaFirmy, bank, nrRach, kod, miejscowosc, ulica, dom, lokal, kodRodzUpr;

    static CompanyAccount of(const app::CompanySession& session);
    QString kierZ() const { return sortCodeOf(nrRach); }
    QString rachZ() const { return accountNumberOf(nrRach, 17); }
};

// One row of the bank list: an employee paid by transfer and the sum of
// his amounts to pay on the chosen lists.
struct BankListRow {
    bool oznacz1 = false;
    QString nazwa;  // the bank's name, empty for a bank symbol not in Banki
    QString pracowni, nazwisko, imie;
    double doWyplaty = 0;
    QString bank, rachunek, kod, miejscowosc, ulica, nrDomu, nrLokalu;
    qint64 idPrac = 0;
    QList<qint64> lists;  // the month's lists the amount comes from

    QString adr1() const { return kod + QLatin1Char(' ') + miejscowosc; }
    QString adr2() const { return ulica + QLatin1Char(' ') + nrDomu + QLatin1Char(' ') + nrLokalu; }
    QString nazIm() const { return nazwisko + QLatin1Char(' ') + imie; }
    QString kierO() const { return sortCodeOf(rachunek); }
    QString rachO() const { return accountNumberOf(rachunek, 30); }
};

// "Wydruk zestawienia dla banku": the employees of a month's lists paid to
// a bank account. No list chosen means the lists marked for printing
// (Oznacz1); no bank chosen means every bank.
class BankList
{
public:
    BankList(const app::CompanySession& session, int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QString defaultTitle() const;  // "Wynagrodzenie za mm/yyyy"

    QList<std::pair<qint64, QString>> listChoices() const;  // the company's list definitions by name
    QList<std::pair<QString, QString>> bankChoices(std::optional<qint64> list) const;  // name, symbol
    QList<BankListRow> rows(
        std::optional<qint64> list, const QString& bank, payroll::PrintOrder order = payroll::PrintOrder::Name) const;

private:
    QString joins(std::optional<qint64> list, QVariantList& params) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pa, m_pb;
};

}  // namespace zelbor::payments
