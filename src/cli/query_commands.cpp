/*
 * Implements the SQL query, report menu, RTF and list layout commands and registers them. They
 * share a set of helpers. takeParameters collects up to three --param values. takeOutput reads the
 * output options and must be called last, because it refuses anything left over. output sends a
 * StatementResult to one file format or to c.out. programFile and programTemplate resolve names
 * against the program directory, and runQueryFile loads, fills in and runs a query file.
 */
#include "cli/query_commands.h"

#include "app/company_parameters.h"
#include "app/menu_ids.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/number_format.h"
#include "queries/list_layout.h"
#include "queries/list_rtf.h"
#include "queries/query_text.h"
#include "queries/report_menu.h"
#include "queries/result_export.h"
#include "queries/rtf_reports.h"
#include "queries/user_statement.h"
#include "reports/spreadsheet_export.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace zelbor::cli {

namespace {

using queries::StatementResult;

QString conversionCode(const Context& c)
{
    // The company's KodRodzUpr parameter is what the XLS export is given as its conversion code.
    return app::parameter(*c.session, QStringLiteral("KodRodzUpr")).toString();
}

QStringList takeParameters(QStringList& args)
{
    QStringList values;
    // --param may appear several times, and the values keep their command-line order. A fourth
    // value is refused.
    while (auto v = takeOption(args, QStringLiteral("--param")))
        values << *v;
    if (values.size() > 3)
        throw UsageError{QStringLiteral("Zapytanie ma najwyżej trzy parametry.")};
    return values;
}

// Where a result goes, read from the options before the statement runs: an
// option the command does not have is refused with nothing done.
struct OutputChoice {
    bool append = false;
    std::optional<QString> html, xml, xls, dbf, txt, crosstab;
};

OutputChoice takeOutput(QStringList& args)
{
    OutputChoice o;
    o.append = args.removeAll(QStringLiteral("--append")) > 0;
    o.html = takeOption(args, QStringLiteral("--html"));
    o.xml = takeOption(args, QStringLiteral("--xml"));
    o.xls = takeOption(args, QStringLiteral("--xls"));
    o.dbf = takeOption(args, QStringLiteral("--dbf"));
    o.txt = takeOption(args, QStringLiteral("--txt"));
    o.crosstab = takeOption(args, QStringLiteral("--crosstab"));
    // Because leftovers are refused here, every other option of the command has to be taken out
    // before this call.
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznane opcje: %1").arg(args.join(QLatin1Char(' ')))};
    return o;
}

// Writes the result where the options say (the first of them); without
// one, prints it.
void output(Context& c, const OutputChoice& o, const StatementResult& result, const QString& queryName)
{
    // A result without columns comes from a statement that returns no rows. Only the count of
    // affected rows is reported, and the output options are ignored.
    if (result.columns.isEmpty()) {
        c.ui.inform(QStringLiteral("Zmienionych wierszy: %1").arg(result.rowsAffected));
        return;
    }
    // Only the first option present in this order is used: html, xml, xls, dbf, txt, crosstab.
    // --append has an effect only on dbf and txt.
    if (o.html) {
        writeFileChecked(*o.html,
            queries::htmlPage(result, app::companyName(*c.session) + QStringLiteral(" - ") + queryName, queryName, {}));
    } else if (o.xml) {
        writeFileChecked(*o.xml, queries::resultXml(result, queries::exportStem(queryName)));
    } else if (o.xls) {
        QList<reports::GridColumn> columns;
        for (const QString& name : result.columns)
            columns << reports::GridColumn{name, name};
        reports::writeXls(reports::PrzepiszDoListView(columns, result.rows, conversionCode(c)), *o.xls, c.ui);
    } else if (o.dbf) {
        queries::saveResult(result, *o.dbf, queries::ResultFormat::DBase, o.append);
    } else if (o.txt) {
        queries::saveResult(result, *o.txt, queries::ResultFormat::Text, o.append);
    } else if (o.crosstab) {
        queries::writeCrossTable(result, *o.crosstab);
    } else {
        c.out << queries::resultText(result);
    }
}

// A file named on the command line: a bare name that is not in the working
// folder is looked for in the program directory.
QString programFile(const Context& c, const QString& file)
{
    // The file is first looked for relative to the working folder. Only a name that does not exist
    // there is passed to queryFilePath.
    return QFileInfo::exists(file) ? file : queries::queryFilePath(c.directory.home(), file);
}

// A template named on the command line: the same, an RTF file of the
// program directory (the supplied "lista_plac_wzorzec.rtf") taken by its
// bare name.
QString programTemplate(const Context& c, const QString& file)
{
    // A bare name is one with no folder part and no "./" in front. So "wzor.rtf" that does not
    // exist in the working folder is taken from the program directory, while "./wzor.rtf" or
    // "sub/wzor.rtf" is used exactly as given.
    const bool bareName = QFileInfo(file).path() == QLatin1String(".") && !file.startsWith(QLatin1String("./"));
    return QFileInfo::exists(file) || !bareName ? file : QDir(c.directory.home()).filePath(file);
}

StatementResult runQueryFile(Context& c, const QString& name, const QStringList& values)
{
    const QString file = programFile(c, name);
    QString text = queries::loadQueryFile(file);
    // The values are substituted only when the file declares parameter lines. Otherwise any
    // --param values are ignored.
    if (queries::parameterLineCount(text) > 0)
        text = queries::withParameters(text, values);
    return queries::runUserStatement(*c.session, c.ui, text, queries::QuerySource::Workbench);
}

// query PLIK.sql [--param V ...] [--html|--xml|--xls|--dbf|--txt|--crosstab PLIK [--append]]
void commandQuery(Context& c)
{
    QStringList args = c.options.arguments;
    // The first argument is the file. Parameters are taken before takeOutput, because takeOutput
    // refuses anything left in the list.
    const QString file = args.takeFirst();
    const QStringList parameters = takeParameters(args);
    const OutputChoice where = takeOutput(args);
    const StatementResult result = runQueryFile(c, file, parameters);
    output(c, where, result, queries::queryNameOf(file));
}

QStringList rowLine(const queries::MenuRow& r)
{
    // Both values and names have three entries each; report-save maps Par1–Par3 to the first and
    // Par4–Par6 to the second.
    return {QString::number(r.id), QString::number(r.user), QString::number(r.kolej), r.grupa, r.tekst,
        r.pokaz ? QStringLiteral("T") : QStringLiteral("N"), r.plikSql, r.values.at(0), r.values.at(1), r.values.at(2),
        r.names.at(0), r.names.at(1), r.names.at(2)};
}

// reports [--mine]: "Baza rozwiązań SQL", or the signed-in user's menu.
void commandReports(Context& c)
{
    QStringList args = c.options.arguments;
    const bool mine = args.removeAll(QStringLiteral("--mine")) > 0;
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznane opcje: %1").arg(args.join(QLatin1Char(' ')))};
    QList<QStringList> lines;
    // --mine chooses the signed-in user's menu rows instead of all rows.
    for (const auto& r : mine ? queries::userMenu(*c.session) : queries::allMenuRows(*c.session))
        lines << rowLine(r);
    printTable(c.out,
        {QStringLiteral("IDMenu"), QStringLiteral("IDUzytkownik"), QStringLiteral("Kolejność"), QStringLiteral("Grupa"),
            QStringLiteral("Nazwa SQL"), QStringLiteral("Wyświetl"), QStringLiteral("Plik definicji SQL"),
            QStringLiteral("Parametr 1"), QStringLiteral("Parametr 2"), QStringLiteral("Parametr 3"),
            QStringLiteral("Nazwa 1"), QStringLiteral("Nazwa 2"), QStringLiteral("Nazwa 3")},
        lines);
}

void commandReportAdd(Context& c)
{
    const qint64 id = queries::addQueryFile(*c.session, c.directory.home(), c.options.arguments.at(0));
    c.out << id << '\n';
}

void commandReportsFind(Context& c)
{
    const int added = queries::findAndAddQueryFiles(*c.session, c.directory.home(), c.ui);
    c.ui.inform(QStringLiteral("Dopisano zapytań: %1").arg(added));
}

// report-save ID POLE=WARTOŚĆ ...: Grupa, Tekst, Pokaz (T/N), PlikSQL,
// Kolej, Opis, Par1 ... Par6.
void commandReportSave(Context& c)
{
    queries::MenuRow row = queries::menuRow(*c.session, idArgument(c.options.arguments.at(0)));
    const QVariantMap values = fieldValues(c.options.arguments.mid(1));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Field names are matched in lower case, so "Grupa" and "GRUPA" are the same field.
        const QString key = it.key().toLower();
        const QString v = it.value().toString();
        if (key == QLatin1String("grupa"))
            row.grupa = v;
        else if (key == QLatin1String("tekst"))
            row.tekst = v;
        else if (key == QLatin1String("opis"))
            row.opis = v;
        else if (key == QLatin1String("pliksql"))
            row.plikSql = v;
        else if (key == QLatin1String("pokaz"))
            row.pokaz = v.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
        else if (key == QLatin1String("kolej"))
            row.kolej = static_cast<int>(idArgument(v));
        else if (key.size() == 4 && key.startsWith(QLatin1String("par")) && key.at(3) >= QLatin1Char('1')
            && key.at(3) <= QLatin1Char('6')) {
            // Par1–Par3 go to values and Par4–Par6 go to names, at index (n−1)%3. For example,
            // Par5 gives n=5, index 1, so it lands in names[1].
            const int n = key.at(3).digitValue();
            (n <= 3 ? row.values : row.names).at(static_cast<size_t>((n - 1) % 3)) = v;
        } else {
            throw UsageError{QStringLiteral("Nieznane pole: %1").arg(it.key())};
        }
    }
    // The row is saved only after every pair has been applied. An unknown field throws before
    // anything is saved.
    queries::saveMenuRow(*c.session, row);
}

void commandReportDelete(Context& c)
{
    queries::deleteMenuRow(*c.session, idArgument(c.options.arguments.at(0)));
}

// report-run ID [--param V ...] [output]: the report viewer; values given
// are remembered for the next run, none given runs with the stored ones.
void commandReportRun(Context& c)
{
    QStringList args = c.options.arguments;
    const queries::MenuRow row = queries::menuRow(*c.session, idArgument(args.takeFirst()));
    const QStringList given = takeParameters(args);
    // When any values are given, all three stored values are replaced. Giving one value leaves the
    // other two empty, not at their stored values.
    std::array<QString, 3> values = row.values;
    if (!given.isEmpty()) {
        values = {};
        for (int i = 0; i < given.size(); ++i)
            values.at(static_cast<size_t>(i)) = given.at(i);
    }
    // Output options are read after the ID and the parameters, which is the order the leftover
    // check needs.
    const OutputChoice where = takeOutput(args);
    const StatementResult result = queries::runStoredQuery(*c.session, c.ui, c.directory.home(), row, values);
    output(c, where, result, queries::queryNameOf(row.plikSql));
}

void commandReportHtml(Context& c)
{
    const QString folder = queries::writeGroupPages(*c.session, c.directory.home(), c.ui, c.options.arguments.at(0),
        queries::loadConstants(c.directory.home()), QDateTime::currentDateTime());
    c.out << folder << '\n';
}

// query-constants [DataA=RRRR-MM-DD DataB=… StalaA=… …]: shows, or sets
// and shows, the constants of the report menu.
void commandConstants(Context& c)
{
    queries::QueryConstants k = queries::loadConstants(c.directory.home());
    const QVariantMap values = fieldValues(c.options.arguments);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString key = it.key().toLower();
        const QString v = it.value().toString();
        // An empty value clears the date instead of being parsed.
        if (key == QLatin1String("dataa"))
            k.dataA = v.isEmpty() ? QDate() : dateArgument(it.key(), v);
        else if (key == QLatin1String("datab"))
            k.dataB = v.isEmpty() ? QDate() : dateArgument(it.key(), v);
        else if (key.size() == 6 && key.startsWith(QLatin1String("stala")) && key.at(5) >= QLatin1Char('a')
            && key.at(5) <= QLatin1Char('d'))
            k.stale.at(static_cast<size_t>(key.at(5).unicode() - 'a')) = v;
        else
            throw UsageError{QStringLiteral("Nieznana stała: %1").arg(it.key())};
    }
    // The constants file is written only when at least one value was given. A bare call only shows
    // the values.
    if (!values.isEmpty())
        queries::saveConstants(c.directory.home(), k);
    printTable(c.out, {QStringLiteral("Stała"), QStringLiteral("Wartość")},
        {{QStringLiteral("DataA"), k.dataA.toString(Qt::ISODate)},
            {QStringLiteral("DataB"), k.dataB.toString(Qt::ISODate)}, {QStringLiteral("StalaA"), k.stale.at(0)},
            {QStringLiteral("StalaB"), k.stale.at(1)}, {QStringLiteral("StalaC"), k.stale.at(2)},
            {QStringLiteral("StalaD"), k.stale.at(3)}});
}

// rtf-report SZABLON.rtf --query a=PLIK.sql [--query b=PLIK.sql ...] --out PLIK
void commandRtfReport(Context& c)
{
    QStringList args = c.options.arguments;
    const QString templateFile = args.takeFirst();
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!out)
        throw UsageError{QStringLiteral("Brak --out PLIK.")};
    reports::RtfTemplateData data;
    while (auto q = takeOption(args, QStringLiteral("--query"))) {
        // eq < 1 refuses a value with no '=' (index −1) and one with an empty name (index 0). Each
        // query file runs without parameters.
        const qsizetype eq = q->indexOf(QLatin1Char('='));
        if (eq < 1)
            throw UsageError{QStringLiteral("--query ZBIÓR=PLIK.sql, np. a=lista.sql")};
        data.dataSets << queries::dataSetOf(q->left(eq), runQueryFile(c, q->mid(eq + 1), {}));
    }
    // Leftovers are checked only after every --query has been taken out.
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznane opcje: %1").arg(args.join(QLatin1Char(' ')))};
    // The report variables come from the session and the date in c.options.today.
    data.variables = queries::reportVariables(*c.session, c.options.today);
    // The template name is resolved by programTemplate, so a bare name can come from the program
    // directory.
    queries::writeRtfReport(programTemplate(c, templateFile), data, *out, c.ui);
    c.ui.inform(QStringLiteral("Zapisano raport: %1").arg(*out));
}

// rtf-template PLIK.sql --out SZABLON.rtf: "Szablon RTF" of a query's result.
void commandRtfTemplate(Context& c)
{
    QStringList args = c.options.arguments;
    const QString file = args.takeFirst();
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!out)
        throw UsageError{QStringLiteral("Brak --out PLIK.")};
    const StatementResult result = runQueryFile(c, file, takeParameters(args));
    // A false result from writeTemplateFile is reported as a cancellation, not as a success.
    if (!queries::writeTemplateFile(*out, QFileInfo(*out).fileName(), queries::resultTemplateLines(result), c.ui))
        throw Error(QStringLiteral("Szablon nie został zapisany."), Error::Kind::Cancelled);
    c.ui.inform(QStringLiteral("Zapisano szablon: %1").arg(*out));
}

// report-rtf GRUPA [--template] [--out PLIK]: the group's "Raport RTF"
// (its template from the program directory) or "Szablon RTF".
void commandGroupRtf(Context& c)
{
    QStringList args = c.options.arguments;
    const QString group = args.takeFirst();
    const bool makeTemplate = args.removeAll(QStringLiteral("--template")) > 0;
    const auto out = takeOption(args, QStringLiteral("--out"));
    const queries::QueryConstants k = queries::loadConstants(c.directory.home());
    // The group's queries run both when making a template and when making a report, because both
    // the template lines and the data sets come from the results.
    const auto results = queries::runGroupQueries(*c.session, c.ui, c.directory.home(), group, k);
    const QString templateFile = queries::templatePath(c.directory.home(), group);
    if (makeTemplate) {
        if (!queries::writeTemplateFile(
                templateFile, QFileInfo(templateFile).fileName(), queries::groupTemplateLines(group, results), c.ui))
            throw Error(QStringLiteral("Szablon nie został zapisany."), Error::Kind::Cancelled);
        c.out << templateFile << '\n';
        return;
    }
    reports::RtfTemplateData data;
    for (qsizetype i = 0; i < results.size(); ++i)
        data.dataSets << queries::dataSetOf(QString(QChar(u'a' + static_cast<char16_t>(i))), results.at(i).second);
    data.variables = queries::reportVariables(*c.session, c.options.today, &k);
    // Without --out, the report goes to the path rtfOutputPath gives for the company directory.
    const QString path = out.value_or(queries::rtfOutputPath(c.directory.companyDirectory(c.session->firma())));
    queries::writeRtfReport(templateFile, data, path, c.ui);
    c.out << path << '\n';
}

queries::ListRtfRequest listRequest(QStringList& args)
{
    queries::ListRtfRequest r;
    // The month and the list number are the first two arguments, taken in that order. The
    // remaining options are then read from what is left.
    std::tie(r.year, r.month) = monthArgument(args.takeFirst());
    r.listId = idArgument(args.takeFirst());
    r.details = args.removeAll(QStringLiteral("--details")) > 0;
    r.summary = args.removeAll(QStringLiteral("--summary")) > 0;
    // The order defaults to symbol, and any value other than symbol or name is refused.
    const QString order = takeOption(args, QStringLiteral("--order")).value_or(QStringLiteral("symbol"));
    if (order != QLatin1String("symbol") && order != QLatin1String("name"))
        throw UsageError{QStringLiteral("--order symbol|name")};
    r.order = order == QLatin1String("name") ? payroll::PrintOrder::Name : payroll::PrintOrder::Symbol;
    return r;
}

// list-rtf RRRR-MM NR_LISTY --template SZABLON.rtf --out PLIK [--details|--summary] [--order symbol|name]
void commandListRtf(Context& c)
{
    QStringList args = c.options.arguments;
    const queries::ListRtfRequest r = listRequest(args);
    const auto templateFile = takeOption(args, QStringLiteral("--template"));
    const auto out = takeOption(args, QStringLiteral("--out"));
    // Leftovers are refused here. listRequest does not check for them itself.
    if (!templateFile || !out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --template SZABLON.rtf i --out PLIK.")};
    queries::writeRtfReport(
        programTemplate(c, *templateFile), queries::listRtfData(*c.session, r, c.options.today), *out, c.ui);
    c.ui.inform(QStringLiteral("Zapisano raport: %1").arg(*out));
}

// list-rtf-template RRRR-MM NR_LISTY --out SZABLON.rtf [--details] [--summary]
void commandListRtfTemplate(Context& c)
{
    QStringList args = c.options.arguments;
    const queries::ListRtfRequest r = listRequest(args);
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --out SZABLON.rtf.")};
    if (!queries::writeTemplateFile(*out, QFileInfo(*out).fileName(), queries::listTemplateLines(*c.session, r), c.ui))
        throw Error(QStringLiteral("Szablon nie został zapisany."), Error::Kind::Cancelled);
    c.ui.inform(QStringLiteral("Zapisano szablon: %1").arg(*out));
}

// list-layout RRRR-MM NR_LISTY --pdf PLIK [--order symbol|name]: "Podgląd" of
// "Własne wzorce", the list through the layout "LP1.frf" of the program
// directory (the starting layout while there is none).
void commandListLayout(Context& c)
{
    QStringList args = c.options.arguments;
    const queries::ListRtfRequest r = listRequest(args);
    const auto pdf = takeOption(args, QStringLiteral("--pdf"));
    if (!pdf || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --pdf PLIK.")};
    // The layout file is always read from the program directory.
    const QString layout = QDir(c.directory.home()).filePath(QString::fromLatin1(queries::kListLayoutFile));
    const reports::Document document
        = reports::layoutList(queries::listLayoutReport(*c.session, r, queries::loadListLayout(layout)));
    document.writePdf(*pdf);
    c.ui.inform(QStringLiteral("Zapisano %1 (stron: %2).").arg(*pdf).arg(document.pageCount()));
}

}  // namespace

void addQueryCommands(std::map<QString, Command>& table)
{
    // The output options' usage text is shared by query and report-run.
    const QString outputs = QStringLiteral(" [--html|--xml|--xls|--dbf|--txt|--crosstab PLIK [--append]]");
    table.insert({QStringLiteral("query"),
        {QStringLiteral("query PLIK.sql [--param WARTOŚĆ ...]") + outputs, 1, true, true, app::menu::kZapytaniaSql,
            commandQuery}});
    table.insert({QStringLiteral("reports"),
        {QStringLiteral("reports [--mine]"), 0, true, true, app::menu::kRaportySql, commandReports}});
    table.insert({QStringLiteral("report-add"),
        {QStringLiteral("report-add PLIK.sql"), 1, false, true, app::menu::kRaportySql, commandReportAdd}});
    table.insert({QStringLiteral("reports-find"),
        {QStringLiteral("reports-find"), 0, false, true, app::menu::kRaportySql, commandReportsFind}});
    table.insert({QStringLiteral("report-save"),
        {QStringLiteral("report-save ID POLE=WARTOŚĆ ..."), 2, true, true, app::menu::kRaportySql, commandReportSave}});
    table.insert({QStringLiteral("report-delete"),
        {QStringLiteral("report-delete ID"), 1, false, true, app::menu::kRaportySql, commandReportDelete}});
    table.insert({QStringLiteral("report-run"),
        {QStringLiteral("report-run ID [--param WARTOŚĆ ...]") + outputs, 1, true, true, QString(), commandReportRun}});
    table.insert({QStringLiteral("report-html"),
        {QStringLiteral("report-html GRUPA"), 1, false, true, app::menu::kRaportySql, commandReportHtml}});
    table.insert({QStringLiteral("rtf-report"),
        {QStringLiteral("rtf-report SZABLON.rtf --query a=PLIK.sql [--query b=PLIK.sql ...] --out PLIK"), 1, true, true,
            app::menu::kZapytaniaSql, commandRtfReport}});
    table.insert({QStringLiteral("rtf-template"),
        {QStringLiteral("rtf-template PLIK.sql [--param WARTOŚĆ ...] --out SZABLON.rtf"), 1, true, true,
            app::menu::kZapytaniaSql, commandRtfTemplate}});
    table.insert({QStringLiteral("report-rtf"),
        {QStringLiteral("report-rtf GRUPA [--template] [--out PLIK]"), 1, true, true, app::menu::kRaportySql,
            commandGroupRtf}});
    table.insert({QStringLiteral("list-rtf"),
        {QStringLiteral("list-rtf RRRR-MM NR_LISTY --template SZABLON.rtf --out PLIK [--details|--summary] "
                        "[--order symbol|name]"),
            2, true, true, app::menu::kListaMiesieczna, commandListRtf}});
    table.insert({QStringLiteral("list-rtf-template"),
        {QStringLiteral("list-rtf-template RRRR-MM NR_LISTY --out SZABLON.rtf [--details] [--summary]"), 2, true, true,
            app::menu::kListaMiesieczna, commandListRtfTemplate}});
    table.insert({QStringLiteral("list-layout"),
        {QStringLiteral("list-layout RRRR-MM NR_LISTY --pdf PLIK [--order symbol|name]"), 2, true, true,
            app::menu::kListaMiesieczna, commandListLayout}});
    table.insert({QStringLiteral("query-constants"),
        {QStringLiteral("query-constants [DataA=RRRR-MM-DD DataB=RRRR-MM-DD StalaA=… StalaD=…]"), 0, true, false,
            QString(), commandConstants}});
}

}  // namespace zelbor::cli
