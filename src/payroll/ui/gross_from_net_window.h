#pragma once

#include "payroll/gross_from_net.h"
#include "ui/widget_interaction.h"

#include <QDialog>
#include <QSet>

class QDoubleSpinBox;
class QLabel;

namespace zelbor::payroll::ui {

// "Obliczanie kwoty brutto na podstawie netto": the gross pay that leaves
// a wanted net; writes nothing.
class TfmOblWyn : public QDialog
{
    Q_OBJECT

public:
    // `defaults`: the company's figures (grossFromNetDefaults).
    explicit TfmOblWyn(double previousGross = 0.0, QWidget* parent = nullptr, const GrossFromNetInput& defaults = {});

    QDoubleSpinBox* net() const { return m_net; }
    QDoubleSpinBox* healthBox() const { return m_health; }
    double gross() const { return m_gross; }
    double difference() const { return m_difference; }

    void calculate();  // "Oblicz"

private:
    QDoubleSpinBox* number(double value, int decimals);

    QDoubleSpinBox* m_net;
    QDoubleSpinBox* m_costs;
    QDoubleSpinBox* m_relief;
    QDoubleSpinBox* m_rate;
    QDoubleSpinBox* m_factor;
    QDoubleSpinBox* m_health;
    QDoubleSpinBox* m_previous;
    QLabel* m_grossLabel;
    QLabel* m_differenceLabel;
    zelbor::ui::WidgetInteraction m_ui{this};
    // the company's figures as they are: a box the clerk did not edit gives
    // its figure whole, not as many decimals as it shows
    GrossFromNetInput m_defaults;
    QSet<const QDoubleSpinBox*> m_edited;
    double valueOf(const QDoubleSpinBox* box, double figure) const;
    double m_gross = 0;
    double m_difference = 0;
};

}  // namespace zelbor::payroll::ui
