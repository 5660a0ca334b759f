#pragma once

#include <QString>
#include <QStringList>

namespace zelbor {
class Interaction;
}

namespace zelbor::app {

class ProgramDirectory;

struct MigrationReport {
    QStringList companies;  // copied
    QStringList skipped;  // the template company already in the target
    int tables = 0;
    qint64 rows = 0;
};

// Copies the companies (all, or the one named `firma`) from the directory's
// other store into the store `toServer` names: every table, row and value,
// the company's row of the company list and its history of changes
// (HISTZMIAN, in its order). Each company is one
// transaction of the target, committed only after both stores' row counts
// and checksums of every table agree; the source is held still meanwhile
// (its write lock). Refused, before anything is copied, when the target
// already holds one of the companies (the template company, which every
// program directory has, is skipped when all are copied). The active
// store (store_settings.h) stays as it is.
MigrationReport migrateCompanies(
    const ProgramDirectory& directory, bool toServer, const QString& firma, Interaction& ui);

}  // namespace zelbor::app
