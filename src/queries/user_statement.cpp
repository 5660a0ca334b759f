#include "queries/user_statement.h"

#include "app/company_session.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/sql_script.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelbor::queries {

StatementResult runUserStatement(const app::CompanySession& session, const QString& sql)
{
    app::SprawdzPrawa(session.signedInUser(), 0, QStringLiteral("Zapytania SQL"));
    const QStringList statements = db::splitStatements(sql);
    if (statements.isEmpty())
        throw Error::refused(QStringLiteral("Brak zapytania SQL."));
    if (statements.size() > 1)
        throw Error::refused(QStringLiteral("Proszę podać jedno zapytanie SQL naraz."));

    auto& store = session.store();
    QSqlQuery q = store.exec(store.mapFileNames(statements.first()));
    StatementResult result;
    if (!q.isSelect()) {
        result.rowsAffected = q.numRowsAffected();
        return result;
    }
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

}  // namespace zelbor::queries
