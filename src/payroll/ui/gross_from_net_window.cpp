/*
 * Builds a dialog that works out the gross pay giving a wanted net amount and how much must be
 * added to a previous gross to reach it. The constructor fills spin boxes from the company
 * defaults and records in m_edited every box whose value later changes. calculate passes the typed
 * net and, for each other input, either the box value (if edited) or the unrounded default to
 * grossFromNet. It then shows the gross and the difference in two labels. Errors raised by the
 * computation are reported through the dialog's own WidgetInteraction.
 */
#include "payroll/ui/gross_from_net_window.h"

#include "common/number_format.h"
#include "payroll/gross_from_net.h"
#include "ui/number_box.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

TfmOblWyn::TfmOblWyn(double previousGross, QWidget* parent, const GrossFromNetInput& defaults)
    : QDialog(parent), m_defaults(defaults)
{
    setObjectName(QStringLiteral("fmOblWyn"));
    setWindowTitle(QStringLiteral("Obliczanie kwoty brutto na podstawie netto"));
    // The net starts at zero and is not tracked as edited; calculate always reads it straight from
    // the box.
    m_net = number(0, 2);
    m_costs = number(defaults.costs, 2);
    m_relief = number(defaults.relief, 2);
    m_rate = number(defaults.rate, 2);
    // The rate is held as a fraction below one, stepped by a hundredth.
    m_rate->setRange(0, 0.99);
    m_rate->setSingleStep(0.01);
    m_factor = number(defaults.factor, 6);
    m_health = number(defaults.health, 4);
    m_health->setRange(0, 0.99);
    m_previous = number(previousGross, 2);
    // These connections are made after number() has already set the initial values, so filling the
    // boxes marks none of them as edited; any later change, typed or set by code, does.
    for (QDoubleSpinBox* box : {m_costs, m_relief, m_rate, m_factor, m_health})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { m_edited.insert(box); });
    m_grossLabel = new QLabel(this);
    m_grossLabel->setObjectName(QStringLiteral("Brutto"));
    m_differenceLabel = new QLabel(this);
    m_differenceLabel->setObjectName(QStringLiteral("Roznica"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Wynagrodzenie netto:"), m_net);
    form->addRow(QStringLiteral("Koszty uzyskania:"), m_costs);
    form->addRow(QStringLiteral("Ulga podatkowa:"), m_relief);
    form->addRow(QStringLiteral("Stawka podatku dochodowego:"), m_rate);
    form->addRow(QStringLiteral("Współczynnik fund. społ."), m_factor);
    form->addRow(QStringLiteral("Składka zdrowotna nieodliczana:"), m_health);
    form->addRow(QStringLiteral("Obliczona kwota brutto"), m_grossLabel);
    form->addRow(QStringLiteral("Było brutto:"), m_previous);
    form->addRow(QStringLiteral("Należy dodać do brutto:"), m_differenceLabel);

    auto* buttons = new QDialogButtonBox(this);
    auto* compute = buttons->addButton(QStringLiteral("Oblicz"), QDialogButtonBox::ActionRole);
    compute->setDefault(true);
    connect(compute, &QPushButton::clicked, this, &TfmOblWyn::calculate);
    connect(buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
        &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Callers may set a range afterwards, which can clamp the shown value; calculate still uses the
// unclamped default while the box is unedited.
QDoubleSpinBox* TfmOblWyn::number(double value, int decimals)
{
    auto* box = new zelbor::ui::NumberBox(this, decimals);
    box->setValue(value);
    return box;
}

// Example: a costs default of 250.005 shows as 250.01 in a two-decimal box; until the clerk
// changes that box, 250.005 is what is used.
double TfmOblWyn::valueOf(const QDoubleSpinBox* box, double figure) const
{
    return m_edited.contains(box) ? box->value() : figure;
}

void TfmOblWyn::calculate()
{
    // If grossFromNet throws, m_gross, m_difference and both labels keep their previous values and
    // the error is reported instead.
    reportErrors(m_ui, [this] {
        m_gross = grossFromNet({m_net->value(), valueOf(m_costs, m_defaults.costs),
            valueOf(m_relief, m_defaults.relief), valueOf(m_rate, m_defaults.rate),
            valueOf(m_factor, m_defaults.factor), valueOf(m_health, m_defaults.health)});
        // Example: gross 3000 and previous gross 2800 give 200 to add; a negative result means the
        // previous gross was higher.
        m_difference = m_gross - m_previous->value();
        m_grossLabel->setText(formatAmount(m_gross));
        m_differenceLabel->setText(formatAmount(m_difference));
    });
}

}  // namespace zelbor::payroll::ui
