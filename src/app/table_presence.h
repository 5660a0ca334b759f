#pragma once

#include <QString>

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

// The check a command makes before it works on a period table: when the
// table is missing it is refused with "Brak tabeli: ..." and the advice to
// choose another period.
void requireTable(db::Store& store, const QString& fileName);
QString missingTableMessage(const QString& fileName);

}  // namespace zelbor::app
