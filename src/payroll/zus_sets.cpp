/*
 * Reads and edits ZUS sets (SYMZUS), their items (SKLZUS) and income-tax types (SKLPOD) through
 * the session's store. Most entry points first hand the signed-in user and a menu entry, for the
 * ZUS tables or for tax, to SprawdzPrawa. Changes that touch both SYMZUS and SKLZUS (renaming,
 * copying or deleting a set) run between one db::Transaction's start and its commit, so a set and
 * its items move together. Items and tax types share one save rule: an empty or zero IDSkladSpec
 * inserts and returns the new key, and any other value updates that row and returns it.
 */
#include "payroll/zus_sets.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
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

// The ZUS-tables entry guards sets and items; checkTaxRights below uses the tax entry for SKLPOD.
void checkZusRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kTabeleZus));
}

void checkTaxRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kTabelePodatek));
}

}  // namespace

QList<ZusSet> listZusSets(const app::CompanySession& session)
{
    checkZusRights(session);
    QList<ZusSet> sets;
    QSqlQuery q = session.store().exec(QStringLiteral("SELECT SYMBOL, OPIS FROM SYMZUS ORDER BY SYMBOL"));
    while (q.next())
        sets.append({q.value(0).toString(), q.value(1).toString()});
    return sets;
}

QList<QVariantMap> listZusItems(const app::CompanySession& session, const QString& symbol)
{
    checkZusRights(session);
    return rowsOf(
        session.store().exec(QStringLiteral("SELECT * FROM SKLZUS WHERE Symbol = ? ORDER BY IDSkladSpec"), {symbol}));
}

QString nextZusSetSymbol(const app::CompanySession& session)
{
    auto& store = session.store();
    // Starts at the number of sets plus one and steps up past taken symbols: with three sets and
    // ZUS-4 already used, the result is ZUS-5. Numbers at or below the count are never tried, so a
    // freed lower number is not reused.
    int n = store.scalar(QStringLiteral("SELECT COUNT(*) FROM SYMZUS")).toInt() + 1;
    while (
        store.scalar(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL = ?"), {QStringLiteral("ZUS-%1").arg(n)})
            .toInt()
        > 0)
        ++n;
    return QStringLiteral("ZUS-%1").arg(n);
}

QString newZusSet(const app::CompanySession& session)
{
    checkZusRights(session);
    QString symbol = nextZusSetSymbol(session);
    session.store().insert(QStringLiteral("SYMZUS"),
        {{QStringLiteral("SYMBOL"), symbol}, {QStringLiteral("OPIS"), QStringLiteral("Nowy zestaw składników ZUS")}});
    return symbol;
}

void saveZusSet(const app::CompanySession& session, const QString& oldSymbol, const ZusSet& set)
{
    checkZusRights(session);
    const QString symbol = set.symbol.trimmed();
    if (symbol.isEmpty())
        throw Error::refused(QStringLiteral("Proszę określić symbol zestawu składników ZUS"));
    auto& store = session.store();
    // Uniqueness is checked only when the symbol changes, so saving under the same symbol just
    // rewrites the description.
    if (symbol != oldSymbol
        && store.scalar(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL = ?"), {symbol}).toInt() > 0)
        throw Error::refused(QStringLiteral("Zestaw składników ZUS o symbolu %1 już istnieje.").arg(symbol));
    db::Transaction tx(store);
    store.update(QStringLiteral("SYMZUS"), {{QStringLiteral("SYMBOL"), symbol}, {QStringLiteral("OPIS"), set.opis}},
        QStringLiteral("SYMBOL = ?"), {oldSymbol});
    // Items point to their set by symbol, so a rename moves them with the header; both updates sit
    // inside the one transaction.
    if (symbol != oldSymbol)
        store.update(
            QStringLiteral("SKLZUS"), {{QStringLiteral("Symbol"), symbol}}, QStringLiteral("Symbol = ?"), {oldSymbol});
    tx.commit();
}

QString copyZusSet(const app::CompanySession& session, const QString& symbol)
{
    checkZusRights(session);
    auto& store = session.store();
    const QString opis = store.scalar(QStringLiteral("SELECT OPIS FROM SYMZUS WHERE SYMBOL = ?"), {symbol}).toString();
    QString copy = nextZusSetSymbol(session);
    db::Transaction tx(store);
    store.insert(QStringLiteral("SYMZUS"),
        {{QStringLiteral("SYMBOL"), copy}, {QStringLiteral("OPIS"), QString(QStringLiteral("Nowy - ") + opis)}});
    // Each item is a copy of the source row with its key dropped, so the insert creates a new
    // IDSkladSpec, and its Symbol points to the new set.
    for (QVariantMap item : listZusItems(session, symbol)) {
        item.remove(QStringLiteral("IDSkladSpec"));
        item.insert(QStringLiteral("Symbol"), copy);
        store.insert(QStringLiteral("SKLZUS"), item);
    }
    tx.commit();
    return copy;
}

bool isBasicZusSet(const QString& symbol)
{
    // "ZUS" must match exactly, while "REF" and "ZUSUZ" may appear anywhere and are
    // case-sensitive: "ZUSREF2" is basic, "zusref" is not.
    return symbol == QLatin1String("ZUS") || symbol.contains(QLatin1String("REF"))
        || symbol.contains(QLatin1String("ZUSUZ"));
}

bool deleteZusSet(const app::CompanySession& session, Interaction& ui, const QString& symbol)
{
    checkZusRights(session);
    // Basic sets are refused before the question is asked; any answer other than Yes leaves the
    // set in place and returns false.
    if (isBasicZusSet(symbol))
        throw Error::refused(QStringLiteral("Nie można usuwać zestawów podstawowych ZUS. Zestawu nie usunięto."));
    if (ui.ask(QStringLiteral("Zamierzasz usunąć bieżący zestaw składników ZUS. Jeżeli zestaw ten był już "
                              "wykorzystywany w składnikach list płac to nie będzie możliwe ponowe obliczenie tego "
                              "składnika.  Czy usunąć?"),
            QuestionButtons::YesNo)
        != Answer::Yes) {
        ui.inform(QStringLiteral("Zestawu nie usunięto."));
        return false;
    }
    auto& store = session.store();
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM SKLZUS WHERE Symbol = ?"), {symbol});
    store.exec(QStringLiteral("DELETE FROM SYMZUS WHERE SYMBOL = ?"), {symbol});
    tx.commit();
    return true;
}

QStringList zusTargetChoices()
{
    return {QString(), QStringLiteral("REFUND"), QStringLiteral("FEPR"), QStringLiteral("FRPR"), QStringLiteral("FCPR"),
        QStringLiteral("FEZP"), QStringLiteral("FRZP"), QStringLiteral("FWZP"), QStringLiteral("FP"),
        QStringLiteral("FGSS"), QStringLiteral("ZFSS"), QStringLiteral("Zrodz"), QStringLiteral("Zwych"),
        QStringLiteral("Zpiel")};
}

bool isTotalsField(const QString& name)
{
    // A name counts as a totals field when the PB period template has a field of that name.
    return db::catalog::periodTemplate(db::PeriodFamily::PB).field(name) != nullptr;
}

qint64 saveZusItem(const app::CompanySession& session, const QVariantMap& item)
{
    checkZusRights(session);
    // ZFSS is offered but is no field of the totals: it is kept as typed
    // and reported by the computation, as is any other name.
    for (const char* target : {"PolePodst", "PoleSPR2"}) {
        const QVariant value = field(item, QString::fromLatin1(target));
        if (!db::isEmptyValue(value) && !isTotalsField(value.toString()))
            throw Error::refused(QStringLiteral("Lista płac nie ma pola %1.").arg(value.toString()));
    }
    QVariantMap values = item;
    values.remove(QStringLiteral("IDSkladSpec"));
    const QVariant id = field(item, QStringLiteral("IDSkladSpec"));
    auto& store = session.store();
    // A missing or zero key means a new item, and the insert's key is returned; otherwise the row
    // with that key is updated and the same key comes back.
    if (db::isEmptyValue(id) || id.toLongLong() == 0)
        return store.insert(QStringLiteral("SKLZUS"), values);
    store.update(QStringLiteral("SKLZUS"), values, QStringLiteral("IDSkladSpec = ?"), {id});
    return id.toLongLong();
}

void deleteZusItem(const app::CompanySession& session, qint64 id)
{
    checkZusRights(session);
    session.store().exec(QStringLiteral("DELETE FROM SKLZUS WHERE IDSkladSpec = ?"), {id});
}

QList<QVariantMap> listTaxTypes(const app::CompanySession& session)
{
    checkTaxRights(session);
    // Sorted by description, with the key breaking ties.
    return rowsOf(session.store().exec(QStringLiteral("SELECT * FROM SKLPOD ORDER BY Opis, IDSkladSpec")));
}

qint64 saveTaxType(const app::CompanySession& session, const QVariantMap& taxType)
{
    checkTaxRights(session);
    auto& store = session.store();
    const QString symbol = field(taxType, QStringLiteral("Symbol")).toString().trimmed();
    if (symbol.isEmpty())
        throw Error::refused(QStringLiteral("Proszę określić symbol podatku."));
    const QVariant id = field(taxType, QStringLiteral("IDSkladSpec"));
    // The row itself is excluded from the duplicate check; for a new type the key reads as 0, so
    // every stored row with the symbol counts.
    if (store
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SKLPOD WHERE Symbol = ? AND IDSkladSpec <> ?"),
                {symbol, id.toLongLong()})
            .toInt()
        > 0)
        throw Error::refused(QStringLiteral("Podatek o symbolu %1 już istnieje.").arg(symbol));
    QVariantMap values = taxType;
    values.remove(QStringLiteral("IDSkladSpec"));
    if (db::isEmptyValue(id) || id.toLongLong() == 0)
        return store.insert(QStringLiteral("SKLPOD"), values);
    store.update(QStringLiteral("SKLPOD"), values, QStringLiteral("IDSkladSpec = ?"), {id});
    return id.toLongLong();
}

void deleteTaxType(const app::CompanySession& session, qint64 id)
{
    checkTaxRights(session);
    auto& store = session.store();
    // The protection goes by the symbol stored for the key, read before deleting: PD, R20 and R50
    // must match exactly.
    const QString symbol
        = store.scalar(QStringLiteral("SELECT Symbol FROM SKLPOD WHERE IDSkladSpec = ?"), {id}).toString();
    if (symbol == QLatin1String("PD") || symbol == QLatin1String("R20") || symbol == QLatin1String("R50"))
        throw Error::refused(QStringLiteral("Nie można usuwać podstawowych podatków z tabeli."));
    store.exec(QStringLiteral("DELETE FROM SKLPOD WHERE IDSkladSpec = ?"), {id});
}

}  // namespace zelbor::payroll
