/*
 * A stay-on-top progress dialog driven by calls. begin fills the checklist and resets both gauges;
 * stepDone ticks a step and advances the overall bar; setPercent moves the other gauge; finish
 * enables OK and hides the window. Each update processes pending events, so the window repaints
 * while the caller's work holds the GUI thread.
 */
#include "ui/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::ui {

TfmPostep::TfmPostep(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPostep"));
    setWindowTitle(QStringLiteral("Postęp prac"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_steps = new QListWidget(this);
    // The checklist is disabled so items cannot be ticked by hand; only stepDone ticks them.
    m_steps->setEnabled(false);
    m_gauge = new QProgressBar(this);
    m_overall = new QProgressBar(this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_steps);
    layout->addWidget(m_gauge);
    layout->addWidget(m_overall);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
}

void TfmPostep::begin(const QString& title, const QStringList& steps)
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("Postęp prac") : title);
    m_steps->clear();
    for (const auto& step : steps) {
        auto* item = new QListWidgetItem(step, m_steps);
        item->setCheckState(Qt::Unchecked);
    }
    m_gauge->setValue(0);
    // The bar's maximum is at least 1, so an empty step list still gives a valid range; three
    // steps give 0 to 3.
    m_overall->setRange(0, std::max<int>(1, static_cast<int>(steps.size())));
    m_overall->setValue(0);
    m_ok->setEnabled(false);
    show();
    QApplication::processEvents();
}

void TfmPostep::stepDone(int step)
{
    // An index with no item ticks nothing.
    if (auto* item = m_steps->item(step))
        item->setCheckState(Qt::Checked);
    // Steps count from zero, so stepDone(0) sets the bar to 1.
    m_overall->setValue(step + 1);
    QApplication::processEvents();
}

void TfmPostep::setPercent(int percent)
{
    m_gauge->setValue(percent);
    QApplication::processEvents();
}

void TfmPostep::finish()
{
    m_ok->setEnabled(true);
    hide();
}

QStringList TfmPostep::tickedSteps() const
{
    QStringList ticked;
    for (int i = 0; i < m_steps->count(); ++i) {
        if (m_steps->item(i)->checkState() == Qt::Checked)
            ticked << m_steps->item(i)->text();
    }
    return ticked;
}

}  // namespace zelbor::ui
