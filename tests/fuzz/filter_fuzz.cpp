// libFuzzer target for the employee filter language: any text must either
// parse or be refused with an Error, and a parsed filter must evaluate on
// a row, without crashing, hanging or touching memory it does not own.

#include "common/error.h"
#include "personnel/employee_filter.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList fields = {QStringLiteral("Nazwisko"), QStringLiteral("Imie"), QStringLiteral("StalA"),
        QStringLiteral("DataZatr"), QStringLiteral("WypPrzel")};
    static const QVariantMap row = {{QStringLiteral("Nazwisko"), QStringLiteral("Kowalski")},
        {QStringLiteral("Imie"), QStringLiteral("Jan")}, {QStringLiteral("StalA"), 4500.0},
        {QStringLiteral("DataZatr"), QDate(2001, 2, 1)}, {QStringLiteral("WypPrzel"), true}};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const auto filter = zelbor::personnel::EmployeeFilter::parse(text, fields);
        filter.matches(row);
    } catch (const zelbor::Error&) {
        // a refusal is a right answer to bad text
    }
    return 0;
}
