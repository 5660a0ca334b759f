#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace zelbor::queries {

// The text of a query file (".SQL", ".TXT"): read as UTF-8, or as
// Windows-1250 when it is not valid UTF-8 (files of older programs);
// Refused "Plik %s nie istnieje!" when there is no such file.
QString loadQueryFile(const QString& path);

// Writes the query text (UTF-8) through the checked writer.
void saveQueryFile(const QString& path, const QString& text);

// The query name a file gives: its name without folder, up to its first ".".
QString queryNameOf(const QString& path);

// Lines of a stored query that take parameters (they hold "%").
int parameterLineCount(const QString& text);

// Each line as a format with the three values: its first "%s" takes the
// first value, the second the second, the third the third ("%%" is "%").
QString withParameters(const QString& text, const QStringList& values);

// The workbench's statement with the clerk's filter over its result (the
// statement without its closing semicolons); unchanged without a filter.
QString filteredStatement(QString sql, const QString& filter);

// The constants of the report menu ("Stałe dla zapytań:").
struct QueryConstants {
    QDate dataA;
    QDate dataB;
    std::array<QString, 4> stale;  // "Stała A:" ... "Stała D:"
};

// Placeholders in a query: a line holding "[DATAA]", "[DATAB]" or
// "[STALAA]" ... "[STALAD]" in any letter case is put in capitals and the
// placeholders replaced (dates as month/day/year without leading zeros).
// Other lines stay as they are.
QString withConstants(const QString& text, const QueryConstants& constants);

// Placeholders in a description written on web pages: dates as
// year-month-day, "[TERAZ]" as the time given.
QString withPageConstants(const QString& text, const QueryConstants& constants, const QDateTime& now);

// Kept between runs in the program directory's settings file "place.ini",
// section "menu".
QueryConstants loadConstants(const QString& programDirectory);
void saveConstants(const QString& programDirectory, const QueryConstants& constants);

}  // namespace zelbor::queries
