#include "db/server_password.h"

#include <QHash>
#include <QMutex>

namespace zelbor::db {

namespace {

QMutex passwordsLock;

// by server (user, host, port, database): the prefix of the schemas does
// not change who signs in
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> typed;
    return typed;
}

QString keyOf(const ServerAddress& server)
{
    return server.user + QLatin1Char('@') + server.host + QLatin1Char(':') + QString::number(server.port)
        + QLatin1Char('/') + server.database;
}

}  // namespace

void setServerPassword(const ServerAddress& server, const QString& password)
{
    const QMutexLocker lock(&passwordsLock);
    passwords().insert(keyOf(server), password);
}

QString serverPassword(const ServerAddress& server)
{
    const QMutexLocker lock(&passwordsLock);
    return passwords().value(keyOf(server));
}

bool isPasswordFailure(const QString& driverText)
{
    // libpq's words: "fe_sendauth: no password supplied", "password
    // authentication failed for user ..."
    return driverText.contains(QLatin1String("no password supplied"))
        || driverText.contains(QLatin1String("password authentication failed"));
}

}  // namespace zelbor::db
