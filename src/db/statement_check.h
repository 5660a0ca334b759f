#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelbor::db {

class Store;

// What a statement typed by a user may touch, decided by the engine while
// it compiles the statement (so a table read inside a view, a subquery or
// a join is seen as well as one named in FROM).
struct StatementPolicy {
    std::function<bool(const QString& table)> mayRead;  // null: every table
    bool mayWrite = true;
    // program tables present as views of the company's own rows
    // (CompanyViews), in upper case: read through them, never directly
    QStringList programViews;
};

struct StatementAccess {
    bool writes = false;  // changes data or the schema
    QStringList writtenTables;  // the tables whose rows it inserts, changes or removes
};

// Compiles `sql` (one statement, table names already mapped) under the
// policy without running it. Refused (Error::refused) when the statement
// reads a table the policy forbids, writes when it may not, changes the
// program database, attaches files, begins or ends transactions or sets a
// pragma; the password column of the users is never readable. When the
// engine cannot compile it, Error carries the engine's own text
// (engineText()).
StatementAccess checkStatement(Store& store, const QString& sql, const StatementPolicy& policy);
// SQLite's way of it: the statement compiled under the authorizer.
StatementAccess checkCompiled(Store& store, const QString& sql, const StatementPolicy& policy);

// Keeps the policy in force on the connection while it lives, so the
// statement run under it is held to the same rules as when it was
// checked.
class StatementGuard
{
public:
    StatementGuard(Store& store, const StatementPolicy& policy);
    ~StatementGuard();
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

    // Why the engine was told to refuse, when it was.
    QString refusal() const;
    QStringList writtenTables() const;

    struct State;

private:
    Store& m_store;
    std::unique_ptr<State> m_state;
};

// The engine's text of the last failure of a user's statement, as
// checkStatement raised it ("no such table: X").
QString engineText(const QString& errorMessage);

}  // namespace zelbor::db
