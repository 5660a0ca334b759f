#pragma once

#include <QDate>
#include <QString>

namespace zelbor {

// Small text helpers shared by printouts and export files.

// Tax number regrouped 3-3-2-2 with "-" ("1234567890" -> "123-456-78-90");
// any "-" in the input is dropped first.
QString FormatujNIP(const QString& nip);

// Postal code as 2-3 with "-" ("00950" -> "00-950").
QString FormatujKodPocztowy(const QString& code);

// The text without any "-".
QString UsunMyslniki(const QString& text);

// The text cut to the width or padded with blanks on the right.
QString TekstDoPola(const QString& text, int width);

// A value as one cell of a tab-separated file: a tab or a line break inside
// it, which would split its cell or its row, becomes a space.
QString tabSeparatedCell(const QString& text);

// A text a spreadsheet would take for a formula (beginning with "=", "+",
// "-" or "@", and no number) written so that it is read as text: with an
// apostrophe before it.
QString spreadsheetText(const QString& text);

// Date texts; an invalid (empty) date gives an empty text.
QString DataDDMMRRRR(const QDate& date);  // "07032002"
QString DataDD_MM_RRRR(const QDate& date);  // "07-03-2002"
QString DataDDMM(const QDate& date);  // "0703"

// Monday-to-Friday days, Saturdays and Sundays between two dates, both
// included; 0 when the end lies before the start.
int DniRobocze(const QDate& from, const QDate& to);
int DniSobot(const QDate& from, const QDate& to);
int DniNiedziel(const QDate& from, const QDate& to);

}  // namespace zelbor
