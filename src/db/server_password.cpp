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

QString connectionFailure(const ServerAddress& server, const QString& serverText)
{
    const QString where = server.host.isEmpty() ? QStringLiteral("lokalny") : server.host;
    // libpq's words: "Connection refused", "could not translate host name",
    // "timeout expired", "No such file or directory" (no local socket)
    for (const char* unreachable : {"Connection refused", "could not translate host name", "timeout expired",
             "No route to host", "Network is unreachable", "No such file or directory", "could not connect"}) {
        if (serverText.contains(QLatin1String(unreachable), Qt::CaseInsensitive))
            return QStringLiteral("Serwer bazy danych %1 (port %2) nie odpowiada - proszę sprawdzić adres i port "
                                  "serwera oraz czy serwer jest uruchomiony.")
                .arg(where)
                .arg(server.port);
    }
    if (serverText.contains(QLatin1String("database \"")) && serverText.contains(QLatin1String("does not exist")))
        return QStringLiteral("Na serwerze %1 nie ma bazy danych %2 - proszę sprawdzić nazwę bazy w adresie.")
            .arg(where, server.database);
    if (serverText.contains(QLatin1String("role \"")) && serverText.contains(QLatin1String("does not exist")))
        return QStringLiteral("Serwer %1 nie zna użytkownika %2 - proszę sprawdzić nazwę użytkownika w adresie.")
            .arg(where, server.user);
    // the system's own sign-in (peer, ident) of a user the server does not take
    if (serverText.contains(QLatin1String("authentication failed for user"))
        && !serverText.contains(QLatin1String("password authentication failed")))
        return QStringLiteral("Serwer %1 nie przyjmuje użytkownika %2 - proszę sprawdzić nazwę użytkownika w adresie "
                              "i jego uprawnienia na serwerze.")
            .arg(where, server.user);
    if (isPasswordFailure(serverText))
        return QStringLiteral("Serwer %1 wymaga hasła użytkownika %2 (podane hasło nie zostało przyjęte albo nie "
                              "podano żadnego).")
            .arg(server.url(), server.user);
    const QString first = serverText.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral("Nie można połączyć się z bazą %1: %2").arg(server.url(), first);
}

}  // namespace zelbor::db
