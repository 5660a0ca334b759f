#include "db/company_views.h"

#include "db/sql_dialect.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::db {

namespace {

QString textLiteral(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A table or view of the program's name kept in the company file by an
// older version would be read in place of the view when named with the
// company's schema: such a name gets no view, so reading the program
// table through it stays refused.
bool standInInCompany(Store& store, const QString& table)
{
    if (!store.engine().has(Engine::Feature::UserDefinitions))
        return false;  // users' statements create nothing there
    QSqlQuery q = store.exec(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE UPPER(name) = UPPER(?)"), {table});
    return q.next();
}

// Written in the engine's own words: the server's names in lower case. A
// company open only for reading is so on the server for every transaction
// of the connection: a temporary view is no change to its data, so it is
// made in a transaction of its own that may write.
void runNative(Store& store, const QString& sql)
{
    if (!store.isReadOnly() || store.transactionDepth() > 0
        || !store.engine().has(Engine::Feature::ReadOnlyEverywhere)) {
        store.execNative(sql);
        return;
    }
    store.execNative(QStringLiteral("BEGIN READ WRITE"));
    try {
        store.execNative(sql);
    } catch (...) {
        QSqlQuery(store.database()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    store.execNative(QStringLiteral("COMMIT"));
}

void dropView(Store& store, const QString& name)
{
    runNative(store,
        QStringLiteral("DROP VIEW IF EXISTS %1.%2").arg(store.engine().temporarySchema(), store.nativeName(name)));
}

}  // namespace

CompanyViews::CompanyViews(Store& store, const QString& firma, bool withHistory) : m_store(store)
{
    if (!store.hasCompany())
        return;
    const QString own
        = QStringLiteral("UPPER(%1) = UPPER(%2)").arg(store.nativeName(QStringLiteral("Firma")), textLiteral(firma));
    try {
        create(QStringLiteral("PARAM"), own);
        if (withHistory)
            create(QStringLiteral("HISTZMIAN"), own);
        for (const char* shared : {"KodA", "KodB", "KodC", "POLAWZ"})
            create(QString::fromLatin1(shared), QString());
    } catch (...) {
        dropAll();
        throw;
    }
}

CompanyViews::~CompanyViews()
{
    dropAll();
}

void CompanyViews::dropAll() noexcept
{
    for (const QString& name : std::as_const(m_names)) {
        try {
            dropView(m_store, name);
        } catch (...) {
            // a failed statement's transaction on the server takes its
            // views with it when it is rolled back
        }
    }
    m_names.clear();
}

void CompanyViews::create(const QString& table, const QString& condition)
{
    const QString schema = m_store.schemaFor(TableLocation::Program);
    if (m_store.schemaOf(table) != schema || standInInCompany(m_store, table))
        return;
    dropView(m_store, table);
    const QString name = m_store.nativeName(table);
    QString sql
        = QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1").arg(name, dialect::quoteIdentifier(schema));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // SQLite would merge a plain view into the statement, and a count of
    // its rows would then be a read of the whole table by the statement
    if (m_store.engine().has(Engine::Feature::MergesPlainViews))
        sql += QStringLiteral(" LIMIT -1");
    runNative(m_store, sql);
    m_names << table.toUpper();
}

}  // namespace zelbor::db
