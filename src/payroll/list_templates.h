#pragma once

#include "payroll/formula.h"
#include "payroll/list_assignment.h"
#include "payroll/template_entries.h"

#include <QHash>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The state of the template window "Opracowanie składników płacowych
// pracownika": the chosen definition, its working days, the current
// employee and the formula store (cleared when the window opens; on each
// change of employee everything but the "Z" names). Needs the rights of
// "Wzorce list płac".
class TemplateWorkspace
{
public:
    TemplateWorkspace(const app::CompanySession& session, Interaction* ui = nullptr);

    void setList(qint64 listId);
    qint64 listId() const { return m_listId; }
    const QVariantMap& definition() const { return m_definition; }
    WorkingDays workingDays() const { return m_days; }
    // Changes "Dni rob. 1:" / "Dni rob. 2:" of the wage month (DniRob).
    void setWorkingDays(WorkingDays days);

    QList<QVariantMap> employees() const;  // on the list, by name
    void setEmployee(qint64 idPrac);
    qint64 employee() const { return m_idPrac; }
    CostsAndRelief costsAndRelief() const { return m_kuUl; }

    // The employee's entries in display order (group, then position),
    // each with its amounts computed in that order.
    struct Row {
        TemplateEntry entry;
        EntryAmounts amounts;
        QVariantMap component;  // the catalogue row
    };
    QList<Row> entries();

    // ">" and the other add buttons: the new entries go after the
    // employee's last position, copying group, factors and tax and ZUS
    // flags from the component. Returns the ids made.
    QList<qint64> addEntries(const QList<qint64>& components);
    QList<qint64> addEntriesForAll(const QList<qint64>& components);  // "> prac.", ">> prac."
    void removeEntry(qint64 idSP);  // "<": the rest renumbered 1, 2, 3 ...
    void removeAll();  // "<<"
    void moveEntry(qint64 idSP, bool up);
    void updateEntry(qint64 idSP, const QVariantMap& values);
    QVariantMap entryRow(qint64 idSP) const;  // the stored entry; refused when it is gone
    // "Przelicz": the entry's amounts with the typed values over the stored
    // ones, nothing stored (numbers read by the input rule; Error when one
    // cannot be read).
    EntryAmounts previewEntry(qint64 idSP, const QVariantMap& typed);
    void podliczGrupy();  // "Podlicz grupy"

    // The catalogue as the window offers it (by type, "" for all), and the
    // mark ("Zaznacz", kept in the component's Zaok) that ">>" follows.
    QList<QVariantMap> availableComponents(const QString& type) const;
    void setMark(qint64 component, bool marked);
    QList<qint64> markedComponents(const QString& type) const;

    // The loan-fund operations of the current employee, one row per fund.
    QList<QVariantMap> loanFundOperations() const;

    // The working-time row (CPyyyy) of the employee for the wage month,
    // created when missing.
    QVariantMap workingTimeRow();

    FormulaEvaluator& formula() { return m_formula; }
    double daysOnList() const;

private:
    void checkRights() const;
    QVariantMap component(qint64 id);
    EmployeeCard card() const;

    const app::CompanySession& m_session;
    Interaction* m_ui;
    FormulaEvaluator m_formula;
    qint64 m_listId = 0;
    QVariantMap m_definition;
    WorkingDays m_days;
    qint64 m_idPrac = 0;
    QVariantMap m_card;
    CostsAndRelief m_kuUl;
    QHash<qint64, QVariantMap> m_components;
};

// The working days of a wage month from DniRob (0 when none are kept).
WorkingDays workingDaysOf(const app::CompanySession& session, int year, int month);

}  // namespace zelbor::payroll
