/*
 * A calculator dialog that evaluates one line of the component formula language per Enter and
 * lists each line with its result, newest first.
 */
#include "payroll/ui/calculator_window.h"

#include "common/number_format.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

TfmKalkulator::TfmKalkulator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmKalkulator"));
    setWindowTitle(QStringLiteral("Kalkulator"));
    m_line = new QLineEdit(this);
    // The line accepts no more characters than the evaluator takes.
    m_line->setMaxLength(payroll::FormulaEvaluator::kMaxLength);
    m_line->setPlaceholderText(QStringLiteral("np. a=2500   a*0,2   (x*8)^2"));
    m_result = new QLabel(this);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_history = new QListWidget(this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    // Enter evaluates the expression; only the button itself closes
    close->setAutoDefault(false);
    close->setDefault(false);
    // After evaluating, the text is selected, so new typing replaces it and Enter again
    // re-evaluates it.
    connect(m_line, &QLineEdit::returnPressed, this, [this] {
        calculate(m_line->text());
        m_line->selectAll();
    });
    connect(m_history, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { m_line->setText(item->text().section(QStringLiteral(" = "), 0, 0)); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Wyrażenie:"), m_line);
    form->addRow(QStringLiteral("Wynik:"), m_result);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_history);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 320);
}

double TfmKalkulator::calculate(const QString& text)
{
    const double value = m_formula.evaluate(text);
    // An empty lastError means success, and the number is shown with a decimal comma, e.g. 500.5
    // as 500,5; otherwise the error text is shown and logged, and the returned value is whatever
    // evaluate gave.
    const QString shown = m_formula.lastError().isEmpty()
        ? plainNumber(value).replace(QLatin1Char('.'), QLatin1Char(','))
        : m_formula.lastError();
    m_result->setText(shown);
    m_history->insertItem(0, text + QStringLiteral(" = ") + shown);
    return value;
}

}  // namespace zelbor::payroll::ui
