#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries {

struct StatementResult {
    QStringList columns;  // empty for statements that return no rows
    QList<QVariantList> rows;
    QList<bool> amounts;  // per column: holds floating-point values (shown ",0.00")
    int rowsAffected = -1;  // for statements that change data

    bool isAmount(int column) const { return column < amounts.size() && amounts.at(column); }
};

// Who runs a statement: the workbench ("Zapytania SQL") needs the rights of
// its menu command; a stored report of the user's own menu runs for every
// user, but reads pay tables only with payroll rights.
enum class QuerySource { Workbench, StoredReport };

// One SQL statement typed by a user, run on the company connection. Table
// file names in it ("KartaP.db") are mapped to tables. A statement that
// changes data is refused on a read-only company and for users without
// the workbench's rights; otherwise it is run, after the question, in one
// transaction. Errors of the engine come back in the clerk's words (see
// engineErrorMessage).
StatementResult runUserStatement(
    const app::CompanySession& session, Interaction& ui, const QString& sql, QuerySource source);

// A query's columns and rows as a result (amounts flagged by their values).
StatementResult resultOf(QSqlQuery& query);

// The clerk's message for an engine's error text: a missing table, a
// syntax error, an unknown field; anything else as a general failure of
// the query with the engine's text. A name the engine gives is told as
// `statement` spells it.
QString engineErrorMessage(const QString& engineText, const QString& statement = {});

// Tables a user without payroll rights may read through queries: the
// personnel file and its dictionaries, the work orders and working time,
// the working tables of queries.
bool isPersonnelTable(const QString& table);

}  // namespace zelbor::queries
