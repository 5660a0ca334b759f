/*
 * Finds the description the program has for a table name: findFixed searches the fixed list,
 * describe falls back to the report menu and then to period-table names, and periodTable builds a
 * dated table from its family's template. templateCompanyTables and programTables filter the same
 * fixed list by location, storage and the on-demand list.
 */
#include "db/table_catalog.h"

#include "db/period_tables.h"

namespace zelbor::db {

// Linear search with letter case ignored, first match wins; the pointer is into `fields`, so it is
// valid only while this description and its field list stay unchanged, and it is null when no
// field has the name.
const Field* TableDescription::field(const QString& fieldName) const
{
    for (const auto& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

TableDescription catalog::periodTable(PeriodFamily family, int year, int month)
{
    TableDescription t = periodTemplate(family);
    // The template's placeholder name is replaced by the dated one, and the file name becomes that
    // name plus ".db".
    t.name = periodTableName(family, year, month);
    t.fileName = t.name + QStringLiteral(".db");
    return t;
}

std::optional<TableDescription> catalog::findFixed(const QString& name)
{
    const QString bare = withoutFileExtension(name);
    for (const auto& t : fixedTables()) {
        // Either the name with its extension removed matches the table name, or the whole name
        // matches the file name; the first table in the list that matches is returned.
        if (t.name.compare(bare, Qt::CaseInsensitive) == 0 || t.fileName.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return std::nullopt;
}

std::optional<TableDescription> catalog::describe(const QString& name)
{
    // Fixed names are tried first, so a fixed table is never read as a menu or period table.
    if (auto fixed = findFixed(name))
        return fixed;
    // The menu is described in its New layout here, whatever layout a store actually holds.
    if (withoutFileExtension(name).compare(QLatin1String("MENU"), Qt::CaseInsensitive) == 0)
        return menuTable(MenuLayout::New);
    if (auto period = parsePeriodTableName(name))
        return periodTable(period->family, period->year, period->month);
    return std::nullopt;
}

bool catalog::isCreatedOnDemand(const QString& name)
{
    // Company tables the program creates itself when a window first needs
    // them; a template company does not have to carry them.
    static const QStringList onDemand = {
        QStringLiteral("SRZASADY"),
        QStringLiteral("SRPOZ"),
        QStringLiteral("DNIROB"),
        QStringLiteral("PRSPR"),
        QStringLiteral("PRGOT"),
        QStringLiteral("PREMIT"),
        QStringLiteral("PRZELZR"),
        QStringLiteral("PRZELPL"),
        QStringLiteral("PRZELPLP"),
        QStringLiteral("PRZELICZ"),
        QStringLiteral("DANEPIT"),
        QStringLiteral("M_MC"),
        QStringLiteral("M_ROK"),
    };
    return onDemand.contains(withoutFileExtension(name), Qt::CaseInsensitive);
}

QList<TableDescription> catalog::templateCompanyTables()
{
    QList<TableDescription> result;
    for (const auto& t : fixedTables()) {
        // A table passes only when all three hold: company location, stored in the database, and
        // not on the on-demand list.
        if (t.location == TableLocation::Company && t.isStoredInDatabase() && !isCreatedOnDemand(t.name))
            result.append(t);
    }
    return result;
}

QList<TableDescription> catalog::programTables()
{
    QList<TableDescription> result;
    for (const auto& t : fixedTables()) {
        if (t.location == TableLocation::Program)
            result.append(t);
    }
    return result;
}

}  // namespace zelbor::db
