#pragma once

#include <QStringList>

namespace zelbor::db {

class Store;

// The one place where a database is brought up to what this program
// expects. Each database keeps the number of the last step it went
// through (company: WERSJAF, program database: WERSJAP); opening one runs
// the later steps in order, in one transaction, and records the new
// number. A database written by a newer program is refused, not guessed
// at. A step takes its fields from the table catalogue and may run on a
// database that already has them.
//
// A later change of the schema adds a step at the end of the list in
// schema_upgrade.cpp; it never changes an earlier one.

int companySchemaVersion();  // the number of the last company step
int programSchemaVersion();

// Read-only databases are checked but not changed.
void upgradeCompany(Store& store);
void upgradeProgram(Store& store);

// The stored number; 0 for a database from before the numbering.
int storedCompanyVersion(Store& store);
int storedProgramVersion(Store& store);

}  // namespace zelbor::db
