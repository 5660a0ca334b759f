/*
 * Turns the print command's arguments into a printout for the declaration views. taxPrintout picks
 * a builder by the first argument. The builder takes its options out of the list, checks that only
 * the report name and one period remain, and returns the menu entry with a closure that produces
 * the document. Parsing and checks run at once and throw UsageError; the database work runs only
 * when the closure is called. The closure uses the session of the Context captured by reference,
 * so that Context must outlive the returned printout. Names it does not know give no printout.
 */
#include "cli/tax_printouts.h"

#include "annual/component_report.h"
#include "annual/declaration_months.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "payments/tax_offices.h"
#include "reports/form_report.h"
#include "reports/list_report.h"

namespace zelbor::cli {

namespace {

// Puts "Użycie: " before all the print usage lines. Being noreturn lets a value-returning function
// such as fundOption end with this call.
[[noreturn]] void usage()
{
    throw UsageError{QStringLiteral("Użycie: ") + taxPrintoutUsage()};
}

// --fund all|os|bo
annual::Fund fundOption(QStringList& args, annual::Fund fallback)
{
    // takeOption removes the option and its value from args, so the later size check sees only
    // positional arguments.
    const auto text = takeOption(args, QStringLiteral("--fund"));
    if (!text)
        return fallback;
    if (*text == QLatin1String("all"))
        return annual::Fund::All;
    if (*text == QLatin1String("os"))
        return annual::Fund::Personal;
    if (*text == QLatin1String("bo"))
        return annual::Fund::Civil;
    // Any other value, such as "--fund bezosobowy", is a usage error; the words are compared
    // case-sensitively.
    usage();
}

TaxPrintout pit4(Context& c, QStringList& args)
{
    const annual::Fund fund = fundOption(args, annual::Fund::All);
    // removeAll both tests for the flag and strips it; given twice, it is still just true.
    const bool costsInC = args.removeAll(QStringLiteral("--costs-in-c")) > 0;
    // args[0] is "pit4" and args[1] the period, so a leftover option or an extra word is refused
    // here.
    if (args.size() != 2)
        usage();
    const auto period = monthArgument(args.at(1));
    const int year = period.first;
    const int month = period.second;
    // The closure captures plain values, so it does not depend on args later; only c is held by
    // reference.
    return {app::menu::kPit4, [&c, year, month, fund, costsInC] {
                const QVariantMap row
                    = annual::declarationMonth(annual::declarationMonths(*c.session, year, fund), month);
                // An empty row means no declaration month matched, for example 2024-03 under fund
                // os with no personal-fund pay. The message pads the month with a zero, giving
                // "03/2024".
                if (row.isEmpty()) {
                    throw Error::refused(QStringLiteral("Brak wynagrodzeń zadeklarowanych za %1/%2 (fundusz %3).")
                                             .arg(month, 2, 10, QLatin1Char('0'))
                                             .arg(year)
                                             .arg(annual::fundText(fund)));
                }
                // The employee count comes from a separate query and is passed with the row into
                // the PIT-4 report.
                const int count = annual::declarationEmployeeCount(*c.session, year, month, fund);
                return reports::layoutForm(annual::pit4Report(*c.session, {row, count, costsInC}));
            }};
}

TaxPrintout payRecord(Context& c, QStringList& args)
{
    const annual::Fund fund = fundOption(args, annual::Fund::All);
    // Without --employee the optional stays empty and is passed to payRecordReport as is.
    const std::optional<qint64> employee = idOption(args, QStringLiteral("--employee"));
    if (args.size() != 2)
        usage();
    const int year = yearArgument(args.at(1));
    return {app::menu::kKartotekaWynagrodzen, [&c, year, fund, employee] {
                return reports::layoutList(annual::payRecordReport(*c.session, year, fund, employee));
            }};
}

TaxPrintout taxOffices(Context& c, QStringList& args, const QString& report)
{
    // Defaults to the civil fund. "all" is refused because the query below holds only a yes/no
    // civil flag.
    const annual::Fund fund = fundOption(args, annual::Fund::Civil);
    if (args.size() != 2 || fund == annual::Fund::All)
        usage();
    const auto period = monthArgument(args.at(1));
    const payments::TaxOfficeQuery query{period.first, period.second, fund == annual::Fund::Civil};
    // The date is read now, when the command is parsed, not when the document is built.
    const QDate today = c.options.today;
    return {app::menu::kWgUrzedow, [&c, query, report, today] {
                const auto offices = payments::taxOffices(*c.session, query);
                if (offices.isEmpty()) {
                    throw Error::refused(
                        QStringLiteral("Brak wynagrodzeń zadeklarowanych za %1/%2 (fundusz %3).")
                            .arg(query.month, 2, 10, QLatin1Char('0'))
                            .arg(query.year)
                            .arg(query.civil ? QStringLiteral("bezosobowy") : QStringLiteral("osobowy")));
                }
                // The report name chosen in taxPrintout selects the layout; "tax-offices" falls
                // through to the summary.
                if (report == QLatin1String("tax-office-transfers"))
                    return reports::layoutForm(payments::taxOfficeTransfers(*c.session, query, offices, today));
                if (report == QLatin1String("tax-office-details"))
                    return reports::layoutList(payments::taxOfficeDetails(*c.session, query, offices));
                return reports::layoutList(payments::taxOfficeSummary(*c.session, query, offices));
            }};
}

// year-components RRRR [--months OD-DO] [--by cost|declaration]
TaxPrintout yearComponents(Context& c, QStringList& args)
{
    // With no --months the whole year, 1 to 12, is used.
    const QString months = takeOption(args, QStringLiteral("--months")).value_or(QStringLiteral("1-12"));
    const QString by = takeOption(args, QStringLiteral("--by")).value_or(QStringLiteral("declaration"));
    if (args.size() != 2 || (by != QLatin1String("cost") && by != QLatin1String("declaration")))
        usage();
    bool fromOk = false;
    bool toOk = false;
    // section splits on the dash: "3-6" gives from 3 and to 6. "3" alone leaves an empty second
    // part whose toInt fails, so a usage error follows.
    const int from = months.section(u'-', 0, 0).toInt(&fromOk);
    const int to = months.section(u'-', 1, 1).toInt(&toOk);
    if (!fromOk || !toOk)
        usage();
    // yearArgument runs only after the option checks, so an option error is reported before a bad
    // year.
    const int year = yearArgument(args.at(1));
    const auto period
        = by == QLatin1String("cost") ? annual::ComponentPeriod::Cost : annual::ComponentPeriod::Declaration;
    return {app::menu::kRaportRoczny, [&c, year, from, to, period] {
                return reports::layoutList(annual::componentYearReport(*c.session, year, from, to, period));
            }};
}

}  // namespace

std::optional<TaxPrintout> taxPrintout(Context& c, QStringList& args)
{
    // value(0) gives an empty string for an empty list, so that case also ends in nullopt.
    const QString report = args.value(0);
    if (report == QLatin1String("pit4"))
        return pit4(c, args);
    if (report == QLatin1String("pay-record"))
        return payRecord(c, args);
    if (report == QLatin1String("year-components"))
        return yearComponents(c, args);
    // Three names share one builder, which keeps the name to choose its layout.
    if (report == QLatin1String("tax-offices") || report == QLatin1String("tax-office-details")
        || report == QLatin1String("tax-office-transfers"))
        return taxOffices(c, args, report);
    // Nullopt tells the caller that these arguments name another printout.
    return std::nullopt;
}

// Returned alone for help, and with "Użycie: " in front from usage() when arguments are wrong.
QString taxPrintoutUsage()
{
    return QStringLiteral("zelbor-cli print pit4 RRRR-MM --pdf PLIK [--fund all|os|bo] [--costs-in-c]\n"
                          "       zelbor-cli print pay-record RRRR --pdf PLIK [--employee ID] [--fund all|os|bo]\n"
                          "       zelbor-cli print tax-offices|tax-office-details|tax-office-transfers RRRR-MM "
                          "--pdf PLIK [--fund os|bo]\n"
                          "       zelbor-cli print year-components RRRR --pdf PLIK [--months OD-DO] "
                          "[--by cost|declaration]");
}

}  // namespace zelbor::cli
