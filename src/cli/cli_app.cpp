/*
 * Entry point of the command line. run parses the global options and finds the command in a table
 * built once from its own entries and those the other cli files add. It then checks the argument
 * count, opens the company session and signs in when needed, checks the user's right to the
 * command's menu entry, and calls the handler with a Context. A UsageError prints its message with
 * a pointer to help and returns kUsage. Any other Error is logged, printed, and returns
 * kUnanswered or kFailed. The shared argument helpers live here too, with the general commands'
 * handlers, among them print, which maps report names to PDF builders.
 */
#include "cli/cli_app.h"

#include "annual/annual_copy.h"
#include "annual/pit11.h"
#include "annual/pit_forms.h"
#include "annual/reduced_health_statement.h"
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/period_closing.h"
#include "app/program_directory.h"
#include "app/rights.h"
#include "app/users.h"
#include "cli/accounting_commands.h"
#include "cli/backup_commands.h"
#include "cli/catalogue_commands.h"
#include "cli/cli_context.h"
#include "cli/cli_interaction.h"
#include "cli/document_commands.h"
#include "cli/list_commands.h"
#include "cli/order_commands.h"
#include "cli/personnel_commands.h"
#include "cli/pit_commands.h"
#include "cli/query_commands.h"
#include "cli/store_commands.h"
#include "cli/summary_commands.h"
#include "cli/tax_printouts.h"
#include "cli/zus_commands.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/number_format.h"
#include "common/program_log.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payments/bank_list.h"
#include "payments/bank_printouts.h"
#include "payments/prepared_transfers.h"
#include "payroll/cash_statement.h"
#include "payroll/component_report.h"
#include "payroll/formula.h"
#include "payroll/gross_from_net.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/list_printout.h"
#include "payroll/list_templates.h"
#include "payroll/payslips.h"
#include "payroll/recompute_marks.h"
#include "payroll/tax_corrections.h"
#include "queries/user_statement.h"
#include "zus/reduced_contributions.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>
#include <map>

namespace zelbor::cli {

// input::parseNumber decides which forms are accepted. A text it rejects becomes a usage error
// that quotes it.
double numberArgument(const QString& text)
{
    const std::optional<double> value = input::parseNumber(text);
    if (!value)
        throw UsageError{QStringLiteral("Nieprawidłowa liczba: %1").arg(text)};
    return *value;
}

// name is the option being checked, so the message points at it, e.g. "--from: nieprawidłowa data
// ...".
QDate dateArgument(const QString& name, const QString& text)
{
    const std::optional<QDate> date = input::parseDate(text);
    if (!date)
        throw UsageError{QStringLiteral("%1: nieprawidłowa data (RRRR-MM-DD, lata 1900–2099): %2").arg(name, text)};
    return *date;
}

namespace {

// One row per record whatever a stored text holds: tabs and line ends
// inside a value would split it, so they are shown as spaces.
QString cell(QString text)
{
    // Every character of Qt's Other_Control category is replaced, not only tabs and line ends, so
    // "a\tb" prints as "a b".
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

// Cells are cleaned one by one before the join, so the only tabs in a printed line are the
// separators.
QString line(const QStringList& cells)
{
    QStringList shown;
    shown.reserve(cells.size());
    for (const QString& c : cells)
        shown << cell(c);
    return shown.join(QLatin1Char('\t'));
}

}  // namespace

// The header and the rows are printed the same way, one line each, with no padding. A row with
// fewer cells than the header simply ends earlier.
void printTable(QTextStream& out, const QStringList& header, const QList<QStringList>& rows)
{
    out << line(header) << '\n';
    for (const auto& row : rows)
        out << line(row) << '\n';
}

// Takes "--name VALUE" out of the arguments; nothing when not given.
std::optional<QString> takeOption(QStringList& args, const QString& name)
{
    // Only the first occurrence is taken. A repeated option stays in args and counts as a leftover
    // in callers that check them.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return std::nullopt;
    // An option that is the last argument has no value. That is a usage error, not an absent
    // option.
    if (at + 1 >= args.size())
        throw UsageError{QStringLiteral("Brak wartości opcji %1.").arg(name)};
    const QString value = args.at(at + 1);
    // Both the option and its value are removed, so the caller can count what is left.
    args.remove(at, 2);
    return value;
}

// An optional "--name ID" (--employee: the payslips of one employee,
// "wybranego"; --list: one list instead of the marked ones).
std::optional<qint64> idOption(QStringList& args, const QString& name)
{
    const auto value = takeOption(args, name);
    return value ? std::optional<qint64>(idArgument(*value)) : std::nullopt;
}

// Only a positive whole number that fits qint64 is accepted. "0", "-3", "12a" and an empty text
// all fail.
qint64 idArgument(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        throw UsageError{QStringLiteral("Nieprawidłowy numer: %1").arg(text)};
    return id;
}

// The month is checked by appending "-01" and reading the result as an ISO date. "2024-05" gives
// {2024, 5}, while "2024-13" fails.
std::pair<int, int> monthArgument(const QString& text)
{
    const QDate date = QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate);
    if (!date.isValid())
        throw UsageError{QStringLiteral("Nieprawidłowy miesiąc (RRRR-MM): %1").arg(text)};
    return {date.year(), date.month()};
}

// Surrounding spaces are trimmed, and the year must lie from 1990 to 2999 inclusive, so "1989"
// fails.
int yearArgument(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok || year < 1990 || year > 2999)
        throw UsageError{QStringLiteral("Nieprawidłowy rok (RRRR): %1").arg(text)};
    return year;
}

// Each pair is split at its first '=', so "Opis=a=b" maps Opis to "a=b". A missing '=' or an empty
// name such as "=x" is a usage error. A repeated name keeps its last value, and the names come out
// in QVariantMap's sorted order.
QVariantMap fieldValues(const QStringList& pairs)
{
    QVariantMap values;
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw UsageError{QStringLiteral("Oczekiwano POLE=WARTOŚĆ: %1").arg(pair)};
        values.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return values;
}

namespace {

void commandInit(Context& c)
{
    // init returns true when it created the directory and false when the directory was already
    // there. Both cases are reported as success.
    if (c.directory.init())
        c.ui.inform(QStringLiteral("Utworzono katalog programu %1 z firmą wzorcową DEMO.").arg(c.directory.home()));
    else
        c.ui.inform(QStringLiteral("Katalog programu %1 jest już gotowy.").arg(c.directory.home()));
}

void commandCompanies(Context& c)
{
    QList<QStringList> rows;
    for (const auto& row : c.directory.companies())
        rows << QStringList{row.firma, row.nazwaFirmy, QString::number(row.mcks), QString::number(row.rokks)};
    printTable(c.out,
        {QStringLiteral("Firma"), QStringLiteral("NazwaFirmy"), QStringLiteral("MCks"), QStringLiteral("ROKks")}, rows);
}

// company-create SYMBOL NAZWA [--template DEMO|DEMO2026]
void commandCompanyCreate(Context& c)
{
    QStringList args = c.options.arguments;
    const auto from = takeOption(args, QStringLiteral("--template"));
    // --template is removed first, so exactly the symbol and the name must remain. A name with
    // spaces must arrive as one argument.
    if (args.size() != 2)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli company-create SYMBOL NAZWA [--template DEMO|DEMO2026]")};
    app::NewCompany company{args.at(0), args.at(1), c.options.today};
    // Without --template, NewCompany keeps its own default template set.
    if (from)
        company.szablon = app::templateSetOf(*from);
    app::ZalozFirme(c.directory, c.ui, company);
}

void commandClosePeriod(Context& c)
{
    const app::Period period = app::ZamknijOkres(*c.session);
    c.out << QStringLiteral("Miesiąc został zamknięty.\n") << QStringLiteral("Zamknięty okres: ") << period.text()
          << '\n';
}

// copy-annual YYYY-MM [--without-month | --kasa-only]: the month's lists into
// the annual register, or only its loan-fund entries.
void commandCopyAnnual(Context& c)
{
    const QStringList& args = c.options.arguments;
    // The two flags may stand anywhere after the month but not together, and nothing else may
    // appear. For example, "copy-annual 2024-05 --kasa-only" has 2 = 1 + 0 + 1 arguments.
    const bool withoutMonth = args.contains(QStringLiteral("--without-month"));
    const bool kasaOnly = args.contains(QStringLiteral("--kasa-only"));
    if (args.size() != 1 + int(withoutMonth) + int(kasaOnly) || (withoutMonth && kasaOnly))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli copy-annual RRRR-MM [--without-month | --kasa-only]")};
    const auto [year, month] = monthArgument(args.at(0));
    annual::AnnualCopy copy(*c.session, c.ui, year, month);
    if (kasaOnly)
        copy.runLoanFundOnly();
    else
        copy.run(withoutMonth ? annual::YearToDate::WithoutMonth : annual::YearToDate::WithMonth);
    // Prints, one per line, the labels the copy reports as finished.
    for (const QString& line : copy.finishedLabels())
        c.out << line << '\n';
}

// eval FORMULA [NAME=VALUE ...]: the assignments first, then the formula.
void commandEval(Context& c)
{
    payroll::FormulaEvaluator formula;
    const QStringList& args = c.options.arguments;
    // Every argument after the formula must contain '='. An error in any of them stops before the
    // formula and names the failing pair.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (!args.at(i).contains(QLatin1Char('=')))
            throw Error(QStringLiteral("Oczekiwano NAZWA=WARTOŚĆ: %1").arg(args.at(i)));
        formula.evaluate(args.at(i));
        if (!formula.lastError().isEmpty())
            throw Error(args.at(i) + QStringLiteral(": ") + formula.lastError());
    }
    // Failure is told by lastError, not by the returned value. An empty text means the evaluation
    // succeeded.
    const double value = formula.evaluate(args.at(0));
    if (!formula.lastError().isEmpty())
        throw Error(formula.lastError());
    c.out << plainNumber(value) << '\n';
}

// The print order of list printouts: --order name (default) or symbol.
payroll::PrintOrder orderArgument(QStringList& args)
{
    const QString value = takeOption(args, QStringLiteral("--order")).value_or(QStringLiteral("name"));
    if (value == QLatin1String("name"))
        return payroll::PrintOrder::Name;
    if (value == QLatin1String("symbol"))
        return payroll::PrintOrder::Symbol;
    // Any other value is a usage error; it does not fall back to name.
    throw UsageError{QStringLiteral("--order przyjmuje name albo symbol.")};
}

// bank-file YYYY-MM --format elixir|videotel [--variant A|B] [--code WL]
// [--list ID] [--title TEXT] [--date YYYY-MM-DD] --out FILE: the bank list's
// transfers prepared and, with any already waiting, written to the file.
void commandBankFile(Context& c)
{
    QStringList args = c.options.arguments;
    // The format has no default and is lower-cased, so "Elixir" is accepted. The variant defaults
    // to B and is upper-cased, and the code defaults to WL.
    const QString format = takeOption(args, QStringLiteral("--format")).value_or(QString()).toLower();
    const QString variant = takeOption(args, QStringLiteral("--variant")).value_or(QStringLiteral("B")).toUpper();
    const QString code = takeOption(args, QStringLiteral("--code")).value_or(QStringLiteral("WL"));
    const std::optional<qint64> list = idOption(args, QStringLiteral("--list"));
    const std::optional<QString> title = takeOption(args, QStringLiteral("--title"));
    const std::optional<QString> dateText = takeOption(args, QStringLiteral("--date"));
    const std::optional<QString> file = takeOption(args, QStringLiteral("--out"));
    // --again and --force are flags without values, removed wherever they stand.
    const bool again = args.removeAll(QStringLiteral("--again")) > 0;
    const bool force = args.removeAll(QStringLiteral("--force")) > 0;
    if (args.size() != 1 || !file || (format != QLatin1String("elixir") && format != QLatin1String("videotel"))
        || (variant != QLatin1String("A") && variant != QLatin1String("B")))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli bank-file RRRR-MM --format elixir|videotel [--variant A|B] "
                                        "[--code WL] [--list ID] [--title TEKST] [--date RRRR-MM-DD] [--again] "
                                        "[--force] --out PLIK")};
    // Without --date the transfers are dated c.options.today. A given date must be in ISO form.
    const QDate date = dateText ? QDate::fromString(*dateText, Qt::ISODate) : c.options.today;
    if (!date.isValid())
        throw UsageError{QStringLiteral("Nieprawidłowa data: %1").arg(dateText.value_or(QString()))};
    const auto [year, month] = monthArgument(args.at(0));

    // The computation check runs before anything is read or written. --force switches it from
    // Refuse to Allow.
    payroll::requireComputed(*c.session, c.ui, year, month, list,
        force ? payroll::UncomputedLists::Allow : payroll::UncomputedLists::Refuse);
    const payments::BankList bank(*c.session, year, month);
    const auto rows = bank.rows(list, QString());
    const payments::PreparedTransfers transfers(*c.session);
    // A RepeatedTransfersError from appendAndSend is turned into a refusal whose message adds that
    // --again prepares the transfers anyway.
    try {
        const int written = transfers.appendAndSend(rows, year, month, title.value_or(bank.defaultTitle()), date, *file,
            {format == QLatin1String("videotel") ? payments::TransferFormat::Videotel
                                                 : payments::TransferFormat::Elixir,
                variant.at(0), code},
            c.ui, again ? payments::RepeatedTransfers::Add : payments::RepeatedTransfers::Refuse);
        c.ui.inform(QStringLiteral("Zapisano przelewów: %1 w pliku %2.").arg(written).arg(*file));
    } catch (const payments::RepeatedTransfersError& e) {
        throw Error::refused(e.message() + QStringLiteral(" Aby przygotować je mimo to, dodaj opcję --again."));
    }
}

// The PDF is written first, and only then are the file and its page count reported.
void writePrintout(Context& c, const reports::Document& document, const QString& file)
{
    document.writePdf(file);
    c.ui.inform(QStringLiteral("Zapisano %1 (stron: %2).").arg(file).arg(document.pageCount()));
}

// print REPORT [ARGUMENTS] --pdf FILE: a printout written as a PDF file.
void commandPrint(Context& c)
{
    QStringList args = c.options.arguments;
    // --pdf is removed by hand so that its absence, or a missing value, gives the print usage
    // itself.
    const qsizetype pdf = args.indexOf(QStringLiteral("--pdf"));
    if (pdf < 0 || pdf + 1 >= args.size())
        throw UsageError{QStringLiteral("Użycie: zelbor-cli print RAPORT ... --pdf PLIK")};
    const QString file = args.at(pdf + 1);
    args.remove(pdf, 2);
    // Tax printouts and then summary printouts get the first chance at the arguments. When one
    // claims the report, the right is checked against its own menu entry before the document is
    // built.
    if (const auto tax = taxPrintout(c, args)) {
        app::SprawdzPrawa(c.session->signedInUser(), app::menuEntry(tax->menuEntry));
        writePrintout(c, tax->build(), file);
        return;
    }
    if (const auto summary = summaryPrintout(c, args)) {
        app::SprawdzPrawa(c.session->signedInUser(), app::menuEntry(summary->menuEntry));
        writePrintout(c, summary->build(), file);
        return;
    }
    // The remaining printouts' options are removed up front, whichever report uses them, so the
    // count check below sees only the name and its positional arguments.
    const payroll::PrintOrder order = orderArgument(args);
    const std::optional<qint64> employee = idOption(args, QStringLiteral("--employee"));
    const std::optional<qint64> list = idOption(args, QStringLiteral("--list"));
    const QString filter = takeOption(args, QStringLiteral("--filter")).value_or(QString());
    const QString title = takeOption(args, QStringLiteral("--title")).value_or(QString());
    const bool force = args.removeAll(QStringLiteral("--force")) > 0;
    // the period of the PIT forms ("Zestawienie za okres od:"/"do:"), the year's by default
    const auto from = takeOption(args, QStringLiteral("--from"));
    const auto to = takeOption(args, QStringLiteral("--to"));
    const payroll::UncomputedLists uncomputed
        = force ? payroll::UncomputedLists::Allow : payroll::UncomputedLists::Refuse;
    const QString report = args.value(0);
    // A printout's menu entry gives the right checked before building. arguments is the number of
    // positional arguments after the report name. build makes the document from the Context.
    struct Printout {
        const char* menuEntry;
        int arguments;  // after the report's name
        std::function<reports::Document(Context&)> build;
    };
    // a printout of one list of a month: RRRR-MM NR_LISTY
    using ListPrintout = reports::ListReport (*)(const app::CompanySession&, int, int, qint64, payroll::PrintOrder);
    // The builders capture args by reference. They are called only within this function, after all
    // options have been removed.
    auto monthListPrintout = [&](ListPrintout build) {
        return Printout{"lista_miesieczna", 2, [&args, order, build, uncomputed](Context& ctx) {
                            const auto [year, month] = monthArgument(args.at(1));
                            const qint64 listId = idArgument(args.at(2));
                            payroll::requireComputed(*ctx.session, ctx.ui, year, month, listId, uncomputed);
                            return reports::layoutList(build(*ctx.session, year, month, listId, order));
                        }};
    };
    auto payslipPrintout = [&](payroll::PayslipVariant variant) {
        return Printout{
            "lista_miesieczna", 2, [&args, order, employee, variant, uncomputed](Context& ctx) {
                const auto [year, month] = monthArgument(args.at(1));
                const qint64 listId = idArgument(args.at(2));
                payroll::requireComputed(*ctx.session, ctx.ui, year, month, listId, uncomputed);
                return payroll::layoutPayslips(
                    payroll::payslips(*ctx.session, year, month, listId, variant, order, employee), variant);
            }};
    };
    // transfer orders of the bank list: plain paper, or placed for the
    // pre-printed form with the default margins (6 and 3 mm)
    auto transferOrdersPrintout = [&](bool preprinted) {
        // Here the list comes from --list and not from a positional argument, so these printouts
        // take the month only.
        return Printout{"lista_miesieczna", 1, [&args, order, list, preprinted, uncomputed](Context& ctx) {
                            const auto [year, month] = monthArgument(args.at(1));
                            payroll::requireComputed(*ctx.session, ctx.ui, year, month, list, uncomputed);
                            const payments::BankList bank(*ctx.session, year, month);
                            const auto rows = bank.rows(list, QString(), order);
                            const auto company = payments::CompanyAccount::of(*ctx.session);
                            const payments::TransferText text{bank.defaultTitle(), ctx.options.today};
                            return reports::layoutForm(preprinted
                                    ? payments::preprintedTransferOrders(company, rows, text, 6, 3)
                                    : payments::transferOrders(company, rows, text));
                        }};
    };
    // the year's PIT forms, for every person of the year or one
    auto pitPrintout = [&](annual::PitForm form) {
        return Printout{"deklaracje_pit", 1, [&args, employee, form, from, to](Context& ctx) {
                            const int year = yearArgument(args.at(1));
                            QList<QVariantMap> rows = annual::PrzygotujDanePIT(
                                *ctx.session, year, annual::DeclarationAddress::Registered, false);
                            // --employee keeps only the rows whose IDPrac equals it. Without a
                            // match the form is built from no rows.
                            if (employee) {
                                rows.removeIf([&](const QVariantMap& r) {
                                    return db::field(r, QStringLiteral("IDPrac")).toLongLong() != *employee;
                                });
                            }
                            // --from and --to default to 1 January and 31 December of the given
                            // year, and either may be given alone.
                            const QDate first
                                = from ? dateArgument(QStringLiteral("--from"), *from) : QDate(year, 1, 1);
                            const QDate last = to ? dateArgument(QStringLiteral("--to"), *to) : QDate(year, 12, 31);
                            const annual::PitContext context
                                = annual::pitContext(*ctx.session, year, first, last, ctx.options.today, false);
                            return reports::layoutForm(annual::pitFormReport(form, context, rows));
                        }};
    };
    // monthListPrintout serves four month reports and payslipPrintout two variants. Every month
    // printout is checked against lista_miesieczna.
    const std::map<QString, Printout> printouts = {
        {QStringLiteral("components"),
            {"skladniki", 0,
                [](Context& ctx) { return reports::layoutList(payroll::componentCatalogueReport(*ctx.session)); }}},
        {QStringLiteral("list"), monthListPrintout(payroll::payrollListReport)},
        {QStringLiteral("extended-list"), monthListPrintout(payroll::extendedPayrollListReport)},
        {QStringLiteral("cash-list"), monthListPrintout(payroll::cashPaymentsReport)},
        {QStringLiteral("reduced-health"), monthListPrintout(annual::reducedHealthContributionsReport)},
        {QStringLiteral("pit11"), pitPrintout(annual::PitForm::Pit11)},
        {QStringLiteral("pit8b"), pitPrintout(annual::PitForm::Pit8B)},
        {QStringLiteral("pit-summary"),
            {"deklaracje_pit", 1,
                [&args](Context& ctx) {
                    const int year = yearArgument(args.at(1));
                    return reports::layoutList(annual::pitSummaryReport(*ctx.session, year,
                        annual::PrzygotujDanePIT(*ctx.session, year, annual::DeclarationAddress::Registered, false)));
                }}},
        {QStringLiteral("reduced-declared"),
            {"obnizone_skladki", 1,
                [&args, order](Context& ctx) {
                    const auto [year, month] = monthArgument(args.at(1));
                    return reports::layoutList(zus::reducedContributionsReport(*ctx.session, year, month, order));
                }}},
        {QStringLiteral("bank-list"),
            {"lista_miesieczna", 1,
                [&args, order, list, uncomputed](Context& ctx) {
                    const auto [year, month] = monthArgument(args.at(1));
                    payroll::requireComputed(*ctx.session, ctx.ui, year, month, list, uncomputed);
                    const payments::BankList bank(*ctx.session, year, month);
                    return reports::layoutList(payments::bankStatementReport(payments::CompanyAccount::of(*ctx.session),
                        bank.rows(list, QString(), order), QStringLiteral("<wszystkie banki>")));
                }}},
        {QStringLiteral("employees"),
            {"wydruk_listy", 0,
                [&filter, &title, order](
                    Context& ctx) { return reports::layoutList(definedEmployeeList(ctx, filter, title, order)); }}},
        {QStringLiteral("transfer-orders"), transferOrdersPrintout(false)},
        {QStringLiteral("transfer-orders-preprinted"), transferOrdersPrintout(true)},
        {QStringLiteral("payslips"), payslipPrintout(payroll::PayslipVariant::Groups)},
        {QStringLiteral("payslips-summary"), payslipPrintout(payroll::PayslipVariant::TypeSums)},
    };
    // An unknown name lists the reports of all three sources, since the tax and summary printouts
    // have already declined it.
    const auto found = printouts.find(report);
    if (found == printouts.end())
        throw UsageError{
            QStringLiteral("Nieznany wydruk: %1. Dostępne: components, list, extended-list, cash-list, payslips, "
                           "payslips-summary, reduced-health, reduced-declared, bank-list, transfer-orders, "
                           "transfer-orders-preprinted, employees, pit11, pit8b, pit-summary, pit4, pay-record, "
                           "year-components, tax-offices, "
                           "tax-office-details, tax-office-transfers, lists-summary, component-employees, groups, "
                           "expected-pay.")
                .arg(report)};
    // The report name itself is args[0], so "list 2024-05 3" needs 2 + 1 = 3 remaining arguments.
    if (args.size() != found->second.arguments + 1)
        throw UsageError{
            QStringLiteral(
                "Użycie: zelbor-cli print components --pdf PLIK\n"
                "       zelbor-cli print list|extended-list|cash-list|payslips|payslips-summary|reduced-health "
                "RRRR-MM NR_LISTY --pdf PLIK [--order name|symbol] [--employee ID] [--force]\n"
                "       zelbor-cli print bank-list|transfer-orders|transfer-orders-preprinted RRRR-MM --pdf PLIK "
                "[--list ID] [--order name|symbol] [--force]\n"
                "       zelbor-cli print reduced-declared RRRR-MM --pdf PLIK [--order name|symbol]\n"
                "       zelbor-cli print pit11|pit8b|pit-summary RRRR --pdf PLIK [--employee ID] "
                "[--from RRRR-MM-DD --to RRRR-MM-DD]\n       ")
            + taxPrintoutUsage() + QStringLiteral("\n       ") + summaryPrintoutUsage()};
    // The right is checked only after the name and the count are valid. The builder then reads its
    // positional arguments from args.
    app::SprawdzPrawa(c.session->signedInUser(), app::menuEntry(QString::fromLatin1(found->second.menuEntry)));
    writePrintout(c, found->second.build(c), file);
}

// generate LIST_ID: the monthly list of a definition, with its stored
// periods and today as the payment date, then computed as the program does
// (when the user may work on monthly lists).
void commandGenerate(Context& c)
{
    // The entry takes exactly one argument, so at(0) exists.
    const qint64 listId = idArgument(c.options.arguments.at(0));
    // generated and computed in one transaction when the user may work on
    // monthly lists; otherwise left marked "trzeba przeliczyć dane"
    const bool compute = app::mayRun(c.session->signedInUser(), app::menuEntry(app::menu::kListaMiesieczna).tag);
    // The date given with --today, or the default today, becomes the payment date.
    payroll::GenerationRequest request{listId, c.options.today};
    request.compute = compute;
    const auto result = payroll::GenerujListe(*c.session, c.ui, request);
    c.out << QStringLiteral("Wygenerowano listę za %1/%2: pracowników %3, składników %4.\n")
                 .arg(result.month, 2, 10, QLatin1Char('0'))
                 .arg(result.year)
                 .arg(result.employees)
                 .arg(result.entries);
    // Without the right, the list stays generated but not computed. This is only reported, so the
    // exit code remains success.
    if (!compute) {
        c.ui.inform(QStringLiteral("Lista nie została podliczona: brak uprawnień do miesięcznej listy płac."));
        return;
    }
    c.out << QStringLiteral("Lista została podliczona.\n");
}

// group-sums LIST_ID EMPLOYEE_ID: "Podlicz grupy" of one employee's template.
void commandGroupSums(Context& c)
{
    // The workspace gets the interaction so it can ask questions. The list and the employee are
    // set before podliczGrupy works on that template.
    payroll::TemplateWorkspace workspace(*c.session, &c.ui);
    workspace.setList(idArgument(c.options.arguments.at(0)));
    workspace.setEmployee(idArgument(c.options.arguments.at(1)));
    workspace.podliczGrupy();
    // Written with plain tabs rather than printTable, so these values are not cleaned of control
    // characters.
    c.out << "Gr\tLP\tSkladnik\tSTALAIND\tKwotaC\n";
    for (const auto& row : workspace.entries()) {
        c.out << row.entry.obliczWG << '\t' << row.entry.lp << '\t'
              << db::field(row.component, QStringLiteral("Symbol")).toString() << '\t'
              << plainNumber(row.entry.stalaInd) << '\t' << plainNumber(row.amounts.kwotaC) << '\n';
    }
}

// compute YYYY-MM LIST_ID|all: "Podlicz listę", then every employee's totals.
void commandCompute(Context& c)
{
    const auto [year, month] = monthArgument(c.options.arguments.at(0));
    const QString which = c.options.arguments.at(1);
    // "all", in any case, stands for every list of the month; any other text must be one list id.
    const QList<qint64> lists = which.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0
        ? payroll::listsOfMonth(*c.session, year, month)
        : QList<qint64>{idArgument(which)};
    // A month without lists is refused rather than printing nothing.
    if (lists.isEmpty())
        throw Error::refused(
            QStringLiteral("Brak list płac w miesiącu %1/%2.").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    auto& store = c.session->store();
    // The PB period table's name depends on the year and the month, and the store quotes it for
    // use in the SQL text.
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    for (qint64 id : lists) {
        // Each list is computed in full before its totals are read back, so the printed figures
        // are the ones just stored.
        payroll::PodliczWszystko(*c.session, c.ui, year, month, id);
        c.out << QStringLiteral("Lista %1 za %2/%3\n").arg(id).arg(month, 2, 10, QLatin1Char('0')).arg(year);
        c.out << "IDPRAC\tBRUTTO\tZASILKI\tZUSPR\tUBZDR\tZALICZKA\tPOTRACENIA\tZALWYN\tDOWYPLATY\n";
        // The list id is bound as a parameter. Only the table name is placed into the text.
        QSqlQuery q = store.exec(QStringLiteral("SELECT IDPRAC, BRUTTO, ZASILKI, ZUSPR, UbZDR, ZALICZKA, POTRACENIA, "
                                                "ZALWYN, DOWYPLATY FROM %1 WHERE IDLISTA = ? ORDER BY IDPRAC")
                                     .arg(pb),
            {id});
        while (q.next()) {
            c.out << q.value(0).toString();
            // Columns 1 to 8 are printed with two decimals, and IDPRAC is printed as stored.
            for (int i = 1; i < 9; ++i)
                c.out << '\t' << QString::number(q.value(i).toDouble(), 'f', 2);
            c.out << '\n';
        }
    }
}

// correct-tax YYYY-MM IDSP FIELD=VALUE...: a hand correction of a tax or
// health entry and its totals row.
void commandCorrectTax(Context& c)
{
    const auto [year, month] = monthArgument(c.options.arguments.at(0));
    const qint64 idSP = idArgument(c.options.arguments.at(1));
    // The pairs after the IDSP are passed on as texts, and TaxCorrections may ask questions
    // through c.ui.
    payroll::TaxCorrections(*c.session, year, month).correct(c.ui, idSP, fieldValues(c.options.arguments.mid(2)));
}

// gross-from-net NET [--ku K] [--ul U] [--rate P] [--factor W] [--health Z]:
// with --company the defaults are the company's (today's rules for a
// company made from DEMO2026).
void commandGrossFromNet(Context& c)
{
    const QStringList& a = c.options.arguments;
    // With a session the company's defaults are the start, otherwise the type's own. The options
    // then override single values.
    payroll::GrossFromNetInput in
        = c.session ? payroll::grossFromNetDefaults(*c.session) : payroll::GrossFromNetInput{};
    in.net = numberArgument(a.at(0));
    const std::map<QString, double*> options = {{QStringLiteral("--ku"), &in.costs},
        {QStringLiteral("--ul"), &in.relief}, {QStringLiteral("--rate"), &in.rate},
        {QStringLiteral("--factor"), &in.factor}, {QStringLiteral("--health"), &in.health}};
    // Options are read in pairs after the net amount, e.g. "5000 --rate 12" sets rate to 12. An
    // unknown name, or an option without a value, is a usage error.
    for (int i = 1; i < a.size(); i += 2) {
        const auto option = options.find(a.at(i));
        if (option == options.end() || i + 1 >= a.size())
            throw UsageError{QStringLiteral("Nieznana lub niepełna opcja: %1").arg(a.at(i))};
        *option->second = numberArgument(a.at(i + 1));
    }
    // The gross amount is printed with two decimals.
    c.out << QString::number(payroll::grossFromNet(in), 'f', 2) << '\n';
}

void commandTables(Context& c)
{
    for (const auto& table : c.session->store().tables())
        c.out << table << '\n';
}

void commandSql(Context& c)
{
    // The statement text is run as given, marked as coming from the workbench. A statement without
    // result columns reports the count of changed rows instead.
    const auto result
        = queries::runUserStatement(*c.session, c.ui, c.options.arguments.at(0), queries::QuerySource::Workbench);
    if (result.columns.isEmpty()) {
        c.ui.inform(QStringLiteral("Zmienionych wierszy: %1").arg(result.rowsAffected));
        return;
    }
    QList<QStringList> rows;
    for (const auto& row : result.rows) {
        QStringList texts;
        for (const auto& value : row)
            texts << plainText(value);
        rows << texts;
    }
    printTable(c.out, result.columns, rows);
}

// Declared ahead because the table below refers to both handlers, and commandHelp in turn reads
// the table.
void commandHelp(Context& c);
void commandVersion(Context& c);

const std::map<QString, Command>& commands()
{
    // Built once, on the first call, by a lambda so the other files' add functions can insert into
    // it. std::map::insert does not replace, so a name already present keeps its first entry.
    static const std::map<QString, Command> table = [] {
        std::map<QString, Command> all = {
            {QStringLiteral("init"), {QStringLiteral("init"), 0, false, false, QString(), commandInit}},
            {QStringLiteral("companies"), {QStringLiteral("companies"), 0, false, false, QString(), commandCompanies}},
            {QStringLiteral("company-create"),
                {QStringLiteral("company-create SYMBOL NAZWA [--template DEMO|DEMO2026]"), 2, true, false, QString(),
                    commandCompanyCreate}},
            {QStringLiteral("tables"), {QStringLiteral("tables"), 0, false, true, QString(), commandTables}},
            {QStringLiteral("print"),
                {QStringLiteral(
                     "print RAPORT ... --pdf PLIK (raporty: components, list, extended-list, cash-list, payslips, "
                     "payslips-summary, reduced-health, reduced-declared, bank-list, transfer-orders, "
                     "transfer-orders-preprinted, employees, pit11, pit8b, pit-summary, pit4, pay-record, "
                     "year-components, tax-offices, tax-office-details, tax-office-transfers, lists-summary, "
                     "component-employees, groups, expected-pay)"),
                    3, true, true, QString(), commandPrint}},
            {QStringLiteral("generate"),
                {QStringLiteral("generate NR_LISTY"), 1, false, true, app::menu::kWzorce, commandGenerate}},
            {QStringLiteral("group-sums"),
                {QStringLiteral("group-sums NR_LISTY NR_PRACOWNIKA"), 2, false, true, app::menu::kWzorce,
                    commandGroupSums}},
            {QStringLiteral("compute"),
                {QStringLiteral("compute RRRR-MM NR_LISTY|all"), 2, false, true, app::menu::kListaMiesieczna,
                    commandCompute}},
            {QStringLiteral("correct-tax"),
                {QStringLiteral("correct-tax RRRR-MM IDSP POLE=WARTOŚĆ ..."), 3, true, true, app::menu::kKorekty,
                    commandCorrectTax}},
            {QStringLiteral("gross-from-net"),
                {QStringLiteral("gross-from-net NETTO [--ku K] [--ul U] [--rate P] [--factor W] [--health Z]"), 1, true,
                    false, QString(), commandGrossFromNet}},
            {QStringLiteral("eval"),
                {QStringLiteral("eval WZÓR [NAZWA=WARTOŚĆ ...]"), 1, true, false, QString(), commandEval}},
            {QStringLiteral("sql"),
                {QStringLiteral("sql ZAPYTANIE"), 1, false, true, app::menu::kZapytaniaSql, commandSql}},
            {QStringLiteral("bank-file"),
                {QStringLiteral("bank-file RRRR-MM --format elixir|videotel [--variant A|B] [--code WL] [--list ID] "
                                "[--title TEKST] [--date RRRR-MM-DD] [--again] [--force] --out PLIK"),
                    1, true, true, app::menu::kListaMiesieczna, commandBankFile}},
            {QStringLiteral("copy-annual"),
                {QStringLiteral("copy-annual RRRR-MM [--without-month | --kasa-only]"), 1, true, true,
                    app::menu::kPrzepiszRok, commandCopyAnnual}},
            {QStringLiteral("close-period"),
                {QStringLiteral("close-period"), 0, false, true, app::menu::kZamknijOkres, commandClosePeriod}},
        };
        all.insert(
            {QStringLiteral("help"), {QStringLiteral("help [POLECENIE]"), 0, true, false, QString(), commandHelp}});
        all.insert(
            {QStringLiteral("version"), {QStringLiteral("version"), 0, false, false, QString(), commandVersion}});
        addPersonnelCommands(all);
        addCatalogueCommands(all);
        addZusCommands(all);
        addPitCommands(all);
        addAccountingCommands(all);
        addOrderCommands(all);
        addListCommands(all);
        addSummaryCommands(all);
        addQueryCommands(all);
        addDocumentCommands(all);
        addBackupCommands(all);
        addStoreCommands(all);
        return all;
    }();
    return table;
}

// Declared ahead for commandHelp, which is defined before it.
QString usageText();

// help [POLECENIE]: every command with its usage, or one command's.
void commandHelp(Context& c)
{
    const QStringList& args = c.options.arguments;
    if (args.size() > 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli help [POLECENIE]")};
    if (args.isEmpty()) {
        c.out << usageText();
        return;
    }
    // Looks the name up in the same table run uses, so help covers every registered command.
    const auto found = commands().find(args.first());
    if (found == commands().end())
        throw UsageError{QStringLiteral("Nieznane polecenie: %1.").arg(args.first())};
    c.out << QStringLiteral("Użycie: zelbor-cli %1\n").arg(found->second.usage);
}

void commandVersion(Context& c)
{
    // ZELBOR_VERSION must be a macro holding a string literal, since it is wrapped in
    // QStringLiteral.
    c.out << QStringLiteral("zelbor-cli %1\n").arg(QStringLiteral(ZELBOR_VERSION));
}

QString usageText()
{
    QString text
        = QStringLiteral("Użycie: zelbor-cli [--home KATALOG] [--company SYMBOL] [--user SYMBOL --password HASŁO]\n"
                         "                   [--today RRRR-MM-DD] [--answer yes|no] POLECENIE ...\nPolecenia:\n");
    // Commands appear in the map's order, which sorts them by name.
    for (const auto& [name, command] : commands())
        text += QStringLiteral("  ") + command.usage + QLatin1Char('\n');
    return text;
}

// Global options are read until the first argument not starting with '-'. That argument is the
// command, and everything after it belongs to the command. So "zelbor-cli post --company X" passes
// --company to post, not to the program.
Options parse(const QStringList& arguments)
{
    Options o;
    o.home = app::ProgramDirectory::defaultHome();
    int i = 0;
    // Advances i past the option's value, so the loop does not read the value as an option.
    auto value = [&](const QString& option) {
        if (i + 1 >= arguments.size())
            throw UsageError{QStringLiteral("Brak wartości opcji %1.").arg(option)};
        return arguments.at(++i);
    };
    for (; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!a.startsWith(QLatin1String("-"))) {
            o.command = a;
            o.arguments = arguments.mid(i + 1);
            // "--" ends the command's options: what follows is taken as it
            // stands ("eval -- -2^2")
            o.arguments.removeOne(QStringLiteral("--"));
            break;
        }
        // --help, -h and --version end the parsing at once, and anything after them is ignored.
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version")) {
            o.command = a == QLatin1String("--version") ? QStringLiteral("version") : QStringLiteral("help");
            o.arguments.clear();
            break;
        }
        if (a == QLatin1String("--home")) {
            o.home = value(a);
        } else if (a == QLatin1String("--company")) {
            o.company = value(a);
        } else if (a == QLatin1String("--user")) {
            o.user = value(a);
        } else if (a == QLatin1String("--password")) {
            o.password = value(a);
        } else if (a == QLatin1String("--today")) {
            // A missing value or a malformed date is a usage error here.
            o.today = QDate::fromString(value(a), Qt::ISODate);
            if (!o.today.isValid())
                throw UsageError{QStringLiteral("Nieprawidłowa data --today (RRRR-MM-DD).")};
        } else if (a == QLatin1String("--answer")) {
            // The answer is accepted in any case, in English or in Polish.
            const QString answer = value(a).toLower();
            if (answer == QLatin1String("yes") || answer == QLatin1String("tak"))
                o.answer = Answer::Yes;
            else if (answer == QLatin1String("no") || answer == QLatin1String("nie"))
                o.answer = Answer::No;
            else
                throw UsageError{QStringLiteral("--answer przyjmuje yes albo no.")};
        } else {
            throw UsageError{QStringLiteral("Nieznana opcja %1.").arg(a)};
        }
    }
    // Global options alone, without a command, are a usage error.
    if (o.command.isEmpty())
        throw UsageError{QStringLiteral("Brak polecenia.")};
    return o;
}

// Sign-in of the command line: --user/--password, or the first user when
// that user has no password.
app::User signIn(const app::CompanySession& session, const Options& o)
{
    // With --user, app::signIn checks the given password. --password without --user is not used.
    if (o.user)
        return app::signIn(session.store(), *o.user, o.password);
    // Otherwise the first user without a password is taken. When there is no such user, the run is
    // refused.
    if (auto first = app::firstUserWithoutPassword(session.store()))
        return *first;
    throw Error::refused(QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę."));
}

int exitCodeFor(const Error& e)
{
    // An unanswered question has its own exit code, so scripts can tell it apart from other
    // failures.
    return e.kind() == Error::Kind::Unanswered ? kUnanswered : kFailed;
}

}  // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Declared before try so that the Error handler can log the command's name.
    Options options;
    try {
        options = parse(arguments);
        const auto found = commands().find(options.command);
        if (found == commands().end())
            throw UsageError{QStringLiteral("Nieznane polecenie: %1.").arg(options.command)};
        const Command& command = found->second;
        // A variadic command needs at least its count, any other exactly that count. compute needs
        // exactly 2 arguments, while post needs at least 1.
        if (command.variadic ? options.arguments.size() < command.arguments
                             : options.arguments.size() != command.arguments)
            throw UsageError{QStringLiteral("Użycie: zelbor-cli %1").arg(command.usage)};
        // Checked before the program log is installed or anything is opened.
        if (command.needsCompany && options.company.isEmpty())
            throw UsageError{QStringLiteral("Polecenie %1 wymaga --company SYMBOL.").arg(options.command)};

        log::installProgramLog(options.home);
        // the command's name only: its arguments may hold a password
        qCInfo(log::cli).noquote() << "polecenie" << options.command;
        // The interaction gets err and the --answer choice.
        CliInteraction ui(err, options.answer);
        // The session starts null and is set only below. Handlers of commands that need no company
        // must check it, as gross-from-net and restore do.
        Context context{options, app::ProgramDirectory(options.home), ui, out, nullptr};
        // a command that can do without a company still works on the one named
        if (command.needsCompany || (!options.company.isEmpty() && !worksOnStores(options.command))) {
            // For any other command, a named company is opened and signed into even when the
            // command does not need it, so a wrong password fails such a command too.
            context.session = app::CompanySession::open(context.directory, options.company);
            context.session->setUser(signIn(*context.session, options));
            // The right is checked only for commands with a menu entry, and only once a session
            // exists.
            if (!command.menuEntry.isEmpty())
                app::SprawdzPrawa(*context.session->user(), app::menuEntry(command.menuEntry));
        }
        command.run(context);
        // out is flushed before returning, so everything the command printed has been written.
        out.flush();
        return kDone;
    } catch (const UsageError& e) {
        // what was wrong, and where the rest is: the whole list helps no one here
        err << e.message << '\n'
            << QStringLiteral("Lista poleceń: zelbor-cli help; opis polecenia: zelbor-cli help POLECENIE") << '\n';
        err.flush();
        return kUsage;
    } catch (const Error& e) {
        // The failure is logged under the command's name and shown on err. out is flushed first so
        // that what the command printed before failing is written out.
        qCWarning(log::cli).noquote() << options.command << "zakończone:" << e.message();
        out.flush();
        err << e.message() << '\n';
        err.flush();
        return exitCodeFor(e);
    }
}

}  // namespace zelbor::cli
