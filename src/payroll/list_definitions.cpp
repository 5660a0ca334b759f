/*
 * Reads, creates, checks, stores, deletes and period-advances the payroll list definitions kept in
 * TabListy, plus the list types of TabTypL. Most operations first check the rights of the
 * list-table menu entry through checkRights; loadListDefinition and listTypes do not. A new
 * definition is built in memory by newListDefinition and only reaches the store through
 * saveListDefinition, which inserts when the definition carries no IdLista (or 0) and updates
 * otherwise. deleteListDefinition and closeListPeriod work on a stored row by its IdLista.
 */
#include "payroll/list_definitions.h"

#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/period_closing.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// Throws through SprawdzPrawa when the signed-in user lacks the rights of the "Tabela list płac"
// menu entry.
void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kTabelaList));
}

}  // namespace

QList<QVariantMap> listDefinitions(const app::CompanySession& session)
{
    checkRights(session);
    return rowsOf(session.store().exec(QStringLiteral("SELECT * FROM TabListy ORDER BY IdLista")));
}

// Used both to return a row and as an existence check by callers; a missing id throws a plain
// Error, not a refusal.
QVariantMap loadListDefinition(const app::CompanySession& session, qint64 id)
{
    const auto rows = rowsOf(session.store().exec(QStringLiteral("SELECT * FROM TabListy WHERE IdLista = ?"), {id}));
    if (rows.isEmpty())
        throw Error(QStringLiteral("Nie ma listy płac o numerze %1.").arg(id));
    return rows.first();
}

// Starts from fixed defaults with the settlement period as both the wage and the declaration
// period, then overwrites them from the company's default definition when one is set.
QVariantMap newListDefinition(const app::CompanySession& session)
{
    checkRights(session);
    auto& store = session.store();
    const auto [month, year] = session.settlementPeriod();
    QVariantMap d = {{QStringLiteral("MCkoszt"), month}, {QStringLiteral("MCpl"), month},
        {QStringLiteral("ROKkoszt"), year}, {QStringLiteral("ROKpl"), year},
        {QStringLiteral("TypL"), QStringLiteral("A")}, {QStringLiteral("Bezosob"), false},
        {QStringLiteral("Symbol"), QStringLiteral("RCA")}, {QStringLiteral("A1"), QStringLiteral("550")},
        {QStringLiteral("BezPIATEK"), false}, {QStringLiteral("KontoPanal"), false}, {QStringLiteral("Oznacz1"), false},
        {QStringLiteral("Oznacz2"), false}, {QStringLiteral("Oznacz3"), false}};
    const QVariant defaultId
        = store.scalar(QStringLiteral("SELECT IDListaD FROM PARAM WHERE Firma = ?"), {session.firma()});
    // A default id that no longer matches a row leaves the fixed defaults untouched.
    if (!db::isEmptyValue(defaultId)) {
        const auto rows = rowsOf(store.exec(QStringLiteral("SELECT * FROM TabListy WHERE IdLista = ?"), {defaultId}));
        if (!rows.isEmpty()) {
            const QVariantMap& source = rows.first();
            // The copy keeps the source's periods and payment date, so a copied definition may
            // carry periods other than the current settlement period.
            for (const char* f : {"Symbol", "MCkoszt", "ROKkoszt", "MCpl", "ROKpl", "DataWyp", "TypL", "Stala", "A1",
                     "A2", "KontoPanal", "BezPIATEK", "Bezosob"})
                d.insert(QString::fromLatin1(f), field(source, QString::fromLatin1(f)));
            d.insert(QStringLiteral("Nazwa"),
                QString(QStringLiteral("Kopia listy: ") + field(source, QStringLiteral("Nazwa")).toString()));
        }
    }
    return d;
}

qint64 saveListDefinition(const app::CompanySession& session, const QVariantMap& definition)
{
    checkRights(session);
    auto empty = [&](const char* f) { return db::isEmptyValue(field(definition, QString::fromLatin1(f))); };
    // The emptiness checks run in this order, so only the first missing field is reported.
    if (empty("ROKkoszt"))
        throw Error::refused(QStringLiteral("Rok wynagrodzenia nie może być pusty - proszę wypełnić."));
    if (empty("MCkoszt"))
        throw Error::refused(QStringLiteral("Miesiąc wynagrodzenia nie może być pusty - proszę wypełnić."));
    if (empty("ROKpl"))
        throw Error::refused(QStringLiteral("Rok deklaracji nie może być pusty - proszę wypełnić."));
    if (empty("MCpl"))
        throw Error::refused(QStringLiteral("Miesiąc deklaracji nie może być pusty - proszę wypełnić."));
    if (empty("TypL"))
        throw Error::refused(QStringLiteral("Typ listy nie może być - proszę uzupełnić."));
    // periods compared as year + month / 100
    auto period = [&](const char* year, const char* month) {
        // For example, wage 2024/3 becomes 202403; a declaration period of 2024/2 gives 202402,
        // which is lower, so it is refused.
        return field(definition, QString::fromLatin1(year)).toInt() * 100
            + field(definition, QString::fromLatin1(month)).toInt();
    };
    // The settlement period comes back as month, then year.
    const auto [mcks, rokks] = session.settlementPeriod();
    if (period("ROKkoszt", "MCkoszt") < rokks * 100 + mcks)
        throw Error::refused(QStringLiteral(
            "Miesiąc wynagrodzenia nie może być wcześniejszy niż bieżąc miesiąc rozliczeniowy - proszę poprawić."));
    if (period("ROKpl", "MCpl") < period("ROKkoszt", "MCkoszt"))
        throw Error::refused(QStringLiteral(
            "Miesiąc deklaracji nie może być wcześniejszy niż miesiąc wynagrodzenia - proszę poprawić."));

    auto& store = session.store();
    QVariantMap values = definition;
    // The key is stripped so that neither the insert nor the update writes IdLista itself.
    values.remove(QStringLiteral("IdLista"));
    const QVariant id = field(definition, QStringLiteral("IdLista"));
    // An absent or zero id means the definition was never stored, so it is inserted.
    if (db::isEmptyValue(id) || id.toLongLong() == 0) {
        // The insert and the follow-up naming share one transaction, so a new row never stays
        // without its default name when the rename fails.
        db::Transaction tx(store);
        const qint64 newId = store.insert(QStringLiteral("TabListy"), values);
        // The default name needs the new key, hence the second statement after the insert.
        if (db::isEmptyValue(field(definition, QStringLiteral("Nazwa"))))
            store.update(QStringLiteral("TabListy"),
                {{QStringLiteral("Nazwa"), QStringLiteral("Lista płac %1").arg(newId)}}, QStringLiteral("IdLista = ?"),
                {newId});
        tx.commit();
        return newId;
    }
    // An update of an unknown id changes nothing and still returns that id.
    store.update(QStringLiteral("TabListy"), values, QStringLiteral("IdLista = ?"), {id});
    return id.toLongLong();
}

bool deleteListDefinition(const app::CompanySession& session, Interaction& ui, qint64 id)
{
    checkRights(session);
    auto& store = session.store();
    const QString name = store.scalar(QStringLiteral("SELECT Nazwa FROM TabListy WHERE IdLista = ?"), {id}).toString();
    // Declining returns false before any check or change.
    if (ui.ask(QStringLiteral("Zamierzasz usunąć listę płac: ") + name
                + QStringLiteral("\nJeśli chcesz zrezygnować wciśnij klawisz <Rezygnuj>."),
            QuestionButtons::OkCancel)
        != Answer::Yes)
        return false;
    // One query sums both usages: employees assigned to the list and monthly templates that name
    // it; any count above zero refuses the deletion.
    const int used = store
                         .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = ?) + "
                                                "(SELECT COUNT(*) FROM SKLADP WHERE IDLISTA = ?)"),
                             {id, id})
                         .toInt();
    if (used > 0)
        throw Error::refused(
            QStringLiteral("Nie można usunąć listy płac, do której przypisano już pracowników, i (lub) "
                           "wykorzystano ją we wzorcach miesięcznych list płac."));
    // The company is archived before the row goes, and only after every check has passed.
    app::archiveBeforeChange(session, QStringLiteral("przed usunięciem listy płac %1").arg(id));
    store.exec(QStringLiteral("DELETE FROM TabListy WHERE IdLista = ?"), {id});
    return true;
}

void closeListPeriod(const app::CompanySession& session, qint64 id)
{
    checkRights(session);
    // Throws when the definition does not exist, before anything is written.
    const QVariantMap d = loadListDefinition(session, id);
    // The wage and declaration periods are advanced separately, so a declaration period set later
    // than the wage period keeps its distance.
    const app::Period wage
        = app::Period{d.value(QStringLiteral("MCkoszt")).toInt(), d.value(QStringLiteral("ROKkoszt")).toInt()}.next();
    const app::Period declaration
        = app::Period{d.value(QStringLiteral("MCpl")).toInt(), d.value(QStringLiteral("ROKpl")).toInt()}.next();
    session.store().update(QStringLiteral("TabListy"),
        {{QStringLiteral("MCkoszt"), wage.month}, {QStringLiteral("ROKkoszt"), wage.year},
            {QStringLiteral("MCpl"), declaration.month}, {QStringLiteral("ROKpl"), declaration.year}},
        QStringLiteral("IdLista = ?"), {id});
}

QList<std::pair<QString, QString>> listTypes(const app::CompanySession& session)
{
    QList<std::pair<QString, QString>> types;
    // Each pair is the type code and its name, ordered by the code.
    QSqlQuery q = session.store().exec(QStringLiteral("SELECT TypListy, Nazwa FROM TabTypL ORDER BY TypListy"));
    while (q.next())
        types.append({q.value(0).toString(), q.value(1).toString()});
    return types;
}

}  // namespace zelbor::payroll
