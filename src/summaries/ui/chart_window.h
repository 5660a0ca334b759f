#pragma once

#include "summaries/charts.h"

#include <QDialog>

class QChart;
class QChartView;

namespace zelbor {
class Interaction;
}

namespace zelbor::summaries::ui {

// A bar chart of the data, drawn by Qt Charts.
QChart* makeChart(const ChartData& data);

// The chart as a PNG picture of `width` x `height` pixels, written through
// the checked writer (Error when it cannot be written).
void saveChartPng(const ChartData& data, const QString& path, int width = 1000, int height = 600);

// "Wykres": the chart in a window, "Zapisz PNG" and "Zamknij".
class TfmWykres : public QDialog
{
    Q_OBJECT

public:
    TfmWykres(const ChartData& chart, Interaction& ui, QWidget* parent = nullptr);

    QChartView* view() const { return m_view; }
    bool savePng(const QString& path);  // false (and the reason shown) when it could not be written

private:
    ChartData m_data;
    Interaction& m_ui;
    QChartView* m_view;
};

}  // namespace zelbor::summaries::ui
