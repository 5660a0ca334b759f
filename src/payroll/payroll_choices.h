#pragma once

#include "db/lookups.h"

#include <QList>

namespace zelbor::app {
class CompanySession;
}

// The catalogues the payroll windows offer in their choice boxes, as key
// and caption, in Polish order.
namespace zelbor::payroll::choices {

QList<db::KeyCaption> departments(const app::CompanySession& session);  // TabDzial
QList<db::KeyCaption> professionGroups(const app::CompanySession& session);  // TabGrZaw
QList<db::KeyCaption> componentTypes(const app::CompanySession& session);  // TabTypS
QList<db::KeyCaption> loanFunds(const app::CompanySession& session);  // Kasa
// the summary groups' titles by their field (G1 ... G12), in symbol order
QList<db::KeyCaption> summaryGroupTitles(const app::CompanySession& session);
// tax types ("PD - Podatek wg skali") and ZUS sets, by symbol
QList<db::KeyCaption> taxTypes(const app::CompanySession& session);
QList<db::KeyCaption> zusSets(const app::CompanySession& session);

}  // namespace zelbor::payroll::choices
