/*
 * Turns the month and group summaries into ChartData for bar charts. listsChart gives one category
 * per payroll list and four series read from each list's totals. groupsChart gives twelve month
 * categories and one series per group column from the year's month totals. Neither sets stacked,
 * so both charts draw their bars side by side.
 */
#include "summaries/charts.h"

#include "db/record.h"
#include "summaries/group_summary.h"
#include "summaries/month_summary.h"

namespace zelbor::summaries {

ChartData listsChart(const MonthSummary& summary)
{
    ChartData chart;
    // The month is zero-padded to two digits, so month 3 is shown as "03" before the slash and the
    // year.
    chart.title = QStringLiteral("Listy płac %1/%2").arg(summary.month(), 2, 10, QLatin1Char('0')).arg(summary.year());
    const std::pair<const char*, const char*> shown[] = {{"Brutto", "BRUTTO"}, {"Składki ZUS pracownika", "ZUSPR"},
        {"Zaliczka na podatek", "DOZAPL"}, {"Netto", "NETTO"}};
    for (const auto& [name, total] : shown)
        chart.series.append({QString::fromUtf8(name), {}});
    for (const QVariantMap& list : summary.lists()) {
        chart.categories << db::field(list, QStringLiteral("Nazwa")).toString();
        for (qsizetype s = 0; s < chart.series.size(); ++s)
            chart.series[s].values << db::number(list, QString::fromLatin1(shown[s].second));
    }
    return chart;
}

ChartData groupsChart(const GroupSummary& summary)
{
    ChartData chart;
    chart.title = QStringLiteral("Wynagrodzenia wg grup %1").arg(summary.year());
    // a component may belong to several groups: bars side by side, not stacked
    const QList<QVariantMap> months = summary.monthTotals();
    GroupOptions none;
    none.costYear = false;
    const QStringList titles = summary.titles(none);
    const QStringList fields = GroupSummary::fields(none);
    // Runs from SG1 to the last field, so SG1..SG12 and SGx each become a series. With only the
    // four card fields ahead, SG1 sits at index 4.
    for (qsizetype f = fields.indexOf(QStringLiteral("SG1")); f >= 0 && f < fields.size(); ++f) {
        ChartSeries series{titles.at(f), {}};
        for (int month = 1; month <= 12; ++month) {
            double value = 0;
            // A month with no total row keeps 0. If several rows share a month, the last one read
            // wins.
            for (const QVariantMap& m : months) {
                if (db::field(m, QStringLiteral("MCks")).toInt() == month)
                    value = db::number(m, fields.at(f));
            }
            series.values << value;
        }
        chart.series << series;
    }
    for (int month = 1; month <= 12; ++month)
        chart.categories << QString::number(month);
    return chart;
}

}  // namespace zelbor::summaries
