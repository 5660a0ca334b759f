/*
 * Implements the "pit" command and registers it. The command takes its flags and options out of
 * the arguments and requires exactly one year to remain. It prepares the year's PIT rows with
 * PrzygotujDanePIT. When an export folder is chosen, it fills and writes DanePIT before printing
 * the same rows as a table.
 */
#include "cli/pit_commands.h"

#include "annual/pit11.h"
#include "annual/pit_export.h"
#include "app/menu_ids.h"
#include "db/record.h"

#include <QDir>

namespace zelbor::cli {

namespace {

// This usage text is shared by the usage error and the command registration.
const char kPitUsage[]
    = "pit RRRR [--selected] [--residence] [--from RRRR-MM-DD --to RRRR-MM-DD] [--export FOLDER | --export-company]";

// "Eksportuj dane dla PIT": DanePIT filled and written as FOLDER/DanePIT.DBF.
void exportPit(Context& c, int year, const QList<QVariantMap>& rows, const std::optional<QString>& from,
    const std::optional<QString>& to, const QString& folder)
{
    // Without --from or --to, the whole calendar year is used; for 2023 that means 2023-01-01 to
    // 2023-12-31. These dates are read only on the export path.
    const QDate first = from ? dateArgument(QStringLiteral("--from"), *from) : QDate(year, 1, 1);
    const QDate last = to ? dateArgument(QStringLiteral("--to"), *to) : QDate(year, 12, 31);
    const auto context = annual::pitContext(*c.session, year, first, last, c.options.today, false);
    // EksportujDanePIT fills the data first, and then writeDanePitDbf writes it to the file. This
    // order matters, because the file is written from what was filled.
    annual::EksportujDanePIT(*c.session, context, rows);
    const QString file = QDir(folder).filePath(annual::kDanePitFile);
    annual::writeDanePitDbf(*c.session, file);
    c.ui.inform(QStringLiteral("Zapisano %1 (osób: %2).").arg(file).arg(rows.size()));
}

// pit RRRR: the rows of the year's PIT-11 and PIT-8B, tab-separated (the
// forms and the summary are printouts); with --export also DanePIT.
void commandPit(Context& c)
{
    QStringList args = c.options.arguments;
    const bool selected = args.removeAll(QStringLiteral("--selected")) > 0;
    const bool residence = args.removeAll(QStringLiteral("--residence")) > 0;
    const auto from = takeOption(args, QStringLiteral("--from"));
    const auto to = takeOption(args, QStringLiteral("--to"));
    auto folder = takeOption(args, QStringLiteral("--export"));
    // --export-company replaces the folder with the company folder, so giving it together with
    // --export is refused.
    if (args.removeAll(QStringLiteral("--export-company")) > 0) {
        if (folder)
            throw UsageError{QStringLiteral("Podaj --export FOLDER albo --export-company.")};
        folder = c.session->folder();  // where the IPS forms window reads it
    }
    // An empty --export value is refused here, together with a missing or extra year argument.
    if (args.size() != 1 || (folder && folder->isEmpty()))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli ") + QString::fromLatin1(kPitUsage)};
    const int year = yearArgument(args.first());
    const auto rows = annual::PrzygotujDanePIT(*c.session, year,
        residence ? annual::DeclarationAddress::Residence : annual::DeclarationAddress::Registered, selected);
    // The export runs before printing, so an error during the export stops the command before any
    // table is printed.
    if (folder)
        exportPit(c, year, rows, from, to, *folder);
    const QStringList columns
        = {QStringLiteral("IDPrac"), QStringLiteral("Nazwisko"), QStringLiteral("Imie"), QStringLiteral("BRUTTO"),
            QStringLiteral("KU"), QStringLiteral("DOCH"), QStringLiteral("ZUSPR"), QStringLiteral("DOCHOP"),
            QStringLiteral("UBZDR"), QStringLiteral("ZALICZKA"), QStringLiteral("DochOpBO2"), QStringLiteral("Nazwa")};
    QList<QStringList> lines;
    for (const QVariantMap& r : rows) {
        QStringList line;
        for (const QString& column : columns) {
            const QVariant v = db::field(r, column);
            // Double values are printed with two decimals; every other value uses toString.
            line << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        lines << line;
    }
    printTable(c.out, columns, lines);
}

}  // namespace

void addPitCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("pit"),
        {QString::fromLatin1(kPitUsage), 1, true, true, app::menu::kDeklaracjePit, commandPit}});
}

}  // namespace zelbor::cli
