/*
 * Turns a stored value into grid text. Empty values give empty text, doubles and floats go through
 * formatExactNumber, and dates and ISO-shaped text go through formatDisplayDate. Anything else
 * goes through toString.
 */
#include "ui/cell_text.h"

#include "common/number_format.h"
#include "db/store.h"

#include <QDate>
#include <QRegularExpression>

namespace zelbor::ui {

QString cellText(const QVariant& value)
{
    if (db::isEmptyValue(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return formatExactNumber(value.toDouble());
    case QMetaType::QDate: return formatDisplayDate(value.toDate());
    default: break;
    }
    // the store gives dates back as text "RRRR-MM-DD"
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QString text = value.toString();
    // Text shaped like a date that is no real date, such as "2026-02-30", fails isValid and is
    // shown unchanged.
    if (isoDate.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return formatDisplayDate(date);
    }
    return text;
}

}  // namespace zelbor::ui
