/*
 * Handles the text of stored queries. It reads and writes query files, counts and fills "%s"
 * parameters, and replaces the bracketed date and constant placeholders either for SQL or for web
 * pages. It also keeps those constants in place.ini and wraps a statement in a filter. Filling
 * runs as separate steps, parameters first and then constants, which is the order report_menu.cpp
 * calls them in.
 */
#include "queries/query_text.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace zelbor::queries {

namespace {

// The settings keys and the placeholders are in the same order, so index i of each matches index i
// of QueryConstants::stale.
const char* const kConstantKeys[] = {"StalaA", "StalaB", "StalaC", "StalaD"};
const char* const kConstantMarkers[] = {"[STALAA]", "[STALAB]", "[STALAC]", "[STALAD]"};

// A date as the store compares dates: "2001-03-05" (a month/day/year text
// such as "3/5/2001" would be compared as text and match nothing).
QString storedDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Parts have no leading zeros: month 3 and day 5 end in "-3-5". An invalid date gives empty text.
QString yearMonthDay(const QDate& date)
{
    return date.isValid() ? QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()) : QString();
}

QString settingsPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("place.ini"));
}

}  // namespace

QString loadQueryFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Error::refused(QStringLiteral("Plik %1 nie istnieje!").arg(path));
    const QByteArray bytes = readWholeBounded(file, kDefinitionFileLimit);
    // Stateless decoding lets hasError report any invalid byte sequence in the file; when it does,
    // the whole text is decoded as Windows-1250 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = fromWindows1250(bytes);
    return text;
}

void saveQueryFile(const QString& path, const QString& text)
{
    writeFileChecked(path, text.toUtf8());
}

QString queryNameOf(const QString& path)
{
    // The name is cut at the first dot, so "a.b.sql" gives "a". A name without a dot is returned
    // whole.
    const QString name = QFileInfo(path).fileName();
    return name.section(QLatin1Char('.'), 0, 0);
}

int parameterLineCount(const QString& text)
{
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Any "%" counts, "%%" too, so a line holding only an escaped percent still counts as a
        // parameter line.
        if (line.contains(QLatin1Char('%')))
            ++count;
    }
    return count;
}

QString withParameters(const QString& text, const QStringList& values)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString out;
        // The value counter restarts on each line, so every line's first "%s" takes the first
        // value again. Worked example: "A=%s, B=%s" with {"1","2"} gives "A=1, B=2". A "%s" beyond
        // the values becomes empty text. A "%" that ends the line or comes before any other
        // character is kept as it is.
        int next = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('%') && i + 1 < line.size()) {
                const QChar c = line.at(i + 1);
                if (c == QLatin1Char('s') || c == QLatin1Char('S')) {
                    out += next < values.size() ? values.at(next) : QString();
                    ++next;
                    ++i;
                    continue;
                }
                if (c == QLatin1Char('%')) {
                    out += QLatin1Char('%');
                    ++i;
                    continue;
                }
            }
            out += line.at(i);
        }
        lines << out;
    }
    return lines.join(QLatin1Char('\n'));
}

QString withConstants(const QString& text, const QueryConstants& constants)
{
    QStringList markers = {QStringLiteral("[DATAA]"), QStringLiteral("[DATAB]")};
    QStringList values = {storedDate(constants.dataA), storedDate(constants.dataB)};
    for (int i = 0; i < 4; ++i) {
        markers << QString::fromLatin1(kConstantMarkers[i]);
        values << constants.stale.at(static_cast<size_t>(i));
    }
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Matching on the uppercased line makes the placeholders work in any letter case. A line
        // with a placeholder keeps that uppercase copy, string literals included, with the values
        // inserted as given; other lines come back untouched.
        QString upper = line.toUpper();
        const bool any
            = std::any_of(markers.cbegin(), markers.cend(), [&](const QString& m) { return upper.contains(m); });
        if (!any) {
            lines << line;
            continue;
        }
        for (int i = 0; i < markers.size(); ++i)
            upper.replace(markers.at(i), values.at(i));
        lines << upper;
    }
    return lines.join(QLatin1Char('\n'));
}

QString withPageConstants(const QString& text, const QueryConstants& constants, const QDateTime& now)
{
    QString out = text;
    // Replaces across the whole text without changing letter case. "[TERAZ]" gives the date, then
    // hour and minute without padding, so 9:07 shows as "9:7".
    out.replace(QStringLiteral("[DATAA]"), yearMonthDay(constants.dataA), Qt::CaseInsensitive);
    out.replace(QStringLiteral("[DATAB]"), yearMonthDay(constants.dataB), Qt::CaseInsensitive);
    out.replace(QStringLiteral("[TERAZ]"),
        yearMonthDay(now.date()) + QStringLiteral(", %1:%2").arg(now.time().hour()).arg(now.time().minute()),
        Qt::CaseInsensitive);
    for (int i = 0; i < 4; ++i)
        out.replace(
            QString::fromLatin1(kConstantMarkers[i]), constants.stale.at(static_cast<size_t>(i)), Qt::CaseInsensitive);
    return out;
}

QueryConstants loadConstants(const QString& programDirectory)
{
    QSettings settings(settingsPath(programDirectory), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("menu"));
    QueryConstants c;
    // A missing or unreadable date gives an invalid QDate, which the replacements turn into empty
    // text.
    c.dataA = QDate::fromString(settings.value(QStringLiteral("DataA")).toString(), Qt::ISODate);
    c.dataB = QDate::fromString(settings.value(QStringLiteral("DataB")).toString(), Qt::ISODate);
    for (int i = 0; i < 4; ++i)
        c.stale.at(static_cast<size_t>(i)) = settings.value(QString::fromLatin1(kConstantKeys[i])).toString();
    return c;
}

void saveConstants(const QString& programDirectory, const QueryConstants& constants)
{
    QSettings settings(settingsPath(programDirectory), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("menu"));
    settings.setValue(QStringLiteral("DataA"), constants.dataA.toString(Qt::ISODate));
    settings.setValue(QStringLiteral("DataB"), constants.dataB.toString(Qt::ISODate));
    for (int i = 0; i < 4; ++i)
        settings.setValue(QString::fromLatin1(kConstantKeys[i]), constants.stale.at(static_cast<size_t>(i)));
    settings.endGroup();
    // sync must run before status can report a write failure, and such a failure throws.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(
            QStringLiteral("Nie udało się zapisać stałych zapytań w pliku %1.").arg(settingsPath(programDirectory)));
}

QString filteredStatement(QString sql, const QString& filter)
{
    sql = sql.trimmed();
    // Trailing semicolons are removed because the statement becomes a subquery. For example,
    // "SELECT 1;;" with the filter "X > 0" gives "SELECT * FROM (SELECT 1) WHERE X > 0". A blank
    // filter returns the trimmed statement.
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (filter.trimmed().isEmpty())
        return sql;
    return QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(sql, filter);
}

}  // namespace zelbor::queries
