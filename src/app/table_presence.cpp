#include "app/table_presence.h"

#include "common/error.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"

namespace zelbor::app {

QString missingTableMessage(const QString& fileName)
{
    return QStringLiteral("Brak tabeli: ") + fileName
        + QStringLiteral(".\nProszę wybrać prawidłowy okres i spróbować jeszcze raz.");
}

void requireTable(const db::Store& store, const QString& fileName)
{
    if (!store.tableExists(fileName))
        throw Error::refused(missingTableMessage(fileName));
}

void ensureMenuTable(const db::Store& store)
{
    if (!store.tableExists(QStringLiteral("Menu.db")) && !store.isReadOnly())
        db::TworzTabeleMenu(store, db::MenuLayout::Old);
}

QStringList ensurePersonnelFields(const db::Store& store)
{
    const auto employees = db::catalog::findFixed(QStringLiteral("KartaP"));
    QList<db::Field> personnel;
    bool inRange = false;
    for (const auto& field : employees->fields) {
        if (field.name == QLatin1String("StanCyw"))
            inRange = true;
        if (inRange)
            personnel.append(field);
        if (field.name == QLatin1String("Dod10"))
            break;
    }
    // DOwydany comes with the same upgrade
    personnel.append(*employees->field(QStringLiteral("DOwydany")));
    return db::ensureFields(store, QStringLiteral("KartaP"), personnel);
}

}  // namespace zelbor::app
