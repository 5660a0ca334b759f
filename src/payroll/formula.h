#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace zelbor {
class Interaction;
}

namespace zelbor::payroll {

// The store of formula variables: one number per name, where a name counts
// by its first two characters, letter case ignored ("ab", "ABC" and "Ab"
// are one variable). A name never assigned reads as 0.
class FormulaStore
{
public:
    double value(QStringView name) const;
    void set(QStringView name, double value);

    void resetAll();
    // Clears every name except those beginning with "Z" (kept across
    // employees).
    void resetKeepingZ();

    static quint32 key(QStringView name);

private:
    QHash<quint32, double> m_values;
};

// The component formula language:
//   statement  = name "=" expression | expression
//   expression = term { ("+" | "-" | "<" | ">") term }
//   term       = power { ("*" | "/") power }
//   power      = signed [ "^" power ]          (right associative)
//   signed     = [ "+" | "-" ] primary
//   primary    = "(" expression ")" | number | name
// Numbers take "," or "." as decimal point and "E" with its sign as
// exponent. "<" and ">" give 1 or 0. Division by a number nearer to 0 than
// 1e-8 gives 0. a ^ b is 1 for a = 0, a for b below 2, else a multiplied
// by itself b (truncated) times. Errors ("Błąd składni", "Niezgodna ilość
// nawiasów", "Brak wyrażenia", a text over 79 characters) are reported
// through the interaction and the formula gives 0.
class FormulaEvaluator
{
public:
    static constexpr int kMaxLength = 79;

    explicit FormulaEvaluator(Interaction* ui = nullptr);

    // Evaluates a statement; a step other than 0 rounds the result.
    double evaluate(QStringView text, double step = 0.0);

    // The message of the last evaluation that failed, or empty.
    const QString& lastError() const { return m_lastError; }

    FormulaStore& store() { return m_store; }
    const FormulaStore& store() const { return m_store; }

private:
    Interaction* m_ui;
    FormulaStore m_store;
    QString m_lastError;
};

}  // namespace zelbor::payroll
