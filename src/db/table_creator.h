#pragma once

#include "db/table_catalog.h"

namespace zelbor::db {

class Store;

// Creates a table from its description. A table that exists keeps its
// fields and rows; only its indexes are dropped and built again. Failures
// of the store are raised as Error.
void TworzTabele(Store& store, const TableDescription& table);

// The three month tables of a payroll month: PLyyyymm, PByyyymm, PAyyyymm.
void TworzTabeleMC(Store& store, int year, int month);

// The month tables a list is about to be generated into, made where
// missing without their indexes: the rows go in faster and each index is
// built once, from the rows (for 150 000 entries on the server about half
// the time). buildIndexes() adds them, within the same transaction, before
// anything reads the tables by them; tables that existed keep theirs.
class MonthTablesForLoading
{
public:
    MonthTablesForLoading(Store& store, int year, int month);
    void buildIndexes();

private:
    Store& m_store;
    QList<TableDescription> m_waiting;  // created here, indexes not built yet
};

// One creator per table family.
void TworzTabeleZLmc(Store& store, int year, int month);  // work orders of a month
void TworzTabeleZLrok(Store& store, int year);  // work orders of a year
void TworzTabeleROK(Store& store, const QString& year);
void TworzTabelePR(Store& store, const QString& year);
void TworzTabelePS(Store& store, const QString& year);
void TworzTabeleSK(Store& store, const QString& year);
void TworzTabeleCP(Store& store, const QString& year);
void TworzTabelePK(Store& store, int year, int month);  // posting orders of a month
void TworzTabeleSrednich(Store& store);  // SRZASADY, SRPOZ, DNIROB
void TworzTabelePrzelewow(Store& store);  // PRSPR, PRGOT, PREMIT
void TworzTabeleDanePIT(Store& store);
void TworzTabeleMenu(Store& store, MenuLayout layout);

// Adds the fields a table lacks (names compared without regard to case);
// rows keep their values. Returns the fields added.
QStringList ensureFields(Store& store, const QString& table, const QList<Field>& fields);

// Brings a table up to its full description (every described field).
QStringList ensureDescribedFields(Store& store, const QString& table);

}  // namespace zelbor::db
