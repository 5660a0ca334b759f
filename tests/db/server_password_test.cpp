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

}  // namespace
}  // namespace zelbor::test
