/*
 * Puts employees on a payroll list definition, optionally with template entries built from
 * component symbols, and takes them off again. przypiszDoListy runs every check (rights, list,
 * employees, duplicates, component symbols) before opening its transaction, so a refusal leaves
 * the store as it was; the assignment and the template entries are then written together.
 * usunZListy checks every employee against the list's current members before unassigning any.
 */
#include "payroll/list_enrolment.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/list_assignment.h"
#include "payroll/list_definitions.h"
#include "payroll/list_templates.h"

#include <QSet>

namespace zelbor::payroll {

namespace {

void checkRights(const app::CompanySession& session, const QString& entry)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(entry));
}

// The ids of the employees currently assigned to the list, read once so each requested employee is
// checked against a set.
QSet<qint64> onList(db::Store& store, qint64 listId)
{
    QSet<qint64> ids;
    QSqlQuery q = store.exec(QStringLiteral("SELECT IDPRAC FROM ListPrac WHERE IDLISTA = ?"), {listId});
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    return ids;
}

void checkEmployeesExist(db::Store& store, const QList<qint64>& employees)
{
    for (qint64 id : employees) {
        // One count query per employee; the first unknown id stops the check.
        if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE IDPrac = ?"), {id}).toInt() == 0)
            throw Error::refused(QStringLiteral("Nie ma pracownika o numerze %1.").arg(id));
    }
}

// The components of the items by symbol, each found once.
QList<qint64> componentsOf(db::Store& store, const QList<TemplateItem>& items)
{
    QList<qint64> ids;
    for (const TemplateItem& item : items) {
        // Symbols are matched without regard to case and after trimming, so " rca " finds RCA; the
        // result keeps the order of the items.
        const QVariant id = store.scalar(
            QStringLiteral("SELECT IDSkladnik FROM SKLADNIK WHERE UPPER(Symbol) = UPPER(?)"), {item.symbol.trimmed()});
        if (id.isNull())
            throw Error::refused(QStringLiteral("Nie ma składnika płacowego o symbolu %1.").arg(item.symbol));
        ids << id.toLongLong();
    }
    return ids;
}

// The typed amount or percentage over what the component gives.
QVariantMap typedValues(const TemplateItem& item)
{
    // An amount takes precedence over a percentage; it is stored as a rate of that amount times
    // one with no quantity, e.g. 1500 gives STAWIND 1500, ILEIND 1, ILOSC 0.
    if (item.amount)
        return {
            {QStringLiteral("ILOSC"), 0.0}, {QStringLiteral("STAWIND"), *item.amount}, {QStringLiteral("ILEIND"), 1.0}};
    if (item.percent)
        return {{QStringLiteral("PROCIND"), *item.percent}};
    // An empty map means the entry keeps what its component gives and is not updated.
    return {};
}

}  // namespace

EnrolmentResult przypiszDoListy(const app::CompanySession& session, Interaction& ui, qint64 listId,
    const QList<qint64>& employees, const QList<TemplateItem>& items)
{
    checkRights(session, app::menu::kPrzypisanie);
    // Template entries need the template rights in addition to the assignment rights.
    if (!items.isEmpty())
        checkRights(session, app::menu::kWzorce);
    auto& store = session.store();
    // Throws for an unknown list before any employee is looked at.
    loadListDefinition(session, listId);
    if (employees.isEmpty())
        throw Error::refused(QStringLiteral("Nie podano pracowników."));
    checkEmployeesExist(store, employees);
    const QSet<qint64> already = onList(store, listId);
    QSet<qint64> seen;
    for (qint64 id : employees) {
        // Refused also when the same employee appears twice in the request, which the seen set
        // catches.
        if (already.contains(id) || seen.contains(id))
            throw Error::refused(QStringLiteral("Pracownik %1 jest już na liście %2.").arg(id).arg(listId));
        seen.insert(id);
    }
    // Components are resolved before the transaction so an unknown symbol refuses without any
    // change.
    const QList<qint64> components = componentsOf(store, items);

    db::Transaction tx(store);
    assignEmployees(session, listId, employees);
    EnrolmentResult result{static_cast<int>(employees.size()), 0};
    if (!items.isEmpty()) {
        TemplateWorkspace workspace(session, &ui);
        workspace.setList(listId);
        for (qint64 id : employees) {
            workspace.setEmployee(id);
            const QList<qint64> made = workspace.addEntries(components);
            // The i-th entry made takes the typed values of the i-th item.
            for (int i = 0; i < made.size(); ++i) {
                const QVariantMap values = typedValues(items.at(i));
                if (!values.isEmpty())
                    workspace.updateEntry(made.at(i), values);
            }
            result.entries += static_cast<int>(made.size());
        }
    }
    tx.commit();
    return result;
}

int usunZListy(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees)
{
    checkRights(session, app::menu::kPrzypisanie);
    auto& store = session.store();
    loadListDefinition(session, listId);
    if (employees.isEmpty())
        throw Error::refused(QStringLiteral("Nie podano pracowników."));
    // All employees are checked first, so one missing employee refuses the whole request before
    // anything is unassigned.
    const QSet<qint64> already = onList(store, listId);
    for (qint64 id : employees) {
        if (!already.contains(id))
            throw Error::refused(QStringLiteral("Pracownika %1 nie ma na liście %2.").arg(id).arg(listId));
    }
    unassignEmployees(session, listId, employees);
    return static_cast<int>(employees.size());
}

}  // namespace zelbor::payroll
