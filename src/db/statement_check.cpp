#include "db/statement_check.h"

#include "common/error.h"
#include "db/audit_trail.h"
#include "db/native_handle.h"
#include "db/pg_statement_check.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSet>

#include <sqlite3.h>

namespace zelbor::db {

namespace {

const QString kEnginePrefix = QStringLiteral("SQL: ");

bool isProgramOrOther(const char* database)
{
    return database && qstrcmp(database, "main") != 0 && qstrcmp(database, "temp") != 0;
}

// Tables no statement may change, alter, drop or stand in for: the users
// with their passwords, the schema versions, the history of changes and
// every table of the program database (a table or view of the same name
// in the company would be found first by an unqualified name).
bool isProtectedName(const char* name)
{
    if (!name)
        return false;
    static const QSet<QString> names = [] {
        QSet<QString> all = {QStringLiteral("UZYTKOWN"), QStringLiteral("WERSJAF"), QStringLiteral("WERSJAP"),
            QStringLiteral("HISTZMIAN"), QStringLiteral("ODTWORZENIE")};
        for (const TableDescription& t : catalog::programTables())
            all.insert(t.name.toUpper());
        return all;
    }();
    return names.contains(QString::fromUtf8(name).toUpper());
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

}  // namespace

struct StatementGuard::State {
    StatementPolicy policy;
    QString refusal;  // why the engine was told to refuse
    QStringList written;  // the tables the statement itself writes rows of
};

namespace {

// The history of changes is written by the connection's own triggers
// (audit_trail.cpp), named with this prefix.
bool isHistoryTrigger(const char* name)
{
    return name && qstrncmp(name, "zelbor_hist_", 12) == 0;
}

// A read of a program table made by the view of the company's rows under
// the table's own name (a user's view of such a name is never created).
bool readThroughView(const StatementPolicy& policy, const char* database, const char* table, const char* view)
{
    return qstrcmp(database, dialect::kProgramSchema) == 0 && view && qstricmp(table, view) == 0
        && policy.programViews.contains(QString::fromUtf8(view).toUpper());
}

// A count of rows reads no column, and the engine names no database for
// it when the table was named alone: a program table's name without a
// view of it is the program's table itself.
bool countOfProgramTable(const StatementPolicy& policy, const char* table, const char* database)
{
    if (database || !table)
        return false;
    static const QSet<QString> program = [] {
        QSet<QString> names;
        for (const TableDescription& t : catalog::programTables())
            names.insert(t.name.toUpper());
        return names;
    }();
    const QString name = QString::fromUtf8(table).toUpper();
    return program.contains(name) && !policy.programViews.contains(name);
}

int authorise(void* data, int action, const char* a1, const char* a2, const char* a3, const char* trigger)
{
    auto* state = static_cast<StatementGuard::State*>(data);
    auto deny = [&](const QString& why) {
        if (state->refusal.isEmpty())
            state->refusal = why;
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_READ:
        if (qstricmp(a1, "UZYTKOWN") == 0 && qstricmp(a2, "Haslo") == 0)
            return deny(QStringLiteral("Hasła użytkowników nie są dostępne w zapytaniach."));
        // the program database holds every company's parameters and history:
        // read only through the views of the company's own rows
        if ((isProgramOrOther(a3) && !readThroughView(state->policy, a3, a1, trigger))
            || countOfProgramTable(state->policy, a1, a3))
            return deny(QStringLiteral("Zapytanie nie może czytać bazy programu (tabela %1).").arg(text(a1)));
        if (state->policy.mayRead && !state->policy.mayRead(text(a1)))
            return deny(QStringLiteral("Brak praw do odczytu tabeli %1.").arg(text(a1)));
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_ALTER_TABLE: {
        const char* database = action == SQLITE_ALTER_TABLE ? a1 : a3;
        const char* table = action == SQLITE_ALTER_TABLE ? a2 : a1;
        if (isHistoryTrigger(trigger)
            && ((action == SQLITE_INSERT && qstricmp(table, "HISTZMIAN") == 0)
                || qstricmp(table, "sqlite_sequence") == 0))
            return SQLITE_OK;  // the record of a permitted change
        if (isProgramOrOther(database))
            return deny(QStringLiteral("Zapytanie nie może zmieniać bazy programu."));
        if (qstricmp(table, "sqlite_sequence") == 0 || qstricmp(table, "sqlite_master") == 0
            || qstricmp(table, "sqlite_schema") == 0)
            return SQLITE_OK;  // the engine's own bookkeeping of a permitted change in the company
        // a renamed table could take a protected name: the layout of tables
        // is the program's, as it is on the server
        if (action == SQLITE_ALTER_TABLE)
            return deny(QStringLiteral("Zapytanie nie może zmieniać budowy tabel (ALTER TABLE %1).").arg(text(table)));
        if (isProtectedName(table))
            return deny(QStringLiteral("Zapytanie nie może zmieniać tabeli %1.").arg(text(table)));
        if (!state->policy.mayWrite)
            return deny(QStringLiteral("Brak praw do zmiany danych zapytaniem SQL."));
        if (!trigger && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)
            && !state->written.contains(text(a1), Qt::CaseInsensitive))
            state->written << text(a1);
        return SQLITE_OK;
    }
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
        if (isProtectedName(a1))
            return deny(QStringLiteral("Zapytanie nie może zmieniać tabeli %1.").arg(text(a1)));
        return SQLITE_OK;
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        // a trigger runs later, within the program's own writes, where no
        // statement check holds it
        return deny(QStringLiteral("Zapytanie nie może tworzyć wyzwalaczy (%1).").arg(text(a1)));
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_VIEW: return SQLITE_OK;
    case SQLITE_DROP_TEMP_TRIGGER:
        return isHistoryTrigger(a1) ? deny(QStringLiteral("Zapytanie nie może wyłączać historii zmian.")) : SQLITE_OK;
    case SQLITE_PRAGMA:
        // asking (PRAGMA table_info(x)) is fine, setting one is not
        return a2 && qstricmp(a1, "table_info") != 0 && qstricmp(a1, "index_list") != 0
                && qstricmp(a1, "index_info") != 0
            ? deny(QStringLiteral("Zapytanie nie może zmieniać ustawień bazy."))
            : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return deny(QStringLiteral("Zapytanie nie może dołączać innych plików bazy."));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return deny(QStringLiteral("Zapytanie nie może rozpoczynać ani kończyć transakcji."));
    default: return SQLITE_OK;
    }
}

sqlite3* handleOf(Store& store)
{
    return requireSqliteHandle(store.database(), QStringLiteral("Sprawdzanie zapytań wymaga bazy SQLite."));
}

}  // namespace

StatementGuard::StatementGuard(Store& store, const StatementPolicy& policy)
    : m_store(store), m_state(std::make_unique<State>(State{policy, {}, {}}))
{
    // the server has no authorizer: the statement run there is the one
    // checked (checkOnServer)
    if (sqlite3* handle = sqliteHandle(m_store.database()))
        sqlite3_set_authorizer(handle, authorise, m_state.get());
}

StatementGuard::~StatementGuard()
{
    if (sqlite3* handle = sqliteHandle(m_store.database()))
        sqlite3_set_authorizer(handle, nullptr, nullptr);
}

QString StatementGuard::refusal() const
{
    return m_state->refusal;
}

QStringList StatementGuard::writtenTables() const
{
    return m_state->written;
}

namespace {

StatementAccess compile(Store& store, const QString& sql, const StatementPolicy& policy)
{
    sqlite3* handle = handleOf(store);
    StatementGuard guard(store, policy);
    sqlite3_stmt* statement = nullptr;
    const QByteArray bytes = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(handle, bytes.constData(), static_cast<int>(bytes.size()), &statement, &tail);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
    if (rc != SQLITE_OK) {
        const QString refusal = guard.refusal();
        if (!refusal.isEmpty())
            throw Error::refused(refusal);
        throw Error(kEnginePrefix + QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    if (!statement)
        throw Error::refused(QStringLiteral("Brak zapytania SQL."));
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";")
        throw Error::refused(QStringLiteral("Proszę podać jedno zapytanie SQL naraz."));
    return StatementAccess{sqlite3_stmt_readonly(statement) == 0, guard.writtenTables()};
}

}  // namespace

StatementAccess checkStatement(Store& store, const QString& sql, const StatementPolicy& policy)
{
    return store.engine().checkStatement(store, sql, policy);
}

StatementAccess checkCompiled(Store& store, const QString& sql, const StatementPolicy& policy)
{
    StatementAccess access = compile(store, sql, policy);
    // outside the policy, which keeps users' statements off the triggers
    for (const QString& table : access.writtenTables)
        watchBeforeWriting(store, table);  // its changes recorded as every other change
    return access;
}

QString engineText(const QString& errorMessage)
{
    if (!errorMessage.startsWith(kEnginePrefix))
        return errorMessage;
    QString text = errorMessage.mid(kEnginePrefix.size());
    // the server's "ERROR:  ..." with the statement it was given and its hints
    // after it: the statement is the checked form, not the clerk's, so only the
    // first line is the clerk's business
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).section(QLatin1Char('\n'), 0, 0).trimmed();
    return text;
}

}  // namespace zelbor::db
