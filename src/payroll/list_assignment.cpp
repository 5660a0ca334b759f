/*
 * Reads, adds and removes the employees assigned to one list in ListPrac, and checks the signed-in
 * user's rights to the assignment menu entry at the start of every public call. When employees are
 * added, each one's KartaP card supplies the KU and UL amounts, chosen by costsAndRelief from the
 * list's type and declaration year. Both candidate queries leave out employees already on the list
 * and sort by the dialect's employee-name order.
 */
#include "payroll/list_assignment.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/list_definitions.h"

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// Called first by every public function here, so the rights check comes before any query runs.
void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kPrzypisanie));
}

// Adapts a Latin-1 literal to the QString key that db::number takes.
double number(const QVariantMap& row, const char* name)
{
    return db::number(row, QString::fromLatin1(name));
}

}  // namespace

CostsAndRelief costsAndRelief(const QString& listType, int declarationYear, const QVariantMap& card)
{
    if (listType != QLatin1String("A"))
        return {};
    // An empty Rok2 never matches, so such a card falls back to the first-year columns; a Rok2
    // equal to the list's ROKpl selects KUmc2/ULmc2, and any other year selects KUmc1/ULmc1.
    const QVariant rok2 = field(card, QStringLiteral("Rok2"));
    if (!db::isEmptyValue(rok2) && rok2.toInt() == declarationYear)
        return {number(card, "KUmc2"), number(card, "ULmc2")};
    return {number(card, "KUmc1"), number(card, "ULmc1")};
}

QList<QVariantMap> availableEmployees(const app::CompanySession& session, qint64 listId, const EmployeeFilter& filter)
{
    checkRights(session);
    QString sql = QStringLiteral(
        "SELECT K.IDPrac, K.IdDzial, K.IdGrZaw, K.Nazwisko, K.Imie, K.Rok1, K.KUmc1, K.ULmc1, K.Rok2, K.KUmc2, K.ULmc2 "
        "FROM KartaP K WHERE K.IDPrac NOT IN (SELECT LP.IDPRAC FROM ListPrac LP WHERE LP.IDLISTA = ?)");
    // Parameters are appended in the same order as the placeholders added below. The date is bound
    // twice, once for each comparison.
    QVariantList params = {listId};
    if (filter.employedOn) {
        // Keeps only employees hired on or before the day who were never dismissed or were
        // dismissed after it. A card with no DataZatr fails DataZatr <= ? and drops out, and
        // employeesWithoutHiringDate reports those cards.
        sql += QStringLiteral(" AND K.DataZatr <= ? AND (K.DataZwol IS NULL OR K.DataZwol > ?)");
        params << filter.employedOn->toString(Qt::ISODate) << filter.employedOn->toString(Qt::ISODate);
    }
    if (filter.department) {
        sql += QStringLiteral(" AND K.IdDzial = ?");
        params << *filter.department;
    }
    if (filter.group) {
        sql += QStringLiteral(" AND K.IdGrZaw = ?");
        params << *filter.group;
    }
    // ORDER BY is appended after all the optional filters, so it stays at the end of the
    // statement.
    return rowsOf(session.store().exec(
        sql + QStringLiteral(" ORDER BY ") + db::dialect::employeeNameOrder(QStringLiteral("K.")), params));
}

QStringList employeesWithoutHiringDate(const app::CompanySession& session, qint64 listId)
{
    checkRights(session);
    QStringList names;
    for (const QVariantMap& row : rowsOf(session.store().exec(
             QStringLiteral("SELECT K.Nazwisko, K.Imie FROM KartaP K WHERE K.DataZatr IS NULL AND K.IDPrac NOT IN "
                            "(SELECT LP.IDPRAC FROM ListPrac LP WHERE LP.IDLISTA = ?) ORDER BY %1")
                 .arg(db::dialect::employeeNameOrder(QStringLiteral("K."))),
             {listId})))
        names << (field(row, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(row, QStringLiteral("Imie")).toString());
    return names;
}

QList<QVariantMap> assignedEmployees(const app::CompanySession& session, qint64 listId)
{
    checkRights(session);
    return rowsOf(session.store().exec(
        QStringLiteral("SELECT K.IDPrac, K.Nazwisko, K.Imie, L.IDLISTA, L.ID, L.KU, L.UL FROM ListPrac L "
                       "JOIN KartaP K ON K.IDPrac = L.IDPRAC WHERE L.IDLISTA = ? ORDER BY %1")
            .arg(db::dialect::employeeNameOrder(QStringLiteral("K."))),
        {listId}));
}

void assignEmployees(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees)
{
    checkRights(session);
    // The definition is read once, and its type and declaration year apply to every employee added
    // in this call.
    const QVariantMap definition = loadListDefinition(session, listId);
    const QString type = field(definition, QStringLiteral("TypL")).toString();
    const int declarationYear = field(definition, QStringLiteral("ROKpl")).toInt();
    auto& store = session.store();
    db::Transaction tx(store);
    // An id without a KartaP row is skipped without notice. The function does not check ids
    // against existing ListPrac rows; availableEmployees is what offers only unassigned ones. All
    // inserts are committed together at tx.commit().
    for (qint64 id : employees) {
        const auto cards = rowsOf(store.exec(
            QStringLiteral("SELECT Rok1, KUmc1, ULmc1, Rok2, KUmc2, ULmc2 FROM KartaP WHERE IDPrac = ?"), {id}));
        if (cards.isEmpty())
            continue;
        const CostsAndRelief kuUl = costsAndRelief(type, declarationYear, cards.first());
        store.insert(QStringLiteral("ListPrac"),
            {{QStringLiteral("IDPRAC"), id}, {QStringLiteral("IDLISTA"), listId}, {QStringLiteral("KU"), kuUl.ku},
                {QStringLiteral("UL"), kuUl.ul}});
    }
    tx.commit();
}

void unassignEmployees(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees)
{
    checkRights(session);
    // One DELETE per id, all inside a single transaction. An id that is not on the list deletes
    // nothing.
    db::Transaction tx(session.store());
    for (qint64 id : employees)
        session.store().exec(QStringLiteral("DELETE FROM ListPrac WHERE IDLISTA = ? AND IDPRAC = ?"), {listId, id});
    tx.commit();
}

void unassignAll(const app::CompanySession& session, qint64 listId)
{
    checkRights(session);
    // Removes every assignment of the list in one statement, without an explicit transaction.
    session.store().exec(QStringLiteral("DELETE FROM ListPrac WHERE IDLISTA = ?"), {listId});
}

}  // namespace zelbor::payroll
