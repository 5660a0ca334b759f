#include "db/integrity_check.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zelbor::db {

IntegrityReport checkDatabase(const QString& path)
{
    if (!QFile::exists(path))
        return {IntegrityState::Missing, {QStringLiteral("Brak pliku %1.").arg(path)}};
    // The atomic counter gives each call its own connection name, so concurrent checks never
    // replace each other's connection.
    static QAtomicInt counter;
    const QString name = QStringLiteral("CHECK#%1").arg(counter.fetchAndAddRelaxed(1));
    IntegrityReport report;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A zero busy timeout makes BEGIN EXCLUSIVE fail at once when someone else holds the file,
        // reported as InUse.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            report = {IntegrityState::Damaged, {db.lastError().text()}};
        } else {
            QSqlQuery q(db);
            // Nobody else may hold the database while it is checked.
            if (!q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
                report = {IntegrityState::InUse, {q.lastError().text()}};
            } else {
                if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                    report = {IntegrityState::Damaged, {q.lastError().text()}};
                } else {
                    while (q.next()) {
                        const QString line = q.value(0).toString();
                        // A sound database returns the single row "ok".
                        if (line != QLatin1String("ok"))
                            report.problems << line;
                    }
                    if (!report.problems.isEmpty())
                        report.state = IntegrityState::Damaged;
                }
                q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
    }
    // The inner block has destroyed db and q, so no handle of the connection is still alive.
    QSqlDatabase::removeDatabase(name);
    return report;
}

}  // namespace zelbor::db
