/*
 * Reads and writes the directory's "baza.ini" as a small key=value text file, and describes or
 * tests the chosen store. read parses two keys; write rebuilds the whole file from the fields.
 */
#include "app/store_settings.h"

#include "common/checked_file.h"
#include "common/error.h"
#include "db/store.h"

#include <QDir>
#include <QFile>

namespace zelbor::app {

namespace {

const char* const kFileName = "baza.ini";

QString settingsPath(const QString& home)
{
    return QDir(home).filePath(QLatin1String(kFileName));
}

}  // namespace

StoreSettings StoreSettings::read(const QString& home)
{
    StoreSettings settings;
    QFile file(settingsPath(home));
    if (!file.exists())
        return settings;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Nie można odczytać ustawień bazy %1.").arg(file.fileName()));
    // Each line is trimmed. Section headers, ";" comments, lines without "=" and unknown keys are
    // ignored, and a later line of the same key wins. For example, "baza = postgres" sets
    // usesServer, and any other value of baza selects SQLite.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char(';')) || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // An empty adres leaves any address read earlier in place.
        if (key == QLatin1String("adres") && !value.isEmpty())
            settings.server = db::ServerAddress::parse(value);
        else if (key == QLatin1String("baza"))
            settings.usesServer = value == QLatin1String("postgres");
    }
    if (settings.usesServer && !settings.server)
        throw Error(QStringLiteral("Ustawienia bazy %1 wybierają PostgreSQL, ale nie podają jego adresu.")
                        .arg(file.fileName()));
    return settings;
}

void StoreSettings::write(const QString& home) const
{
    QString text
        = QStringLiteral("[baza]\nbaza=%1\n").arg(usesServer ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    if (server)
        text += QStringLiteral("adres=%1\n").arg(server->url());
    // The file is replaced as a whole, so keys other than baza and adres do not survive a write.
    writeFileChecked(settingsPath(home), text.toUtf8());
}

QString StoreSettings::describe() const
{
    // read and onStore refuse usesServer without an address.
    if (usesServer)
        return QStringLiteral("PostgreSQL: %1").arg(server->url());
    QString text = QStringLiteral("SQLite (pliki w katalogu programu)");
    if (server)
        text += QStringLiteral("; zapamiętany adres PostgreSQL: %1").arg(server->url());
    return text;
}

void checkServerReachable(const db::ServerAddress& server)
{
    try {
        // Opens a read-only connection with no schema and no folder, and closes it again at once.
        db::Store::openServer(server, QString(), db::Access::ReadOnly, QString());
    } catch (const Error& e) {
        throw Error::refused(e.message() + QStringLiteral(" Adres nie został zapisany."));
    }
}

}  // namespace zelbor::app
