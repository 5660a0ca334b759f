// A server that wants a password: refused with the kind the window asks
// on, and then given the password typed for this run.

#include "common/error.h"
#include "db/server_password.h"
#include "db/store.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

Error::Kind failureKind(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.kind();
    }
    return Error::Kind::Cancelled;  // stands for "no failure" here
}

TEST(ServerPassword, TheServersUserSignsInWithThePasswordTyped)
{
    if (!onTestServer())
        GTEST_SKIP() << "tylko na serwerze PostgreSQL (ZELBOR_TEST_POSTGRES)";
    const auto address = db::ServerAddress::parse(testServer());
    auto admin = db::Store::openServer(address, QString(), db::Access::ReadWrite, QString());
    QSqlQuery rights = admin->execNative(
        QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_catalog.pg_roles WHERE rolname = current_user"));
    if (!rights.next() || !rights.value(0).toBool())
        GTEST_SKIP() << "użytkownik serwera testów nie może zakładać ról (scripts/test_postgres.sh mu to daje)";
    const QString role = QStringLiteral("zelbor_haslo_%1").arg(QCoreApplication::applicationPid());
    const QString secret = QString::number(QRandomGenerator::system()->generate64(), 36);
    admin->execNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    admin->execNative(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, secret));
    struct DropRole {
        db::Store& store;
        QString role;
        ~DropRole() { store.execNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)); }
    } dropRole{*admin, role};

    qunsetenv("PGPASSWORD");
    db::ServerAddress byNetwork = address;
    byNetwork.user = role;
    byNetwork.host = QStringLiteral("127.0.0.1");  // the local socket trusts the system's user instead
    auto open = [&] { db::Store::openServer(byNetwork, QString(), db::Access::ReadWrite, QString()); };
    EXPECT_EQ(failureKind(open), Error::Kind::PasswordNeeded);
    db::setServerPassword(byNetwork, QStringLiteral("nie to"));
    EXPECT_EQ(failureKind(open), Error::Kind::PasswordNeeded);
    db::setServerPassword(byNetwork, secret);
    auto store = db::Store::openServer(byNetwork, QString(), db::Access::ReadWrite, QString());
    QSqlQuery who = store->execNative(QStringLiteral("SELECT current_user"));
    ASSERT_TRUE(who.next());
    EXPECT_EQ(who.value(0).toString(), role);
    // another user of the server is not given it
    db::ServerAddress otherUser = byNetwork;
    otherUser.user = role + QStringLiteral("x");
    EXPECT_TRUE(db::serverPassword(otherUser).isEmpty());
}

// Each way a connection fails has its own message in the clerk's words.
TEST(ServerConnection, FailuresAreToldApart)
{
    const db::ServerAddress server = db::ServerAddress::parse(QStringLiteral("postgres://jan@serwer:5433/place"));
    const struct {
        const char* serverText;
        const char* message;
    } cases[] = {
        {"connection to server at \"serwer\" (10.0.0.5), port 5433 failed: Connection refused\n\tIs the server "
         "running on that host and accepting TCP/IP connections?\nQPSQL: Unable to connect",
            "Serwer bazy danych serwer (port 5433) nie odpowiada - proszę sprawdzić adres i port serwera oraz czy "
            "serwer jest uruchomiony."},
        {"could not translate host name \"serwer\" to address: Name or service not known\nQPSQL: Unable to connect",
            "Serwer bazy danych serwer (port 5433) nie odpowiada - proszę sprawdzić adres i port serwera oraz czy "
            "serwer jest uruchomiony."},
        {"connection to server at \"serwer\", port 5433 failed: FATAL:  database \"place\" does not exist\nQPSQL: "
         "Unable to connect",
            "Na serwerze serwer nie ma bazy danych place - proszę sprawdzić nazwę bazy w adresie."},
        {"connection to server at \"serwer\", port 5433 failed: FATAL:  role \"jan\" does not exist\nQPSQL: Unable "
         "to connect",
            "Serwer serwer nie zna użytkownika jan - proszę sprawdzić nazwę użytkownika w adresie."},
        {"connection to server on socket \"/run/postgresql/.s.PGSQL.5433\" failed: FATAL:  Peer authentication "
         "failed for user \"jan\"",
            "Serwer serwer nie przyjmuje użytkownika jan - proszę sprawdzić nazwę użytkownika w adresie i jego "
            "uprawnienia na serwerze."},
        {"connection to server at \"serwer\", port 5433 failed: FATAL:  password authentication failed for user "
         "\"jan\"\nQPSQL: Unable to connect",
            "Serwer postgres://jan@serwer:5433/place wymaga hasła użytkownika jan (podane hasło nie zostało przyjęte "
            "albo nie podano żadnego)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::connectionFailure(server, QString::fromUtf8(c.serverText)), QString::fromUtf8(c.message))
            << c.serverText;
    // a server that does not answer, for real: nothing listens on port 1
    const db::ServerAddress nowhere = db::ServerAddress::parse(QStringLiteral("postgres://jan@127.0.0.1:1/place"));
    EXPECT_EQ(refusalOf([&] { db::Store::openServer(nowhere, QString(), db::Access::ReadOnly, QString()); }),
        QStringLiteral("Serwer bazy danych 127.0.0.1 (port 1) nie odpowiada - proszę sprawdzić adres i port serwera "
                       "oraz czy serwer jest uruchomiony."));
}

TEST(ServerConnection, AnUnknownDatabaseOrUserIsNamed)
{
    if (!onTestServer())
        GTEST_SKIP() << "tylko na serwerze PostgreSQL (ZELBOR_TEST_POSTGRES)";
    db::ServerAddress noDatabase = db::ServerAddress::parse(testServer());
    noDatabase.database = QStringLiteral("nie_ma_takiej_bazy");
    EXPECT_TRUE(refusalOf([&] {
        db::Store::openServer(noDatabase, QString(), db::Access::ReadOnly, QString());
    }).contains(QStringLiteral("nie ma bazy danych nie_ma_takiej_bazy")));
    db::ServerAddress noRole = db::ServerAddress::parse(testServer());
    noRole.user = QStringLiteral("nie_ma_takiego");
    // the server's sign-in decides which: an unknown role, or one it does not take
    const QString unknownUser
        = refusalOf([&] { db::Store::openServer(noRole, QString(), db::Access::ReadOnly, QString()); });
    EXPECT_TRUE(unknownUser.contains(QStringLiteral("nie zna użytkownika nie_ma_takiego"))
        || unknownUser.contains(QStringLiteral("nie przyjmuje użytkownika nie_ma_takiego")))
        << unknownUser.toStdString();
}

}  // namespace
}  // namespace zelbor::test
