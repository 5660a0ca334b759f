#pragma once

#include "db/table_description.h"

#include <optional>

namespace zelbor::db {

enum class MenuLayout { Old, New };

namespace catalog {

// Every table with a fixed name (company and program directory), except
// the report menu, which has two layouts (menuTable).
const QList<TableDescription>& fixedTables();

// The description a period family is built from (name pattern as "PAyyyymm").
TableDescription periodTemplate(PeriodFamily family);

TableDescription menuTable(MenuLayout layout);

// The description of one period table, named for the given period.
TableDescription periodTable(PeriodFamily family, int year, int month = 0);

// A fixed table by table name or file name, letter case ignored
// ("KartaP", "kartap.db", "KARTAP.DB" all find the employee table).
std::optional<TableDescription> findFixed(const QString& name);

// Any table the program knows by name: fixed, menu or period table
// ("PA200007", "ROK2002.db").
std::optional<TableDescription> describe(const QString& name);

// Company tables created by the program when first needed (averages,
// transfers, PIT data), as opposed to those a template company carries.
bool isCreatedOnDemand(const QString& name);

// The company tables a template company carries: the fixed company tables
// stored in the database, less those created on demand.
QList<TableDescription> templateCompanyTables();

// The program-directory tables (company list and shared dictionaries).
QList<TableDescription> programTables();

}  // namespace catalog
}  // namespace zelbor::db
