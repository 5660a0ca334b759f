#include "db/server_address.h"

#include "common/error.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace zelbor::db {

namespace {

bool isPlainName(const QString& text, int longest)
{
    // Empty text matches, so an address without a prefix passes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]*$"));
    return text.size() <= longest && plain.match(text).hasMatch();
}

[[noreturn]] void refuse(const QString& url, const QString& why)
{
    throw Error::refused(
        QStringLiteral("Nieprawidłowy adres bazy: %1. %2 Oczekiwany zapis: postgres://UŻYTKOWNIK@SERWER:PORT/BAZA")
            .arg(url, why));
}

}  // namespace

ServerAddress ServerAddress::parse(const QString& url)
{
    // StrictMode makes a malformed address invalid instead of having it corrected.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid()
        || (parsed.scheme() != QLatin1String("postgres") && parsed.scheme() != QLatin1String("postgresql")))
        refuse(url, QString());
    if (!parsed.password().isEmpty())
        throw Error::refused(QStringLiteral(
            "Hasło nie jest zapisywane w ustawieniach programu. Proszę podać adres bez hasła, a hasło zapisać w pliku "
            "haseł PostgreSQL (~/.pgpass) albo w zmiennej PGPASSWORD."));
    ServerAddress address;
    address.user = parsed.userName();
    address.host = parsed.host();
    address.port = parsed.port(5432);
    // A path "/place" gives "place"; "/a/b" keeps a slash and is refused below.
    address.database = parsed.path().mid(1);
    if (address.user.isEmpty())
        refuse(url, QStringLiteral("Brak użytkownika."));
    if (address.database.isEmpty() || address.database.contains(QLatin1Char('/')))
        refuse(url, QStringLiteral("Brak nazwy bazy."));
    if (address.port < 1 || address.port > 65535)
        refuse(url, QStringLiteral("Nieprawidłowy port."));
    const QUrlQuery query(parsed);
    // A repeated schemat setting keeps the last value.
    for (const auto& [key, value] : query.queryItems()) {
        if (key != QLatin1String("schemat"))
            refuse(url, QStringLiteral("Nieznane ustawienie: %1.").arg(key));
        address.prefix = value;
    }
    // the prefix and the company symbols make schema names, which the
    // server cuts at 63 bytes
    if (!isPlainName(address.prefix, 20))
        refuse(url,
            QStringLiteral("Przedrostek schematów może zawierać tylko litery łacińskie, cyfry i \"_\" "
                           "(najwyżej 20 znaków)."));
    return address;
}

QString ServerAddress::url() const
{
    QUrl out;
    out.setScheme(QStringLiteral("postgres"));
    out.setUserName(user);
    out.setHost(host);
    out.setPort(port);
    out.setPath(QLatin1Char('/') + database);
    if (!prefix.isEmpty())
        out.setQuery(QStringLiteral("schemat=") + prefix);
    QString text = out.toString();
    if (host.isEmpty())  // QUrl drops the "@" and port of an address without a host
        text = QStringLiteral("postgres://%1@:%2/%3%4")
                   .arg(user)
                   .arg(port)
                   .arg(database, prefix.isEmpty() ? QString() : QStringLiteral("?schemat=") + prefix);
    return text;
}

QString ServerAddress::programSchema() const
{
    return prefix + QStringLiteral("prog");
}

QString ServerAddress::companySchema(const QString& firma) const
{
    // The symbol is lower-cased: with prefix "x_", companySchema("ABC") gives "x_firma_abc".
    return prefix + QStringLiteral("firma_") + firma.toLower();
}

}  // namespace zelbor::db
