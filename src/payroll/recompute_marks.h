#pragma once

#include <QStringList>

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "trzeba przeliczyć dane", kept in the company: a list whose entries were
// generated or changed after its last computation is marked; computing it
// clears the mark. Setting and clearing happen in the transaction that
// changes the list.
void markForRecompute(const app::CompanySession& session, int year, int month, qint64 listId);
void clearRecomputeMark(const app::CompanySession& session, int year, int month, qint64 listId);

// The names of the marked lists of a month: one list, or the lists marked
// for printing when none is named.
QStringList listsNeedingRecompute(
    const app::CompanySession& session, int year, int month, std::optional<qint64> listId);

// Before a printout or transfers are made from a month's lists: a list
// that needs computing is asked about (Ask), refused (Refuse) or let
// through (Allow, the command line's --force).
enum class UncomputedLists { Ask, Refuse, Allow };
void requireComputed(const app::CompanySession& session, Interaction& ui, int year, int month,
    std::optional<qint64> listId, UncomputedLists policy);

}  // namespace zelbor::payroll
