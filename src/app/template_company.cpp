#include "app/template_company.h"

#include "common/error.h"
#include "db/schema_upgrade.h"
#include "db/sql_script.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>

namespace zelbor::app {

namespace {

void runResourceScripts(db::Store& store, const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw Error(QStringLiteral("Brak danych wzorcowych w %1.").arg(folder));
    for (const auto& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nie można odczytać %1.").arg(file.fileName()));
        try {
            db::runScript(store, QString::fromUtf8(file.readAll()));
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dane wzorcowe %1: %2").arg(name, e.message()));
        }
    }
}

}  // namespace

void seedProgramDatabase(db::Store& programStore)
{
    runResourceScripts(programStore, QStringLiteral(":/program"));
}

void buildTemplateCompany(db::Store& companyStore)
{
    db::Transaction tx(companyStore);
    for (const auto& table : db::catalog::templateCompanyTables())
        db::TworzTabele(companyStore, table);
    // Working days of each month feed the formula variables x and y.
    db::TworzTabeleSrednich(companyStore);
    runResourceScripts(companyStore, QStringLiteral(":/demo"));
    db::upgradeCompany(companyStore);  // a new company is at the current version
    runResourceScripts(companyStore, QStringLiteral(":/demo_menu"));  // needs the upgraded menu
    tx.commit();
}

}  // namespace zelbor::app
