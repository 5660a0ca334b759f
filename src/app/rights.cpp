/*
 * Decides whether a user may run a menu command by comparing the command's tag with the user's
 * level, and builds the refusal text.
 */
#include "app/rights.h"

#include "app/users.h"
#include "common/error.h"

namespace zelbor::app {

bool mayRun(const User& user, MenuTag tag)
{
    // A lower level means more rights: a user at level 1 may run tags 1, 2 and 3 but not 0. A
    // missing tag always passes.
    return !tag || *tag >= user.priorytet;
}

QString refusalMessage(const User& user, const QString& caption)
{
    return QStringLiteral("Użytkownik: ") + user.nazIm()
        + QStringLiteral("\n nie posiada praw do uruchomienia komendy: \n<") + caption + QStringLiteral(">.");
}

void SprawdzPrawa(const User& user, MenuTag tag, const QString& caption)
{
    if (!mayRun(user, tag))
        throw Error::refused(refusalMessage(user, caption));
}

}  // namespace zelbor::app
