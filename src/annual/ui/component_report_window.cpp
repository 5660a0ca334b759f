/*
 * Dialog for the year's summary of list components. Spin boxes hold the year and the month range,
 * and a radio pair chooses whether months are counted by cost or by declaration period. "Drukuj"
 * reads the controls' current values through printout(), which passes them to componentYearReport,
 * and previews the laid-out list. Errors from building or previewing go to the Interaction.
 */
#include "annual/ui/component_report_window.h"

#include "common/interaction.h"
#include "reports/ui/report_preview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

namespace {

// The range is set before the value because setValue clamps to the current range; with QSpinBox's
// default 0–99 a year of 2024 would become 99.
QSpinBox* spin(QWidget* parent, int from, int to, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

}  // namespace

TfmRapRok::TfmRapRok(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmRapRok"));
    setWindowTitle(QStringLiteral("Podsumowanie składników list płac"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The year is limited to 1990–2999 and the months to 1–12, and the range starts as the whole
    // year, 1 to 12.
    m_year = spin(this, 1990, 2999, year);
    m_from = spin(this, 1, 12, 1);
    m_to = spin(this, 1, 12, 12);
    form->addRow(QStringLiteral("&Rok:"), m_year);
    form->addRow(QStringLiteral("Miesiące &od:"), m_from);
    form->addRow(QStringLiteral("&do:"), m_to);
    layout->addLayout(form);
    auto* period = new QGroupBox(QStringLiteral("Miesiące wg okresu"), this);
    auto* periodLayout = new QHBoxLayout(period);
    m_byCost = new QRadioButton(QStringLiteral("kosztów"), period);
    m_byDeclaration = new QRadioButton(QStringLiteral("deklaracji"), period);
    m_byCost->setChecked(true);
    periodLayout->addWidget(m_byCost);
    periodLayout->addWidget(m_byDeclaration);
    layout->addWidget(period);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this,
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(printout()), m_ui, this); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

reports::ListReport TfmRapRok::printout() const
{
    // Only the cost button is tested; when it is unchecked the declaration period is used.
    return componentYearReport(m_session, m_year->value(), m_from->value(), m_to->value(),
        m_byCost->isChecked() ? ComponentPeriod::Cost : ComponentPeriod::Declaration);
}

}  // namespace zelbor::annual::ui
