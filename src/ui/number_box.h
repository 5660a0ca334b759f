#pragma once

#include <QDoubleSpinBox>

namespace zelbor::ui {

// The one number field of the windows: reads what the clerk types by the
// program's input rule ("2 169,68", "2169.68") and shows the value in the
// Polish form with a space between thousands ("2 169,68"), whatever the
// machine's locale. Characters that cannot belong to a number are not
// taken; more decimals than the field holds are not taken either, so a
// value is never rounded behind the clerk's back.
class NumberBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit NumberBox(QWidget* parent = nullptr, int decimals = 2);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
};

}  // namespace zelbor::ui
