/*
 * Checks signing in against DEMO's user table, password hashing and checking, and what each user
 * level may run. Each SignIn test opens DEMO afresh in its own temporary program directory, so a
 * test's changes to the user table don't reach the next. The Password and Rights tests need no
 * store: they check values and user records alone.
 */
#include "app/company_session.h"
#include "app/password.h"
#include "app/rights.h"
#include "app/users.h"
#include "common/error.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class SignIn : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    // Initialised after `home` because it is declared after it, so the directory exists before
    // DEMO is opened there.
    std::unique_ptr<app::CompanySession> demo = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));

    // A refusal gives its message to compare word for word. An Error of another kind also returns
    // its message but fails the kind check. A successful sign-in returns a marker that matches no
    // expected message.
    QString refusal(const QString& symbol, const QString& password)
    {
        try {
            app::signIn(demo->store(), symbol, password);
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Refused);
            return e.message();
        }
        return QStringLiteral("<signed in>");
    }
};

TEST_F(SignIn, UsersSignInWithTheirOwnPasswordOnly)
{
    const app::User kadry = app::signIn(demo->store(), QStringLiteral("KADRY"), QStringLiteral("kadry1"));
    EXPECT_EQ(kadry.priorytet, 2);
    EXPECT_EQ(app::signedInMessage(kadry), QStringLiteral("Użytkownik: Kadrowa Krystyna zalogowany."));
    // Passwords are compared case-sensitively, and another user's password is refused like a wrong
    // one.
    EXPECT_EQ(
        refusal(QStringLiteral("KADRY"), QStringLiteral("Kadry1")), QStringLiteral("Podano nieprawidłowe hasło!"));
    EXPECT_EQ(refusal(QStringLiteral("KADRY"), QString()), QStringLiteral("Podano nieprawidłowe hasło!"));
    EXPECT_EQ(
        refusal(QStringLiteral("KADRY"), QStringLiteral("place1")), QStringLiteral("Podano nieprawidłowe hasło!"));
    EXPECT_EQ(refusal(QStringLiteral("NIKT"), QStringLiteral("x")),
        QStringLiteral("Użytkownik o symbolu: NIKT nieznany.\nProszę wprowadzić prawidłowy symbol."));
    // Symbols are case-sensitive too: "kadry" is not found as "KADRY".
    EXPECT_EQ(refusal(QStringLiteral("kadry"), QStringLiteral("kadry1")),
        QStringLiteral("Użytkownik o symbolu: kadry nieznany.\nProszę wprowadzić prawidłowy symbol."));
    // DEMO's ADMIN has no password, so an empty one lets it in.
    EXPECT_EQ(app::signIn(demo->store(), QStringLiteral("ADMIN"), QString()).priorytet, 0);
}

TEST_F(SignIn, PlainPasswordOfAnOlderTableIsReplacedByItsHash)
{
    // Stores the password unhashed, the way an older table would hold it.
    demo->store().exec(QStringLiteral("UPDATE UZYTKOWN SET Haslo = 'tajne' WHERE Symbol = 'PLACE'"));
    // The plain comparison is case-sensitive as well.
    EXPECT_EQ(refusal(QStringLiteral("PLACE"), QStringLiteral("TAJNE")), QStringLiteral("Podano nieprawidłowe hasło!"));
    // A right plain password signs in, and the stored value is replaced by a hash of it.
    EXPECT_EQ(app::signIn(demo->store(), QStringLiteral("PLACE"), QStringLiteral("tajne")).priorytet, 1);
    const QString stored
        = demo->store().scalar(QStringLiteral("SELECT Haslo FROM UZYTKOWN WHERE Symbol = 'PLACE'")).toString();
    EXPECT_TRUE(app::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_NO_THROW(app::signIn(demo->store(), QStringLiteral("PLACE"), QStringLiteral("tajne")));
}

TEST_F(SignIn, FirstUserWithAPasswordNeedsTheDialog)
{
    // DEMO's user 1 starts with no password; storing a hash for it ends that state.
    EXPECT_TRUE(app::firstUserWithoutPassword(demo->store()));
    demo->store().exec(QStringLiteral("UPDATE UZYTKOWN SET Haslo = ? WHERE IDUzytkownik = 1"),
        {app::hashPassword(QStringLiteral("admin"))});
    EXPECT_FALSE(app::firstUserWithoutPassword(demo->store()));
}

TEST(Password, HashesAreSaltedAndChecked)
{
    const QString a = app::hashPassword(QStringLiteral("hasło"));
    const QString b = app::hashPassword(QStringLiteral("hasło"));
    // The salt makes two hashes of the same password differ, yet both still check.
    EXPECT_NE(a, b);
    EXPECT_EQ(app::checkPassword(a, QStringLiteral("hasło")), app::PasswordCheck::Right);
    EXPECT_EQ(app::checkPassword(a, QStringLiteral("haslo")), app::PasswordCheck::Wrong);
    // An empty stored value accepts only an empty password, which matches `hashPassword` turning
    // an empty password into an empty string.
    EXPECT_EQ(app::checkPassword(QString(), QString()), app::PasswordCheck::Right);
    EXPECT_EQ(app::checkPassword(QString(), QStringLiteral("x")), app::PasswordCheck::Wrong);
    // A stored value that is not a hash is compared as plain text.
    EXPECT_EQ(app::checkPassword(QStringLiteral("plain"), QStringLiteral("plain")), app::PasswordCheck::RightButPlain);
    EXPECT_TRUE(app::hashPassword(QString()).isEmpty());
}

TEST(Rights, LevelsAgainstTags)
{
    // level: 0 everything, 1 payroll and personnel, 2 personnel only
    const int allowed[3][4] = {{1, 1, 1, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}};
    for (int level = 0; level < 3; ++level) {
        app::User user{1, QStringLiteral("U"), QStringLiteral("Nowak"), QStringLiteral("Jan"), level};
        // A command without a tag is allowed at every level.
        EXPECT_TRUE(app::mayRun(user, std::nullopt));
        // For example, level 1 with tag 0 reads allowed[1][0] = 0, so it is refused.
        for (int tag = 0; tag < 4; ++tag)
            EXPECT_EQ(app::mayRun(user, tag), allowed[level][tag] == 1) << "level " << level << " tag " << tag;
    }
    const app::User personnel{2, QStringLiteral("KADRY"), QStringLiteral("Kadrowa"), QStringLiteral("Krystyna"), 2};
    try {
        // Level 2 with tag 0 must throw; FAIL is reached only if no exception is thrown.
        app::SprawdzPrawa(personnel, 0, QStringLiteral("Składniki płacowe"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("Użytkownik: Kadrowa Krystyna\n nie posiada praw do uruchomienia "
                           "komendy: \n<Składniki płacowe>."));
    }
    EXPECT_NO_THROW(app::SprawdzPrawa(personnel, 2, QStringLiteral("Kartoteki pracownicze")));
}

}  // namespace
}  // namespace zelbor::test
