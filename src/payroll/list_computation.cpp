/*
 * Computes one monthly payroll list in memory and writes it back. The constructor loads the list
 * header, the employees' totals rows with their card figures, and every entry of the list; run()
 * then works through the steps in a fixed order. Entry amounts come first, then group sums and
 * ZUS-base percentages. After that the ZUS contribution entries (type Y) and tax entries (type X)
 * are rebuilt from scratch, and the header totals are summed from the entry categories. save()
 * writes only the ordinary entries that changed, replaces all X and Y rows and updates every
 * totals row in one transaction with an audit record.
 */
#include "payroll/list_computation.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/program_log.h"
#include "common/step_rounding.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/transaction.h"
#include "payroll/month_list.h"
#include "payroll/recompute_marks.h"
#include "payroll/tax_advance.h"
#include "payroll/template_entries.h"
#include "payroll/zus_exemptions.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <map>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::number;
using db::rowOf;
using db::rowsOf;

namespace {

// ObliczPodatek builds the X entries and ObliczZUS the Y entries. No step passes them through
// workOut; their amounts are set when they are built.
bool isComputed(const QString& type)
{
    return type == QLatin1String("X") || type == QLatin1String("Y");
}

// An entry's amount times a factor; an empty factor adds nothing, as an
// empty value in a sum does.
bool weighted(double amount, const Factor& factor, double& into)
{
    // The return value tells whether anything was added. For example, amount 100 with factor -1
    // subtracts 100 from into, while an empty factor leaves into unchanged.
    if (!factor)
        return false;
    into += amount * *factor;
    return true;
}

Factor factorOf(const QVariant& v)
{
    // An empty database value becomes an empty Factor rather than 0, so stored() writes NULL back
    // instead of a zero.
    return db::isEmptyValue(v) ? Factor() : Factor(v.toDouble());
}

QVariant stored(const Factor& f)
{
    return f ? QVariant(*f) : QVariant();
}

// An entry's amounts from its values: the rate times the quantity, the
// individual rate times its quantity, and the value with the percentage of
// the fixed amount, step-rounded.
void workOut(ListEntry& e)
{
    // Example: KwotaA 30 and ILOSC 160 give KwotaB 4800; STAWIND 45 and ILEIND 10 give KwotaPom
    // 450; with PROCIND 0.2 of STALAIND 1000, KwotaC is R(0.01, ...) of 4800 + 450 + 200 = 5450.
    e.kwotaB = e.kwotaA * e.ilosc;
    e.kwotaPom = e.stawInd * e.ileInd;
    e.kwotaC = R(0.01, e.ilosc * e.kwotaA + e.ileInd * e.stawInd + e.procInd * e.stalaInd);
}

QString side(const QVariant& strona)
{
    // Only "Ma", in any letter case and ignoring surrounding spaces, selects the Ma side. Anything
    // else, an empty value included, is Wn.
    return strona.toString().trimmed().compare(QLatin1String("Ma"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Ma")
                                                                                              : QStringLiteral("Wn");
}

// The posting accounts of a computed entry: its own account on its side,
// the fixed opposite account or the employee's on the other.
void post(ComputedFields& fields, const QVariant& strona, const QString& own, bool czyAP, const QVariant& ap,
    const QString& cardA1)
{
    // With CzyAP set, the fixed AP account stands opposite; otherwise the employee card's A1 does.
    // On the Ma side the own account goes to ma and the other to wn; on the Wn side it is the
    // reverse.
    const QString other = czyAP ? ap.toString() : cardA1;
    const bool ma = side(strona) == QLatin1String("Ma");
    fields.wn = ma ? other : own;
    fields.ma = ma ? own : other;
}

// The header categories of the component types.
constexpr const char* kZeroed[] = {"FEPR", "FRPR", "FCPR", "FEZP", "FRZP", "FWZP", "PODSTAWA", "ODLICZENIA", "PODSTFE",
    "PODSTFR", "PODSTFC", "PODSTUZ", "UBZDR", "REFUND", "FP", "FGSS", "PFRON", "ORODZ", "ZRODZ", "OPIEL", "ZPIEL",
    "ZWYCH", "ZUSPR", "ZUSZP", "ZASILKI", "DODATKI", "ZASADNICZA", "ZALICZKA", "DOCHOP", "BRUTTO", "POTRACENIA",
    "ZALWYN", "DOZAPL", "NETTO", "RAZEMPOTR", "DOWYPLATY", "PRZYCHZW"};

}  // namespace

TotalsLayout::TotalsLayout(const QStringList& fields) : m_fields(fields)
{
    // Each name's position is also its index in EmployeeTotals::numbers and its column order in
    // both the read in load() and the update in save().
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i), i);
}

int TotalsLayout::indexOfLiteral(const char* literal) const
{
    // Caches the result per literal, so each name goes through indexOf only the first time. A name
    // not in the layout is cached with whatever index indexOf returned for it.
    const auto found = m_literals.constFind(literal);
    if (found != m_literals.cend())
        return found.value();
    const int index = indexOf(QString::fromLatin1(literal));
    m_literals.insert(literal, index);
    return index;
}

int EmployeeTotals::checked(int index, const QString& field)
{
    // A negative index means the field is not in the layout. The Error names that field, so a bad
    // index never reaches numbers.
    if (index < 0)
        throw Error(QStringLiteral("Pole %1 nie należy do podsumowania pracownika.").arg(field));
    return index;
}

ListComputation::ListComputation(
    const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
    : m_session(session), m_ui(ui), m_year(year), m_month(month), m_listId(listId)
{
    // The period table names are fixed from the year and month before load() reads from them.
    m_pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    m_pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    m_pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    // All data are read at construction, so the computation works on the database as it was at
    // that moment. save() checks again only that the period is still open.
    load();
}

void ListComputation::load()
{
    auto& store = m_session.store();
    m_header = monthListHeader(m_session, m_year, m_month, m_listId);
    // Budzet chooses which factor weights the ZUS bases: ZnZ when set, ZnR otherwise.
    m_budget = store.scalar(QStringLiteral("SELECT Budzet FROM PARAM WHERE Firma = ?"), {m_session.firma()}).toBool();
    QSqlQuery types = store.exec(QStringLiteral("SELECT Symbol, SW FROM TabTypS"));
    // m_sw maps each component type symbol to its SW code, which PodsumujPozycjeDoNaglowka turns
    // into a header category.
    while (types.next())
        m_sw.insert(types.value(0).toString(), types.value(1).toString());

    // Must be read before totalsFields() below, which adds the totals fields named by these items.
    m_zusItems = rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLZUS ORDER BY IDSkladSpec")));

    // the employees of the list: those with a totals row, by name
    m_layout = std::make_shared<const TotalsLayout>(totalsFields());
    const QStringList& fields = m_layout->fields();
    QStringList selected;
    for (const QString& f : fields)
        selected << QStringLiteral("PB.") + store.quotedColumn(m_pb, f);
    // Column layout of each row: 0 ID, 1 IDPRAC, then the layout's fields in order, then the card
    // columns. The ORDER BY makes m_totals follow the employees' names.
    db::BulkRead pb(store,
        QStringLiteral("SELECT PB.ID, PB.IDPRAC, %2, K.DochodyRok, K.ProgPodatkowy, K.PodstFERrok, K.Rozlicza, K.A1, "
                       "K.A2, K.Nazwisko, K.Imie, K.Plec, K.DataUR, K.DataZatr, K.DataZwol, K.PowrotUrlop, "
                       "K.PrzychZwRok FROM %1 PB JOIN KartaP K ON K.IDPrac = PB.IDPRAC WHERE PB.IDLISTA = ? "
                       "ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
            .arg(store.quotedTable(m_pb), selected.join(QStringLiteral(", "))),
        {m_listId});
    // The first card column comes after ID, IDPRAC and the fields. For example, with 41 fields
    // DochodyRok is column 43 and PrzychZwRok column 56.
    const int card = int(fields.size()) + 2;
    // DochodyRok and ProgPodatkowy keep NULL as an empty QVariant, so ObliczPodatek can tell "not
    // set" apart from zero.
    auto optional = [&](int column) { return pb.isNull(column) ? QVariant() : QVariant(pb.number(column)); };
    // Only the first ten characters are parsed as an ISO date, so any time part is ignored. Text
    // that cannot be parsed gives an invalid QDate.
    auto date = [&](int column) { return QDate::fromString(pb.text(column).left(10), Qt::ISODate); };
    while (pb.next()) {
        EmployeeTotals t;
        t.id = pb.integer(0);
        t.idPrac = pb.integer(1);
        t.layout = m_layout;
        t.numbers.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            t.numbers.append(pb.number(i + 2));
        // The index is recorded before the append, so it is the position the row takes in
        // m_totals. A repeated IDPRAC would leave the index pointing at its last row.
        m_totalsIndex.insert(t.idPrac, m_totals.size());
        m_totals.append(t);
        CardFigures figures;
        figures.dochodyRok = optional(card);
        figures.progPodatkowy = optional(card + 1);
        figures.podstFERrok = pb.number(card + 2);
        figures.rozlicza = pb.text(card + 3).trimmed();
        figures.a1 = pb.text(card + 4);
        figures.a2 = pb.text(card + 5);
        // Surname and first name are joined by a space and trimmed again, so a missing part leaves
        // no stray space. The result is used in warnings.
        figures.name = QString(pb.text(card + 6).trimmed() + QLatin1Char(' ') + pb.text(card + 7).trimmed()).trimmed();
        figures.plec = pb.text(card + 8);
        figures.dataUR = date(card + 9);
        figures.dataZatr = date(card + 10);
        figures.dataZwol = date(card + 11);
        figures.powrotUrlop = date(card + 12);
        figures.przychZwRok = pb.number(card + 13);
        m_cards.insert(t.idPrac, figures);
    }
    {
        // Maps each component whose PodstZUS is filled in to that ZUS set symbol; percentOfZusBase
        // uses this map.
        db::BulkRead percent(store,
            QStringLiteral("SELECT IDSkladnik, PodstZUS FROM SKLADNIK WHERE PodstZUS IS NOT NULL AND PodstZUS <> ''"));
        while (percent.next())
            m_percentOfSet.insert(percent.integer(0), percent.text(1).trimmed());
    }

    db::BulkRead pl(store,
        QStringLiteral(
            "SELECT IDSP, IDPRAC, IDSKLADNIK, ObliczWG, LP, TypSkl, SymbolPodatku, SymbolZUS, KwotaA, ILOSC, "
            "KwotaB, STALAIND, STAWIND, ILEIND, KwotaPom, PROCIND, KwotaC, ZnR, ZnP, ZnZ, ZnO, ZnU, "
            "Pracownik, CzyUbZDR FROM %1 WHERE IDLISTA = ? ORDER BY IDPRAC, ObliczWG, LP, IDSP")
            .arg(store.quotedTable(m_pl)),
        {m_listId});
    // the few distinct codes of 100 000s of entries share one copy each
    QSet<QString> codes;
    // Returns the equal string already stored when there is one, so entries share its data instead
    // of each holding a copy.
    auto code = [&](int column) {
        const QString text = pl.text(column);
        const auto found = codes.constFind(text);
        return found != codes.cend() ? *found : *codes.insert(text);
    };
    // The Zn factors keep NULL as an empty Factor, unlike the amounts, which are read as plain
    // numbers.
    auto factor = [&](int column) { return pl.isNull(column) ? Factor() : Factor(pl.number(column)); };
    while (pl.next()) {
        ListEntry e;
        e.idSP = pl.integer(0);
        e.idPrac = pl.integer(1);
        e.idSkladnik = pl.integer(2);
        e.obliczWG = code(3);
        e.lp = static_cast<int>(pl.integer(4));
        e.typSkl = code(5);
        e.symbolPodatku = code(6);
        e.symbolZUS = code(7);
        e.kwotaA = pl.number(8);
        e.ilosc = pl.number(9);
        e.kwotaB = pl.number(10);
        e.stalaInd = pl.number(11);
        e.stawInd = pl.number(12);
        e.ileInd = pl.number(13);
        e.kwotaPom = pl.number(14);
        e.procInd = pl.number(15);
        e.kwotaC = pl.number(16);
        e.znR = factor(17);
        e.znP = factor(18);
        e.znZ = factor(19);
        e.znO = factor(20);
        e.znU = factor(21);
        e.pracownik = pl.integer(22) != 0;
        e.czyUbZdr = pl.integer(23) != 0;
        // The values as read are kept, so save() writes back only the entries whose worked-out
        // values differ from them.
        e.storedB = e.kwotaB;
        e.storedPom = e.kwotaPom;
        e.storedC = e.kwotaC;
        e.storedStala = e.stalaInd;
        m_entries.append(e);
    }
}

// The number fields of the totals table the computation touches: the ones
// it zeroes and sums, the monthly costs and relief, and those the ZUS set
// items name that the table has; the others are neither read nor written.
QStringList ListComputation::totalsFields() const
{
    QStringList fields;
    for (const char* f : kZeroed)
        fields << QString::fromLatin1(f);
    fields << QStringLiteral("KU") << QStringLiteral("UL") << QStringLiteral("DUZ") << QStringLiteral("DUP");
    // The PB template describes the columns of the period totals table. A ZUS target is added only
    // when it names a numeric column there and is not already listed, so each field appears once.
    const auto description = db::catalog::periodTemplate(db::PeriodFamily::PB);
    for (const auto& item : m_zusItems) {
        for (const char* name : {"PolePodst", "PoleSPR", "PoleSPR2"}) {
            // Targets are trimmed and upper-cased, the same way zusItemOf stores them, so the
            // names match the layout.
            const QString target = field(item, QString::fromLatin1(name)).toString().trimmed().toUpper();
            const db::Field* f = target.isEmpty() ? nullptr : description.field(target);
            if (f && f->type == db::FieldType::Number && !fields.contains(target))
                fields << target;
        }
    }
    return fields;
}

EmployeeTotals* ListComputation::totalsOf(qint64 idPrac)
{
    const auto found = m_totalsIndex.constFind(idPrac);
    // Returns a pointer into m_totals that stays valid while m_totals is not resized. It is
    // nullptr for an employee who has entries but no totals row.
    return found == m_totalsIndex.cend() ? nullptr : &m_totals[found.value()];
}

void ListComputation::computeEntryAmounts()
{
    // Every kZeroed field is zeroed first, so later steps can add with +=. KU, UL, DUZ, DUP and
    // the ZUS-named fields outside kZeroed keep their stored values for now.
    for (auto& t : m_totals) {
        for (const char* f : kZeroed)
            t[f] = 0.0;
    }
    for (auto& e : m_entries) {
        // Entries of employees without a totals row keep their stored amounts.
        if (isComputed(e.typSkl) || !totalsOf(e.idPrac))
            continue;
        workOut(e);
    }
}

void ListComputation::PodliczGrupy()
{
    // Pointers into m_entries stay valid because no entry is added or removed until ObliczZUS.
    QHash<qint64, QList<ListEntry*>> byEmployee;
    for (auto& e : m_entries) {
        if (!isComputed(e.typSkl))
            byEmployee[e.idPrac].append(&e);  // already in group and position order
    }
    for (const auto& t : m_totals) {
        // operator[] gives an empty list for an employee with no ordinary entries, so
        // walkGroupSums is then called with size 0.
        QList<ListEntry*>& list = byEmployee[t.idPrac];
        walkGroupSums(
            static_cast<int>(list.size()), [&](int i) -> ListEntry& { return *list[i]; },
            [](ListEntry& e) {
                workOut(e);  // an "s" or "x" entry is worked again with its new STALAIND
                return e.kwotaC;
            });
    }
}

// Entries whose component is reckoned from a ZUS set's base (the PPK
// payments: a percentage of the pension base without the annual cap):
// STALAIND becomes the employee's sum of that set on the list, and the
// entry is worked out again with its percentage.
void ListComputation::percentOfZusBase()
{
    // With no component reckoned from a ZUS set, this step has nothing to change.
    if (m_percentOfSet.isEmpty())
        return;
    QHash<QPair<qint64, QString>, double> bases;
    for (const auto& e : m_entries) {
        // Components reckoned from a set are left out of every base, so a payment never counts in
        // the base it is taken from.
        if (isComputed(e.typSkl) || e.symbolZUS.isEmpty() || m_percentOfSet.contains(e.idSkladnik))
            continue;
        // Budget companies weight by ZnZ and the others by ZnR; an entry whose chosen factor is
        // empty adds nothing. This loop sums entries of every employee, whether or not they have a
        // totals row.
        weighted(e.kwotaC, m_budget ? e.znZ : e.znR, bases[{e.idPrac, e.symbolZUS}]);
    }
    for (auto& e : m_entries) {
        const auto set = m_percentOfSet.constFind(e.idSkladnik);
        if (set == m_percentOfSet.cend() || isComputed(e.typSkl) || !totalsOf(e.idPrac))
            continue;
        // An employee with no entry in the set gets STALAIND 0. Example: a set base of 5000 and
        // PROCIND 0.02 put 0.02 * 5000 = 100 into KwotaC when ILOSC and ILEIND are zero.
        e.stalaInd = R(0.01, bases.value({e.idPrac, set.value()}));
        workOut(e);
    }
}

void ListComputation::warnOnce(const QString& message)
{
    // Each distinct text is shown once per computation, however many employees or items raise it.
    if (m_warnings.contains(message))
        return;
    m_warnings << message;
    m_ui.warn(message);
}

// The day the list is paid: its payment date, else the last day of its
// wage month.
QDate ListComputation::paymentDate() const
{
    // Only the date part of DataWyp is parsed; an empty or unparsable value falls back to the end
    // of the month below.
    const QDate paid = QDate::fromString(field(m_header, QStringLiteral("DataWyp")).toString().left(10), Qt::ISODate);
    if (paid.isValid())
        return paid;
    const QDate first(m_year, m_month, 1);
    // Example: for February of a leap year this adds 29 - 1 days to the 1st, giving the 29th.
    return first.addDays(first.daysInMonth() - 1);
}

namespace {

// A ZUS set item, read once from its row.
struct ZusItem {
    qint64 id = 0;
    QString opis, symbolPodatku;
    // proc1 multiplies the base and proc2 takes its share off the sum. capAmount is the ceiling
    // from which the card's PodstFERrok is subtracted when cap is set.
    double proc1 = 0, proc2 = 0, capAmount = 0;
    // wyplacane and czyAP come from Zaok and CzyAP and are passed on to the posting fields of the
    // generated entry.
    bool cap = false, employeePays = false, wyplacane = false, czyAP = false;
    Factor znR, znP, znZ, znO, znU;
    QVariant a1, a2, strona, ap;
    QString account;  // A1 + A2
    QString polePodst, poleSPR, poleSPR2;  // upper-case target totals
    ZusExemptions exemptions;
};

ZusItem zusItemOf(const QVariantMap& row)
{
    auto text = [&](const char* name) { return field(row, QString::fromLatin1(name)).toString(); };
    auto target = [&](const char* name) { return text(name).trimmed().toUpper(); };
    ZusItem i;
    i.id = field(row, QStringLiteral("IDSkladSpec")).toLongLong();
    i.opis = text("Opis");
    i.employeePays = field(row, QStringLiteral("PlaciPracownik")).toBool();
    // Only an item the employee pays carries a tax symbol and a ZnU factor, so an employer-paid
    // contribution never enters the tax groups of ObliczPodatek.
    i.symbolPodatku = i.employeePays ? text("SymbolPodatku") : QString();
    i.proc1 = number(field(row, QStringLiteral("Proc1")));
    i.proc2 = number(field(row, QStringLiteral("Proc2")));
    i.cap = field(row, QStringLiteral("Ogranicz")).toBool();
    i.capAmount = number(field(row, QStringLiteral("ZaokPod")));
    i.wyplacane = field(row, QStringLiteral("Zaok")).toBool();
    i.czyAP = field(row, QStringLiteral("CzyAP")).toBool();
    i.znR = factorOf(field(row, QStringLiteral("ZnR")));
    i.znP = factorOf(field(row, QStringLiteral("ZnP")));
    i.znZ = factorOf(field(row, QStringLiteral("ZnZ")));
    i.znO = factorOf(field(row, QStringLiteral("ZnO")));
    i.znU = i.employeePays ? factorOf(field(row, QStringLiteral("ZnU"))) : Factor();
    i.a1 = field(row, QStringLiteral("A1"));
    i.a2 = field(row, QStringLiteral("A2"));
    i.strona = field(row, QStringLiteral("Strona"));
    i.ap = field(row, QStringLiteral("AP"));
    i.account = i.a1.toString() + i.a2.toString();
    i.polePodst = target("PolePodst");
    i.poleSPR = target("PoleSPR");
    i.poleSPR2 = target("PoleSPR2");
    i.exemptions = ZusExemptions::fromRow(row);
    return i;
}

}  // namespace

void ListComputation::ObliczZUS()
{
    // The old Y entries are dropped first, so each run rebuilds the contributions from scratch and
    // the sums below come from the other entries.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const ListEntry& e) { return e.typSkl == QLatin1String("Y"); }),
        m_entries.end());

    // sum per employee and set, in the order of employee and set symbol
    struct Sum {
        double value = 0;
        double persons = 0;
    };
    // std::map orders the keys by employee, then by set symbol, which fixes the order in which Y
    // entries are appended and warnings appear.
    std::map<std::pair<qint64, QString>, Sum> sums;
    for (const auto& e : m_entries) {
        if (e.symbolZUS.isEmpty())
            continue;
        Sum& s = sums[{e.idPrac, e.symbolZUS}];
        // value is the weighted base of the set. persons adds up the PROCIND of the same entries
        // and is written to an item's PoleSPR2.
        weighted(e.kwotaC, m_budget ? e.znZ : e.znR, s.value);
        s.persons += e.procInd;
    }
    QHash<QString, QList<ZusItem>> items;
    bool minimumBase = false;
    for (const auto& row : m_zusItems) {
        ZusItem item = zusItemOf(row);
        // The bases of the other lists are read only when at least one item has a minimum base.
        minimumBase = minimumBase || item.exemptions.minBase.has_value();
        items[field(row, QStringLiteral("Symbol")).toString()].append(item);
    }
    // the sets' bases of the employees' other lists of the month, for an
    // item not charged below a monthly base
    QHash<QPair<qint64, QString>, double> otherLists;
    bool civilContracts = false;
    if (minimumBase) {
        auto& store = m_session.store();
        // Sums the same weighted KwotaC over the employee's other lists in this month's table,
        // leaving out X and Y entries, with the same keys as sums.
        db::BulkRead other(store,
            QStringLiteral("SELECT IDPRAC, SymbolZUS, SUM(KwotaC * %2) FROM %1 WHERE IDLISTA <> ? AND SymbolZUS IS NOT "
                           "NULL AND SymbolZUS <> '' AND TypSkl NOT IN ('X', 'Y') GROUP BY IDPRAC, SymbolZUS")
                .arg(store.quotedTable(m_pl), m_budget ? QStringLiteral("ZnZ") : QStringLiteral("ZnR")),
            {m_listId});
        while (other.next())
            otherLists.insert({other.integer(0), other.text(1)}, other.number(2));
        // Bezosob on the list makes the base be compared as paid, without scaling it to a whole
        // month.
        civilContracts
            = store.scalar(QStringLiteral("SELECT Bezosob FROM TabListy WHERE IdLista = ?"), {m_listId}).toBool();
    }
    const int declaredYear = field(m_header, QStringLiteral("ROKpl")).toInt();
    const int declaredMonth = field(m_header, QStringLiteral("MCpl")).toInt();

    const QString y_ = QStringLiteral("Y");
    QList<ListEntry> made;
    for (const auto& [key, sum] : sums) {
        const auto& [idPrac, set] = key;
        const CardFigures& card = m_cards[idPrac];
        EmployeeTotals* totals = totalsOf(idPrac);
        // The exemption rules use the header's declared year and month, falling back to the list's
        // own year or month when ROKpl or MCpl is 0 or empty.
        ExemptionFacts facts{declaredYear > 0 ? declaredYear : m_year, declaredMonth > 0 ? declaredMonth : m_month,
            card.plec, card.dataUR, card.powrotUrlop, 0};
        if (minimumBase) {
            // employees are compared on a whole month, contractors as paid
            const double month = sum.value + otherLists.value({idPrac, set});
            facts.monthBase
                = civilContracts ? month : wholeMonthBase(month, m_year, m_month, card.dataZatr, card.dataZwol);
        }
        for (const ZusItem& item : items.value(set)) {
            // An exempt item adds neither a Y entry nor anything to the totals.
            if (item.exemptions.any() && isExempt(item.exemptions, facts))
                continue;  // not charged for this employee this month
            const double w = sum.value;
            // Example: a sum of 5000 with proc2 0.1 gives R(0.01, 4500); with proc2 0 the base
            // stays 5000.
            double base = R(0.01, w - item.proc2 * w);
            if (item.cap) {
                // The cap left for this month is capAmount minus the PodstFERrok already on the
                // card. For example, 100000 less 98000 leaves 2000, so a base of 5000 becomes
                // 2000; a cap already used up gives base 0.
                const double cap = item.capAmount - card.podstFERrok;
                if (base > cap)
                    base = cap > 0 ? cap : 0.0;
            }
            // Example: base 2000 and proc1 0.0976 give R(0.01, 195.2).
            const double contribution = R(0.01, base * item.proc1);

            ListEntry y;
            y.idPrac = idPrac;
            y.idSkladnik = item.id;
            y.obliczWG = y_;
            y.typSkl = y_;
            y.symbolZUS = set;
            y.symbolPodatku = item.symbolPodatku;
            y.znR = item.znR;
            y.znP = item.znP;
            y.znZ = item.znZ;
            y.znO = item.znO;
            y.znU = item.znU;
            // PROCIND keeps the rate and ILEIND the share taken off, so the saved Y row shows how
            // KwotaC was reached from KwotaA.
            y.procInd = item.proc1;
            y.ileInd = item.proc2;
            y.kwotaA = base;
            y.kwotaC = contribution;
            y.pracownik = item.employeePays;
            ComputedFields fields;
            fields.podatek = true;
            fields.tylkoZ = true;
            fields.a1skl = item.a1;
            fields.a2skl = item.a2;
            fields.a1pr = card.a1;
            fields.a2pr = card.a2;
            fields.wyplacane = item.wyplacane;
            post(fields, item.strona, item.account, item.czyAP, item.ap, card.a1);
            // The posting fields are shared and read-only. save() dereferences computed for every
            // X and Y entry, so each one must have it set.
            y.computed = std::make_shared<const ComputedFields>(std::move(fields));
            made.append(y);

            // An employee without a totals row still gets the Y entry, and it is saved with the
            // others.
            if (!totals)
                continue;
            // the item's base, contribution and persons go to the totals it names
            EmployeeTotals& v = *totals;
            // PoleSPR is always required, the other two only when named. A target missing from the
            // layout skips this item's totals but keeps its Y entry.
            const bool targetsKnown = (item.polePodst.isEmpty() || v.contains(item.polePodst))
                && v.contains(item.poleSPR) && (item.poleSPR2.isEmpty() || v.contains(item.poleSPR2));
            if (!targetsKnown) {
                // once per faulty item of a computation (its number is in the text)
                warnOnce(QStringLiteral("Proszę sprawdzić czy poprawnie wypełniono pole \"Przepisz do\" w tabeli "
                                        "składników ZUS (pozycja: %1, nr %2).")
                             .arg(item.opis)
                             .arg(item.id));
                continue;
            }
            if (!item.polePodst.isEmpty())
                v[item.polePodst] += base;
            v[item.poleSPR] += contribution;
            if (!item.poleSPR2.isEmpty())
                v[item.poleSPR2] = sum.persons;
        }
    }
    // The new entries are appended after the ordinary ones, and ObliczPodatek then groups them by
    // their tax symbol.
    m_entries.append(std::move(made));
}

void ListComputation::ObliczPodatek()
{
    auto& store = m_session.store();
    // The old X entries go first. The new Y entries stay and enter the tax sums.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const ListEntry& e) { return e.typSkl == QLatin1String("X"); }),
        m_entries.end());
    struct Sums {
        double o = 0, d = 0, h = 0;
        double revenue = 0;  // the tax base before the contributions
    };
    // Ordering by employee, then tax symbol, keeps each employee's groups next to each other,
    // which the firstType test below relies on.
    std::map<std::pair<qint64, QString>, Sums> groups;
    for (const auto& e : m_entries) {
        if (e.symbolPodatku.isEmpty())
            continue;
        Sums& s = groups[{e.idPrac, e.symbolPodatku}];
        // o takes every entry weighted by ZnP, Y contributions included. revenue is the same sum
        // without them and feeds the revenue-limited relief below.
        weighted(e.kwotaC, e.znP, s.o);
        if (e.typSkl != QLatin1String("Y"))
            weighted(e.kwotaC, e.znP, s.revenue);
        weighted(e.kwotaC, e.znO, s.d);
        weighted(e.kwotaC, e.znU, s.h);
    }
    QHash<QString, QVariantMap> taxTypes;
    for (const auto& row : rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLPOD"))))
        taxTypes.insert(field(row, QStringLiteral("Symbol")).toString(), row);

    QList<ListEntry> made;
    qint64 previous = 0;
    bool havePrevious = false;
    // Adds up the exempt revenue of the employee's earlier groups, so a later tax type counts it
    // against the same limit.
    QHash<qint64, double> exemptOnList;  // by the employee's earlier tax types
    const QDate paid = paymentDate();
    for (const auto& [key, s] : groups) {
        const auto& [idPrac, symbol] = key;
        const QVariantMap t = taxTypes.value(symbol);  // an unknown type counts as one with every field empty
        auto tv = [&](const char* name) { return number(field(t, QString::fromLatin1(name))); };
        const CardFigures card = m_cards.value(idPrac);
        EmployeeTotals* totals = totalsOf(idPrac);
        // True only for the first group of each employee in key order; only that group writes KU
        // and UL into the totals.
        const bool firstType = !(havePrevious && previous == idPrac);
        previous = idPrac;
        havePrevious = true;

        TaxInputs in;
        in.O = s.o;
        in.D = s.d;
        in.H = s.h;
        // Z is read from the totals, so it includes the ZUS amounts ObliczZUS has just added for
        // this employee. Without a totals row it is 0.
        in.Z = totals ? totals->at("FEPR") + totals->at("FRPR") + totals->at("FCPR") : 0.0;
        in.KU = totals ? totals->at("KU") : 0.0;
        in.UL = totals ? totals->at("UL") : 0.0;
        in.firstType = firstType;
        // NULL card values stay unset in TaxInputs instead of becoming 0.
        if (!db::isEmptyValue(card.progPodatkowy))
            in.progPodatkowy = card.progPodatkowy.toDouble();
        if (!db::isEmptyValue(card.dochodyRok))
            in.dochodyRok = card.dochodyRok.toDouble();
        in.rozlicza = card.rozlicza;
        const TaxRates rates = TaxRates::fromRow(t);
        // The relief inputs are filled in only when the tax type has a limit and the card's
        // Rozlicza is "P"; otherwise revenue, exemptBefore and withinAge are not set here.
        if (rates.ulgaMlLimit && in.rozlicza == QLatin1String("P")) {
            in.revenue = s.revenue;
            in.exemptBefore = card.przychZwRok + exemptOnList.value(idPrac);
            const int age = static_cast<int>(tv("UlgaMlWiek"));
            // The age limit ends on the birthday of that age. A missing birth date or an age of 0
            // gives an invalid day, which counts as within age. Example: with the birthday on the
            // 10th, a list paid on the 10th is still within, one paid on the 11th is not.
            const QDate lastDay = card.dataUR.isValid() && age > 0 ? card.dataUR.addYears(age) : QDate();
            in.withinAge = !lastDay.isValid() || paid <= lastDay;
            // The warning is raised whenever that birthday falls in the payment month, even when
            // the list is paid before it.
            if (lastDay.isValid() && lastDay.year() == paid.year() && lastDay.month() == paid.month())
                warnOnce(QStringLiteral("Ulga dla młodych: %1 kończy %2 lat %3 - przychody wypłacone po tym dniu są "
                                        "opodatkowane.")
                             .arg(card.name)
                             .arg(age)
                             .arg(lastDay.toString(Qt::ISODate)));
        }
        const TaxAdvance r = ObliczZaliczke(rates, in);
        // Accumulated after each group, so the next tax type of the same employee sees it.
        exemptOnList[idPrac] += r.exempt;
        if (r.limitReached)
            warnOnce(QStringLiteral("Ulga dla młodych: %1 wykorzystuje na tej liście limit przychodów zwolnionych "
                                    "(%2 zł) - nadwyżka jest opodatkowana.")
                         .arg(card.name, QLocale(QLocale::Polish).toString(*rates.ulgaMlLimit, 'f', 2)));
        // Taken from in before the entries are built; healthBase, the H sum, becomes the health
        // entry's KwotaA.
        const double o = in.O;
        const double healthBase = in.H;
        const double z = in.Z;
        const double h = r.h;

        // the tax entry
        ListEntry x;
        x.idPrac = idPrac;
        x.idSkladnik = field(t, QStringLiteral("IDSkladSpec")).toLongLong();
        x.obliczWG = QStringLiteral("X");
        x.typSkl = QStringLiteral("X");
        x.symbolPodatku = symbol;
        // ZnR 1 counts the X entry in the header categories, and ZnP and ZnZ of 0 make it add
        // nothing wherever those factors weight it. ZnO and ZnU stay empty.
        x.znR = 1;
        x.znP = 0;
        x.znZ = 0;
        x.pracownik = true;
        x.kwotaA = o;
        x.stalaInd = r.L;
        x.stawInd = r.M;
        x.procInd = r.N;
        x.kwotaB = r.P;
        x.kwotaPom = r.Q;
        x.kwotaC = r.A;
        ComputedFields fields;
        fields.tylkoP = true;
        fields.a1skl = field(t, QStringLiteral("A1"));
        fields.a2skl = field(t, QStringLiteral("A2"));
        fields.a1pr = card.a1;
        fields.a2pr = card.a2;
        post(fields, field(t, QStringLiteral("Strona")),
            field(t, QStringLiteral("A1")).toString() + field(t, QStringLiteral("A2")).toString(),
            field(t, QStringLiteral("CzyAP")).toBool(), field(t, QStringLiteral("AP")), card.a1);
        // Copied rather than moved, because fields is reused below for the health entry.
        x.computed = std::make_shared<const ComputedFields>(fields);
        made.append(x);

        // the employee's totals on the list
        if (totals) {
            auto& v = *totals;
            // ZUSPR is set, while the other totals are added to, so several tax types of one
            // employee accumulate.
            v["ZUSPR"] = z;
            v["ZUSZP"] = v["FEZP"] + v["FRZP"] + v["FWZP"] + v["FP"] + v["FGSS"];
            v["PODSTAWA"] += o;
            v["DOCHOP"] += r.dochOp;
            v["ODLICZENIA"] += r.Q;
            v["DOZAPL"] += r.P;
            v["ZALICZKA"] += r.A;
            v["PRZYCHZW"] += r.exempt;
            // KU and UL are overwritten once per employee, with r.L and r.M from ObliczZaliczke.
            if (firstType) {
                v["UL"] = r.M;
                v["KU"] = r.L;
            }
        }
        // the health contribution's entry
        if (h != 0.0) {
            // The health entry starts as a copy of the tax entry, then takes its own sign, rate,
            // base and amount. Its posting uses the A1uz/A2uz accounts on the same side.
            ListEntry u = x;
            u.czyUbZdr = true;
            // ZnR -1 makes the entry count negatively in the header categories.
            u.znR = -1;
            u.procInd = tv("ProcUbZ");
            u.kwotaA = healthBase;
            u.kwotaC = h;
            u.kwotaB = 0;
            u.kwotaPom = 0;
            u.stalaInd = 0;
            u.stawInd = 0;
            fields.a1skl = field(t, QStringLiteral("A1uz"));
            fields.a2skl = field(t, QStringLiteral("A2uz"));
            post(fields, field(t, QStringLiteral("Strona")),
                field(t, QStringLiteral("A1uz")).toString() + field(t, QStringLiteral("A2uz")).toString(),
                field(t, QStringLiteral("CzyAP")).toBool(), field(t, QStringLiteral("AP")), card.a1);
            u.computed = std::make_shared<const ComputedFields>(std::move(fields));
            made.append(u);
            if (totals) {
                (*totals)["PODSTUZ"] += healthBase;
                (*totals)["UBZDR"] += h;
            }
        }
    }
    m_entries.append(std::move(made));
}

void ListComputation::PodsumujPozycjeDoNaglowka()
{
    // the categories that set a total, in the order of their fields
    // (Other: a category of no total; its entries still refresh the derived totals)
    enum Category { PZ, DZ, ZA, IW, IP, Other, Count };
    // Only these SW codes set a header total; any other code maps to Other.
    static const char* const kCategoryCodes[Other] = {"PZ", "DZ", "ZA", "IW", "IP"};
    QHash<QString, int> categoryOfType;
    for (auto it = m_sw.cbegin(); it != m_sw.cend(); ++it) {
        int category = Other;
        for (int c = 0; c < Other; ++c) {
            if (it.value() == QLatin1String(kCategoryCodes[c]))
                category = c;
        }
        categoryOfType.insert(it.key(), category);
    }
    struct Sums {
        std::array<double, Count> value{};
        std::array<bool, Count> present{};
    };
    QHash<qint64, Sums> categories;
    for (const auto& e : m_entries) {
        const auto c = categoryOfType.constFind(e.typSkl);
        if (c == categoryOfType.cend())
            continue;  // a type without its row counts in no category
        Sums& s = categories[e.idPrac];
        // present records that a category had an entry even when its sum is 0, so a total is
        // overwritten only by a category the employee actually has.
        s.present[c.value()] = true;
        weighted(e.kwotaC, e.znR, s.value[c.value()]);
    }
    for (auto& t : m_totals) {
        const auto found = categories.constFind(t.idPrac);
        // An employee with no categorized entries keeps every total as the earlier steps left it,
        // the derived ones included.
        if (found == categories.cend())
            continue;
        const Sums& s = found.value();
        if (s.present[PZ])
            t["ZASADNICZA"] = s.value[PZ];
        if (s.present[DZ])
            t["DODATKI"] = s.value[DZ];
        if (s.present[ZA])
            t["ZASILKI"] = s.value[ZA];
        if (s.present[IW])
            t["ZALWYN"] = s.value[IW];
        // Deductions are stored as a positive amount, whatever the signs of their entries.
        if (s.present[IP])
            t["POTRACENIA"] = std::fabs(s.value[IP]);
        t["BRUTTO"] = t["ZASADNICZA"] + t["DODATKI"];
        t["ZUSPR"] = t["FEPR"] + t["FRPR"] + t["FCPR"];
        t["ZUSZP"] = t["FEZP"] + t["FRZP"] + t["FWZP"] + t["FP"] + t["FGSS"];
        t["DUZ"] = 0;
        t["DUP"] = 0;
        t["RAZEMPOTR"] = t["POTRACENIA"] + t["ZALICZKA"] + t["ZUSPR"] + t["UBZDR"];
        // Example: BRUTTO 5000, ZASILKI 0, ZUSPR 685.40, ZALICZKA 300 and UBZDR 388.31 give NETTO
        // 5000 - 1373.71 = 3626.29.
        t["NETTO"] = t["BRUTTO"] + t["ZASILKI"] - (t["ZUSPR"] + t["ZALICZKA"] + t["UBZDR"]);
        // Unlike NETTO, DOWYPLATY also takes off POTRACENIA and adds ZALWYN back.
        t["DOWYPLATY"]
            = t["BRUTTO"] - (t["ZALICZKA"] + t["POTRACENIA"] + t["ZUSPR"] + t["UBZDR"]) + t["ZALWYN"] + t["ZASILKI"];
    }
}

void ListComputation::save() const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // The audit record covers the entries and totals tables. Its text pads the month to two
    // digits, so month 3 appears as 03.
    db::BulkChange history(store,
        QStringLiteral("Obliczenie listy %1 za %2/%3").arg(m_listId).arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year),
        {m_pl, m_pb});
    // checked again under the write lock: a closing that came while the
    // list was being computed wins, and nothing is written
    checkOpenPeriod(m_session, m_year, m_month);
    // The recompute mark is cleared in the same transaction that writes the new figures.
    clearRecomputeMark(m_session, m_year, m_month, m_listId);
    db::BulkUpdate entries(store, m_pl,
        {QStringLiteral("KwotaB"), QStringLiteral("KwotaPom"), QStringLiteral("KwotaC"), QStringLiteral("STALAIND")},
        QStringLiteral("IDSP"));
    for (const auto& e : m_entries) {
        // Exact comparison with the values as read: a change in any of the four worked fields
        // causes an update.
        const bool changed = e.kwotaB != e.storedB || e.kwotaPom != e.storedPom || e.kwotaC != e.storedC
            || e.stalaInd != e.storedStala;
        // idSP 0 marks an entry that was not read from the table. X and Y rows are never updated
        // here; they are replaced below.
        if (e.idSP != 0 && !isComputed(e.typSkl) && changed)
            entries.update({e.kwotaB, e.kwotaPom, e.kwotaC, e.stalaInd, e.idSP});
    }
    // All X and Y rows of the list are deleted and rewritten from m_entries, so afterwards the
    // table holds exactly this run's computed entries.
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ? AND TypSkl IN ('X', 'Y')").arg(store.quotedTable(m_pl)),
        {m_listId});
    const QStringList columns = {QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK"), QStringLiteral("IDLISTA"),
        QStringLiteral("ObliczWG"), QStringLiteral("TypSkl"), QStringLiteral("SymbolPodatku"),
        QStringLiteral("SymbolZUS"), QStringLiteral("KwotaA"), QStringLiteral("KwotaB"), QStringLiteral("STALAIND"),
        QStringLiteral("STAWIND"), QStringLiteral("ILEIND"), QStringLiteral("KwotaPom"), QStringLiteral("PROCIND"),
        QStringLiteral("KwotaC"), QStringLiteral("ZnR"), QStringLiteral("ZnP"), QStringLiteral("ZnZ"),
        QStringLiteral("ZnO"), QStringLiteral("ZnU"), QStringLiteral("Pracownik"), QStringLiteral("CzyUbZDR"),
        QStringLiteral("ZATWIERDZONE"), QStringLiteral("MCpl"), QStringLiteral("ROKpl"), QStringLiteral("MCkoszt"),
        QStringLiteral("ROKkoszt"), QStringLiteral("PODATEK"), QStringLiteral("TYLKOP"), QStringLiteral("ZUS"),
        QStringLiteral("TYLKOZ"), QStringLiteral("A1skl"), QStringLiteral("A2skl"), QStringLiteral("A1pr"),
        QStringLiteral("A2pr"), QStringLiteral("Wn"), QStringLiteral("Ma"), QStringLiteral("WYPLACANE")};
    // The header's wage and cost periods are copied into every new X and Y row, and ZATWIERDZONE
    // is written as false.
    const QVariant mcpl = field(m_header, QStringLiteral("MCpl"));
    const QVariant rokpl = field(m_header, QStringLiteral("ROKpl"));
    const QVariant mckoszt = field(m_header, QStringLiteral("MCkoszt"));
    const QVariant rokkoszt = field(m_header, QStringLiteral("ROKkoszt"));
    db::BulkInsert computed(store, m_pl, columns);
    for (const auto& e : m_entries) {
        if (!isComputed(e.typSkl))
            continue;
        const ComputedFields& f = *e.computed;
        // The values follow the column list above one to one; stored() writes empty Zn factors as
        // NULL.
        computed.insert({e.idPrac, e.idSkladnik, m_listId, e.obliczWG, e.typSkl, e.symbolPodatku, e.symbolZUS, e.kwotaA,
            e.kwotaB, e.stalaInd, e.stawInd, e.ileInd, e.kwotaPom, e.procInd, e.kwotaC, stored(e.znR), stored(e.znP),
            stored(e.znZ), stored(e.znO), stored(e.znU), e.pracownik, e.czyUbZdr, false, mcpl, rokpl, mckoszt, rokkoszt,
            f.podatek, f.tylkoP, f.zus, f.tylkoZ, f.a1skl, f.a2skl, f.a1pr, f.a2pr, f.wn, f.ma, f.wyplacane});
    }
    if (!m_totals.isEmpty()) {
        // Values go in layout order with ID last, matching the field list and key column given
        // here. Columns outside the layout are left untouched.
        db::BulkUpdate totals(store, m_pb, m_layout->fields(), QStringLiteral("ID"));
        for (const auto& t : m_totals) {
            QVariantList values;
            values.reserve(t.numbers.size() + 1);
            for (double n : t.numbers)
                values << n;
            values << t.id;
            totals.update(values);
        }
    }
    // The audit record notes the number of employees computed.
    history.finish({{QStringLiteral("pracownikow"), m_totals.size()}});
    tx.commit();
    qCInfo(log::payroll).noquote() << "podliczono listę" << m_listId << QStringLiteral("%1/%2").arg(m_month).arg(m_year)
                                   << "pracowników:" << m_totals.size() << "pozycji:" << m_entries.size();
}

void ListComputation::run()
{
    // Each stepDone index below refers to a position in this list.
    const QStringList steps = {QStringLiteral("obliczanie sum w pozycjach"), QStringLiteral("obliczanie kwot ZUS"),
        QStringLiteral("obliczanie zaliczki na podatek dochodowy"), QStringLiteral("obliczanie sum do nagłówka"),
        QStringLiteral("obliczenia zakończono")};
    ProgressScope progress(m_ui, QStringLiteral("Postęp prac"), steps);
    // The order matters: amounts come before group sums and ZUS-base percentages, those before the
    // ZUS sums, ZUS before tax because the tax reads the ZUS totals, tax before the header totals,
    // and save comes last.
    computeEntryAmounts();
    progress.percent(25);
    PodliczGrupy();
    percentOfZusBase();
    progress.percent(50);
    progress.stepDone(0);
    ObliczZUS();
    progress.stepDone(1);
    ObliczPodatek();
    progress.stepDone(2);
    PodsumujPozycjeDoNaglowka();
    save();
    progress.percent(100);
    progress.stepDone(3);
    progress.stepDone(4);
    // Reached only after save() returns; an exception from any earlier step skips it.
    warnIfCopiedToAnnual(m_session, m_ui, m_year, m_month);
}

void PodliczWszystko(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
{
    // Rights and the open period are checked before anything is loaded, and save() checks the
    // period again under the write lock.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    checkOpenPeriod(session, year, month);
    ListComputation(session, ui, year, month, listId).run();
}

}  // namespace zelbor::payroll
