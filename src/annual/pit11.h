#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// "Adres pracownika drukowany na deklaracji ": the registered address or
// the residence, given under the same five names either way.
enum class DeclarationAddress { Registered, Residence };

// One row per employee of the year's declarations (PIT-11 and PIT-8B): the
// sums of the wage-type year table's rows declared in the year, in halves
// for employment ("OS") and civil contracts ("BO"), the derived income and
// totals, the card's personal data and the tax office's name.
//   DochOS = BruttoOS - KuOS, DochBO = BruttoBO - KuBO,
//   BRUTTO, KU, ZUSPR, DOCHOP, UBZDR, ZALICZKA = OS + BO, DOCH = DochOS + DochBO,
//   DochOpBO2 = DochOpBO + KuBO (the revenue printed on the PIT-8B).
// `onlySelected`: the employees marked on their cards (RozPrac) only.
// Refused when the year has no wage-type table.
QList<QVariantMap> PrzygotujDanePIT(
    const app::CompanySession& session, int year, DeclarationAddress address, bool onlySelected);

// The statement PrzygotujDanePIT reads the rows with (the sums, before the
// derived columns), as the query workbench shows it.
QString pitDataStatement(const app::CompanySession& session, int year, DeclarationAddress address, bool onlySelected);

// "Zestawienie": "Zestawienie dochodów za yyyy rok" with the company name,
// a line per row (number, surname and first name, the twelve OS and BO
// sums) and the sum of each column.
reports::ListReport pitSummaryReport(const app::CompanySession& session, int year, const QList<QVariantMap>& rows);

// TfmWybPrac: every card by surname with its mark for printing (RozPrac);
// the mark of one card, or of every card, stored at once.
struct DeclarationEmployee {
    qint64 idPrac = 0;
    QString symbol;
    QString nazwisko;
    QString imie;
    QString imie2;
    bool marked = false;
};
QList<DeclarationEmployee> declarationEmployees(const app::CompanySession& session);
void setDeclarationMark(const app::CompanySession& session, qint64 idPrac, bool marked);
void setAllDeclarationMarks(const app::CompanySession& session, bool marked);

// TfmPit11MC: one employee's rows of the wage-type table declared in the
// year, by wage period: IDPR, MCks, ROKks, MCpl, ROKpl and the OS and BO
// amounts (those of the declarations and DoWyplatyOS/BO).
QList<QVariantMap> yearlyPayRows(const app::CompanySession& session, int year, qint64 idPrac);
QStringList yearlyPayAmountFields();  // the amounts, in the order shown; the ones that may be corrected

// A row corrected in place: amounts only, each through the input rule,
// in one transaction for all rows given (IDPR -> field -> text).
void saveYearlyPayRows(const app::CompanySession& session, int year, const QMap<qint64, QVariantMap>& changesByRow);

// "Brak tabeli wynagrodzeń z yyyy roku." and the hint on the next line.
QString missingWageTableMessage(int year);

// Refused with that message when the year has no wage-type table: the
// menu's check before the window opens.
void requireWageTable(const app::CompanySession& session, int year);

}  // namespace zelbor::annual
