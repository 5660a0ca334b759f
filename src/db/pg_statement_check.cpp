/*
 * Checks a statement before it runs on the PostgreSQL server, in two stages. A lexical pass over
 * the server-form text refuses other statement kinds, unlisted function calls, prefixed or
 * dollar-quoted texts and block comments. The server is then asked only to plan the statement with
 * EXPLAIN in JSON form. collect walks that plan into PlanFacts, and checkOnServer tests the facts
 * in a fixed order: password columns, writes to the program schema, program reads outside the
 * allowed views, other schemas, guarded tables, write rights, then per-table read rights. Refusals
 * are thrown through Error::refused, and connection or planning failures as plain Error.
 */
#include "db/pg_statement_check.h"

#include "common/error.h"
#include "db/native_handle.h"
#include "db/sql_names.h"
#include "db/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <libpq-fe.h>

#include <memory>

namespace zelbor::db {

namespace {

// What a report's statement may call.
const QSet<QString>& allowedCalls()
{
    // Built once, on first use. The names are stored in lower case, and checkCall lowers a name
    // before the lookup, so "SUM(" and "sum(" both pass. SQL words are listed because words such
    // as IN, EXISTS or OVER are also followed by a bracket.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char* n : {"count", "sum", "avg", "min", "max", "total", "coalesce", "nullif", "greatest", "least",
                 "round", "abs", "floor", "ceil", "ceiling", "trunc", "sign", "mod", "power", "sqrt", "lower", "upper",
                 "length", "char_length", "substr", "substring", "trim", "ltrim", "rtrim", "btrim", "replace", "concat",
                 "concat_ws", "left", "right", "lpad", "rpad", "strpos", "position", "instr", "to_char", "to_date",
                 "to_number", "date_part", "extract", "date_trunc", "age", "make_date", "julianday", "strftime", "cast",
                 "string_agg", "bool_and", "bool_or", "row_number", "rank", "dense_rank", "lag", "lead", "first_value",
                 "last_value", "ntile", "format",
                 // words of SQL followed by a bracket
                 "in", "exists", "values", "any", "all", "some", "over", "filter", "within", "as", "using", "on", "and",
                 "or", "not", "when", "then", "else", "select", "from", "where", "join", "case", "is", "into", "set",
                 "returning", "by", "union", "except", "intersect", "having", "distinct", "like", "ilike", "between",
                 "null", "partition", "order", "group", "with", "interval", "numeric", "varchar", "char", "decimal",
                 "precision", "integer", "int", "smallint", "bigint", "text"})
            s.insert(QString::fromLatin1(n));
        return s;
    }();
    return names;
}

// Marked [[noreturn]], so the branches and lambdas that call it can count on leaving through the
// throw.
[[noreturn]] void refuse(const QString& why)
{
    throw Error::refused(why);
}

// The names the statement calls, read as the server reads it: plain
// quotes, quoted names, comments; E'...' and $...$ texts are refused.
void checkCalls(const Store& store, const QString& sql)
{
    qsizetype i = 0;
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // Spaces between a name and its bracket do not hide a call: "f (1)" is tested like "f(1)".
    auto followedByBracket = [&](qsizetype from) {
        while (from < sql.size() && sql.at(from).isSpace())
            ++from;
        return from < sql.size() && sql.at(from) == QLatin1Char('(');
    };
    auto checkCall = [&](const QString& name, qsizetype after) {
        // Only words followed by "(" are tested, so plain column and table names never need to be
        // listed.
        if (followedByBracket(after) && !allowedCalls().contains(name.toLower()))
            refuse(QStringLiteral("Zapytanie nie może wywoływać funkcji %1.").arg(name));
    };
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            // A quote right after a letter, digit or underscore is a prefixed text such as E'...'.
            // Backslash escapes inside such a text could move its closing quote away from where
            // this scan looks for it.
            if (i > 0 && isWord(sql.at(i - 1)))
                refuse(QStringLiteral("Zapis tekstu z przedrostkiem (np. E'...') nie jest dozwolony w zapytaniu."));
            const qsizetype end = sql.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                refuse(QStringLiteral("Niezamknięty tekst w zapytaniu."));
            i = end + 1;  // a doubled quote reads as two texts side by side: the same bounds
        } else if (c == QLatin1Char('"')) {
            // A quoted name ends at the next double quote. A doubled quote inside it reads as two
            // names side by side, which keeps the same bounds.
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                refuse(QStringLiteral("Niezamknięta nazwa w zapytaniu."));
            const QString name = sql.mid(i + 1, end - i - 1);
            // A quoted name the store knows may stand before "(", as in INSERT INTO "t" (a, b).
            // Any other quoted name before a bracket is tested as a call.
            if (!store.knowsName(name))  // a table named before its fields' list
                checkCall(name, end + 1);
            i = end + 1;
        } else if (c == QLatin1Char('$')) {
            // Any $ is refused. This covers dollar-quoted texts and $n parameters alike, since
            // either would change how the server splits the text.
            refuse(QStringLiteral("Znak $ nie jest dozwolony w zapytaniu."));
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            // A line comment runs up to its newline, and the newline is then read as an ordinary
            // character. When no newline follows, the rest of the text is comment.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end;
        } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('*')) {
            // The server nests block comments, which a single search for the closing mark would
            // not follow, so they are refused rather than skipped.
            refuse(QStringLiteral("Komentarze /* */ nie są dozwolone w zapytaniu."));
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // The whole word is read first, so that the bracket test starts at its end; "1e5"
            // skips the digit and reads "e5" as a word.
            qsizetype end = i;
            while (end < sql.size() && isWord(sql.at(end)))
                ++end;
            checkCall(sql.mid(i, end - i), end);
            i = end;
        } else {
            ++i;
        }
    }
}

// Why a statement other than SELECT, INSERT, UPDATE or DELETE is refused,
// in the words the clerk gets for it on either store.
QString refusalOfKind(const QString& first)
{
    // The first word, upper-cased, picks the message: "SET" gives the settings refusal, while an
    // unlisted word such as "CREATE" falls through to the general one.
    static const QStringList transaction = {QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("END"),
        QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"), QStringLiteral("START"), QStringLiteral("SAVEPOINT"),
        QStringLiteral("RELEASE"), QStringLiteral("PREPARE")};
    static const QStringList settings
        = {QStringLiteral("PRAGMA"), QStringLiteral("SET"), QStringLiteral("RESET"), QStringLiteral("ALTER")};
    if (transaction.contains(first))
        return QStringLiteral("Zapytanie nie może rozpoczynać ani kończyć transakcji.");
    if (settings.contains(first))
        return QStringLiteral("Zapytanie nie może zmieniać ustawień bazy.");
    if (first == QLatin1String("ATTACH") || first == QLatin1String("DETACH"))
        return QStringLiteral("Zapytanie nie może dołączać innych plików bazy.");
    return QStringLiteral("Na serwerze PostgreSQL zapytanie może tylko czytać i zmieniać wiersze "
                          "(SELECT, INSERT, UPDATE, DELETE).");
}

// Facts gathered from one plan. read and written take a relation's name once per plan node that
// names it, so they may hold duplicates.
struct PlanFacts {
    QStringList read;
    QStringList written;
    bool touchesPassword = false;
    bool writesProgram = false;
    QStringList programRead;  // the tables of the program's schema read
    QString elsewhere;  // a table of a schema neither the company's nor the program's
};

// Looks at every field of one plan node except its children, with arrays turned into JSON text,
// for the column name haslo in any letter case. With VERBOSE, a node's output lists the columns it
// uses.
bool mentionsPassword(const QJsonObject& node)
{
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == QLatin1String("Plans"))
            continue;
        const QString text = it.value().isArray() ? QString::fromUtf8(QJsonDocument(it.value().toArray()).toJson())
                                                  : it.value().toVariant().toString();
        if (text.contains(QLatin1String("haslo"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The schemas a statement may reach: the company's own and no other (the
// program's holds every company's parameters and history; another
// company's is no business of this one).
struct Schemas {
    QString company;
    QString program;
};

// Descends through "Plans" recursively. A node with a "Relation Name" touches a table, and only a
// ModifyTable node counts as a write. A program-schema write sets writesProgram, a program-schema
// read goes to programRead, and only the first table of any third schema is kept in elsewhere.
void collect(const QJsonObject& node, const Schemas& schemas, PlanFacts& facts)
{
    const QString relation = node.value(QLatin1String("Relation Name")).toString();
    if (!relation.isEmpty()) {
        const bool writes = node.value(QLatin1String("Node Type")).toString() == QLatin1String("ModifyTable");
        (writes ? facts.written : facts.read) << relation;
        const QString schema = node.value(QLatin1String("Schema")).toString();
        if (writes && schema == schemas.program)
            facts.writesProgram = true;
        else if (schema == schemas.program)
            facts.programRead << relation;
        else if (schema != schemas.company && schema != schemas.program && facts.elsewhere.isEmpty())
            facts.elsewhere = schema + QLatin1Char('.') + relation;
        // The password test applies only to nodes on the uzytkown table.
        if (relation == QLatin1String("uzytkown") && mentionsPassword(node))
            facts.touchesPassword = true;
    }
    for (const auto& child : node.value(QLatin1String("Plans")).toArray())
        collect(child.toObject(), schemas, facts);
}

// Whether the statement names the schema (quoted or not) anywhere.
bool namesSchema(const QString& text, const QString& schema)
{
    // The schema must be bounded by a non-word character or by the text's ends, so "prog" matches
    // in prog.t and "prog".t but not in program. The escape keeps the schema's characters literal.
    const QRegularExpression word(
        QStringLiteral("(^|[^A-Za-z0-9_])%1($|[^A-Za-z0-9_])").arg(QRegularExpression::escape(schema)),
        QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

}  // namespace

StatementAccess checkOnServer(Store& store, const QString& sql, const StatementPolicy& policy)
{
    // Every check reads the same text the server will plan. It is trimmed so that the first word
    // starts at the first character.
    const QString text = store.serverText(sql).trimmed();
    // The first word ends at a space or at "(": "SELECT(1)" gives SELECT, and "with x as ..."
    // gives WITH.
    const QString first = text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0).toUpper();
    if (!QStringList{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
            QStringLiteral("DELETE"), QStringLiteral("WITH")}
             .contains(first))
        refuse(refusalOfKind(first));
    // The lexical pass runs before anything reaches the server, so a refused call is never sent to
    // the planner.
    checkCalls(store, text);
    pg_conn* connection = postgresHandle(store.database());
    if (!connection)
        throw Error(QStringLiteral("Brak połączenia z serwerem PostgreSQL."));
    // one statement only: the extended protocol refuses a second
    const QByteArray explain = (QStringLiteral("EXPLAIN (VERBOSE, FORMAT JSON) ") + text).toUtf8();
    // PQclear frees the result when this scope ends, including when one of the throws below leaves
    // it.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection, explain.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0), PQclear);
    // A planning failure, such as an unknown table or a syntax error, reaches the clerk in the
    // server's own words.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw Error(QStringLiteral("SQL: ") + QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed());
    // EXPLAIN in JSON form returns one row and one column. That value holds an array with one
    // object per statement, each carrying its tree under "Plan".
    const QJsonArray plans = QJsonDocument::fromJson(QByteArray(PQgetvalue(result.get(), 0, 0))).array();
    PlanFacts facts;
    const Schemas schemas{store.schemaFor(TableLocation::Company), store.schemaFor(TableLocation::Program)};
    for (const auto& p : plans)
        collect(p.toObject().value(QLatin1String("Plan")).toObject(), schemas, facts);
    // The order of the checks decides which message the clerk sees when several apply.
    if (facts.touchesPassword)
        refuse(QStringLiteral("Hasła użytkowników nie są dostępne w zapytaniach."));
    if (facts.writesProgram)
        refuse(QStringLiteral("Zapytanie nie może zmieniać bazy programu."));
    // a program table read through the view of the company's rows: the
    // plan names the table beneath the view, so the statement must not name
    // the program's schema itself
    if (!namesSchema(text, schemas.program)) {
        // The view names in policy.programViews are compared with the plan's table names
        // upper-cased. When the statement names the program schema itself, nothing is removed, so
        // a direct read of a program table is still refused.
        facts.programRead.removeIf([&](const QString& table) { return policy.programViews.contains(table.toUpper()); });
    }
    if (!facts.programRead.isEmpty())
        refuse(QStringLiteral("Zapytanie nie może czytać bazy programu (tabela %1).")
                   .arg(spelledAsIn(sql, facts.programRead.first())));
    // Only the first table found outside both schemas is named.
    if (!facts.elsewhere.isEmpty())
        refuse(QStringLiteral("Zapytanie może sięgać tylko do tabel otwartej firmy (%1 do niej nie należy).")
                   .arg(facts.elsewhere));
    for (const QString& table : facts.written) {
        // The plan's relation names are compared exactly with these lower-case names.
        for (const char* guarded : {"uzytkown", "wersjaf", "wersjap"}) {
            if (table == QLatin1String(guarded))
                refuse(QStringLiteral("Zapytanie nie może zmieniać tabeli %1.").arg(table.toUpper()));
        }
    }
    // Write rights are tested only after the guarded tables, so a clerk without them who writes
    // uzytkown gets the guarded-table message.
    if (!facts.written.isEmpty() && !policy.mayWrite)
        refuse(QStringLiteral("Brak praw do zmiany danych zapytaniem SQL."));
    for (const QString& table : facts.read + facts.written) {
        // An unset mayRead puts no limit on single tables. A table is tested again for each plan
        // node that names it.
        if (policy.mayRead && !policy.mayRead(table))
            refuse(QStringLiteral("Brak praw do odczytu tabeli %1.").arg(spelledAsIn(sql, table)));
    }
    // A table written through several plan nodes is reported once.
    facts.written.removeDuplicates();
    return StatementAccess{!facts.written.isEmpty(), facts.written};
}

}  // namespace zelbor::db
