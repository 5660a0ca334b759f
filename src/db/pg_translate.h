#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The program writes its SQL once, the way SQLite reads it: names in any
// letter case, "?" and ":name" for values, LIKE without regard to case,
// ifnull and max(a, b). PostgreSQL folds unquoted names to lower case and
// types every value, so a statement is turned into its form before it
// runs there.
namespace zelbor::db::pg {

// The names the store holds (in lower case there), by their lower-case
// form: tables, columns, and the schemas "main" and "prog" (to the schemas
// they stand for).
using Names = QHash<QString, QString>;

// `sql` for PostgreSQL: every known name quoted in its stored spelling (so
// that a field named like a word of SQL, "DO", stays a name), an alias
// after AS quoted as written (the result column keeps its spelling), the values put in as literals
// (positional for "?", by name for ":name"). Error when the statement
// asks for more values than it was given.
// `logical` names the yes/no fields (kept as 1, 0 or empty): one standing
// alone as a condition ("WHERE x AND NOT y", "CASE WHEN x") is read as
// "x <> 0", as SQLite reads it. NULLIF(field, '') becomes
// zelbor_niepuste(field), which takes a field of any type.
QString translate(const QString& sql, const Names& names, const QVariantList& values = {},
    const QVariantMap& named = {}, const QSet<QString>& logical = {});

// The same for a statement run many times with other values: the
// translated text split where its "?" values go (one part more than
// values), to be joined with each row's literals.
QStringList translateParts(const QString& sql, const Names& names, const QSet<QString>& logical = {});

// A value as a PostgreSQL literal: texts and dates quoted (their type
// taken from where they stand), numbers as numbers, empty as NULL.
QString literal(const QVariant& value);
// The same always as a quoted text (or NULL), for a place whose type comes
// from a cast: "'-12.5'", not "(-12.5)".
QString quotedLiteral(const QVariant& value);

// The value added to `out` as one field of COPY's text form: \N for
// empty, texts with their backslashes, tabs and line ends escaped, a whole
// number without a fraction or exponent (it may go to an integer field).
void appendCopyText(QByteArray& out, const QVariant& value);

}  // namespace zelbor::db::pg
