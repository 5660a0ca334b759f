/*
 * Builds, and raises when needed, the refusal shown when a period table is missing.
 */
#include "app/table_presence.h"

#include "common/error.h"
#include "db/store.h"

namespace zelbor::app {

QString missingTableMessage(const QString& fileName)
{
    return QStringLiteral("Brak tabeli: ") + fileName
        + QStringLiteral(".\nProszę wybrać prawidłowy okres i spróbować jeszcze raz.");
}

void requireTable(db::Store& store, const QString& fileName)
{
    // Nothing is thrown when the table exists.
    if (!store.tableExists(fileName))
        throw Error::refused(missingTableMessage(fileName));
}

}  // namespace zelbor::app
