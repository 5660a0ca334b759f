// libFuzzer target for the component formula language: any text, split at
// its first newline into an assignment and a formula, must evaluate without
// crashing, hanging or touching memory it does not own.

#include "payroll/formula.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    zelbor::payroll::FormulaEvaluator formula;
    if (split >= 0) {
        formula.evaluate(QStringView(text).left(split));
        formula.evaluate(QStringView(text).mid(split + 1), 0.01);
    } else {
        formula.evaluate(text);
    }
    formula.store().resetKeepingZ();
    formula.evaluate(text);
    return 0;
}
