/*
 * Rewrites table file names inside SQL text to plain table names, and finds how a statement spells
 * a given name. mapTableFileNames walks the text once. It copies single-quoted strings and
 * comments untouched, strips the file ending from double-quoted names, and strips it from a bare
 * Name.ending only when Name is among the known tables. quotedRunEnd tells both quoted cases where
 * their run stops. spelledAsIn searches the statement with a case-insensitive whole-word regular
 * expression.
 */
#include "db/sql_names.h"

#include "db/period_tables.h"

#include <QRegularExpression>

namespace zelbor::db {

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool hasFileExtension(const QString& name)
{
    // A name counts as having a file ending exactly when withoutFileExtension returns something
    // shorter than the name.
    return withoutFileExtension(name).size() != name.size();
}

// Copies a quoted run starting at `pos` (opening quote) up to its closing
// quote; doubled quotes inside are part of the run.
qsizetype quotedRunEnd(const QString& sql, qsizetype pos, QChar quote)
{
    qsizetype i = pos + 1;
    while (i < sql.size()) {
        if (sql.at(i) == quote) {
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            // Returns the index just past the closing quote, so 'it''s' is read as one run. An
            // unterminated run ends at the end of the text.
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

}  // namespace

QString mapTableFileNames(const QString& sql, const QStringList& knownTables)
{
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    // Each branch moves i past what it copied, so a word is read only from its first character.
    // For that reason the word branch also checks that the previous character is not an identifier
    // character.
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedRunEnd(sql, i, c);
            out += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
            out += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
            out += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = quotedRunEnd(sql, i, c);
            const QString name = sql.mid(i + 1, end - i - 2);
            // The length check needs at least the two quotes. With it, "KartaP.db" becomes
            // "KartaP" but stays quoted.
            if (end - i >= 2 && hasFileExtension(name))
                out += QLatin1Char('"') + withoutFileExtension(name) + QLatin1Char('"');
            else
                out += sql.mid(i, end - i);
            i = end;
        } else if (isIdentifierChar(c) && (i == 0 || !isIdentifierChar(sql.at(i - 1)))) {
            qsizetype end = i;
            while (end < sql.size() && isIdentifierChar(sql.at(end)))
                ++end;
            // A bare "Name.db" or "Name.dbf": the dot and the ending follow.
            qsizetype extEnd = end;
            if (end < sql.size() && sql.at(end) == QLatin1Char('.')) {
                extEnd = end + 1;
                while (extEnd < sql.size() && isIdentifierChar(sql.at(extEnd)))
                    ++extEnd;
            }
            const QString word = sql.mid(i, end - i);
            const QString withExt = sql.mid(i, extEnd - i);
            // The text after the dot must be non-empty, must be a file ending of exactly this
            // word, and the word must name a known table. With KartaP known, KartaP.db becomes
            // KartaP, while K.Nazwisko keeps its alias and column.
            if (extEnd > end + 1 && hasFileExtension(withExt) && withoutFileExtension(withExt) == word
                && knownTables.contains(word, Qt::CaseInsensitive)) {
                out += word;
                i = extEnd;
            } else {
                out += word;
                // Only the word is consumed here, so a dot that follows is copied by the last
                // branch and the next part is read as a word of its own.
                i = end;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString spelledAsIn(const QString& sql, const QString& name)
{
    if (name.isEmpty())
        return name;
    // The lookarounds stop the match inside a longer word, and escaping keeps any regex characters
    // in the name literal. For "select * from KartaP" and the name "kartap", the result is
    // "KartaP".
    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = word.match(sql);
    return m.hasMatch() ? m.captured() : name;
}

}  // namespace zelbor::db
