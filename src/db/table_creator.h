#pragma once

#include "db/table_catalog.h"

namespace zelbor::db {

class Store;

// Creates a table from its description. A table that exists keeps its
// fields and rows; only its indexes are dropped and built again. Failures
// of the store are raised as Error.
void TworzTabele(const Store& store, const TableDescription& table);

// The three month tables of a payroll month: PLyyyymm, PByyyymm, PAyyyymm.
void TworzTabeleMC(const Store& store, int year, int month);

// One creator per table family.
void TworzTabeleZLmc(const Store& store, int year, int month);  // work orders of a month
void TworzTabeleZLrok(const Store& store, int year);  // work orders of a year
void TworzTabeleROK(const Store& store, const QString& year);
void TworzTabelePR(const Store& store, const QString& year);
void TworzTabelePS(const Store& store, const QString& year);
void TworzTabeleSK(const Store& store, const QString& year);
void TworzTabeleCP(const Store& store, const QString& year);
void TworzTabelePK(const Store& store, int year, int month);  // posting orders of a month
void TworzTabeleSrednich(const Store& store);  // SRZASADY, SRPOZ, DNIROB
void TworzTabelePrzelewow(const Store& store);  // PRSPR, PRGOT, PREMIT
void TworzTabeleDanePIT(const Store& store);
void TworzTabeleMenu(const Store& store, MenuLayout layout);

// Adds the fields a table lacks (names compared without regard to case);
// rows keep their values. Returns the fields added.
QStringList ensureFields(const Store& store, const QString& table, const QList<Field>& fields);

// Brings a table up to its full description (every described field).
QStringList ensureDescribedFields(const Store& store, const QString& table);

}  // namespace zelbor::db
