/*
 * Administers the rows of UZYTKOWN on behalf of the signed-in user of a CompanySession. Every
 * public function first calls checkRights, which passes the user and the menu entry kUzytkownicy
 * to SprawdzPrawa. Refusals are raised as Error::refused with the messages the clerk sees. Listing
 * reports only whether a password exists. Saving validates priority and symbol before it inserts
 * or updates. Passwords are written only through hashPassword.
 */
#include "app/user_admin.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/password.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::app {

namespace {

void checkRights(const CompanySession& session)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kUzytkownicy));
}

// A valid priority is non-empty and, after trimming, an integer from 0 to 2. For example, " 1 "
// passes, while "3", "-1" or "x" are refused.
void checkPriority(const QVariant& priority)
{
    if (db::isEmptyValue(priority))
        throw Error::refused(
            QStringLiteral("Proszę ustalić priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    bool ok = false;
    const int level = priority.toString().trimmed().toInt(&ok);
    if (!ok || level < 0 || level > 2)
        throw Error::refused(
            QStringLiteral("Nieprawidłowo ustalony priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
}

}  // namespace

QList<UserRow> listUsers(const CompanySession& session)
{
    checkRights(session);
    QList<UserRow> users;
    QSqlQuery q = session.store().exec(QStringLiteral(
        "SELECT IDUzytkownik, Symbol, Nazwisko, Imie, Priorytet, Haslo FROM UZYTKOWN ORDER BY IDUzytkownik"));
    while (q.next())
        users.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4), !db::isEmptyValue(q.value(5))});
    return users;
}

qint64 saveUser(const CompanySession& session, const UserRow& user)
{
    checkRights(session);
    checkPriority(user.priorytet);
    const QString symbol = user.symbol.trimmed();
    if (symbol.isEmpty())
        throw Error::refused(QStringLiteral("Proszę podać symbol użytkownika."));
    auto& store = session.store();
    // Other rows with the same trimmed symbol are counted. Excluding the row's own id lets user 5
    // be saved again with its own symbol. For a new user (id 0), every row with a nonzero id
    // counts.
    const int sameSymbol
        = store
              .scalar(QStringLiteral("SELECT COUNT(*) FROM UZYTKOWN WHERE Symbol = ? AND IDUzytkownik <> ?"),
                  {symbol, user.id})
              .toInt();
    if (sameSymbol > 0)
        throw Error::refused(QStringLiteral("Użytkownik o symbolu %1 już istnieje.").arg(symbol));
    const QVariantMap values = {{QStringLiteral("Symbol"), symbol}, {QStringLiteral("Nazwisko"), user.nazwisko},
        {QStringLiteral("Imie"), user.imie},
        {QStringLiteral("Priorytet"), user.priorytet.toString().trimmed().toInt()}};
    // Id 0 means insert, and the store's new id is returned to the grid.
    if (user.id == 0)
        return store.insert(QStringLiteral("UZYTKOWN"), values);
    store.update(QStringLiteral("UZYTKOWN"), values, QStringLiteral("IDUzytkownik = ?"), {user.id});
    return user.id;
}

bool deleteUser(const CompanySession& session, Interaction& ui, qint64 id)
{
    checkRights(session);
    // The signed-in user is refused before the question is asked.
    if (id == session.signedInUser().id)
        throw Error::refused(QStringLiteral("Nie można usunąć zalogowanego użytkownika."));
    const QString symbol
        = session.store().scalar(QStringLiteral("SELECT Symbol FROM UZYTKOWN WHERE IDUzytkownik = ?"), {id}).toString();
    // The symbol is read only for the question; any answer other than Yes leaves the row and
    // returns false.
    if (ui.ask(QStringLiteral("Usunąć użytkownika %1?").arg(symbol), QuestionButtons::YesNo) != Answer::Yes)
        return false;
    session.store().exec(QStringLiteral("DELETE FROM UZYTKOWN WHERE IDUzytkownik = ?"), {id});
    return true;
}

void setUserPassword(const CompanySession& session, qint64 id, const QString& password)
{
    checkRights(session);
    if (password.size() > kMaxPasswordLength)
        throw Error::refused(QStringLiteral("Hasło może mieć najwyżej %1 znaków.").arg(kMaxPasswordLength));
    // The length limit is checked on the plain text, before hashing.
    session.store().update(QStringLiteral("UZYTKOWN"), {{QStringLiteral("Haslo"), hashPassword(password)}},
        QStringLiteral("IDUzytkownik = ?"), {id});
}

}  // namespace zelbor::app
