/*
 * Applies one value typed into a row of the monthly order register. The text is parsed for the
 * named field and checked against the month. Dependent fields such as quantity, day count and
 * value are then recalculated. typeIntoRow works on a copy and assigns it back only at the end, so
 * a refused value leaves the row unchanged. RowContext carries the year, month, resolved order and
 * optional employee rate these steps need. The same code builds the 31 display cells of a row and
 * maps each cell to a colour.
 */
#include "orders/order_row.h"

#include "common/error.h"
#include "common/input_rule.h"
#include "common/step_rounding.h"
#include "db/record.h"
#include "db/store.h"

#include <QDate>
#include <QTime>

namespace zelbor::orders {

using db::field;

namespace {

const QString kBadDay = QStringLiteral("Nieprwidłowa data!");

// A span of days gives a count only within this range.
bool countable(qint64 days)
{
    // Both bounds are exclusive: 998 days gives a count and 999 does not, and in that case the
    // fields are left as they were.
    return days > -999 && days < 999;
}

QVariant emptyNumber()
{
    // A null of type Double, so an emptied number still carries a numeric type.
    return QVariant(QMetaType(QMetaType::Double));
}

QVariant typedNumber(const QString& name, const QString& text, const input::NumberRange& range)
{
    const auto value = input::number(name, text, range);
    // An empty optional from input::number becomes that typed null.
    return value ? QVariant(*value) : emptyNumber();
}

void recomputeValue(QVariantMap& row)
{
    // Wartosc is Ilosc times Stawka passed to R with 0.01; for example 3 × 12.5 gives 37.5 before
    // R. It is recomputed after changes to quantity, rate, dates, days or symbol.
    row.insert(QStringLiteral("Wartosc"),
        R(0.01, db::number(row, QStringLiteral("Ilosc")) * db::number(row, QStringLiteral("Stawka"))));
}

bool isDayOfMonth(const RowContext& context, const QVariant& day)
{
    // QDate validity rejects days the month lacks, such as 31 in a 30-day month, 0 or a negative
    // day.
    return !db::isEmptyValue(day) && QDate(context.year, context.month, day.toInt()).isValid();
}

void datesEnded(QVariantMap& row)
{
    const QDate from = field(row, QStringLiteral("OdDnia")).toDate();
    const QDate to = field(row, QStringLiteral("DoDnia")).toDate();
    // Nothing is counted until both dates are set.
    if (!from.isValid() || !to.isValid())
        return;
    // The span is inclusive: the 3rd to the 5th gives 3, written to both Ilosc and Dni.
    const qint64 days = from.daysTo(to) + 1;
    if (!countable(days))
        return;
    row.insert(QStringLiteral("Ilosc"), double(days));
    row.insert(QStringLiteral("Dni"), int(days));
    recomputeValue(row);
}

void daysEnded(QVariantMap& row, const RowContext& context)
{
    const QVariant from = field(row, QStringLiteral("OdDx"));
    const QVariant to = field(row, QStringLiteral("DoDx"));
    if (!isDayOfMonth(context, from) || !isDayOfMonth(context, to))
        return;  // the other end is not typed yet
    // an order without a conversion factor counts days as they are
    const QVariant factorValue = field(context.order, QStringLiteral("Stawka3"));
    const double factor = db::isEmptyValue(factorValue) ? 1.0 : factorValue.toDouble();
    const int first = from.toInt();
    const int last = to.toInt();
    // With the working-days rule, only Monday to Friday count, multiplied by the factor. Otherwise
    // calendar days times the factor go to R with 1.0. For example, days 1..10 with factor 0.5
    // give 5.
    if (field(context.order, QStringLiteral("StawkaInd")).toBool()) {
        row.insert(QStringLiteral("Ilosc"), weekdaysBetween(context.year, context.month, first, last) * factor);
    } else {
        const int days = last - first + 1;
        if (!countable(days))
            return;
        row.insert(QStringLiteral("Ilosc"), R(1.0, days * factor));
    }
    recomputeValue(row);
}

QVariant typedDay(const QString& name, const QString& text, const RowContext& context)
{
    // Any whole number within ±99999 parses first, so 40 is accepted as a number and then refused
    // as not a day of the month.
    const QVariant day = typedNumber(name, text, input::NumberRange::whole(-99999, 99999));
    if (!db::isEmptyValue(day) && !isDayOfMonth(context, day))
        throw Error::refused(kBadDay);
    // An empty day is stored as a null Int.
    return db::isEmptyValue(day) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(day.toInt());
}

QVariant typedTime(const QString& name, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::QTime));
    // Formats are tried in order: "7:30" and "7.30" both give 07:30, and "7:30:15" fails the first
    // format and keeps its seconds through the second.
    for (const char* format : {"H:mm", "H:mm:ss", "H.mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    throw Error::refused(QStringLiteral("%1: \"%2\" nie jest godziną (GG:MM).").arg(name, t));
}

QVariant typedDate(const QString& name, const QString& text)
{
    const auto date = input::date(name, text);
    return date ? QVariant(*date) : QVariant(QMetaType(QMetaType::QDate));
}

void symbolTyped(QVariantMap& row, const QString& text, const RowContext& context)
{
    // input::text is given a limit of 12. The stored Symbol is the typed text, not the order's own
    // spelling of it.
    const QString symbol = input::text(QStringLiteral("Symbol"), text.trimmed(), 12);
    if (context.order.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma zlecenia o symbolu %1.").arg(symbol));
    row.insert(QStringLiteral("Symbol"), symbol);
    row.insert(QStringLiteral("IDZlecenie"), field(context.order, QStringLiteral("IDZlecenie")));
    row.insert(QStringLiteral("Jm"), field(context.order, QStringLiteral("A2")));
    row.insert(QStringLiteral("SymbolG"), field(context.order, QStringLiteral("SymbolG")));
    // When the order names a rate field, the employee's value from KartaP takes precedence over
    // the order's Stawka1.
    row.insert(QStringLiteral("Stawka"),
        context.employeeRate ? *context.employeeRate : field(context.order, QStringLiteral("Stawka1")));
    recomputeValue(row);
}

}  // namespace

const QStringList& typedFields()
{
    static const QStringList fields = {QStringLiteral("Symbol"), QStringLiteral("OdDnia"), QStringLiteral("DoDnia"),
        QStringLiteral("Dni"), QStringLiteral("OdGodz"), QStringLiteral("DoGodz"), QStringLiteral("Godzin"),
        QStringLiteral("Ilosc"), QStringLiteral("Jm"), QStringLiteral("Stawka"), QStringLiteral("Wartosc"),
        QStringLiteral("Uwagi"), QStringLiteral("OdDx"), QStringLiteral("DoDx")};
    return fields;
}

void typeIntoRow(QVariantMap& row, const QString& name, const QString& text, const RowContext& context)
{
    // Unknown names are refused. The matched spelling is what the comparisons below test.
    const QString f = db::matchingField(typedFields(), name);
    if (f.isEmpty())
        throw Error::refused(QStringLiteral("Pola %1 nie wpisuje się w rejestrze zleceń.").arg(name));
    QVariantMap next = row;  // the row changes only when everything was read
    const input::NumberRange quantity{-999999, 999999, 4};
    if (f == QLatin1String("Symbol")) {
        symbolTyped(next, text, context);
    } else if (f == QLatin1String("Ilosc") || f == QLatin1String("Stawka")) {
        // Ilosc uses the range ±999999 with 4, Stawka the amount range; either change recomputes
        // Wartosc.
        next.insert(f, typedNumber(f, text, f == QLatin1String("Ilosc") ? quantity : input::NumberRange::amount()));
        recomputeValue(next);
    } else if (f == QLatin1String("Wartosc")) {
        // A typed Wartosc is stored as is; the next change to Ilosc or Stawka overwrites it.
        next.insert(f, typedNumber(f, text, input::NumberRange::amount()));
    } else if (f == QLatin1String("OdDnia")) {
        next.insert(f, typedDate(f, text));
        // Setting the start also sets the end, so a single date counts as one day until DoDnia is
        // typed.
        next.insert(QStringLiteral("DoDnia"), next.value(f));
        datesEnded(next);
    } else if (f == QLatin1String("DoDnia")) {
        next.insert(f, typedDate(f, text));
        // Only the end changes; the count uses the start already in the row.
        datesEnded(next);
    } else if (f == QLatin1String("OdDx")) {
        next.insert(f, typedDay(f, text, context));
        // The same rule applies to days of the month: the start is copied into DoDx.
        next.insert(QStringLiteral("DoDx"), next.value(f));
        daysEnded(next, context);
    } else if (f == QLatin1String("DoDx")) {
        next.insert(f, typedDay(f, text, context));
        daysEnded(next, context);
    } else if (f == QLatin1String("Dni") || f == QLatin1String("Godzin")) {
        const QVariant v = typedNumber(f, text, input::NumberRange::whole(-9999, 9999));
        // An emptied Dni or Godzin becomes a null Int.
        next.insert(f, db::isEmptyValue(v) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt()));
    } else if (f == QLatin1String("OdGodz") || f == QLatin1String("DoGodz")) {
        next.insert(f, typedTime(f, text));
    } else {
        // Only Jm and Uwagi reach this branch, limited to 6 and 30 characters.
        next.insert(f, input::text(f, text, f == QLatin1String("Jm") ? 6 : 30));
    }
    row = next;
}

int weekdaysBetween(int year, int month, int from, int to)
{
    int count = 0;
    for (int d = from; d <= to; ++d) {
        const QDate date(year, month, d);
        // Invalid dates are skipped, so a span ending at 31 in a 30-day month counts up to the
        // 30th. dayOfWeek 1..5 are Monday to Friday.
        if (date.isValid() && date.dayOfWeek() <= 5)
            ++count;
    }
    return count;
}

QStringList dayCells(int year, int month, const QVariantMap& row, bool workingDaysOnly)
{
    const QVariant from = field(row, QStringLiteral("OdDx"));
    const QVariant to = field(row, QStringLiteral("DoDx"));
    const QString symbol = field(row, QStringLiteral("SymbolG")).toString();
    QStringList cells;
    // There are always 31 cells; days the month lacks are empty strings.
    for (int d = 1; d <= 31; ++d) {
        const QDate date(year, month, d);
        if (!date.isValid())
            cells << QString();
        else if (workingDaysOnly && date.dayOfWeek() == Qt::Saturday)
            cells << QStringLiteral("So");
        else if (workingDaysOnly && date.dayOfWeek() == Qt::Sunday)
            cells << QStringLiteral("Ni");
        else if (!db::isEmptyValue(from) && !db::isEmptyValue(to) && from.toInt() <= d && d <= to.toInt())
            cells << symbol;
        else
            cells << QStringLiteral("-");
    }
    return cells;
}

DayColour dayColour(const QString& cell)
{
    if (cell == QLatin1String("So"))
        return DayColour::Saturday;
    if (cell == QLatin1String("Ni"))
        return DayColour::Sunday;
    // Empty cells of missing days and "-" share the plain colour; any other text counts as a
    // symbol.
    if (cell.isEmpty() || cell == QLatin1String("-"))
        return DayColour::Plain;
    return DayColour::Symbol;
}

}  // namespace zelbor::orders
