#pragma once

#include <QByteArray>
#include <QString>

namespace zelbor {

// Polish-letter conversion between the single-byte character sets that
// bank programs and older tools read. A two-letter code names the source
// and the target set: W = Windows-1250, L = code page 852, M = Mazovia,
// B = Latin letters without diacritics (target only), X = the bank
// software's own set (source only). Codes "WL", "WB", "LW", "MW", "ML",
// "XW", "XL", "XB" convert the eighteen Polish letters byte by byte; "XX"
// guesses the source set (X, 852 or Mazovia) and converts to Windows-1250;
// any other code leaves the bytes unchanged. Letter case of the code is
// ignored.
QByteArray KonwertujZnaki(const QByteArray& bytes, const QString& code);

// The code a caller passed, with "X" standing for the company's own
// conversion code (company parameter KodRodzUpr).
QString resolveConversionCode(const QString& code, const QString& companyCode);

// Text in and out of Windows-1250, the encoding files for Polish office
// programs are written in. Characters outside the set become '?'.
QByteArray toWindows1250(const QString& text);
QString fromWindows1250(const QByteArray& bytes);

// Text through a conversion: encoded as Windows-1250, converted with the
// code, and read back as the code's target set (for showing on screen).
QByteArray convertText(const QString& text, const QString& code);

}  // namespace zelbor
