#include "payroll/list_generation.h"

#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/program_log.h"
#include "common/step_rounding.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/formula.h"
#include "payroll/list_assignment.h"
#include "payroll/list_computation.h"
#include "payroll/list_definitions.h"
#include "payroll/list_templates.h"
#include "payroll/recompute_marks.h"
#include "payroll/template_entries.h"

#include <QHash>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

const QString kTail = QStringLiteral(". Proszę przepisać do kartoteki rocznej dane z miesiąca poprzedzającego miesiąc, "
                                     "za który naliczane jest wynagrodzenie.");

QString busyMessage()
{
    return QStringLiteral("Tabela płac miesięcznych jest zajęta przez innego użytkownika.\r\n"
                          "W czasie generowania listy płac na w wybrany miesiąc\r\n"
                          "nikt inny nie powinien w tym miesiącu pracować.\r\n"
                          "Proszę zawiadomić innych użytkowników i spróbować jeszcze raz.");
}

// The card fields generation reads: the formula constants, costs and
// relief, the analytics, and every field a component of the list names.
QStringList cardFields(const QHash<qint64, QVariantMap>& components)
{
    QStringList fields = {QStringLiteral("IDPrac"), QStringLiteral("Rok1"), QStringLiteral("KUmc1"),
        QStringLiteral("ULmc1"), QStringLiteral("Rok2"), QStringLiteral("KUmc2"), QStringLiteral("ULmc2"),
        QStringLiteral("A1"), QStringLiteral("A2")};
    for (const char* c : {"StalA", "StalB", "StalC", "StalD", "StawA", "StawB", "StawC", "StawD", "StawE", "StawF",
             "StawG", "StawH", "IleA", "IleB", "IleC", "IleD", "ProcA", "ProcB", "ProcC", "ProcD"})
        fields << QString::fromLatin1(c);
    for (const auto& c : components) {
        for (const char* name : {"SKL1", "SKL2"}) {
            const QString f = field(c, QString::fromLatin1(name)).toString().trimmed();
            if (!f.isEmpty() && !fields.contains(f, Qt::CaseInsensitive))
                fields << f;
        }
    }
    return fields;
}

void checkPeriod(const app::CompanySession& session, int month, int year)
{
    const auto [mcks, rokks] = session.settlementPeriod();
    if (year == rokks && month < mcks)
        throw Error::refused(
            QStringLiteral("Nie można generować listy dla zamkniętego okresu [ %1 / %2 ]").arg(month).arg(year)
            + kTail);
    const int expectedMonth = mcks == 12 ? 1 : mcks + 1;
    const int expectedYear = mcks == 12 ? rokks + 1 : rokks;
    if (month != expectedMonth || year != expectedYear)
        throw Error::refused(QStringLiteral("Nie można generować listy dla okresu innego niż [%1/%2]")
                                 .arg(expectedMonth)
                                 .arg(expectedYear)
            + kTail);
}

QString postingSide(const QVariant& strona)
{
    const QString side = strona.toString().trimmed();
    return side.compare(QLatin1String("Ma"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Ma") : QStringLiteral("Wn");
}

}  // namespace

namespace {

// The generated month of a definition: its wage and declaration periods
// and the month's tables.
struct GeneratedPeriod {
    int month = 0;
    int year = 0;
    int mcPl = 0;
    int rokPl = 0;
    QString pa, pb, pl, mm;
};

// The definition with the periods and payment date the clerk confirmed.
QVariantMap confirmedDefinition(const app::CompanySession& session, const GenerationRequest& request)
{
    QVariantMap definition = loadListDefinition(session, request.listId);
    auto setIf = [&](const char* name, int value) {
        if (value > 0)
            definition.insert(QString::fromLatin1(name), value);
    };
    setIf("MCkoszt", request.mcKoszt);
    setIf("ROKkoszt", request.rokKoszt);
    setIf("MCpl", request.mcPl);
    setIf("ROKpl", request.rokPl);
    definition.insert(QStringLiteral("DataWyp"), request.dataWyp.toString(Qt::ISODate));
    return definition;
}

GeneratedPeriod periodOf(const QVariantMap& definition)
{
    GeneratedPeriod p;
    p.month = field(definition, QStringLiteral("MCkoszt")).toInt();
    p.year = field(definition, QStringLiteral("ROKkoszt")).toInt();
    p.mcPl = field(definition, QStringLiteral("MCpl")).toInt();
    p.rokPl = field(definition, QStringLiteral("ROKpl")).toInt();
    p.pa = db::periodTableName(db::PeriodFamily::PA, p.year, p.month);
    p.pb = db::periodTableName(db::PeriodFamily::PB, p.year, p.month);
    p.pl = db::periodTableName(db::PeriodFamily::PL, p.year, p.month);
    p.mm = QStringLiteral("%1").arg(p.month, 2, 10, QLatin1Char('0'));
    return p;
}

// The questions, asked before any lock is taken: whether the year's income
// is to be cleared (a January declaration), and whether a list already
// generated for the period goes. Returns the first answer.
struct Answers {
    bool resetYear = false;
    bool regenerating = false;  // the list of the period is there and goes
};

Answers askBeforeGenerating(db::Store& store, Interaction& ui, qint64 listId, const GeneratedPeriod& p)
{
    bool resetYear = false;
    bool regenerating = false;
    if (p.mcPl == 1) {
        resetYear = ui.ask(QStringLiteral("Generowana lista dotyczy początku nowego roku podatkowego: %1.\n"
                                          "Czy wyzerować informację na kartotece pracowników\n"
                                          "o dochodach roku poprzedniego?\n"
                                          "Jeżeli operacje ta nie była jeszcze wykonywana to należy ją wykonać\n"
                                          "aby podatki i składki na ub. społeczne były poprawnie wyliczone.")
                               .arg(p.rokPl),
                        QuestionButtons::YesNo)
            == Answer::Yes;
    }
    if (store.tableExists(p.pa)
        && store.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdLista = ?").arg(store.quotedTable(p.pa)), {listId})
                .toInt()
            > 0) {
        const QString oldName
            = store
                  .scalar(
                      QStringLiteral("SELECT Nazwa FROM %1 WHERE IdLista = ?").arg(store.quotedTable(p.pa)), {listId})
                  .toString();
        if (ui.ask(QStringLiteral("W %1/%2 była już tworzona lista pod tytułem:\n%3\nCzy chcesz usunąć te dane i "
                                  "wygenerować listę ponownie?")
                       .arg(p.mm)
                       .arg(p.year)
                       .arg(oldName),
                QuestionButtons::YesNo)
            != Answer::Yes)
            throw Error(QStringLiteral("Generowanie listy zostało anulowane."), Error::Kind::Cancelled);
        regenerating = true;
    }
    return {resetYear, regenerating};
}

// An earlier list of the period removed whole, then the new header (the
// month's tables are there: see GenerujListe).
void replaceListHeader(db::Store& store, qint64 listId, const QVariantMap& definition, const GeneratedPeriod& p)
{
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(store.quotedTable(p.pl)), {listId});
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(store.quotedTable(p.pb)), {listId});
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IdLista = ?").arg(store.quotedTable(p.pa)), {listId});
    store.insert(p.pa,
        {{QStringLiteral("IdLista"), listId}, {QStringLiteral("Symbol"), field(definition, QStringLiteral("Symbol"))},
            {QStringLiteral("Nazwa"),
                QString(field(definition, QStringLiteral("Nazwa")).toString()
                    + QStringLiteral(" [%1/%2]").arg(p.mm).arg(p.year))},
            {QStringLiteral("MCpl"), p.mcPl}, {QStringLiteral("ROKpl"), p.rokPl},
            {QStringLiteral("A1"), field(definition, QStringLiteral("A1"))},
            {QStringLiteral("A2"), field(definition, QStringLiteral("A2"))}, {QStringLiteral("MCkoszt"), p.month},
            {QStringLiteral("ROKkoszt"), p.year},
            {QStringLiteral("DataWyp"), field(definition, QStringLiteral("DataWyp"))},
            {QStringLiteral("TypL"), field(definition, QStringLiteral("TypL"))},
            {QStringLiteral("Stala"), field(definition, QStringLiteral("Stala"))}});
}

// The quoted card columns generation reads, as the card table spells them.
QStringList cardColumns(db::Store& store, const QHash<qint64, QVariantMap>& components)
{
    QStringList wanted;
    const QStringList present = store.columns(QStringLiteral("KartaP"));
    for (const QString& f : cardFields(components)) {
        for (const QString& column : present) {
            if (column.compare(f, Qt::CaseInsensitive) == 0)
                wanted << QStringLiteral("K.") + db::dialect::quoteIdentifier(column);
        }
    }
    return wanted;
}

// The list's employees in name order, read one at a time: the list row's
// ID, then the card fields the components read.
class ListEmployees
{
public:
    ListEmployees(db::Store& store, qint64 listId, const QHash<qint64, QVariantMap>& components)
        : m_query(store,
            QStringLiteral("SELECT L.ID, %1 FROM ListPrac L JOIN KartaP K ON K.IDPrac = L.IDPRAC WHERE L.IDLISTA = ? "
                           "ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
                .arg(cardColumns(store, components).join(QStringLiteral(", "))),
            {listId})
    {
    }
    bool next() { return m_query.next(); }
    qint64 listRowId() const { return m_query.integer(0); }
    QVariantMap card() const { return m_query.row(1); }

private:
    db::BulkRead m_query;
};

// The template entries of a group of employees, read with one statement
// for the group (one round trip for many employees where the store is a
// server), handed out one employee at a time in display order. An entry
// without a component is not carried; the days of the carried entries are
// the employee's days of breaks on the list.
class EmployeeTemplates
{
public:
    static constexpr int kEmployeesPerRead = 200;

    EmployeeTemplates(db::Store& store, qint64 listId) : m_store(store), m_listId(listId) { }

    void readFor(const QList<qint64>& idPracs)
    {
        m_byEmployee.clear();
        QVariantList params{m_listId};
        for (const qint64 id : idPracs)
            params << id;
        db::BulkRead query(m_store,
            QStringLiteral("SELECT IDSP, IDPRAC, IDSKLADNIK, ObliczWG, LP, PODATEK, TYLKOP, ZUS, TYLKOZ, ILOSC, "
                           "STALAIND, PROCIND, STAWIND, ILEIND, Od, Do, Dni, SRODMC, SRODROK, SRDOMC, SRDOROK, "
                           "SROKRES FROM SKLADP WHERE IDLISTA = ? AND IDPRAC IN (%1)")
                .arg(QStringList(idPracs.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            params);
        while (query.next()) {
            TemplateEntry e = current(query);
            m_byEmployee[e.idPrac].append(std::move(e));
        }
    }

    QList<TemplateEntry> take(qint64 idPrac, const QHash<qint64, QVariantMap>& components, double& days)
    {
        QList<TemplateEntry> entries;
        days = 0.0;
        for (TemplateEntry& e : m_byEmployee.take(idPrac)) {
            if (!components.contains(e.idSkladnik))
                continue;
            days += db::number(e.dni);
            entries.append(std::move(e));
        }
        // display order: group, position, entry. Sorted here rather than by
        // the store, which would build a sorter for every read (its index
        // orders the group without regard to case).
        std::sort(entries.begin(), entries.end(), [](const TemplateEntry& a, const TemplateEntry& b) {
            if (a.obliczWG.isNull() != b.obliczWG.isNull())
                return a.obliczWG.isNull();  // an empty group first, as the store sorts it
            if (const int byGroup = a.obliczWG.compare(b.obliczWG, Qt::CaseSensitive); byGroup != 0)
                return byGroup < 0;
            return a.lp != b.lp ? a.lp < b.lp : a.idSP < b.idSP;
        });
        return entries;
    }

private:
    TemplateEntry current(const db::BulkRead& q) const
    {
        TemplateEntry e;
        e.idSP = q.integer(0);
        e.idPrac = q.integer(1);
        e.idSkladnik = q.integer(2);
        e.idLista = m_listId;
        e.obliczWG = q.text(3);
        e.lp = static_cast<int>(q.integer(4));
        e.podatek = q.integer(5) != 0;
        e.tylkoP = q.integer(6) != 0;
        e.zus = q.integer(7) != 0;
        e.tylkoZ = q.integer(8) != 0;
        e.ilosc = q.number(9);
        e.stalaInd = q.number(10);
        e.procInd = q.number(11);
        e.stawInd = q.number(12);
        e.ileInd = q.number(13);
        e.od = q.value(14);
        e.do_ = q.value(15);
        e.dni = q.value(16);
        e.srOdMc = q.value(17);
        e.srOdRok = q.value(18);
        e.srDoMc = q.value(19);
        e.srDoRok = q.value(20);
        e.srOkres = q.value(21);
        return e;
    }

    db::Store& m_store;
    qint64 m_listId;
    QHash<qint64, QList<TemplateEntry>> m_byEmployee;
};

// What an entry takes from its component, worked out once.
struct ComponentOut {
    QVariant typSkl, symbolPodatku, symbolZUS, znR, znP, znZ, znO, znU, a1, a2, ap;
    QString account;  // A1 followed by A2
    bool panal = false, czyAP = false, storno = false, sideMa = false;
};

QHash<qint64, ComponentOut> componentOutputs(const QHash<qint64, QVariantMap>& components)
{
    QHash<qint64, ComponentOut> outOf;
    for (auto it = components.cbegin(); it != components.cend(); ++it) {
        const QVariantMap& c = it.value();
        outOf.insert(it.key(),
            ComponentOut{field(c, QStringLiteral("TypSkl")), field(c, QStringLiteral("SymbolPodatku")),
                field(c, QStringLiteral("SymbolZUS")), field(c, QStringLiteral("ZnR")), field(c, QStringLiteral("ZnP")),
                field(c, QStringLiteral("ZnZ")), field(c, QStringLiteral("ZnO")), field(c, QStringLiteral("ZnU")),
                field(c, QStringLiteral("A1")), field(c, QStringLiteral("A2")), field(c, QStringLiteral("AP")),
                QString(), field(c, QStringLiteral("KontoPanal")).toBool(), field(c, QStringLiteral("CzyAP")).toBool(),
                field(c, QStringLiteral("Obliczany")).toBool(),
                postingSide(field(c, QStringLiteral("Strona"))) == QLatin1String("Ma")});
        ComponentOut& out = outOf[it.key()];
        out.account = out.a1.toString() + out.a2.toString();
    }

    return outOf;
}

// The rows one employee gets on the generated list: the totals row, the
// template's group sums stored back into it, and a component entry per
// template entry in display order.
class EmployeeRows
{
public:
    EmployeeRows(db::Store& store, Interaction& ui, const QVariantMap& definition, const GeneratedPeriod& period,
        WorkingDays days, qint64 listId, const QHash<qint64, QVariantMap>& components)
        : m_ui(ui), m_period(period), m_days(days), m_listId(listId),
          m_type(field(definition, QStringLiteral("TypL")).toString()),
          m_listPanal(field(definition, QStringLiteral("KontoPanal")).toBool()), m_formula(&ui),
          m_outOf(componentOutputs(components)),
          m_totals(store, period.pb,
              {QStringLiteral("ID"), QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA"), QStringLiteral("KU"),
                  QStringLiteral("UL")}),
          m_entries(store, period.pl, entryColumns()),
          m_stala(store, QStringLiteral("SKLADP"), {QStringLiteral("STALAIND")}, QStringLiteral("IDSP"))
    {
        for (auto it = components.cbegin(); it != components.cend(); ++it)
            m_rules.insert(it.key(), ComponentRule::fromRow(it.value()));
    }

    // Returns the number of entries written.
    int write(qint64 listRowId, const QVariantMap& cardRow, QList<TemplateEntry>& entries, double daysOnList)
    {
        const qint64 idPrac = field(cardRow, QStringLiteral("IDPrac")).toLongLong();
        const EmployeeCard card(cardRow);
        const CostsAndRelief kuUl = costsAndRelief(m_type, m_period.rokPl, cardRow);
        m_pendingTotals.append({listRowId, idPrac, kuUl.ku, kuUl.ul});
        setEmployeeVariables(m_formula, card, m_days, kuUl.ku, kuUl.ul);
        const QHash<qint64, EntryAmounts> amounts = storeGroupSums(entries, card, daysOnList);
        const QString cardA1 = field(cardRow, QStringLiteral("A1")).toString();
        const QString cardA2 = field(cardRow, QStringLiteral("A2")).toString();
        for (const TemplateEntry& e : entries)
            writeEntry(e, amounts[e.idSP], cardA1, cardA2);
        return static_cast<int>(entries.size());
    }

    // The totals rows and the template's changed sums, written after the
    // entries: each table is then written in one run, in key order, instead
    // of a row at a time between the entries, so the pages of three tables
    // do not take turns in the page cache.
    void finish()
    {
        std::sort(m_pendingTotals.begin(), m_pendingTotals.end(),
            [](const Totals& a, const Totals& b) { return a.id < b.id; });
        for (const Totals& t : m_pendingTotals)
            m_totals.insert({t.id, t.idPrac, m_listId, t.ku, t.ul});
        std::sort(m_pendingSums.begin(), m_pendingSums.end());
        for (const auto& [idSP, sum] : m_pendingSums)
            m_stala.update({sum, idSP});
        m_pendingTotals.clear();
        m_pendingSums.clear();
    }

private:
    struct Totals {
        qint64 id, idPrac;
        double ku, ul;
    };

    static QStringList entryColumns()
    {
        return {"IDPRAC", "IDSKLADNIK", "IDLISTA", "ObliczWG", "LP", "PODATEK", "TYLKOP", "ZUS", "TYLKOZ", "ILOSC",
            "STALAIND", "PROCIND", "STAWIND", "ILEIND", "SRODMC", "SRODROK", "SRDOMC", "SRDOROK", "SROKRES", "OD", "DO",
            "DNI", "MCpl", "ROKpl", "MCkoszt", "ROKkoszt", "TypSkl", "SymbolPodatku", "SymbolZUS", "ZnR", "ZnP", "ZnZ",
            "ZnO", "ZnU", "ZATWIERDZONE", "WYPLACANE", "Pracownik", "KwotaA", "KwotaB", "KwotaPom", "KwotaC", "A1skl",
            "A2skl", "A1pr", "A2pr", "Wn", "Ma"};
    }

    // The group sums of the template, stored back into it; the walk computes
    // every entry once, in display order, with its final StalaIND, so its
    // amounts are those the list takes.
    QHash<qint64, EntryAmounts> storeGroupSums(
        QList<TemplateEntry>& entries, const EmployeeCard& card, double daysOnList)
    {
        QHash<qint64, EntryAmounts> amounts;
        QList<double> stalaBefore;
        stalaBefore.reserve(entries.size());
        for (const TemplateEntry& e : entries)
            stalaBefore << e.stalaInd;
        const auto changed = groupSums(entries, [&](const TemplateEntry& e) {
            const EntryAmounts a = computeEntry(e, m_rules[e.idSkladnik], card, m_formula, daysOnList, &m_ui);
            amounts.insert(e.idSP, a);
            return a.kwotaC;
        });
        for (int i : changed) {
            if (entries.at(i).stalaInd != stalaBefore.at(i))  // else the template holds this sum already
                m_pendingSums.append({entries.at(i).idSP, entries.at(i).stalaInd});
        }
        return amounts;
    }

    // Posting: the component's side gets its account (with the employee's
    // analytics when asked), the other side the fixed opposite account or
    // the employee's.
    void writeEntry(const TemplateEntry& e, const EntryAmounts& a, const QString& cardA1, const QString& cardA2)
    {
        const ComponentOut& c = m_outOf[e.idSkladnik];
        const QString own = c.panal ? c.account + cardA2 : c.account;
        const QString other = c.czyAP ? c.ap.toString() : cardA1;
        auto orEmpty = [](const QVariant& v) { return db::isEmptyValue(v) ? QVariant() : v; };
        m_entries.insert({e.idPrac, e.idSkladnik, m_listId, e.obliczWG, e.lp, e.podatek, e.tylkoP, e.zus, e.tylkoZ,
            a.iloscA * e.ilosc, e.stalaInd, e.procInd, e.stawInd, e.ileInd, e.srOdMc, e.srOdRok, e.srDoMc, e.srDoRok,
            e.srOkres, orEmpty(e.od), orEmpty(e.do_), orEmpty(e.dni), m_period.mcPl, m_period.rokPl, m_period.month,
            m_period.year, c.typSkl, c.symbolPodatku, c.symbolZUS, c.znR, c.znP, c.znZ, c.znO, c.znU, false, c.storno,
            true, a.kwotaA, a.kwotaB, a.kwotaPom, R(0.01, a.kwotaC), c.a1, c.a2, cardA1,
            (m_listPanal || c.panal) ? QVariant(cardA2) : QVariant(), c.sideMa ? other : own, c.sideMa ? own : other});
    }

    Interaction& m_ui;
    const GeneratedPeriod& m_period;
    WorkingDays m_days;
    qint64 m_listId;
    QString m_type;
    bool m_listPanal;
    FormulaEvaluator m_formula;
    QHash<qint64, ComponentRule> m_rules;
    QHash<qint64, ComponentOut> m_outOf;
    db::BulkInsert m_totals;
    db::BulkInsert m_entries;
    db::BulkUpdate m_stala;
    QList<Totals> m_pendingTotals;
    QList<std::pair<qint64, double>> m_pendingSums;  // IDSP, StalaIND
};

}  // namespace

namespace {

// The definition as confirmed, the year's figures cleared when asked,
// and the list's header.
void storeDefinition(
    db::Store& store, qint64 listId, const QVariantMap& definition, const GeneratedPeriod& period, bool resetYear)
{
    QVariantMap stored = definition;
    stored.remove(QStringLiteral("IdLista"));
    store.update(QStringLiteral("TabListy"), stored, QStringLiteral("IdLista = ?"), {listId});
    if (resetYear)
        store.exec(QStringLiteral(
            "UPDATE KartaP SET DochodyRok = 0, ZaliczkaRok = 0, PodstFERrok = 0, PrzychZwRok = 0, Srednia3 = 0"));
    replaceListHeader(store, listId, definition, period);
}

// The rows of every employee on the list, in name order. The components are
// read once; the employees and their templates a group at a time, so that
// a large company is never held in memory whole.
GenerationResult writeEmployees(const app::CompanySession& session, Interaction& ui, qint64 listId,
    const QVariantMap& definition, const GeneratedPeriod& period)
{
    auto& store = session.store();
    QHash<qint64, QVariantMap> components;
    for (const QVariantMap& c : rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLADNIK"))))
        components.insert(field(c, QStringLiteral("IDSkladnik")).toLongLong(), c);
    EmployeeRows rows(
        store, ui, definition, period, workingDaysOf(session, period.year, period.month), listId, components);
    EmployeeTemplates templates(store, listId);
    const qint64 total = store
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM ListPrac L JOIN KartaP K ON K.IDPrac = "
                                                    "L.IDPRAC WHERE L.IDLISTA = ?"),
                                 {listId})
                             .toLongLong();

    GenerationResult result{period.year, period.month, 0, 0};
    ProgressScope progress(ui, QStringLiteral("generowanie listy płac trwa..."), QStringList());
    ListEmployees employees(store, listId, components);
    struct Employee {
        qint64 listRowId;
        QVariantMap card;
    };
    QList<Employee> group;
    auto writeGroup = [&] {
        QList<qint64> ids;
        for (const Employee& e : group)
            ids << field(e.card, QStringLiteral("IDPrac")).toLongLong();
        templates.readFor(ids);
        for (int i = 0; i < group.size(); ++i) {
            double daysOnList = 0.0;
            QList<TemplateEntry> entries = templates.take(ids.at(i), components, daysOnList);
            result.entries += rows.write(group.at(i).listRowId, group.at(i).card, entries, daysOnList);
            ++result.employees;
            progress.percent(static_cast<int>(qint64(result.employees) * 100 / std::max<qint64>(1, total)));
        }
        group.clear();
    };
    while (employees.next()) {
        group.append({employees.listRowId(), employees.card()});
        if (group.size() == EmployeeTemplates::kEmployeesPerRead)
            writeGroup();
    }
    if (!group.isEmpty())
        writeGroup();
    rows.finish();
    return result;
}

}  // namespace

GenerationResult GenerujListe(const app::CompanySession& session, Interaction& ui, const GenerationRequest& request)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWzorce));
    auto& store = session.store();
    const QVariantMap definition = confirmedDefinition(session, request);
    const GeneratedPeriod period = periodOf(definition);
    checkPeriod(session, period.month, period.year);

    // The questions come first, so that nobody waits on a held lock.
    const Answers answers = askBeforeGenerating(store, ui, request.listId, period);
    if (answers.regenerating)
        app::archiveBeforeChange(session,
            QStringLiteral("przed ponownym wygenerowaniem listy %1 za %2/%3")
                .arg(request.listId)
                .arg(period.mm)
                .arg(period.year));

    if (request.compute)
        app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    std::optional<db::Transaction> tx;
    db::beginOrRefuse(store, tx, busyMessage());
    db::BulkChange history(store,
        QStringLiteral("%1 listy %2 za %3/%4")
            .arg(answers.regenerating ? QStringLiteral("Ponowne wygenerowanie") : QStringLiteral("Wygenerowanie"))
            .arg(request.listId)
            .arg(period.mm)
            .arg(period.year),
        {db::periodTableName(db::PeriodFamily::PL, period.year, period.month),
            db::periodTableName(db::PeriodFamily::PB, period.year, period.month),
            db::periodTableName(db::PeriodFamily::PA, period.year, period.month), QStringLiteral("SKLADP"),
            QStringLiteral("KartaP")});
    // the period checked again under the write lock (a closing meanwhile)
    checkPeriod(session, period.month, period.year);

    // the month's tables; a new month's get their indexes after its rows
    db::MonthTablesForLoading monthTables(store, period.year, period.month);
    storeDefinition(store, request.listId, definition, period, answers.resetYear);
    const GenerationResult result = writeEmployees(session, ui, request.listId, definition, period);
    monthTables.buildIndexes();
    if (request.compute)
        ListComputation(session, ui, period.year, period.month, request.listId).run();
    else
        markForRecompute(session, period.year, period.month, request.listId);
    history.finish({{QStringLiteral("pracownikow"), result.employees}, {QStringLiteral("pozycji"), result.entries}});
    tx->commit();
    qCInfo(log::payroll).noquote() << "wygenerowano listę" << request.listId
                                   << QStringLiteral("%1/%2").arg(period.mm).arg(period.year)
                                   << "pracowników:" << result.employees << "pozycji:" << result.entries;
    return result;
}

}  // namespace zelbor::payroll
