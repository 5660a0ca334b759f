/*
 * Turns a stored cell value into grid text. Empty values give empty text, floating numbers keep
 * the decimals of their plain form, and dates, whether typed or held as ISO text, show as
 * dd.MM.yyyy.
 */
#include "app/ui/cell_text.h"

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
    case QMetaType::Float: {
        const QString plain = plainNumber(value.toDouble());
        const qsizetype point = plain.indexOf(QLatin1Char('.'));
        // The decimals are the digits after the point in plainNumber's text. For "1.25" the point
        // is at 1 and the size is 4, so 2 decimals; with no point, 0.
        return formatNumber(value.toDouble(), point < 0 ? 0 : static_cast<int>(plain.size() - point - 1));
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default: break;
    }
    // the store gives dates back as text "RRRR-MM-DD"
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString text = value.toString();
    if (isoDate.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Text of the ISO shape that names no real day, such as month 13, fails here and is
        // returned unchanged.
        if (date.isValid())
            return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return text;
}

}  // namespace zelbor::ui
