#pragma once

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zelbor::orders {

// The rules of one row of the monthly work-order register (ZLyyyymm), apart
// from the store so they can be read and tried on their own.

// Where a row stands: its month, its order (a Zlecenia row, empty when the
// row has none yet) and the employee's own rate for that order (the card
// field the order names in StawkaPoleKP; nothing when it names none).
struct RowContext {
    int year = 0;
    int month = 0;
    QVariantMap order;
    std::optional<QVariant> employeeRate;
};

// Applies one typed value to `row` with what follows from it:
//   Symbol  - the order's key, unit (A2), SymbolG and rate (the employee's
//             own when the order names a card field, else Stawka1);
//   Ilosc, Stawka - Wartosc = Ilosc x Stawka, rounded to the grosz;
//   OdDnia  - copied into DoDnia; DoDnia - Ilosc and Dni the days from
//             OdDnia to DoDnia (when within -999..999);
//   OdDx    - copied into DoDx; DoDx - Ilosc the Monday-Friday days of the
//             span times Stawka3 when the order counts working days only,
//             else the span's days times Stawka3 rounded to a whole number.
// Bad input is refused and leaves the row as it was; a day that is not a
// date of the month is refused with "Nieprwidłowa data!".
void typeIntoRow(QVariantMap& row, const QString& field, const QString& text, const RowContext& context);

// The fields a clerk may type into.
const QStringList& typedFields();

// The Monday-to-Friday days from day `from` to day `to` of a month (0 when
// the span runs backwards).
int weekdaysBetween(int year, int month, int from, int to);

// The day columns "1".."31" of a row: blank for a day the month does not
// have, "So"/"Ni" on a weekend when the order counts working days only,
// the row's SymbolG within OdDx..DoDx, "-" elsewhere.
QStringList dayCells(int year, int month, const QVariantMap& row, bool workingDaysOnly);

// How a day cell is coloured in the register.
enum class DayColour { Plain, Saturday, Sunday, Symbol };
DayColour dayColour(const QString& cell);

}  // namespace zelbor::orders
