/*
 * Opens one company's database connection and holds it together with the company symbol and the
 * signed-in user. open matches the symbol against the program directory's list and upgrades the
 * program and company databases. For writable companies it also supplies the company files, then
 * finishes any pending restore before the audit trail starts. The audit trail needs the settlement
 * year read from PARAM and the current user symbol, so startAuditTrail runs after every connect,
 * and setUser reapplies the audit user. disconnect and reconnect drop and rebuild the connection
 * while keeping the user.
 */
#include "app/company_session.h"

#include <QFileInfo>

#include "app/company_backup.h"
#include "app/company_files.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "db/audit_trail.h"
#include "db/schema_upgrade.h"

#include <QFile>
#include <QSqlQuery>

namespace zelbor::app {

CompanySession::CompanySession(QString firma, std::unique_ptr<db::Store> store)
    : m_firma(std::move(firma)), m_store(std::move(store))
{
}

bool CompanySession::isReadOnlyCompany(const QString& firma)
{
    // The comparison follows toUpper, so "xxx" and "Xxx" are read-only as well; every other symbol
    // opens read-write.
    return firma.toUpper() == QLatin1String("XXX");
}

std::unique_ptr<CompanySession> CompanySession::open(const ProgramDirectory& directory, const QString& firma)
{
    QString stored;
    // The match ignores case, but the spelling stored in the directory is kept and used from here
    // on. If several rows match, the last one wins; no match leaves stored empty.
    for (const auto& row : directory.companies()) {
        if (row.firma.compare(firma, Qt::CaseInsensitive) == 0)
            stored = row.firma;
    }
    if (stored.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma firmy o symbolu: %1.").arg(firma));
    if (!directory.companyDataExists(stored))
        throw Error(
            QStringLiteral("Brak danych firmy %1 w katalogu %2.").arg(stored, directory.companyDirectory(stored)));
    const auto access = isReadOnlyCompany(stored) ? db::Access::ReadOnly : db::Access::ReadWrite;
    directory.upgradeProgramDatabase();
    auto store = directory.openCompany(stored, access);
    db::upgradeCompany(*store);
    if (access == db::Access::ReadWrite)
        supplyCompanyFiles(directory.companyDirectory(stored));
    std::unique_ptr<CompanySession> session(new CompanySession(stored, std::move(store)));
    session->startAuditTrail();
    // a restore cut short after its data came in: finished, and recorded
    if (finishPendingRestore(*session))
        session->startAuditTrail();  // the settlement year may be the copy's
    return session;
}

void CompanySession::disconnect()
{
    m_store.reset();
}

void CompanySession::reconnect(const ProgramDirectory& directory)
{
    const auto access = isReadOnlyCompany(m_firma) ? db::Access::ReadOnly : db::Access::ReadWrite;
    m_store = directory.openCompany(m_firma, access);
    db::upgradeCompany(*m_store);
    if (m_user) {
        // If the user's id is no longer found in the reopened tables, the earlier user record
        // stays signed in unchanged.
        if (auto again = findUserById(*m_store, m_user->id))
            m_user = again;
    }
    startAuditTrail();
}

void CompanySession::startAuditTrail() const
{
    if (m_store->isReadOnly())
        return;
    db::startAuditTrail(*m_store, settlementPeriod().second);
    db::setAuditUser(*m_store, m_firma, m_user ? m_user->symbol : QString());
}

void CompanySession::setUser(const User& user)
{
    m_user = user;
    db::setAuditUser(*m_store, m_firma, user.symbol);
}

const User& CompanySession::signedInUser() const
{
    if (!m_user)
        throw Error::refused(QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę."));
    return *m_user;
}

QString CompanySession::folder() const
{
    return QFileInfo(m_store->databasePath()).absolutePath();
}

std::pair<int, int> CompanySession::settlementPeriod() const
{
    QSqlQuery q = m_store->exec(QStringLiteral("SELECT MCks, ROKks FROM PARAM WHERE Firma = ?"), {m_firma});
    if (!q.next())
        throw Error(QStringLiteral("Brak firmy %1 w tabeli PARAM.").arg(m_firma));
    return {q.value(0).toInt(), q.value(1).toInt()};
}

}  // namespace zelbor::app
