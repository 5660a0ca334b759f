/*
 * Registers the two commands that act on the store setting rather than on a company. "store" reads
 * the current settings from the directory, can switch them to SQLite or to a parsed PostgreSQL
 * address once that server answers, writes them under the home directory and prints their
 * description. "migrate" copies companies to the chosen kind of store through
 * app::migrateCompanies, then reports the template companies it skipped and the counts it copied.
 * worksOnStores lets a caller tell these two command names apart from the rest.
 */
#include "cli/store_commands.h"

#include "app/store_migration.h"
#include "app/store_settings.h"
#include "common/error.h"

#include <QDir>

namespace zelbor::cli {

namespace {

// store [postgres://UŻYTKOWNIK@SERWER:PORT/BAZA | sqlite]: shows or sets
// where the companies live.
void commandStore(Context& c)
{
    // With no argument the command only prints the current setting, and more than one argument is
    // a usage error.
    const QStringList& args = c.options.arguments;
    if (args.size() > 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli store [postgres://UŻYTKOWNIK@SERWER:PORT/BAZA | sqlite]")};
    app::StoreSettings settings = c.directory.storeSettings();
    if (args.size() == 1) {
        if (args.first() == QLatin1String("sqlite")) {
            settings.usesServer = false;
        } else {
            // Parsing and the reachability check both run before anything is written, so a bad or
            // unreachable address leaves the stored setting as it was.
            settings.server = db::ServerAddress::parse(args.first());
            app::checkServerReachable(*settings.server);
            settings.usesServer = true;
        }
        // The home directory is created first so that the write also succeeds on a first run.
        QDir().mkpath(c.directory.home());
        settings.write(c.directory.home());
    }
    c.out << QStringLiteral("Baza danych: %1\n").arg(settings.describe());
}

// migrate --to postgres|sqlite [--company SYMBOL]
void commandMigrate(Context& c)
{
    // The arguments are copied because takeOption removes the option it finds from the list.
    QStringList args = c.options.arguments;
    const auto to = takeOption(args, QStringLiteral("--to"));
    // After --to is taken out, any argument left over is a usage error, and --to must be exactly
    // "postgres" or "sqlite".
    if (!args.isEmpty() || !to || (*to != QLatin1String("postgres") && *to != QLatin1String("sqlite")))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli [--company SYMBOL] migrate --to postgres|sqlite")};
    // The flag is true for PostgreSQL and false for SQLite, and the optional --company symbol is
    // passed on unchanged.
    const auto report = app::migrateCompanies(c.directory, *to == QLatin1String("postgres"), c.options.company, c.ui);
    for (const auto& f : report.skipped)
        c.ui.inform(QStringLiteral("Pominięto firmę wzorcową %1: baza docelowa ma już własną.").arg(f));
    c.ui.inform(QStringLiteral("Skopiowano firmy: %1 (tabel: %2, wierszy: %3); liczby wierszy i sumy kontrolne "
                               "wszystkich tabel zgodne.")
                    .arg(report.companies.join(QStringLiteral(", ")))
                    .arg(report.tables)
                    .arg(report.rows));
}

}  // namespace

bool worksOnStores(const QString& command)
{
    // Exact, case-sensitive match on the two command names.
    return command == QLatin1String("store") || command == QLatin1String("migrate");
}

void addStoreCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("store"),
        {QStringLiteral("store [postgres://UŻYTKOWNIK@SERWER:PORT/BAZA | sqlite]"), 0, true, false, QString(),
            commandStore}});
    table.insert({QStringLiteral("migrate"),
        {QStringLiteral("[--company SYMBOL] migrate --to postgres|sqlite"), 2, true, false, QString(),
            commandMigrate}});
}

}  // namespace zelbor::cli
