#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries {

struct StatementResult {
    QStringList columns;  // empty for statements that return no rows
    QList<QVariantList> rows;
    int rowsAffected = -1;  // for statements that change data
};

// One SQL statement typed by a user ("Zapytania SQL"), run on the company
// connection. Table file names in it are mapped to tables. Needs the
// rights of the "Zapytania SQL" command.
StatementResult runUserStatement(const app::CompanySession& session, const QString& sql);

}  // namespace zelbor::queries
