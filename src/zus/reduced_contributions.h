#pragma once

#include "payroll/cash_statement.h"
#include "reports/list_report.h"

#include <QList>
#include <QString>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::zus {

// One employee's year-table row of a declaration month whose health
// contribution was reduced (taken less than due at the tax type's rate).
struct ReducedContribution {
    QString kodKch;
    QString symbol;
    QString nazwisko;
    QString imie;
    double base = 0.0;  // PodstUZ
    double due = 0.0;  // the full contribution (OgraniczKwota)
    double taken = 0.0;  // UbZDR
    int mcKs = 0;
    int rokKs = 0;
    double zasRodzWych = 0.0;  // Zrodz + Zwych + Zpiel
    double bruttoPodatek = 0.0;  // PODSTAWA + ZUSPR
};

// TfmSkladUZ's rows: the year table's rows declared in the month, reduced
// ones only, by employee symbol or by name.
QList<ReducedContribution> reducedContributions(
    const app::CompanySession& session, int year, int month, payroll::PrintOrder order);

// Its printout: the period as "mm/yyyy (dekl.)", the company and its
// address, a running number and the rows.
reports::ListReport reducedContributionsReport(
    const app::CompanySession& session, int year, int month, payroll::PrintOrder order);

}  // namespace zelbor::zus
