#pragma once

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

// "Podatek dochodowy i składki ZUS": hand corrections of an employee's tax
// advance and health contribution on the computed lists of a month. A
// correction changes the entry and the employee's totals row together and
// recomputes nothing else; the closed-period lock does not apply (the
// annual register is to be copied again instead).
class TaxCorrections
{
public:
    TaxCorrections(const app::CompanySession& session, int year, int month);

    QString title() const;  // "Podatek dochodowy i składki ZUS [mm\yyyy]"
    QList<QVariantMap> employees() const;  // IDPrac, PRACOWNI, Nazwisko, Imie by surname

    // "Szukaj pracownika:": the first employee from `from` on whose surname
    // contains `text` (case ignored), or -1.
    static int findEmployee(const QList<QVariantMap>& employees, const QString& text, int from);

    QList<QVariantMap> totalsRows(qint64 idPrac) const;  // the employee's PB rows with the list's name (Nazwa)
    QList<QVariantMap> taxEntries(qint64 listId, qint64 idPrac) const;  // "X" entries with Opis
    QList<QVariantMap> contributionEntries(qint64 listId, qint64 idPrac) const;  // "Y" entries with Opis

    // The fields of a tax or health entry a correction may change.
    static const QStringList& editableFields();

    // Stores the corrected values of one tax or health entry after the
    // question; false when the clerk said No (nothing changes then).
    bool correct(Interaction& ui, qint64 idSP, const QVariantMap& values) const;

private:
    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pa, m_pb, m_pl;
};

}  // namespace zelbor::payroll
