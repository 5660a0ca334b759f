#pragma once

#include <QString>

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

// The check a command makes before it works on a period table: when the
// table is missing it is refused with "Brak tabeli: ..." and the advice to
// choose another period.
void requireTable(const db::Store& store, const QString& fileName);
QString missingTableMessage(const QString& fileName);

// The report menu table, created in its old layout when missing (each time
// the main window becomes active).
void ensureMenuTable(const db::Store& store);

// The personnel fields added to older employee tables (civil status to
// Dod10); a table that has them is left as it is. Returns the fields added.
QStringList ensurePersonnelFields(const db::Store& store);

}  // namespace zelbor::app
