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

#include <map>

namespace zelbor::app {

namespace {

// The scripts of the folders by file name, a later folder's file taking the
// place of an earlier one's of the same name, in the order of the names.
void runResourceScripts(db::Store& store, const QStringList& folders)
{
    std::map<QString, QString> files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files[name] = dir.filePath(name);
    }
    if (files.empty())
        throw Error(QStringLiteral("Brak danych wzorcowych w %1.").arg(folders.join(QStringLiteral(", "))));
    for (const auto& [name, path] : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nie można odczytać %1.").arg(file.fileName()));
        try {
            db::runScript(store, QString::fromUtf8(file.readAll()));
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dane wzorcowe %1: %2").arg(name, e.message()));
        }
    }
}

void runResourceScripts(db::Store& store, const QString& folder)
{
    runResourceScripts(store, QStringList{folder});
}

}  // namespace

TemplateSet templateSetOf(const QString& name)
{
    if (name.compare(QLatin1String("DEMO"), Qt::CaseInsensitive) == 0)
        return TemplateSet::Demo;
    if (name.compare(QLatin1String("DEMO2026"), Qt::CaseInsensitive) == 0)
        return TemplateSet::Demo2026;
    throw Error::refused(QStringLiteral("Nieznana firma wzorcowa: %1 (dostępne: DEMO, DEMO2026).").arg(name));
}

std::optional<std::pair<int, int>> templateSettlementPeriod(TemplateSet set)
{
    if (set == TemplateSet::Demo2026)
        return std::pair{12, 2025};  // the template's data start with January 2026
    return std::nullopt;
}

void seedProgramDatabase(db::Store& programStore)
{
    runResourceScripts(programStore, QStringLiteral(":/program"));
}

void buildTemplateCompany(db::Store& companyStore, TemplateSet set)
{
    db::Transaction tx(companyStore);
    for (const auto& table : db::catalog::templateCompanyTables())
        db::TworzTabele(companyStore, table);
    // Working days of each month feed the formula variables x and y.
    db::TworzTabeleSrednich(companyStore);
    runResourceScripts(companyStore,
        set == TemplateSet::Demo2026 ? QStringList{QStringLiteral(":/demo"), QStringLiteral(":/demo2026")}
                                     : QStringList{QStringLiteral(":/demo")});
    db::upgradeCompany(companyStore);  // a new company is at the current version
    runResourceScripts(companyStore, QStringLiteral(":/demo_menu"));  // needs the upgraded menu
    tx.commit();
}

}  // namespace zelbor::app
