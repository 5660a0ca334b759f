#pragma once

#include "reports/form_report.h"
#include "reports/list_report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// "Podsumowanie obejmuje fundusz płac": every list, the lists of the
// personal fund (not Bezosob) or of the civil-contract fund (Bezosob).
enum class Fund { All, Personal, Civil };
QString fundText(Fund fund);  // "osobowy i bezosobowy", "osobowy", "bezosobowy"

// The year's register joined row by row (ROKyyyy with its list and its
// PRyyyy row of the same employee, list and wage period), declared in the
// year, summed per declaration month (ROKpl, MCpl): every per-employee
// total of ROKyyyy, the PR columns and the twelve OS/BO halves, plus
// DochKuOS = DochOpOS + KuOS, DochKuBO = DochOpBO + KuBO and
// ZasadBD = ZASADNICZA - WynDOD. Empty amounts count as 0.
// Refused when the year has no wage table.
QList<QVariantMap> declarationMonths(const app::CompanySession& session, int year, Fund fund);
QVariantMap declarationYear(const app::CompanySession& session, int year, Fund fund);  // the footer

// "Ilość pracowników": the employees paid in the declaration month.
int declarationEmployeeCount(const app::CompanySession& session, int year, int month, Fund fund);

// The same sums for one employee (the pay record, TfmTabROK).
QList<QVariantMap> employeeDeclarationMonths(const app::CompanySession& session, int year, Fund fund, qint64 idPrac);
QVariantMap employeeDeclarationYear(const app::CompanySession& session, int year, Fund fund, qint64 idPrac);

// The summed fields, in the order the windows show them.
QStringList declarationSumFields();

// The grid of the declaration-month view: field and two-level title.
struct DeclarationColumn {
    QString field;
    QString title;  // "Wynagrodzenie|Zasadnicze"
};
const QList<DeclarationColumn>& declarationMonthColumns();

// PIT-4 of a declaration month (a row of declarationMonths): the payer from
// the company parameters, the company's tax office, row 1 from the
// employment halves (column c the income, or with `costsInC` income plus
// costs), the count of employees, the advances and the tax in words.
struct Pit4Request {
    QVariantMap month;  // the declaration month's sums
    int employees = 0;  // "Ilość pracowników"
    bool costsInC = false;  // "kolumna C zawiera koszty uzyskania"
};
QVariantMap pit4Values(const app::CompanySession& session, const Pit4Request& request);
// Both pages, or only the first (0) or the second (1).
reports::FormReport pit4Report(const app::CompanySession& session, const Pit4Request& request, int onlyPage = -1);

// "Drukuj zestawienie": the months as a list titled "Wynagrodzenia
// wypłacone w yyyy/mm (fundusz ...)".
reports::ListReport declarationMonthsReport(
    const app::CompanySession& session, int year, int month, Fund fund, const QList<QVariantMap>& rows);

// The pay record's employee chooser: IDPrac, Nazwisko, Imie of every card,
// by surname.
QList<QVariantMap> payRecordEmployees(const app::CompanySession& session);

// TfmROKsz, "Listy płac": the employee's lists declared in the month,
// summed per list, wage period and declaration period (IDLISTA, Lista,
// ROKks, MCks, ROKpl, MCpl and the sums above).
QList<QVariantMap> employeeMonthLists(
    const app::CompanySession& session, int year, int month, Fund fund, qint64 idPrac);
// "Składniki płacowe z listy:": the employee's component entries of a list
// (Skladnik, Wartosc) from the month table of the list's wage period; an
// empty list when that table does not exist.
QList<QVariantMap> listComponentEntries(
    const app::CompanySession& session, int wageYear, int wageMonth, qint64 idLista, qint64 idPrac);
const QList<DeclarationColumn>& employeeListColumns();  // the columns of TfmROKsz

// "Drukuj" of the pay record: "Kartoteka wynagrodzeń za yyyy rok" (with
// " (fundusz osobowy)" or " (fundusz bezosobowy)" for a chosen fund), a
// group per employee with a line per declaration month and the year's
// sums; the additions column is WynDOD + DodINNEbz. One employee, or
// every employee paid in the year (cards by surname).
reports::ListReport payRecordReport(
    const app::CompanySession& session, int year, Fund fund, std::optional<qint64> idPrac = std::nullopt);

// The month's row of the year, or an empty map when nothing was declared then.
QVariantMap declarationMonth(const QList<QVariantMap>& months, int month);

}  // namespace zelbor::annual
