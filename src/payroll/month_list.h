#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The header row (PAyyyymm) of a list of a month; refused when the month
// has no lists or not this one.
QVariantMap monthListHeader(const app::CompanySession& session, int year, int month, qint64 listId);

// The lists of one month as the clerk works on them ("Miesięczna lista
// płac"): the lists, their employees, an employee's totals and entries,
// corrections of entries and of the monthly costs and relief, the
// computation and the deletion of a list. Every change checks
// the closed-period lock first.
class MonthListWorkspace
{
public:
    // PrzygotujTabele: the month's tables; refused when the month has no lists.
    MonthListWorkspace(const app::CompanySession& session, int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QString title(qint64 listId) const;  // "Opracowanie składników płacowych pracownika - [mm/yyyy]."

    QList<QVariantMap> lists() const;  // PA rows by IdLista
    QList<QVariantMap> employees(qint64 listId) const;  // IDPRAC, PRACOWNI, NazImie, by name
    QVariantMap totals(qint64 listId, qint64 idPrac) const;  // the PB row
    QList<QVariantMap> entries(qint64 listId, qint64 idPrac) const;  // non-computed PL rows by group and position
    QVariantMap typeDescriptions(const QVariantMap& entry) const;  // "Typ", "Podatek", "ZUS" names

    // Entry values the clerk may change; anything else is refused.
    static const QStringList& editableEntryFields();
    static const QStringList& editableTotalsFields();  // KU, UL, DUZ, DUP
    void saveEntry(qint64 idSP, const QVariantMap& values) const;
    void saveTotals(qint64 id, const QVariantMap& values) const;
    void setDeclarationPeriod(qint64 listId, int month, int year) const;
    // "Oznaczanie list do wydruku": Oznacz1, the lists the bank statement collects
    void setPrintMark(qint64 listId, bool marked) const;

    void compute(Interaction& ui, qint64 listId) const;  // "Podlicz listę"
    bool deleteList(Interaction& ui, qint64 listId) const;  // "Usuń listę płac"

private:
    void checkEditable() const;
    void writeChecked(const std::function<void()>& write) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pa, m_pb, m_pl;
};

}  // namespace zelbor::payroll
