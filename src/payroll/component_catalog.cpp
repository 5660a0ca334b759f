/*
 * Implements the pay component catalogue over SKLADNIK and its lookup tables (POLA, TabTypS,
 * SKLPOD, SYMZUS, GrOpis, Grupy). Listing, loading, creating, saving and deleting components, and
 * the group edits, first check the "Składniki płacowe" rights; applyComponentType and the choice
 * lookups do not. saveComponent checks every reference field before writing, then sets the Podatek
 * and ZUS flags from their symbols, then inserts or updates depending on the id. newComponent
 * returns a map that saveComponent will insert, because it carries no IDSkladnik.
 */
#include "payroll/component_catalog.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/lookups.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// Checks the signed-in user's rights to the components menu entry. Each catalogue operation that
// reads or changes components or group descriptions calls it before touching the store.
void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kSkladniki));
}

// The fields a new component copies from the default component.
const char* const kCopiedFields[] = {"ZNAK", "STALA", "WgSR", "ProcSR", "OkresSR", "Podatek", "SymbolPodatku",
    "SymbolZUS", "ZUS", "Refund", "Odlicz", "Wyplacany", "TypSkl", "G1", "G2", "G3", "G4", "G5", "G6", "A1", "A2",
    "Strona", "CzyAP", "AP", "TypListy", "Obliczany", "ObliczWG", "ZnR", "ZnP", "ZnZ", "ZnO", "ZnU", "SR1", "SR2",
    "SR3", "SR4", "SR5", "SR6", "BR", "KU", "UL", "OD", "KodSkl", "KodSwPrz", "Zaok", "ZaokPod", "ZaokPodSp", "ZaokWyn",
    "ZaokWynSp", "KontoPanal", "ZrodloPrzychodu"};

// An empty value passes unchecked, so reference fields may be left blank. Otherwise the count
// query must find at least one row, or the operation is refused with the message, where %1 becomes
// the value.
void checkReference(db::Store& store, const QVariant& value, const QString& sql, const QString& message)
{
    if (db::isEmptyValue(value))
        return;
    if (store.scalar(sql, {value}).toInt() == 0)
        throw Error::refused(message.arg(value.toString()));
}

}  // namespace

// orderBy is a column name, which cannot be bound, so it goes through quotedColumn instead.
// IDSkladnik is added as a tiebreaker, so components with equal names keep a fixed order.
QList<QVariantMap> listComponents(const app::CompanySession& session, const QString& orderBy)
{
    checkRights(session);
    auto& store = session.store();
    QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM SKLADNIK ORDER BY %1, IDSkladnik")
                                 .arg(store.quotedColumn(QStringLiteral("SKLADNIK"), orderBy)));
    QList<QVariantMap> rows;
    while (q.next())
        rows.append(rowOf(q));
    return rows;
}

// A missing id raises a plain Error, not a refusal.
QVariantMap loadComponent(const app::CompanySession& session, qint64 id)
{
    checkRights(session);
    QSqlQuery q = session.store().exec(QStringLiteral("SELECT * FROM SKLADNIK WHERE IDSkladnik = ?"), {id});
    if (!q.next())
        throw Error(QStringLiteral("Nie ma składnika o numerze %1.").arg(id));
    return rowOf(q);
}

// Without a default component in PARAM, or when that component no longer exists, the result is
// just STALA 1. IDSkladnik is never copied, so the copy is saved as a new component.
QVariantMap newComponent(const app::CompanySession& session)
{
    checkRights(session);
    auto& store = session.store();
    QVariantMap component = {{QStringLiteral("STALA"), 1.0}};
    const QVariant defaultId
        = store.scalar(QStringLiteral("SELECT IDSkladnikD FROM PARAM WHERE Firma = ?"), {session.firma()});
    if (db::isEmptyValue(defaultId))
        return component;
    QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM SKLADNIK WHERE IDSkladnik = ?"), {defaultId});
    if (!q.next())
        return component;
    const QVariantMap source = rowOf(q);
    component.insert(QStringLiteral("Nazwa"),
        QString(QStringLiteral("Kopia: ") + field(source, QStringLiteral("Nazwa")).toString()));
    for (const char* name : kCopiedFields)
        component.insert(QString::fromLatin1(name), field(source, QString::fromLatin1(name)));
    return component;
}

qint64 saveComponent(const app::CompanySession& session, const QVariantMap& component)
{
    checkRights(session);
    auto& store = session.store();
    // Each card field is checked twice: it must be a described row of POLA, and it must also exist
    // as a column of KartaP.
    for (const char* card : {"SKL1", "SKL2"}) {
        const QVariant value = field(component, QString::fromLatin1(card));
        checkReference(store, value, QStringLiteral("SELECT COUNT(*) FROM POLA WHERE Pole = ? AND Opis IS NOT NULL"),
            QStringLiteral("Pole %1 nie należy do stałych kartoteki pracownika (Pola.db)."));
        if (!db::isEmptyValue(value) && !store.storedColumnName(QStringLiteral("KartaP"), value.toString()))
            throw Error::refused(QStringLiteral("Kartoteka pracownika nie ma pola %1.").arg(value.toString()));
    }
    checkReference(store, field(component, QStringLiteral("TypSkl")),
        QStringLiteral("SELECT COUNT(*) FROM TabTypS WHERE Symbol = ?"), QStringLiteral("Nie ma typu składnika %1."));
    checkReference(store, field(component, QStringLiteral("SymbolPodatku")),
        QStringLiteral("SELECT COUNT(*) FROM SKLPOD WHERE Symbol = ?"), QStringLiteral("Nie ma typu podatku %1."));
    checkReference(store, field(component, QStringLiteral("SymbolZUS")),
        QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL = ?"), QStringLiteral("Nie ma zestawu ZUS %1."));

    // IDSkladnik is removed, so an update never rewrites the key and an insert lets the store
    // assign it.
    QVariantMap values = component;
    values.remove(QStringLiteral("IDSkladnik"));
    // a component is taxed, and insured, exactly when it names a tax type, and a ZUS set
    for (const auto& [flag, symbol] : {std::pair{"Podatek", "SymbolPodatku"}, {"ZUS", "SymbolZUS"}}) {
        // The flag is written under the caller's key when one matches, otherwise under the plain
        // name. For example, {"SymbolZUS": "A"} adds ZUS true, and an empty SymbolPodatku sets
        // Podatek false.
        const QString name = db::matchingField(values.keys(), QString::fromLatin1(symbol));
        if (name.isEmpty())
            continue;  // a partial save leaves both as stored
        const QString given = db::matchingField(values.keys(), QString::fromLatin1(flag));
        values.insert(given.isEmpty() ? QString::fromLatin1(flag) : given, !db::isEmptyValue(values.value(name)));
    }
    // An id that is missing or zero means a new row, and the id the store assigns is returned.
    // Otherwise the row with that id is updated and the same id is returned.
    const QVariant id = field(component, QStringLiteral("IDSkladnik"));
    if (db::isEmptyValue(id) || id.toLongLong() == 0)
        return store.insert(QStringLiteral("SKLADNIK"), values);
    store.update(QStringLiteral("SKLADNIK"), values, QStringLiteral("IDSkladnik = ?"), {id});
    return id.toLongLong();
}

// Asks before checking whether templates use the component. Cancelling returns false and nothing
// is changed. A component used in SKLADP is refused even after the user confirms.
bool deleteComponent(const app::CompanySession& session, Interaction& ui, qint64 id)
{
    checkRights(session);
    auto& store = session.store();
    const QString name
        = store.scalar(QStringLiteral("SELECT Nazwa FROM SKLADNIK WHERE IDSkladnik = ?"), {id}).toString();
    const QString question = QStringLiteral("Zamierzasz usunąć składnik: ") + name
        + QStringLiteral("\nJeżeli było generowane wynagrodzenie z wykorzystaniem tego składnika, \n"
                         "lepiej go nie usuwać.\n"
                         "Jeśli chcesz zrezygnować wciśnij klawisz <Rezygnuj>.");
    if (ui.ask(question, QuestionButtons::OkCancel) != Answer::Yes)
        return false;
    if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM SKLADP WHERE IDSKLADNIK = ?"), {id}).toInt() > 0)
        throw Error::refused(
            QStringLiteral("Nie można usunąć składnika, który wykorzystano już we wzorcach miesięcznych list płac."));
    store.exec(QStringLiteral("DELETE FROM SKLADNIK WHERE IDSkladnik = ?"), {id});
    return true;
}

// TypSkl is set even when TabTypS has no such symbol; in that case ZnR, ZnP, ZnZ and ZnO keep
// their earlier values.
void applyComponentType(const app::CompanySession& session, QVariantMap& component, const QString& typSkl)
{
    component.insert(QStringLiteral("TypSkl"), typSkl);
    QSqlQuery q
        = session.store().exec(QStringLiteral("SELECT ZnR, ZnP, ZnZ, ZnO FROM TabTypS WHERE Symbol = ?"), {typSkl});
    if (!q.next())
        return;
    component.insert(QStringLiteral("ZnR"), q.value(0));
    component.insert(QStringLiteral("ZnP"), q.value(1));
    component.insert(QStringLiteral("ZnZ"), q.value(2));
    component.insert(QStringLiteral("ZnO"), q.value(3));
}

// Each described POLA row is also checked against the columns of KartaP, one storedColumnName call
// per row, so a field missing from the card is not offered.
QList<CardField> cardFieldChoices(const app::CompanySession& session)
{
    QList<CardField> fields;
    QSqlQuery q = session.store().exec(
        QStringLiteral("SELECT DISTINCT Pole, Opis, Symbol FROM POLA WHERE Opis IS NOT NULL ORDER BY Opis"));
    while (q.next()) {
        // only fields the card really has are offered
        if (session.store().storedColumnName(QStringLiteral("KartaP"), q.value(0).toString()))
            fields.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    return fields;
}

// Every factor uses the values 1, -1 and 0. ZnP and ZnU share their captions, and an unknown
// factor name gives an empty list.
QList<FactorChoice> factorChoices(const QString& factor)
{
    if (factor == QLatin1String("ZnR"))
        return {{1, QStringLiteral("składnik zwiększa wynagrodzenie")},
            {-1, QStringLiteral("składnik zmniejsza wynagrodzenie")},
            {0, QStringLiteral("nie ma wpływu na wynagrodzenie")}};
    if (factor == QLatin1String("ZnP") || factor == QLatin1String("ZnU"))
        return {{1, QStringLiteral("zwiększa podstawę")}, {-1, QStringLiteral("zmniejsza podstawę")},
            {0, QStringLiteral("nie ma wpływu")}};
    if (factor == QLatin1String("ZnO"))
        return {{1, QStringLiteral("dodaj do kwoty podatku")}, {-1, QStringLiteral("odejmij od kwoty podatku")},
            {0, QStringLiteral("nie dotyczy")}};
    if (factor == QLatin1String("ZnZ"))
        return {{1, QStringLiteral("składnik zwiększa podstawę do obl. ZUS")},
            {-1, QStringLiteral("składnik zmniejsza podstawę do obl. ZUS")},
            {0, QStringLiteral("nie ma wpływu na podstawę do  obl. ZUS")}};
    return {};
}

// Changes only Opis of the rows with this Pole. When no row matches, nothing changes.
void saveGroupTitle(const app::CompanySession& session, const QString& pole, const QString& opis)
{
    checkRights(session);
    session.store().update(
        QStringLiteral("Grupy"), {{QStringLiteral("Opis"), opis}}, QStringLiteral("Pole = ?"), {pole});
}

// A blank or whitespace-only group code is refused. The delete and the insert run in one
// transaction that is committed only after both succeed, which keeps one row per ObliczWG.
void saveGroupDescription(
    const app::CompanySession& session, const QString& obliczWG, const QString& opis, double kolej)
{
    checkRights(session);
    auto& store = session.store();
    if (obliczWG.trimmed().isEmpty())
        throw Error::refused(QStringLiteral("Proszę podać oznaczenie grupy."));
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM GrOpis WHERE ObliczWG = ?"), {obliczWG});
    store.insert(QStringLiteral("GrOpis"),
        {{QStringLiteral("ObliczWG"), obliczWG}, {QStringLiteral("OpisGurpy"), opis},
            {QStringLiteral("Kolej"), kolej}});
    tx.commit();
}

void deleteGroupDescription(const app::CompanySession& session, const QString& obliczWG)
{
    checkRights(session);
    session.store().exec(QStringLiteral("DELETE FROM GrOpis WHERE ObliczWG = ?"), {obliczWG});
}

// Yields 16 codes in this order: A, As, Ax, B, Bs, Bx … E, Es, Ex, then X.
QStringList componentGroups()
{
    QStringList groups;
    for (char letter = 'A'; letter <= 'E'; ++letter) {
        const QString g(QLatin1Char{letter});
        groups << g << g + QLatin1Char('s') << g + QLatin1Char('x');
    }
    groups << QStringLiteral("X");
    return groups;
}

// With forTemplates, the rows whose symbol is X or Y are removed. Matching is by symbol text, so
// any other symbol stays.
QList<std::pair<QVariant, QString>> componentTypes(const app::CompanySession& session, bool forTemplates)
{
    auto types = db::keyCaptions(
        session.store(), QStringLiteral("TabTypS"), QStringLiteral("Symbol"), {QStringLiteral("Nazwa")});
    if (forTemplates) {
        types.removeIf([](const db::KeyCaption& t) {
            return t.first.toString() == QLatin1String("X") || t.first.toString() == QLatin1String("Y");
        });
    }
    return types;
}

// Ordered by Kolej, with ObliczWG deciding between equal Kolej values.
QList<QVariantMap> groupDescriptions(const app::CompanySession& session)
{
    return rowsOf(
        session.store().exec(QStringLiteral("SELECT ObliczWG, OpisGurpy, Kolej FROM GrOpis ORDER BY Kolej, ObliczWG")));
}

}  // namespace zelbor::payroll
