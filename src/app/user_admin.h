#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zelbor {
class Interaction;
}

namespace zelbor::app {

class CompanySession;

// A row of the user list "Lista użytkowników". The password itself is
// never read back: only whether the user has one.
struct UserRow {
    qint64 id = 0;  // 0 for a user not stored yet
    QString symbol;
    QString nazwisko;
    QString imie;
    QVariant priorytet = 1;  // empty is refused when storing
    bool hasPassword = false;
};

// All operations need the rights of the menu entry "Użytkownicy".
QList<UserRow> listUsers(const CompanySession& session);

// Stores a new (id 0) or changed user and returns its id. Refuses an empty
// or out-of-range Priorytet with the list's messages, and an empty or
// duplicate symbol.
qint64 saveUser(const CompanySession& session, const UserRow& user);

// Deletes a user after the question; the signed-in user cannot be deleted.
// Returns false when the question was answered no.
bool deleteUser(const CompanySession& session, Interaction& ui, qint64 id);

// Sets (or, with an empty text, clears) a user's password; at most 10
// characters. Kept as a salted hash.
void setUserPassword(const CompanySession& session, qint64 id, const QString& password);

}  // namespace zelbor::app
