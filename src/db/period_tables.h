#pragma once

#include "db/table_description.h"

#include <QString>

#include <optional>

namespace zelbor::db {

// Names of period tables: prefix + four-digit year [+ two-digit month].
// PA200007 holds the list headers of July 2000, ROK2002 the annual register.
QString periodPrefix(PeriodFamily family);
bool isMonthly(PeriodFamily family);
QString periodTableName(PeriodFamily family, int year, int month = 0);
QString periodTableName(const QString& prefix, int year, int month = 0);

struct PeriodTableName {
    PeriodFamily family = PeriodFamily::None;
    int year = 0;
    int month = 0;
};

// Recognises "PA200007", "pa200007.db", "ROK2002"; nullopt for anything else.
std::optional<PeriodTableName> parsePeriodTableName(const QString& name);

// The table name without a ".db"/".dbf" ending ("KartaP.db" -> "KartaP").
QString withoutFileExtension(const QString& name);

}  // namespace zelbor::db
