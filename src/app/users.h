#pragma once

#include <QString>

#include <optional>

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

// The signed-in user (a row of UZYTKOWN).
struct User {
    qint64 id = 0;
    QString symbol;
    QString nazwisko;
    QString imie;
    int priorytet = 2;

    QString nazIm() const { return nazwisko + QLatin1Char(' ') + imie; }
};

// The first user (lowest IDUzytkownik) when its password is empty: such a
// company starts without the sign-in dialog.
std::optional<User> firstUserWithoutPassword(db::Store& store);

// Whether a symbol names a user (the sign-in dialog enables OK on it).
std::optional<User> findUser(db::Store& store, const QString& symbol);

std::optional<User> findUserById(db::Store& store, qint64 id);

// Sign-in with symbol and password. Refusals raise Error with the messages
// the sign-in dialog shows.
User signIn(db::Store& store, const QString& symbol, const QString& password);

QString unknownUserMessage(const QString& symbol);
QString wrongPasswordMessage();
QString signedInMessage(const User& user);

}  // namespace zelbor::app
