#pragma once

#include "payroll/formula.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zelbor::payroll::ui {

// "Kalkulator": a line for a formula of the component formula language,
// its result and the lines worked so far. The variables keep their values
// while the window lives (it lives as long as the main window).
class TfmKalkulator : public QDialog
{
    Q_OBJECT

public:
    explicit TfmKalkulator(QWidget* parent = nullptr);

    QLineEdit* line() const { return m_line; }
    QLabel* result() const { return m_result; }
    QListWidget* history() const { return m_history; }
    double calculate(const QString& text);

private:
    payroll::FormulaEvaluator m_formula;
    QLineEdit* m_line;
    QLabel* m_result;
    QListWidget* m_history;
};

}  // namespace zelbor::payroll::ui
