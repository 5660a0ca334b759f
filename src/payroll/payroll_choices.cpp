/*
 * Choice-box catalogues for the payroll windows, each read through db::keyCaptions from one table
 * as a key column and one or more caption columns. Four catalogues share the named helper, which
 * always captions with Nazwa. The others pick their own key and caption columns, and summary
 * groups and tax types also pass a Symbol column as the last argument.
 */
#include "payroll/payroll_choices.h"

#include "app/company_session.h"

namespace zelbor::payroll::choices {

namespace {

QList<db::KeyCaption> named(const app::CompanySession& session, const char* table, const char* key)
{
    return db::keyCaptions(session.store(), QLatin1String(table), QLatin1String(key), {QStringLiteral("Nazwa")});
}

}  // namespace

QList<db::KeyCaption> departments(const app::CompanySession& session)
{
    return named(session, "TabDzial", "IdDzial");
}

QList<db::KeyCaption> professionGroups(const app::CompanySession& session)
{
    return named(session, "TabGrZaw", "IdGrZawod");
}

QList<db::KeyCaption> componentTypes(const app::CompanySession& session)
{
    return named(session, "TabTypS", "Symbol");
}

QList<db::KeyCaption> loanFunds(const app::CompanySession& session)
{
    return named(session, "Kasa", "IDKasa");
}

QList<db::KeyCaption> summaryGroupTitles(const app::CompanySession& session)
{
    // Keyed by Pole, the field a group fills, and captioned with Opis, with Symbol passed as the
    // last argument.
    return db::keyCaptions(session.store(), QStringLiteral("Grupy"), QStringLiteral("Pole"), {QStringLiteral("Opis")},
        {QStringLiteral("Symbol")});
}

QList<db::KeyCaption> taxTypes(const app::CompanySession& session)
{
    return db::keyCaptions(session.store(), QStringLiteral("SKLPOD"), QStringLiteral("Symbol"),
        {QStringLiteral("Symbol"), QStringLiteral("Opis")}, {QStringLiteral("Symbol")});
}

QList<db::KeyCaption> zusSets(const app::CompanySession& session)
{
    return db::keyCaptions(session.store(), QStringLiteral("SYMZUS"), QStringLiteral("SYMBOL"),
        {QStringLiteral("SYMBOL"), QStringLiteral("OPIS")});
}

}  // namespace zelbor::payroll::choices
