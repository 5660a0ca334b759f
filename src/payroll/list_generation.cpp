#include "payroll/list_generation.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/step_rounding.h"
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

// 1. The definition with the periods and payment date the clerk confirmed.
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
bool askBeforeGenerating(db::Store& store, Interaction& ui, qint64 listId, const GeneratedPeriod& p)
{
    bool resetYear = false;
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
    }
    return resetYear;
}

// 5. the month's tables, 7. an earlier list of the period removed whole,
// 8. the new header.
void replaceListHeader(db::Store& store, qint64 listId, const QVariantMap& definition, const GeneratedPeriod& p)
{
    if (!store.tableExists(p.pa) || !store.tableExists(p.pb) || !store.tableExists(p.pl))
        db::TworzTabeleMC(store, p.year, p.month);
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

// The cards of the list's employees, only the fields the components read.
QHash<qint64, QVariantMap> readCards(db::Store& store, qint64 listId, const QHash<qint64, QVariantMap>& components)
{
    QStringList wanted;
    const QStringList cardColumns = store.columns(QStringLiteral("KartaP"));
    for (const QString& f : cardFields(components)) {
        for (const QString& column : cardColumns) {
            if (column.compare(f, Qt::CaseInsensitive) == 0)
                wanted << db::dialect::quoteIdentifier(column);
        }
    }
    QHash<qint64, QVariantMap> cards;
    QSqlQuery cardQuery = store.exec(
        QStringLiteral("SELECT K.%1 FROM KartaP K JOIN ListPrac L ON L.IDPRAC = K.IDPrac WHERE L.IDLISTA = ?")
            .arg(wanted.join(QStringLiteral(", K."))),
        {listId});
    const QSqlRecord cardRecord = cardQuery.record();
    while (cardQuery.next()) {
        QVariantMap card;
        for (int i = 0; i < cardRecord.count(); ++i)
            card.insert(cardRecord.fieldName(i), cardQuery.value(i));
        cards.insert(card.value(QStringLiteral("IDPrac")).toLongLong(), card);
    }

    return cards;
}

// The template entries of the list by employee, in display order, and the
// days of breaks each employee has on it. An entry without a component is
// not carried.
QHash<qint64, QList<TemplateEntry>> readTemplate(
    db::Store& store, qint64 listId, const QHash<qint64, QVariantMap>& components, QHash<qint64, double>& daysOf)
{
    QHash<qint64, QList<TemplateEntry>> entriesOf;
    db::BulkRead entryQuery(store,
        QStringLiteral("SELECT IDSP, IDPRAC, IDSKLADNIK, ObliczWG, LP, PODATEK, TYLKOP, ZUS, TYLKOZ, ILOSC, STALAIND, "
                       "PROCIND, STAWIND, ILEIND, Od, Do, Dni, SRODMC, SRODROK, SRDOMC, SRDOROK, SROKRES FROM SKLADP "
                       "WHERE IDLISTA = ? ORDER BY IDPRAC, ObliczWG, LP, IDSP"),
        {listId});
    while (entryQuery.next()) {
        TemplateEntry e;
        e.idSP = entryQuery.integer(0);
        e.idPrac = entryQuery.integer(1);
        e.idSkladnik = entryQuery.integer(2);
        e.idLista = listId;
        e.obliczWG = entryQuery.text(3);
        e.lp = static_cast<int>(entryQuery.integer(4));
        e.podatek = entryQuery.integer(5) != 0;
        e.tylkoP = entryQuery.integer(6) != 0;
        e.zus = entryQuery.integer(7) != 0;
        e.tylkoZ = entryQuery.integer(8) != 0;
        e.ilosc = entryQuery.number(9);
        e.stalaInd = entryQuery.number(10);
        e.procInd = entryQuery.number(11);
        e.stawInd = entryQuery.number(12);
        e.ileInd = entryQuery.number(13);
        e.od = entryQuery.value(14);
        e.do_ = entryQuery.value(15);
        e.dni = entryQuery.value(16);
        e.srOdMc = entryQuery.value(17);
        e.srOdRok = entryQuery.value(18);
        e.srDoMc = entryQuery.value(19);
        e.srDoRok = entryQuery.value(20);
        e.srOkres = entryQuery.value(21);
        if (components.contains(e.idSkladnik)) {  // an entry without a component is not carried
            daysOf[e.idPrac] += db::number(e.dni);
            entriesOf[e.idPrac].append(e);
        }
    }

    return entriesOf;
}

// What an entry takes from its component, worked out once.
struct ComponentOut {
    QVariant typSkl, symbolPodatku, symbolZUS, znR, znP, znZ, znO, znU, a1, a2, ap;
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
                field(c, QStringLiteral("KontoPanal")).toBool(), field(c, QStringLiteral("CzyAP")).toBool(),
                field(c, QStringLiteral("Obliczany")).toBool(),
                postingSide(field(c, QStringLiteral("Strona"))) == QLatin1String("Ma")});
    }

    return outOf;
}

}  // namespace

GenerationResult GenerujListe(const app::CompanySession& session, Interaction& ui, const GenerationRequest& request)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("wzorce")));
    auto& store = session.store();
    const QVariantMap definition = confirmedDefinition(session, request);
    const GeneratedPeriod period = periodOf(definition);
    const int month = period.month;
    const int year = period.year;
    const int mcPl = period.mcPl;
    const int rokPl = period.rokPl;
    checkPeriod(session, month, year);

    // The questions come first, so that nobody waits on a held lock.
    const bool resetYear = askBeforeGenerating(store, ui, request.listId, period);

    if (request.compute)
        app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("lista_miesieczna")));
    std::optional<db::Transaction> tx;
    db::beginOrRefuse(store, tx, busyMessage());
    // the period checked again under the write lock (a closing meanwhile)
    checkPeriod(session, month, year);

    // 1. the definition as confirmed
    QVariantMap stored = definition;
    stored.remove(QStringLiteral("IdLista"));
    store.update(QStringLiteral("TabListy"), stored, QStringLiteral("IdLista = ?"), {request.listId});
    if (resetYear)
        store.exec(QStringLiteral("UPDATE KartaP SET DochodyRok = 0, ZaliczkaRok = 0, PodstFERrok = 0, Srednia3 = 0"));
    replaceListHeader(store, request.listId, definition, period);

    // What the entries need, read once.
    QHash<qint64, QVariantMap> components;
    for (const QVariantMap& c : rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLADNIK"))))
        components.insert(field(c, QStringLiteral("IDSkladnik")).toLongLong(), c);
    QHash<qint64, ComponentRule> rules;
    for (auto it = components.cbegin(); it != components.cend(); ++it)
        rules.insert(it.key(), ComponentRule::fromRow(it.value()));
    QHash<qint64, QVariantMap> cards = readCards(store, request.listId, components);
    QHash<qint64, double> daysOf;
    QHash<qint64, QList<TemplateEntry>> entriesOf = readTemplate(store, request.listId, components, daysOf);
    QHash<qint64, ComponentOut> outOf = componentOutputs(components);
    const QString& pb = period.pb;
    const QString& pl = period.pl;

    const WorkingDays days = workingDaysOf(session, year, month);
    const QString type = field(definition, QStringLiteral("TypL")).toString();
    const bool listPanal = field(definition, QStringLiteral("KontoPanal")).toBool();
    FormulaEvaluator formula(&ui);
    db::BulkInsert totals(store, pb,
        {QStringLiteral("ID"), QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA"), QStringLiteral("KU"),
            QStringLiteral("UL")});
    const QStringList entryColumns = {"IDPRAC", "IDSKLADNIK", "IDLISTA", "ObliczWG", "LP", "PODATEK", "TYLKOP", "ZUS",
        "TYLKOZ", "ILOSC", "STALAIND", "PROCIND", "STAWIND", "ILEIND", "SRODMC", "SRODROK", "SRDOMC", "SRDOROK",
        "SROKRES", "OD", "DO", "DNI", "MCpl", "ROKpl", "MCkoszt", "ROKkoszt", "TypSkl", "SymbolPodatku", "SymbolZUS",
        "ZnR", "ZnP", "ZnZ", "ZnO", "ZnU", "ZATWIERDZONE", "WYPLACANE", "Pracownik", "KwotaA", "KwotaB", "KwotaPom",
        "KwotaC", "A1skl", "A2skl", "A1pr", "A2pr", "Wn", "Ma"};
    db::BulkInsert entriesOut(store, pl, entryColumns);
    db::BulkUpdate updateStala(store, QStringLiteral("SKLADP"), {QStringLiteral("STALAIND")}, QStringLiteral("IDSP"));

    GenerationResult result{year, month, 0, 0};
    const auto assigned = rowsOf(store.exec(
        QStringLiteral("SELECT L.ID, L.IDPRAC FROM ListPrac L JOIN KartaP K ON K.IDPrac = L.IDPRAC WHERE L.IDLISTA = ? "
                       "ORDER BY K.Nazwisko, K.Imie, K.IDPrac"),
        {request.listId}));
    std::optional<ProgressScope> progress;
    progress.emplace(ui, QStringLiteral("generowanie listy płac trwa..."), QStringList());
    for (int n = 0; n < assigned.size(); ++n) {
        const qint64 idPrac = field(assigned.at(n), QStringLiteral("IDPRAC")).toLongLong();
        const QVariantMap& cardRow = cards[idPrac];
        const EmployeeCard card(cardRow);
        const CostsAndRelief kuUl = costsAndRelief(type, rokPl, cardRow);
        totals.insert({field(assigned.at(n), QStringLiteral("ID")), idPrac, request.listId, kuUl.ku, kuUl.ul});
        ++result.employees;

        setEmployeeVariables(formula, card, days, kuUl.ku, kuUl.ul);
        QList<TemplateEntry>& entries = entriesOf[idPrac];
        const double daysOnList = daysOf.value(idPrac);
        // b. group sums of the template, stored back into it; the walk
        // computes every entry once, in display order, with its final
        // StalaIND, so its amounts are those the list takes
        QHash<qint64, EntryAmounts> amounts;
        QList<double> stalaBefore;
        stalaBefore.reserve(entries.size());
        for (const TemplateEntry& e : entries)
            stalaBefore << e.stalaInd;
        const auto changed = groupSums(entries, [&](const TemplateEntry& e) {
            const EntryAmounts a = computeEntry(e, rules[e.idSkladnik], card, formula, daysOnList, &ui);
            amounts.insert(e.idSP, a);
            return a.kwotaC;
        });
        for (int i : changed) {
            if (entries.at(i).stalaInd == stalaBefore.at(i))
                continue;  // the template holds this sum already
            updateStala.update({entries.at(i).stalaInd, entries.at(i).idSP});
        }
        // c. one component entry per template entry, in display order
        const QString cardA1 = field(cardRow, QStringLiteral("A1")).toString();
        const QString cardA2 = field(cardRow, QStringLiteral("A2")).toString();
        for (const TemplateEntry& e : entries) {
            const ComponentOut& c = outOf[e.idSkladnik];
            const EntryAmounts& a = amounts[e.idSP];
            // posting: the component's side gets its account (with the
            // employee's analytics when asked), the other side the fixed
            // opposite account or the employee's
            const QString own = c.a1.toString() + c.a2.toString() + (c.panal ? cardA2 : QString());
            const QString other = c.czyAP ? c.ap.toString() : cardA1;
            auto orEmpty = [](const QVariant& v) { return db::isEmptyValue(v) ? QVariant() : v; };
            entriesOut.insert({idPrac, e.idSkladnik, request.listId, e.obliczWG, e.lp, e.podatek, e.tylkoP, e.zus,
                e.tylkoZ, a.iloscA * e.ilosc, e.stalaInd, e.procInd, e.stawInd, e.ileInd, e.srOdMc, e.srOdRok, e.srDoMc,
                e.srDoRok, e.srOkres, orEmpty(e.od), orEmpty(e.do_), orEmpty(e.dni), mcPl, rokPl, month, year, c.typSkl,
                c.symbolPodatku, c.symbolZUS, c.znR, c.znP, c.znZ, c.znO, c.znU, false, c.storno, true, a.kwotaA,
                a.kwotaB, a.kwotaPom, R(0.01, a.kwotaC), c.a1, c.a2, cardA1,
                (listPanal || c.panal) ? QVariant(cardA2) : QVariant(), c.sideMa ? other : own,
                c.sideMa ? own : other});
            ++result.entries;
        }
        progress->percent(static_cast<int>((n + 1) * qsizetype(100) / assigned.size()));
    }
    progress.reset();
    if (request.compute)
        ListComputation(session, ui, year, month, request.listId).run();
    else
        markForRecompute(session, year, month, request.listId);
    tx->commit();
    return result;
}

}  // namespace zelbor::payroll
