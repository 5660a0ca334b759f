/*
 * Draws ChartData as a Qt Charts bar chart, either shown in the TfmWykres dialog or rendered off
 * screen into a PNG file. makeChart builds a new chart on every call. The dialog keeps its own
 * copy of the data, so saving redraws the chart through saveChartPng at the view's current size
 * instead of grabbing the visible widget.
 */
#include "summaries/ui/chart_window.h"

#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "ui/button_row.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace zelbor::summaries::ui {

QChart* makeChart(const ChartData& data)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);
    // When stacked is set, each category gets one bar with the series piled up; otherwise the
    // series stand side by side.
    QAbstractBarSeries* series = data.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                              : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (const ChartSeries& s : data.series) {
        auto* set = new QBarSet(s.name);
        for (double v : s.values)
            *set << v;
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(data.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    // Called after the series is attached, so the range already covers the values before it is
    // rounded to readable ticks.
    values->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void saveChartPng(const ChartData& data, const QString& path, int width, int height)
{
    // laid out and drawn off screen, at the size asked for
    QChartView view(makeChart(data));
    // WA_DontShowOnScreen lets show() lay the view out at the requested size without a window
    // appearing; processEvents lets that layout settle before rendering.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(width, height);
    view.show();
    QCoreApplication::processEvents();
    QImage image(width, height, QImage::Format_ARGB32);
    // Filled white so any area the chart leaves unpainted is not transparent in the PNG.
    image.fill(Qt::white);
    {
        // The painter lives in its own block so painting has ended before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter);
    }
    view.hide();
    // The image is encoded in memory first, so an encoding failure throws before anything is
    // written to path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error(QStringLiteral("Nie udało się przygotować obrazu wykresu."));
    writeFileChecked(path, bytes);
}

TfmWykres::TfmWykres(const ChartData& chart, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_data(chart), m_ui(ui), m_view(new QChartView(makeChart(chart), this))
{
    setObjectName(QStringLiteral("fmWykres"));
    setWindowTitle(QStringLiteral("Wykres: ") + chart.title);
    resize(1000, 640);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* row = new QHBoxLayout;
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Zapisz PNG"), [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Zapisz wykres"), QStringLiteral("wykres.png"), QStringLiteral("Obraz PNG (*.png)"));
        // An empty path means the file dialog was cancelled, so nothing is saved.
        if (!path.isEmpty())
            savePng(path);
    });
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(row);
}

bool TfmWykres::savePng(const QString& path)
{
    // the size it is seen at; a window not shown yet saves the usual size
    const bool shown = m_view->isVisible();
    return reportErrors(m_ui, [&] {
        if (shown)
            saveChartPng(m_data, path, m_view->width(), m_view->height());
        else
            saveChartPng(m_data, path);
    });
}

}  // namespace zelbor::summaries::ui
