#pragma once

#include <QList>
#include <QVariantMap>

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The lists prepared in a month (IdLista of PAyyyymm, ascending); none
// when the month has no tables.
QList<qint64> listsOfMonth(const app::CompanySession& session, int year, int month);

// The check every edit of a month's list makes: months before the
// settlement period are closed.
void checkOpenPeriod(const app::CompanySession& session, int year, int month);

// A change of a month's entries or totals, once it is written, leaves the
// annual register behind when the month was copied there already: the
// clerk is told to copy it again.
bool isCopiedToAnnual(const app::CompanySession& session, int year, int month);
void warnIfCopiedToAnnual(const app::CompanySession& session, Interaction& ui, int year, int month);

// "Usuń listę płac": the list's entries, totals rows and header, in one
// transaction, after the question.
// The name a month's list carries in its header; empty when the month has
// no lists.
QString monthListName(const app::CompanySession& session, int year, int month, qint64 listId);

bool deleteMonthList(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId);

// The totals derived on display.
struct DerivedTotals {
    double pracodawcaPlaci = 0;  // "Kwota wypłacona pracownikowi:"
    double kosztZP = 0;  // "RAZEM KOSZTY PRACODAWCY:"
    double razemZUS = 0;  // "RAZEM DO ZAPŁATY DLA ZUS:"
    std::optional<double> procPod;
};
DerivedTotals derivedTotals(const QVariantMap& totalsRow);

}  // namespace zelbor::payroll
