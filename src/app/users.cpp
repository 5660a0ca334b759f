/*
 * Reads UZYTKOWN for sign-in. Every query starts with kUserColumns, so userFrom can map positions
 * 0 to 4, while position 5 (Haslo) is read apart for the password checks. signIn refuses an
 * unknown symbol or a wrong password with the messages defined here. After a right password stored
 * in plain form, it writes a hash instead when the store is writable.
 */
#include "app/users.h"

#include "app/password.h"
#include "common/error.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::app {

namespace {

// The trailing space lets the WHERE and ORDER BY clauses be appended directly.
const char* const kUserColumns = "SELECT IDUzytkownik, Symbol, Nazwisko, Imie, Priorytet, Haslo FROM UZYTKOWN ";

User userFrom(const QSqlQuery& q)
{
    // Haslo is left out, so a User never carries the stored password.
    return User{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
        q.value(4).toInt()};
}

}  // namespace

QString unknownUserMessage(const QString& symbol)
{
    return QStringLiteral("Użytkownik o symbolu: ") + symbol
        + QStringLiteral(" nieznany.\nProszę wprowadzić prawidłowy symbol.");
}

QString wrongPasswordMessage()
{
    return QStringLiteral("Podano nieprawidłowe hasło!");
}

QString signedInMessage(const User& user)
{
    return QStringLiteral("Użytkownik: ") + user.nazIm() + QStringLiteral(" zalogowany.");
}

std::optional<User> firstUserWithoutPassword(db::Store& store)
{
    QSqlQuery q = store.exec(QString::fromLatin1(kUserColumns) + QStringLiteral("ORDER BY IDUzytkownik LIMIT 1"));
    // Only the lowest-id user is looked at; if it has a password, the result is nullopt even when
    // later users have none.
    if (!q.next() || !db::isEmptyValue(q.value(5)))
        return std::nullopt;
    return userFrom(q);
}

std::optional<User> findUser(db::Store& store, const QString& symbol)
{
    // With duplicate symbols the lowest id wins, as it does in signIn.
    QSqlQuery q = store.exec(
        QString::fromLatin1(kUserColumns) + QStringLiteral("WHERE Symbol = ? ORDER BY IDUzytkownik"), {symbol});
    if (!q.next())
        return std::nullopt;
    return userFrom(q);
}

std::optional<User> findUserById(db::Store& store, qint64 id)
{
    QSqlQuery q = store.exec(QString::fromLatin1(kUserColumns) + QStringLiteral("WHERE IDUzytkownik = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return userFrom(q);
}

User signIn(db::Store& store, const QString& symbol, const QString& password)
{
    QSqlQuery q = store.exec(
        QString::fromLatin1(kUserColumns) + QStringLiteral("WHERE Symbol = ? ORDER BY IDUzytkownik"), {symbol});
    if (!q.next())
        throw Error::refused(unknownUserMessage(symbol));
    User user = userFrom(q);
    const QString stored = q.value(5).toString();
    // Only the allowed length is compared, but a longer password is refused just below anyway. So
    // one character over the limit fails even when its first characters match.
    const PasswordCheck check = checkPassword(stored, password.left(kMaxPasswordLength));
    if (check == PasswordCheck::Wrong || password.size() > kMaxPasswordLength)
        throw Error::refused(wrongPasswordMessage());
    // A password stored in plain form is replaced by its hash on a right sign-in. On a read-only
    // store it stays as it is.
    if (check == PasswordCheck::RightButPlain && !store.isReadOnly())
        store.update(QStringLiteral("UZYTKOWN"), {{QStringLiteral("Haslo"), hashPassword(password)}},
            QStringLiteral("IDUzytkownik = ?"), {user.id});
    return user;
}

}  // namespace zelbor::app
