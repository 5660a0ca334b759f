#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Wybór list do wydruku": the lists of a month, their print marks
// (Oznacz2) and the summaries of the marked lists. Needs the rights of
// "Raporty i podsumowania miesięczne".
QList<QVariantMap> monthLists(const app::CompanySession& session, int year, int month);
void markForPrinting(const app::CompanySession& session, int year, int month, qint64 listId, bool marked);
void markAllForPrinting(const app::CompanySession& session, int year, int month, bool marked);

enum class ListSummary {
    Lists,  // "Podsumowanie list"
    ListsDetailed,  // "Podsumowanie list (dokładne)"
    Components  // "Podsumowanie składników"
};
reports::ListReport listSummary(const app::CompanySession& session, int year, int month, ListSummary kind);

}  // namespace zelbor::payroll
