#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

// The template companies new companies start from: DEMO with the rules of
// 2002 (kept in the program directory, copied), DEMO2026 with today's rules
// (built from the supplied data when a company is created from it).
enum class TemplateSet { Demo, Demo2026 };

// "DEMO" or "DEMO2026" in any letter case; Refused for another name.
TemplateSet templateSetOf(const QString& name);

// The last closed month (month, year) a company of the set starts with
// when none is given; empty: the month before the day of creation.
std::optional<std::pair<int, int>> templateSettlementPeriod(TemplateSet set);

// The starting data shipped with the program (resources/program and
// resources/demo): the company list with DEMO, and the template company's
// tables and rows. DEMO2026 takes DEMO's files with those of
// resources/demo2026 in place of the same-named ones, and its own.
void seedProgramDatabase(db::Store& programStore);
void buildTemplateCompany(db::Store& companyStore, TemplateSet set = TemplateSet::Demo);

}  // namespace zelbor::app
