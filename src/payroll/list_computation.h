#pragma once

#include "payroll/month_lists.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The computation of one monthly list: every entry's amount, the group
// sums, the ZUS contributions (entries of type "Y"), the tax advance and
// the health contribution (entries of type "X") and the header totals of
// every employee. The list is read once, computed in memory and written
// back in one transaction: it is computed whole or not at all.

// A factor of an entry (ZnR, ZnP...): empty means the entry counts
// nowhere, not even as 0.
using Factor = std::optional<double>;

// The flags and accounts of a contribution or tax entry.
struct ComputedFields {
    bool podatek = false, tylkoP = false, zus = false, tylkoZ = false, wyplacane = false;
    QVariant a1skl, a2skl;
    QString a1pr, a2pr, wn, ma;
};

// A component entry of the month (a PLyyyymm row) as the computation
// needs it.
struct ListEntry {
    qint64 idSP = 0;  // 0 for an entry the computation makes
    qint64 idPrac = 0;
    qint64 idSkladnik = 0;
    QString obliczWG;
    int lp = 0;
    QString typSkl;
    QString symbolPodatku;
    QString symbolZUS;
    double kwotaA = 0, ilosc = 0, kwotaB = 0, stalaInd = 0, stawInd = 0, ileInd = 0, kwotaPom = 0, procInd = 0,
           kwotaC = 0;
    Factor znR, znP, znZ, znO, znU;  // empty factors count nowhere
    bool pracownik = true;
    bool czyUbZdr = false;
    std::shared_ptr<const ComputedFields> computed;  // only for entries of type "X" and "Y"
    // the amounts as read, so that only changed entries are written back
    double storedB = 0, storedPom = 0, storedC = 0, storedStala = 0;
};

// The number fields of the totals rows (PByyyymm) a computation sets or
// reads, by upper-case name; one layout is shared by all rows.
class TotalsLayout
{
public:
    explicit TotalsLayout(const QStringList& fields);
    const QStringList& fields() const { return m_fields; }
    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    // the field names in the code are literals: looked up once each
    int indexOfLiteral(const char* literal) const;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;
    mutable QHash<const char*, int> m_literals;
};

// The totals row of an employee.
struct EmployeeTotals {
    qint64 id = 0;  // the row's key
    qint64 idPrac = 0;
    std::shared_ptr<const TotalsLayout> layout;
    QList<double> numbers;  // in the layout's order

    double& operator[](const char* field) { return numbers[checked(layout->indexOfLiteral(field), field)]; }
    double& operator[](const QString& field) { return numbers[checked(layout->indexOf(field), field)]; }
    double at(const char* field) const { return numbers.at(checked(layout->indexOfLiteral(field), field)); }
    bool contains(const QString& field) const { return layout->indexOf(field) >= 0; }

private:
    static int checked(int index, const QString& field);
};

// What the computation reads of an employee's card.
struct CardFigures {
    QVariant dochodyRok;
    QVariant progPodatkowy;
    double podstFERrok = 0;
    QString rozlicza;
    QString a1, a2;
    // for the youth relief and the exemptions of ZUS items
    QString name;  // surname and first name, for messages
    QString plec;
    QDate dataUR, dataZatr, dataZwol, powrotUrlop;
    double przychZwRok = 0;
};

class ListComputation
{
public:
    ListComputation(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId);

    // The whole computation, written back (PodliczWszystko).
    void run();

    // The steps, in memory.
    void computeEntryAmounts();  // step 2b: KwotaB, KwotaPom, KwotaC
    void PodliczGrupy();  // step 2c: the group sums of every employee
    void percentOfZusBase();  // entries reckoned from a ZUS set's base (PPK)
    void ObliczZUS();
    void ObliczPodatek();
    void PodsumujPozycjeDoNaglowka();
    void save() const;

    QList<ListEntry>& entries() { return m_entries; }
    QList<EmployeeTotals>& totals() { return m_totals; }
    const QStringList& warnings() const { return m_warnings; }

private:
    void load();
    QStringList totalsFields() const;
    EmployeeTotals* totalsOf(qint64 idPrac);
    QDate paymentDate() const;
    void warnOnce(const QString& message);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    qint64 m_listId;
    QString m_pa, m_pb, m_pl;
    QVariantMap m_header;
    bool m_budget = false;
    QList<ListEntry> m_entries;  // entries of the list; computed ones appended
    QList<EmployeeTotals> m_totals;  // in the window's employee order (by name)
    QHash<qint64, qsizetype> m_totalsIndex;  // IDPRAC -> index into m_totals
    std::shared_ptr<const TotalsLayout> m_layout;
    QHash<qint64, CardFigures> m_cards;
    QHash<QString, QString> m_sw;  // component type -> header category
    QList<QVariantMap> m_zusItems;  // SKLZUS rows, by IDSkladSpec
    QHash<qint64, QString> m_percentOfSet;  // component -> the ZUS set its percentage is of
    QStringList m_warnings;  // each told once a computation (warnOnce)
};

// "Podlicz listę": the computation of a list of a month (rights of
// "Miesięczna lista płac"; a list of a closed period is refused).
void PodliczWszystko(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId);

}  // namespace zelbor::payroll
