#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelbor::summaries {

class GroupSummary;
class MonthSummary;

// What a bar chart shows: a bar (or a stacked part of one) per category and
// series. Drawn by the windows and, for a PNG file, by the program that runs
// the command line.
struct ChartSeries {
    QString name;
    QList<double> values;  // one per category
};
struct ChartData {
    QString title;
    QStringList categories;
    QList<ChartSeries> series;
    bool stacked = false;
};

// The month's gross, employee contributions, tax advance and net per list
// (the lists view's totals).
ChartData listsChart(const MonthSummary& summary);

// The year's group totals by wage month, a bar per group.
ChartData groupsChart(const GroupSummary& summary);

}  // namespace zelbor::summaries
