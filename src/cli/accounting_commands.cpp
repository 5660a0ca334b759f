/*
 * Registers the month-based accounting commands. Each one reads its RRRR-MM argument with
 * monthArgument and hands the work to one accounting class built for that year and month:
 * ListPosting for posting, PostingExport for the export file, and PostingOrders for the text file
 * and the table of positions. run checks the argument count against the table entry before a
 * handler is called. A handler removes its own --options with takeOption and then checks what is
 * left. All four entries need a company, so c.session is set when they run. Results go to c.out,
 * and messages go through c.ui.
 */
#include "cli/accounting_commands.h"

#include "accounting/list_posting.h"
#include "accounting/posting_export.h"
#include "accounting/posting_orders.h"
#include "app/menu_ids.h"
#include "common/checked_file.h"
#include "db/record.h"

namespace zelbor::cli {

namespace {

// post RRRR-MM [NR_LISTY|all|headers]: "Dekretuj składniki" of one list,
// "Dekretuj wszystko" (the default) or "Dekretuj listy"; prints the report.
void commandPost(Context& c)
{
    // The entry takes at least one argument and accepts more, so run has already checked the lower
    // bound. Only the upper bound of two is checked here.
    const QStringList& args = c.options.arguments;
    if (args.size() > 2)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli post RRRR-MM [NR_LISTY|all|headers]")};
    const auto [year, month] = monthArgument(args.at(0));
    accounting::ListPosting posting(*c.session, c.ui, year, month);
    // With no second argument the default "all" posts everything. A value other than "headers" or
    // "all" must be a list number, so "post 2024-05 x" ends in idArgument's usage error.
    const QString what = args.value(1, QStringLiteral("all"));
    if (what == QLatin1String("headers")) {
        // The headers posting gives one result, printed on one line. The other two variants give a
        // list of report lines, printed one per line below.
        c.out << posting.DekretujListy() << '\n';
        return;
    }
    const QStringList report
        = what == QLatin1String("all") ? posting.DekretujWszystko() : posting.DekretujListe(idArgument(what));
    for (const QString& line : report)
        c.out << line << '\n';
}

// posting-export RRRR-MM --format FK|KG [--out-dir KATALOG]: the posting
// orders into PKyyyymm and the company's dBase file (in the company's
// folder, or the one given, which must hold the file), handed to the
// accounting folder.
void commandPostingExport(Context& c)
{
    QStringList args = c.options.arguments;
    // The format defaults to KG and is upper-cased before the comparison, so "--format fk" is
    // accepted as FK.
    const QString format = takeOption(args, QStringLiteral("--format")).value_or(QStringLiteral("KG")).toUpper();
    const QString folder
        = takeOption(args, QStringLiteral("--out-dir")).value_or(c.directory.companyDirectory(c.session->firma()));
    // Both options are removed before this check, so only the month may remain. An unknown format
    // is refused before any export work starts.
    if (args.size() != 1 || (format != QLatin1String("FK") && format != QLatin1String("KG")))
        throw UsageError{
            QStringLiteral("Użycie: zelbor-cli posting-export RRRR-MM --format FK|KG [--out-dir KATALOG]")};
    const auto [year, month] = monthArgument(args.at(0));
    accounting::PostingExport exporter(*c.session, year, month);
    const auto result
        = exporter.run(format == QLatin1String("FK") ? accounting::PostingFormat::FK : accounting::PostingFormat::KG,
            folder, c.options.today, c.ui);
    // Prints the written file and its count of positions. The transfer line follows only when the
    // export reports a non-empty destination.
    c.out << "plik:\t" << result.file << "\npozycji:\t" << result.lines << '\n';
    if (!result.destination.isEmpty())
        c.out << "przekazano:\t" << result.destination << '\n';
    c.ui.inform(result.message);
}

// posting-text RRRR-MM --out PLIK: "Eksport do txt" into the file given.
void commandPostingText(Context& c)
{
    QStringList args = c.options.arguments;
    const auto file = takeOption(args, QStringLiteral("--out"));
    // The optional is empty when --out is missing, so the month and --out are both required.
    if (args.size() != 1 || !file)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli posting-text RRRR-MM --out PLIK")};
    const auto [year, month] = monthArgument(args.at(0));
    // The whole text is built in memory for the given today and then written. The confirmation
    // below is shown only after writeFileChecked returns.
    writeFileChecked(*file, accounting::PostingOrders(*c.session, year, month).textExport(c.options.today));
    c.ui.inform(QStringLiteral("Zapisano %1.").arg(*file));
}

// postings RRRR-MM: the positions of every document, tab-separated.
void commandPostings(Context& c)
{
    // The entry takes exactly one argument, so at(0) always exists here.
    const auto [year, month] = monthArgument(c.options.arguments.at(0));
    const accounting::PostingOrders orders(*c.session, year, month);
    QList<QStringList> lines;
    // Documents are walked in the order documents() returns them, and each document's positions
    // are fetched by its NODOW value.
    for (const QVariantMap& d : orders.documents()) {
        const QString document = db::field(d, QStringLiteral("NODOW")).toString();
        for (const QVariantMap& p : orders.positions(document)) {
            auto text = [&](const char* name) { return db::field(p, QString::fromLatin1(name)).toString(); };
            const double debit = db::number(p, QStringLiteral("KwotaWN"));
            // A position's amount is KwotaWN when that is non-zero, otherwise KwotaMA. For
            // example, KwotaWN 0 and KwotaMA 150.5 prints 150.50, always with two decimals.
            const double amount = debit != 0.0 ? debit : db::number(p, QStringLiteral("KwotaMA"));
            lines << QStringList{document, text("NOPOZ"), text("KontoWN"), text("KontoMA"),
                QString::number(amount, 'f', 2), text("TRESC")};
        }
    }
    printTable(c.out,
        {QStringLiteral("Dowód"), QStringLiteral("Poz."), QStringLiteral("Konto Wn"), QStringLiteral("Konto Ma"),
            QStringLiteral("Kwota"), QStringLiteral("Treść")},
        lines);
}

}  // namespace

// Each entry gives the usage text, the argument count, whether more arguments may follow, whether
// a company is needed, the menu entry whose right run checks, and the handler. postings alone
// takes exactly one argument. posting-text and postings are checked against the same menu entry.
void addAccountingCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("post"),
        {QStringLiteral("post RRRR-MM [NR_LISTY|all|headers]"), 1, true, true, app::menu::kDekretowanie, commandPost}});
    table.insert({QStringLiteral("posting-export"),
        {QStringLiteral("posting-export RRRR-MM --format FK|KG [--out-dir KATALOG]"), 1, true, true,
            app::menu::kEksportPk, commandPostingExport}});
    table.insert({QStringLiteral("posting-text"),
        {QStringLiteral("posting-text RRRR-MM --out PLIK"), 1, true, true, app::menu::kPoleceniaPk,
            commandPostingText}});
    table.insert({QStringLiteral("postings"),
        {QStringLiteral("postings RRRR-MM"), 1, false, true, app::menu::kPoleceniaPk, commandPostings}});
}

}  // namespace zelbor::cli
