#include "db/sql_script.h"

#include "db/store.h"

namespace zelbor::db {

// Splits on semicolons while tracking the open quote character. A doubled quote closes the run and
// reopens it at once, so 'a;''b' stays one piece.
QStringList splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A -- comment is dropped up to its newline and replaced by a newline, so the words on
        // either side stay apart. This check comes after the quote test, so -- inside a string is
        // kept.
        if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            // Statements are trimmed, and blank ones, such as ";;" or a trailing semicolon, are
            // skipped.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void runScript(Store& store, const QString& script)
{
    // Statements run in script order, each with table file names mapped to table names before it
    // runs.
    for (const auto& statement : splitStatements(script))
        store.exec(store.mapFileNames(statement));
}

}  // namespace zelbor::db
