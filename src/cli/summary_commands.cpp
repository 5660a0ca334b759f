/*
 * Turns the summary modules' results into text tables, indented trees, PNG charts and deferred
 * printouts, and registers the commands that produce them. Rows arrive as QVariantMap lists and go
 * through printRows, which looks up each field by name and formats amount columns with two
 * decimals. The chart writer is one function-local static that setChartWriter fills and
 * commandChart calls; it stays empty until set. Option parsers such as groupOptions and takeOption
 * remove what they consume from the argument list, so they must run before the remaining
 * positional arguments are counted.
 */
#include "cli/summary_commands.h"

#include "app/menu_ids.h"
#include "common/error.h"
#include "db/record.h"
#include "reports/printout_columns.h"
#include "summaries/expected_pay.h"
#include "summaries/group_summary.h"
#include "summaries/month_summary.h"
#include "summaries/summary_trees.h"

namespace zelbor::cli {

namespace {

using db::field;

// Amounts with two decimals, every other value as it is stored.
QString cell(const QString& name, const QVariant& v)
{
    // A column is an amount when its name is among the summed totals, starts with "SG" or is one
    // of the three names listed, all compared case-insensitively. For example, "sg01" holding
    // 1234.5 prints "1234.50", and an empty value prints blank rather than "0.00".
    const bool amount = summaries::summedTotals().contains(name, Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("SG"), Qt::CaseInsensitive)
        || QStringList{"Wartosc", "Srednia3", "xBrutto"}.contains(name, Qt::CaseInsensitive);
    if (amount)
        return db::isEmptyValue(v) ? QString() : QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// Header titles and field names are matched by position: each row's value for fields[i] goes under
// header[i].
void printRows(Context& c, const QStringList& header, const QStringList& fields, const QList<QVariantMap>& rows)
{
    QList<QStringList> lines;
    for (const QVariantMap& r : rows) {
        QStringList line;
        for (const QString& f : fields)
            line << cell(f, field(r, f));
        lines << line;
    }
    printTable(c.out, header, lines);
}

// The name columns, then every summary column; the footer as a last line.
void printSummary(Context& c, const QStringList& names, const QList<QVariantMap>& rows, const QVariantMap& footer)
{
    // The name columns use the same string as title and as field name, and the summary columns
    // follow in summaryColumns order.
    QStringList header = names;
    QStringList fields = names;
    for (const auto& column : summaries::summaryColumns()) {
        header << column.title;
        fields << column.field;
    }
    QList<QVariantMap> all = rows;
    QVariantMap sums = footer;
    // The footer becomes one more row with "Razem" in the first name column, so names must not be
    // empty. An empty footer still yields a "Razem" row with blank amounts.
    sums.insert(names.first(), QStringLiteral("Razem"));
    all << sums;
    printRows(c, header, fields, all);
}

// summary VIEW RRRR-MM [ARGUMENTS]: the monthly summary views.
void commandSummary(Context& c)
{
    const QStringList& args = c.options.arguments;
    const QString view = args.at(0);
    const auto [year, month] = monthArgument(args.at(1));
    // need throws the whole usage text whenever the argument count differs from count; need(-1)
    // always throws, because a size is never negative.
    auto need = [&](int count) {
        if (args.size() != count)
            throw UsageError{QStringLiteral("Użycie: zelbor-cli summary lists|employees|components RRRR-MM\n"
                                            "       zelbor-cli summary list-employees RRRR-MM NR_LISTY\n"
                                            "       zelbor-cli summary employee-lists RRRR-MM IDPRAC\n"
                                            "       zelbor-cli summary entries RRRR-MM NR_LISTY IDPRAC\n"
                                            "       zelbor-cli summary component-employees RRRR-MM ID [X|Y]")};
    };
    const QStringList names = {QStringLiteral("Nazwisko"), QStringLiteral("Imie")};
    if (view == QLatin1String("lists")) {
        need(2);
        // Each view builds its own MonthSummary with a menu id: kListyLps for the list-based
        // views, kListyPls for the employee-based ones and kWgSkladnikow for the component ones.
        const summaries::MonthSummary s(*c.session, app::menu::kListyLps, year, month);
        printSummary(c, {QStringLiteral("Nazwa")}, s.lists(), s.footer());
    } else if (view == QLatin1String("list-employees")) {
        need(3);
        const summaries::MonthSummary s(*c.session, app::menu::kListyLps, year, month);
        const qint64 list = idArgument(args.at(2));
        printSummary(c, names, s.listEmployees(list), s.listFooter(list));
    } else if (view == QLatin1String("entries")) {
        need(4);
        const summaries::MonthSummary s(*c.session, app::menu::kListyLps, year, month);
        // Here the third argument is the list number and the fourth the employee id.
        printRows(c, {QStringLiteral("Składnik"), QStringLiteral("Wartość")},
            {QStringLiteral("Skladnik"), QStringLiteral("Wartosc")},
            s.entries(idArgument(args.at(2)), idArgument(args.at(3))));
    } else if (view == QLatin1String("employees")) {
        need(2);
        const summaries::MonthSummary s(*c.session, app::menu::kListyPls, year, month);
        printSummary(c, names, s.employees(), s.footer());
    } else if (view == QLatin1String("employee-lists")) {
        need(3);
        const summaries::MonthSummary s(*c.session, app::menu::kListyPls, year, month);
        // An empty footer map is passed, so this view ends with a "Razem" row whose sums are
        // blank.
        printSummary(c, {QStringLiteral("Nazwa")}, s.employeeLists(idArgument(args.at(2))), QVariantMap());
    } else if (view == QLatin1String("components")) {
        need(2);
        const summaries::MonthSummary s(*c.session, app::menu::kWgSkladnikow, year, month);
        printRows(c, {"IDSKLADNIK", "Rodzaj", "Nazwa", "TypSkl", "Wartosc"},
            {"IDSKLADNIK", "Rodzaj", "Nazwa", "TypSkl", "Wartosc"}, s.components());
    } else if (view == QLatin1String("component-employees")) {
        // This view takes three or four arguments. args.value(3) gives an empty string when the
        // kind is absent, so the key's kind is then empty, otherwise upper-cased (e.g. "x" becomes
        // "X").
        if (args.size() != 3 && args.size() != 4)
            need(-1);
        const summaries::MonthSummary s(*c.session, app::menu::kWgSkladnikow, year, month);
        const summaries::ComponentKey key{idArgument(args.at(2)), args.value(3).toUpper()};
        // The "Symbol" column shows the row's PRACOWNI field.
        printRows(c, {"IDPrac", "Symbol", "Nazwisko", "Imie", "Wartosc"},
            {"IDPrac", "PRACOWNI", "Nazwisko", "Imie", "Wartosc"}, s.componentEmployees(key));
    } else {
        need(-1);
    }
}

// Depth-first recursion with two spaces per level. Callers start at depth 1, so top-level nodes
// sit two spaces under the caption line.
void printTree(Context& c, const QList<summaries::TreeNode>& nodes, int depth)
{
    for (const auto& n : nodes) {
        c.out << QString(qsizetype(depth) * 2, QLatin1Char(' ')) << n.text << '\n';
        printTree(c, n.children, depth + 1);
    }
}

// tree month RRRR-MM | tree templates
void commandTree(Context& c)
{
    const QStringList& args = c.options.arguments;
    if (args.at(0) == QLatin1String("month") && args.size() == 2) {
        const auto [year, month] = monthArgument(args.at(1));
        c.out << summaries::monthTreeCaption(year, month) << '\n';
        printTree(c, summaries::monthTree(*c.session, year, month), 1);
    } else if (args.at(0) == QLatin1String("templates") && args.size() == 1) {
        c.out << QStringLiteral("Opracowane wzorce list płac\n");
        printTree(c, summaries::templateTree(*c.session), 1);
    } else {
        throw UsageError{QStringLiteral("Użycie: zelbor-cli tree month RRRR-MM | tree templates")};
    }
}

// Parses "OD-DO". It rejects text that is not exactly two integer parts, a start below 1, an end
// above 12 or a start after the end. "1-6" gives {1, 6}, while "3-13", "6-1" and "5" all throw.
std::pair<int, int> monthRange(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false;
    bool ok2 = false;
    const int from = parts.value(0).toInt(&ok1);
    const int to = parts.value(1).toInt(&ok2);
    if (parts.size() != 2 || !ok1 || !ok2 || from < 1 || to > 12 || from > to)
        throw UsageError{QStringLiteral("Zakres miesięcy jako OD-DO, np. 1-6: %1").arg(text)};
    return {from, to};
}

// The window's choices as options: --by cost-month,cost-year,decl-month,
// decl-year (cost-year alone by default), --employee ID, --decl-months
// OD-DO, --cost-months OD-DO, --order name|symbol.
summaries::GroupOptions groupOptions(QStringList& args)
{
    summaries::GroupOptions o;
    // removeAll drops every "--by-month", and each one sets costMonth. A later --by overrides all
    // four flags.
    if (args.removeAll(QStringLiteral("--by-month")) > 0)
        o.costMonth = true;
    if (const auto by = takeOption(args, QStringLiteral("--by"))) {
        // Empty parts are skipped, so "cost-month,,decl-year" is accepted, but any other name
        // throws. Flags not listed become false, so "--by cost-month" turns cost-year off.
        const QStringList chosen = by->split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& f : chosen) {
            if (!QStringList{"cost-month", "cost-year", "decl-month", "decl-year"}.contains(f))
                throw UsageError{QStringLiteral("--by: cost-month, cost-year, decl-month, decl-year")};
        }
        o.costMonth = chosen.contains(QStringLiteral("cost-month"));
        o.costYear = chosen.contains(QStringLiteral("cost-year"));
        o.declarationMonth = chosen.contains(QStringLiteral("decl-month"));
        o.declarationYear = chosen.contains(QStringLiteral("decl-year"));
    }
    o.employee = idOption(args, QStringLiteral("--employee"));
    if (const auto d = takeOption(args, QStringLiteral("--decl-months")))
        o.declarationMonths = monthRange(*d);
    if (const auto k = takeOption(args, QStringLiteral("--cost-months")))
        o.costMonths = monthRange(*k);
    // Only "--order symbol" selects symbol order; "name", any other value or no option keeps the
    // default.
    o.bySymbol = takeOption(args, QStringLiteral("--order")) == QStringLiteral("symbol");
    return o;
}

// groups RRRR [options] [--export PLIK]: TFormDAT1.
void commandGroups(Context& c)
{
    // The arguments are copied so the option parsers can remove what they take; only the year
    // should remain.
    QStringList args = c.options.arguments;
    const summaries::GroupOptions options = groupOptions(args);
    const auto file = takeOption(args, QStringLiteral("--export"));
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli groups RRRR ...")};
    const summaries::GroupSummary summary(*c.session, yearArgument(args.first()));
    // With --export the summary goes to the file and only a confirmation line is printed.
    if (file) {
        summary.exportTo(*file, options);
        c.out << QStringLiteral("Zapisano %1.\n").arg(*file);
        return;
    }
    // Titles, fields and rows all come from the same options, so the columns line up.
    printRows(c, summary.titles(options), summaries::GroupSummary::fields(options), summary.rows(options));
}

// group-columns RRRR [add ID_POLA | remove ID | up ID | down ID]: the
// printout's columns (TfmRapGR), listed after the change.
void commandGroupColumns(Context& c)
{
    const QStringList& args = c.options.arguments;
    const summaries::GroupSummary summary(*c.session, yearArgument(args.at(0)));
    // Three arguments apply one change and then list the result; one argument only lists; any
    // other count is a usage error.
    if (args.size() == 3) {
        const qint64 id = idArgument(args.at(2));
        const QString what = args.at(1);
        if (what == QLatin1String("add"))
            summary.add(id);
        else if (what == QLatin1String("remove"))
            summary.remove(id);
        else if (what == QLatin1String("up") || what == QLatin1String("down"))
            summary.move(id, what == QLatin1String("up") ? -1 : 1);
        else
            throw UsageError{QStringLiteral("Użycie: zelbor-cli group-columns RRRR [add|remove|up|down ID]")};
    } else if (args.size() != 1) {
        throw UsageError{QStringLiteral("Użycie: zelbor-cli group-columns RRRR [add|remove|up|down ID]")};
    }
    c.out << QStringLiteral("Katalog pól:\n");
    printRows(c, {"IDPola", "Opis", "Tytul", "Pole"}, {"IDPola", "Opis", "Tytul", "Pole"}, summary.catalogue());
    c.out << QStringLiteral("Kolumny wydruku:\n");
    printRows(c, {"IDPola", "Kolej", "Tytul", "Pole", "Dlugosc"}, {"IDPola", "Kolej", "Tytul", "Pole", "Dlugosc"},
        summary.chosen());
    // The last line labels the total width of the chosen columns.
    c.out << reports::PrintoutColumns::widthLabel(summary.width()) << '\n';
}

// A single writer shared by setChartWriter and commandChart; it stays empty until a writer is set.
ChartWriter& chartWriter()
{
    static ChartWriter writer;
    return writer;
}

// chart lists RRRR-MM --png PLIK | chart groups RRRR --png PLIK
void commandChart(Context& c)
{
    QStringList args = c.options.arguments;
    // --png is taken out first, so exactly the chart kind and its period must remain.
    const auto png = takeOption(args, QStringLiteral("--png"));
    const QString usage
        = QStringLiteral("Użycie: zelbor-cli chart lists RRRR-MM --png PLIK | chart groups RRRR --png PLIK");
    if (!png || args.size() != 2)
        throw UsageError{usage};
    summaries::ChartData data;
    if (args.at(0) == QLatin1String("lists")) {
        const auto [year, month] = monthArgument(args.at(1));
        // The data is built before the writer is checked, so argument and data errors are reported
        // ahead of the missing-writer error.
        data = summaries::listsChart(summaries::MonthSummary(*c.session, app::menu::kListyLps, year, month));
    } else if (args.at(0) == QLatin1String("groups")) {
        data = summaries::groupsChart(summaries::GroupSummary(*c.session, yearArgument(args.at(1))));
    } else {
        throw UsageError{usage};
    }
    // An empty std::function tests false, so "chart" is refused until setChartWriter has supplied
    // one.
    if (!chartWriter())
        throw Error(QStringLiteral("Ten program nie rysuje wykresów."));
    chartWriter()(data, *png);
    c.out << QStringLiteral("Zapisano %1.\n").arg(*png);
}

// Srednia3 and xBrutto are among the amount names in cell, so both print with two decimals.
void commandExpectedPay(Context& c)
{
    printRows(c, {QStringLiteral("Nazwisko i imię"), QStringLiteral("Netto"), QStringLiteral("Brutto")},
        {QStringLiteral("NazIm"), QStringLiteral("Srednia3"), QStringLiteral("xBrutto")},
        summaries::expectedPay(*c.session));
}

}  // namespace

// Each recognised report returns its menu id and a lambda that lays the printout out only when
// called. The lambdas capture c by reference, so the Context must outlive every call to them.
// Option parsing may already have removed entries from args even when nullopt is returned. The
// report name stays at index 0 and counts toward the sizes checked.
std::optional<TaxPrintout> summaryPrintout(Context& c, QStringList& args)
{
    const QString report = args.value(0);
    // Exactly the report name and the month.
    if (report == QLatin1String("lists-summary") && args.size() == 2) {
        const auto period = monthArgument(args.at(1));
        const int year = period.first;
        const int month = period.second;
        return TaxPrintout{
            app::menu::kListyLps, [&c, year, month] {
                return reports::layoutList(
                    summaries::MonthSummary(*c.session, app::menu::kListyLps, year, month).listsReport());
            }};
    }
    if (report == QLatin1String("component-employees")) {
        // the component as --component ID [--kind X|XZ|Y], or as arguments
        const std::optional<qint64> component = idOption(args, QStringLiteral("--component"));
        // A missing --kind gives an empty kind; a given one is upper-cased.
        const QString kind = takeOption(args, QStringLiteral("--kind")).value_or(QString()).toUpper();
        // With --component only the name and month may remain; without it the ID and optional kind
        // are positional. For example, "component-employees RRRR-MM 17 xz" has four entries and
        // yields key {17, "XZ"}.
        if (component ? args.size() != 2 : (args.size() != 3 && args.size() != 4))
            return std::nullopt;
        const auto period = monthArgument(args.at(1));
        const int year = period.first;
        const int month = period.second;
        const summaries::ComponentKey key = component
            ? summaries::ComponentKey{*component, kind}
            : summaries::ComponentKey{idArgument(args.at(2)), args.value(3).toUpper()};
        return TaxPrintout{
            app::menu::kWgSkladnikow, [&c, year, month, key] {
                return reports::layoutList(
                    summaries::MonthSummary(*c.session, app::menu::kWgSkladnikow, year, month).componentReport(key));
            }};
    }
    if (report == QLatin1String("groups")) {
        // The group options and --title are removed first, after which exactly the report name and
        // the year must remain.
        const summaries::GroupOptions options = groupOptions(args);
        const QString title = takeOption(args, QStringLiteral("--title")).value_or(QString());
        if (args.size() != 2)
            return std::nullopt;
        const int year = yearArgument(args.at(1));
        // The year, options and title are captured by value, so later changes to args do not
        // affect the printout.
        return TaxPrintout{app::menu::kWgGrup, [&c, year, options, title] {
                               return reports::layoutList(
                                   summaries::GroupSummary(*c.session, year).report(title, options));
                           }};
    }
    // Takes no argument beyond the report name.
    if (report == QLatin1String("expected-pay") && args.size() == 1) {
        return TaxPrintout{app::menu::kPrzewidywane,
            [&c] { return reports::layoutList(summaries::expectedPayReport(summaries::expectedPay(*c.session))); }};
    }
    return std::nullopt;
}

QString summaryPrintoutUsage()
{
    return QStringLiteral(
        "zelbor-cli print lists-summary RRRR-MM --pdf PLIK\n"
        "       zelbor-cli print component-employees RRRR-MM --component ID [--kind X|XZ|Y] --pdf PLIK\n"
        "       zelbor-cli print groups RRRR [--by ...] [--employee ID] [--decl-months OD-DO] [--cost-months OD-DO] "
        "[--order symbol] [--title TYTUŁ] --pdf PLIK\n"
        "       zelbor-cli print expected-pay --pdf PLIK");
}

// Replaces the shared writer; passing an empty function makes "chart" refuse again.
void setChartWriter(ChartWriter writer)
{
    chartWriter() = std::move(writer);
}

// Registers six commands under their names. std::map::insert keeps an existing entry, so a name
// already in the table is not replaced.
void addSummaryCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("chart"),
        {QStringLiteral("chart lists RRRR-MM --png PLIK | chart groups RRRR --png PLIK"), 2, true, true, QString(),
            commandChart}});
    table.insert({QStringLiteral("summary"),
        {QStringLiteral("summary lists|list-employees|entries|employees|employee-lists|components|"
                        "component-employees RRRR-MM ..."),
            2, true, true, QString(), commandSummary}});
    table.insert({QStringLiteral("tree"),
        {QStringLiteral("tree month RRRR-MM | tree templates"), 1, true, true, QString(), commandTree}});
    table.insert({QStringLiteral("groups"),
        {QStringLiteral("groups RRRR [--by-month] [--by cost-month,cost-year,decl-month,decl-year] [--employee ID] "
                        "[--decl-months OD-DO] [--cost-months OD-DO] [--order name|symbol] [--export PLIK]"),
            1, true, true, app::menu::kWgGrup, commandGroups}});
    table.insert({QStringLiteral("group-columns"),
        {QStringLiteral("group-columns RRRR [add ID_POLA | remove ID | up ID | down ID]"), 1, true, true,
            app::menu::kWgGrup, commandGroupColumns}});
    table.insert({QStringLiteral("expected-pay"),
        {QStringLiteral("expected-pay"), 0, false, true, app::menu::kPrzewidywane, commandExpectedPay}});
}

}  // namespace zelbor::cli
