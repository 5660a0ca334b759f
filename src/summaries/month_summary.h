#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::summaries {

// A column of the summary grids: its title ("Upper|Lower" for a two-level
// title) and the summed total it shows.
struct SummaryColumn {
    QString title;
    QString field;
    bool amount = true;  // false for the periods (Rok, Mc)
};
const QList<SummaryColumn>& summaryColumns();
// The per-employee totals every view sums, and those its footer sums.
const QStringList& summedTotals();
const QStringList& footerTotals();

// A row of the components view: the entries of one number and kind. The
// computed entries carry the number of a tax type ("X", its health
// insurance "XZ") or of a ZUS item ("Y"), the others that of a catalogue
// component (kind empty).
struct ComponentKey {
    qint64 id = 0;
    QString kind;
    bool operator==(const ComponentKey&) const = default;
};

// The read-only summaries of one month's computed lists (PAyyyymm,
// PByyyymm, PLyyyymm): by list, by employee and by pay component, with the
// rows beneath each sum and the two printouts. Needs the rights of the
// menu entry the view is opened by (`menuEntry`, an id of app/menu_ids.h);
// refused when the month has no lists.
class MonthSummary
{
public:
    MonthSummary(const app::CompanySession& session, const QString& menuEntry, int year, int month);

    QString caption() const;  // "Listy płac z [mm\yyyy]"
    int year() const { return m_year; }
    int month() const { return m_month; }

    // TfmTabLPMC: a row per list with totals rows (IdLista, Symbol, Nazwa,
    // the periods, DataWyp and the sums).
    QList<QVariantMap> lists() const;
    // TfmTabPRMC: a row per employee of a list (Nazwisko, Imie, IDPrac, the
    // list's periods and the sums).
    QList<QVariantMap> listEmployees(qint64 listId) const;
    // TfmTabPRa: a row per employee and combination of list periods.
    QList<QVariantMap> employees() const;
    // TfmTabPRb: the lists of the month the employee stands on.
    QList<QVariantMap> employeeLists(qint64 idPrac) const;
    // The footers: the sums over the month, or over one list.
    QVariantMap footer() const;
    QVariantMap listFooter(qint64 listId) const;

    // The entries of a list and employee but the computed ones: Skladnik
    // (the component's name) and Wartosc (KwotaC), in the list's order.
    QList<QVariantMap> entries(qint64 listId, qint64 idPrac) const;

    // TfmSumSklMC: IDSKLADNIK, Rodzaj (kind), Nazwa, TypSkl and Wartosc, the
    // sum of KwotaC as stored, per number and kind; computed entries are
    // named by their tax type or ZUS item.
    QList<QVariantMap> components() const;
    // TfmSumSklPR: per employee, the sum of the component's entries
    // (IDPrac, PRACOWNI, Nazwisko, Imie, Wartosc), by name.
    QList<QVariantMap> componentEmployees(const ComponentKey& key) const;

    // "Podsumowanie list płac" and "Zestawienie pracowników wg składników
    // płacowych".
    reports::ListReport listsReport() const;
    reports::ListReport componentReport(const ComponentKey& key) const;

private:
    QString sums(const QStringList& totals) const;
    QString componentName(const QString& alias) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pa, m_pb, m_pl;
};

}  // namespace zelbor::summaries
