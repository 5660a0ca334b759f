#include "payroll/list_computation.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/table_presence.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/step_rounding.h"
#include "db/bulk_insert.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/transaction.h"
#include "payroll/record.h"
#include "payroll/template_entries.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace zelbor::payroll {

namespace {

bool isComputed(const QString& type)
{
    return type == QLatin1String("X") || type == QLatin1String("Y");
}

// An entry's amount times a factor; an empty factor adds nothing, as an
// empty value in a sum does.
bool weighted(double amount, const QVariant& factor, double& into)
{
    if (db::isEmptyValue(factor))
        return false;
    into += amount * factor.toDouble();
    return true;
}

double number(const QVariant& v)
{
    return db::isEmptyValue(v) ? 0.0 : v.toDouble();
}

QString side(const QVariant& strona)
{
    return strona.toString().trimmed().compare(QLatin1String("Ma"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Ma")
                                                                                              : QStringLiteral("Wn");
}

// The posting accounts of a computed entry: its own account on its side,
// the fixed opposite account or the employee's on the other.
void post(QVariantMap& extra, const QVariant& strona, const QString& own, bool czyAP, const QVariant& ap,
    const QString& cardA1)
{
    const QString other = czyAP ? ap.toString() : cardA1;
    const bool ma = side(strona) == QLatin1String("Ma");
    extra.insert(QStringLiteral("Wn"), ma ? other : own);
    extra.insert(QStringLiteral("Ma"), ma ? own : other);
}

// The header categories of the component types.
constexpr const char* kZeroed[] = {"FEPR", "FRPR", "FCPR", "FEZP", "FRZP", "FWZP", "PODSTAWA", "ODLICZENIA", "PODSTFE",
    "PODSTFR", "PODSTFC", "PODSTUZ", "UBZDR", "REFUND", "FP", "FGSS", "PFRON", "ORODZ", "ZRODZ", "OPIEL", "ZPIEL",
    "ZWYCH", "ZUSPR", "ZUSZP", "ZASILKI", "DODATKI", "ZASADNICZA", "ZALICZKA", "DOCHOP", "BRUTTO", "POTRACENIA",
    "ZALWYN", "DOZAPL", "NETTO", "RAZEMPOTR", "DOWYPLATY"};

}  // namespace

void checkOpenPeriod(const app::CompanySession& session, int year, int month)
{
    const auto [mcks, rokks] = session.settlementPeriod();
    if (year < rokks || (year == rokks && month < mcks))
        throw Error::refused(QStringLiteral("Nie można poprawiać listy z zamkniętego okresu [%1/%2].")
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(year));
}

ListComputation::ListComputation(
    const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
    : m_session(session), m_ui(ui), m_year(year), m_month(month), m_listId(listId)
{
    m_pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    m_pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    m_pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    load();
}

void ListComputation::load()
{
    const auto& store = m_session.store();
    app::requireTable(store, m_pa + QStringLiteral(".db"));
    const auto headers = rowsOf(
        store.exec(QStringLiteral("SELECT * FROM %1 WHERE IdLista = ?").arg(store.quotedTable(m_pa)), {m_listId}));
    if (headers.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma listy płac %1 w miesiącu %2/%3.")
                                 .arg(m_listId)
                                 .arg(m_month, 2, 10, QLatin1Char('0'))
                                 .arg(m_year));
    m_header = headers.first();
    m_budget = store.scalar(QStringLiteral("SELECT Budzet FROM PARAM WHERE Firma = ?"), {m_session.firma()}).toBool();
    QSqlQuery types = store.exec(QStringLiteral("SELECT Symbol, SW FROM TabTypS"));
    while (types.next())
        m_sw.insert(types.value(0).toString(), types.value(1).toString());

    // the employees of the list: those with a totals row, by name
    QSqlQuery pb
        = store.exec(QStringLiteral("SELECT PB.*, K.DochodyRok AS K_DochodyRok, K.ProgPodatkowy AS K_Prog, "
                                    "K.PodstFERrok AS K_PodstFER, K.Rozlicza AS K_Rozlicza, K.A1 AS K_A1, K.A2 AS K_A2 "
                                    "FROM %1 PB JOIN KartaP K ON K.IDPrac = PB.IDPRAC WHERE PB.IDLISTA = ? "
                                    "ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
                         .arg(store.quotedTable(m_pb)),
            {m_listId});
    const QSqlRecord record = pb.record();
    const auto description = db::catalog::periodTemplate(db::PeriodFamily::PB);
    QList<std::pair<int, QString>> numeric;
    for (int i = 0; i < record.count(); ++i) {
        const db::Field* f = description.field(record.fieldName(i));
        if (f && f->type == db::FieldType::Number)
            numeric.append({i, record.fieldName(i).toUpper()});
    }
    const int id = record.indexOf(QStringLiteral("ID"));
    const int idPrac = record.indexOf(QStringLiteral("IDPRAC"));
    while (pb.next()) {
        EmployeeTotals t;
        t.id = pb.value(id).toLongLong();
        t.idPrac = pb.value(idPrac).toLongLong();
        for (const auto& [index, name] : numeric)
            t.values.insert(name, number(pb.value(index)));
        m_totals.append(t);
        m_cards.insert(t.idPrac,
            CardFigures{pb.value(QStringLiteral("K_DochodyRok")), pb.value(QStringLiteral("K_Prog")),
                number(pb.value(QStringLiteral("K_PodstFER"))),
                pb.value(QStringLiteral("K_Rozlicza")).toString().trimmed(),
                pb.value(QStringLiteral("K_A1")).toString(), pb.value(QStringLiteral("K_A2")).toString()});
    }

    QSqlQuery pl
        = store.exec(QStringLiteral("SELECT IDSP, IDPRAC, IDSKLADNIK, ObliczWG, LP, TypSkl, SymbolPodatku, SymbolZUS, "
                                    "KwotaA, ILOSC, KwotaB, STALAIND, STAWIND, ILEIND, KwotaPom, PROCIND, KwotaC, "
                                    "ZnR, ZnP, ZnZ, ZnO, ZnU, Pracownik, CzyUbZDR FROM %1 WHERE IDLISTA = ? "
                                    "ORDER BY IDPRAC, ObliczWG, LP, IDSP")
                         .arg(store.quotedTable(m_pl)),
            {m_listId});
    while (pl.next()) {
        ListEntry e;
        e.idSP = pl.value(0).toLongLong();
        e.idPrac = pl.value(1).toLongLong();
        e.idSkladnik = pl.value(2).toLongLong();
        e.obliczWG = pl.value(3).toString();
        e.lp = pl.value(4).toInt();
        e.typSkl = pl.value(5).toString();
        e.symbolPodatku = pl.value(6).toString();
        e.symbolZUS = pl.value(7).toString();
        e.kwotaA = number(pl.value(8));
        e.ilosc = number(pl.value(9));
        e.kwotaB = number(pl.value(10));
        e.stalaInd = number(pl.value(11));
        e.stawInd = number(pl.value(12));
        e.ileInd = number(pl.value(13));
        e.kwotaPom = number(pl.value(14));
        e.procInd = number(pl.value(15));
        e.kwotaC = number(pl.value(16));
        e.znR = pl.value(17);
        e.znP = pl.value(18);
        e.znZ = pl.value(19);
        e.znO = pl.value(20);
        e.znU = pl.value(21);
        e.pracownik = pl.value(22).toBool();
        e.czyUbZdr = pl.value(23).toBool();
        m_entries.append(e);
    }
}

EmployeeTotals* ListComputation::totalsOf(qint64 idPrac)
{
    for (auto& t : m_totals) {
        if (t.idPrac == idPrac)
            return &t;
    }
    return nullptr;
}

QVariantMap ListComputation::listPeriods() const
{
    return {{QStringLiteral("MCpl"), field(m_header, QStringLiteral("MCpl"))},
        {QStringLiteral("ROKpl"), field(m_header, QStringLiteral("ROKpl"))},
        {QStringLiteral("MCkoszt"), field(m_header, QStringLiteral("MCkoszt"))},
        {QStringLiteral("ROKkoszt"), field(m_header, QStringLiteral("ROKkoszt"))}};
}

void ListComputation::computeEntryAmounts()
{
    for (auto& t : m_totals) {
        for (const char* f : kZeroed)
            t[f] = 0.0;
    }
    for (auto& e : m_entries) {
        if (isComputed(e.typSkl) || !totalsOf(e.idPrac))
            continue;
        e.kwotaB = e.kwotaA * e.ilosc;
        e.kwotaPom = e.stawInd * e.ileInd;
        e.kwotaC = R(0.01, e.ilosc * e.kwotaA + e.ileInd * e.stawInd + e.procInd * e.stalaInd);
    }
}

void ListComputation::PodliczGrupy()
{
    QHash<qint64, QList<ListEntry*>> byEmployee;
    for (auto& e : m_entries) {
        if (!isComputed(e.typSkl))
            byEmployee[e.idPrac].append(&e);  // already in group and position order
    }
    for (const auto& t : m_totals) {
        QList<ListEntry*>& list = byEmployee[t.idPrac];
        walkGroupSums(
            static_cast<int>(list.size()), [&](int i) -> ListEntry& { return *list[i]; },
            [](ListEntry& e) {
                // an "s" or "x" entry is worked again with its new STALAIND
                e.kwotaB = e.kwotaA * e.ilosc;
                e.kwotaPom = e.stawInd * e.ileInd;
                e.kwotaC = R(0.01, e.ilosc * e.kwotaA + e.ileInd * e.stawInd + e.procInd * e.stalaInd);
                return e.kwotaC;
            });
    }
}

void ListComputation::ObliczZUS()
{
    const auto& store = m_session.store();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const ListEntry& e) { return e.typSkl == QLatin1String("Y"); }),
        m_entries.end());

    // sum per employee and set, in the order of employee and set symbol
    struct Sum {
        double value = 0;
        double persons = 0;
        bool any = false;
    };
    std::map<std::pair<qint64, QString>, Sum> sums;
    for (const auto& e : m_entries) {
        if (e.symbolZUS.isEmpty())
            continue;
        Sum& s = sums[{e.idPrac, e.symbolZUS}];
        s.any |= weighted(e.kwotaC, m_budget ? e.znZ : e.znR, s.value);
        s.persons += e.procInd;
    }
    QHash<QString, QList<QVariantMap>> items;
    for (const auto& row : rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLZUS ORDER BY IDSkladSpec"))))
        items[field(row, QStringLiteral("Symbol")).toString()].append(row);

    const QVariantMap periods = listPeriods();
    QList<ListEntry> made;
    for (const auto& [key, sum] : sums) {
        const auto& [idPrac, set] = key;
        const CardFigures card = m_cards.value(idPrac);
        EmployeeTotals* totals = totalsOf(idPrac);
        for (const QVariantMap& item : items.value(set)) {
            const double w = sum.value;
            double base = R(0.01, w - number(field(item, QStringLiteral("Proc2"))) * w);
            if (field(item, QStringLiteral("Ogranicz")).toBool()) {
                const double cap = number(field(item, QStringLiteral("ZaokPod"))) - card.podstFERrok;
                if (base > cap)
                    base = cap > 0 ? cap : 0.0;
            }
            const double contribution = R(0.01, base * number(field(item, QStringLiteral("Proc1"))));
            const bool employeePays = field(item, QStringLiteral("PlaciPracownik")).toBool();

            ListEntry y;
            y.idPrac = idPrac;
            y.idSkladnik = field(item, QStringLiteral("IDSkladSpec")).toLongLong();
            y.obliczWG = QStringLiteral("Y");
            y.typSkl = QStringLiteral("Y");
            y.symbolZUS = set;
            y.symbolPodatku = employeePays ? field(item, QStringLiteral("SymbolPodatku")).toString() : QString();
            y.znR = field(item, QStringLiteral("ZnR"));
            y.znP = field(item, QStringLiteral("ZnP"));
            y.znZ = field(item, QStringLiteral("ZnZ"));
            y.znO = field(item, QStringLiteral("ZnO"));
            y.znU = employeePays ? field(item, QStringLiteral("ZnU")) : QVariant();
            y.procInd = number(field(item, QStringLiteral("Proc1")));
            y.ileInd = number(field(item, QStringLiteral("Proc2")));
            y.kwotaA = base;
            y.kwotaC = contribution;
            y.pracownik = employeePays;
            y.extra = periods;
            y.extra.insert(QStringLiteral("PODATEK"), true);
            y.extra.insert(QStringLiteral("TYLKOP"), false);
            y.extra.insert(QStringLiteral("ZUS"), false);
            y.extra.insert(QStringLiteral("TYLKOZ"), true);
            y.extra.insert(QStringLiteral("A1skl"), field(item, QStringLiteral("A1")));
            y.extra.insert(QStringLiteral("A2skl"), field(item, QStringLiteral("A2")));
            y.extra.insert(QStringLiteral("A1pr"), card.a1);
            y.extra.insert(QStringLiteral("A2pr"), card.a2);
            y.extra.insert(QStringLiteral("WYPLACANE"), field(item, QStringLiteral("Zaok")).toBool());
            post(y.extra, field(item, QStringLiteral("Strona")),
                field(item, QStringLiteral("A1")).toString() + field(item, QStringLiteral("A2")).toString(),
                field(item, QStringLiteral("CzyAP")).toBool(), field(item, QStringLiteral("AP")), card.a1);
            made.append(y);

            if (!totals)
                continue;
            // the item's base, contribution and persons go to the totals it names
            const QString base_ = field(item, QStringLiteral("PolePodst")).toString().trimmed().toUpper();
            const QString target = field(item, QStringLiteral("PoleSPR")).toString().trimmed().toUpper();
            const QString persons = field(item, QStringLiteral("PoleSPR2")).toString().trimmed().toUpper();
            const bool targetsKnown = (base_.isEmpty() || totals->values.contains(base_))
                && totals->values.contains(target) && (persons.isEmpty() || totals->values.contains(persons));
            if (!targetsKnown) {
                const QString message
                    = QStringLiteral("Proszę sprawdzić czy poprawnie wypełniono pole \"Przepisz do\" w tabeli "
                                     "składników ZUS");
                if (!m_warnings.contains(message)) {
                    m_warnings << message;
                    m_ui.warn(message + QStringLiteral(" (pozycja: ") + field(item, QStringLiteral("Opis")).toString()
                        + QStringLiteral(")."));
                }
                continue;
            }
            if (!base_.isEmpty())
                totals->values[base_] += base;
            totals->values[target] += contribution;
            if (!persons.isEmpty())
                totals->values[persons] = sum.persons;
        }
    }
    m_entries.append(made);
}

void ListComputation::ObliczPodatek()
{
    const auto& store = m_session.store();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const ListEntry& e) { return e.typSkl == QLatin1String("X"); }),
        m_entries.end());
    struct Sums {
        double o = 0, d = 0, h = 0;
    };
    std::map<std::pair<qint64, QString>, Sums> groups;
    for (const auto& e : m_entries) {
        if (e.symbolPodatku.isEmpty())
            continue;
        Sums& s = groups[{e.idPrac, e.symbolPodatku}];
        weighted(e.kwotaC, e.znP, s.o);
        weighted(e.kwotaC, e.znO, s.d);
        weighted(e.kwotaC, e.znU, s.h);
    }
    QHash<QString, QVariantMap> taxTypes;
    for (const auto& row : rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLPOD"))))
        taxTypes.insert(field(row, QStringLiteral("Symbol")).toString(), row);

    const QVariantMap periods = listPeriods();
    QList<ListEntry> made;
    qint64 previous = 0;
    bool havePrevious = false;
    for (const auto& [key, s] : groups) {
        const auto& [idPrac, symbol] = key;
        const QVariantMap t = taxTypes.value(symbol);  // an unknown type counts as one with every field empty
        auto tv = [&](const char* name) { return number(field(t, QString::fromLatin1(name))); };
        const CardFigures card = m_cards.value(idPrac);
        EmployeeTotals* totals = totalsOf(idPrac);
        const QString rozlicza = card.rozlicza;
        const bool firstType = !(havePrevious && previous == idPrac);
        previous = idPrac;
        havePrevious = true;

        const double o = s.o;
        const double d = s.d;
        const double healthBase = s.h;
        // a. health contribution
        double h = 0.0;
        if (healthBase != 0.0 && rozlicza != QLatin1String("O") && rozlicza != QLatin1String("K"))
            h = R(0.01, healthBase * tv("ProcUbZ"));
        // c. the employee's contributions
        const double z = totals ? totals->at("FEPR") + totals->at("FRPR") + totals->at("FCPR") : 0.0;
        const bool flat = field(t, QStringLiteral("Ryczalt")).toBool();
        const bool ownRounding = field(t, QStringLiteral("ZaokP")).toBool();
        double l = 0, m = 0, n = 0, q = 0;
        if (flat) {
            l = R(0.01, tv("ProcKosztRycz") * o);
            if (field(t, QStringLiteral("PoleSPR")).toString().trimmed() == QLatin1String("Brutto"))
                l = R(0.01, tv("ProcKosztRycz") * (o + z));
            m = 0;
            n = tv("ProcPodRycz");
            q = d + h;
        } else {
            if (!db::isEmptyValue(card.progPodatkowy)) {
                n = card.progPodatkowy.toDouble();
            } else if (db::isEmptyValue(card.dochodyRok)) {
                n = tv("Proc1");
            } else {
                // the band by the year's income so far; above the fifth threshold the fifth rate
                n = tv("Proc5");
                for (int k = 1; k <= 5; ++k) {
                    if (number(field(t, QStringLiteral("Prog%1").arg(k))) >= card.dochodyRok.toDouble()) {
                        n = number(field(t, QStringLiteral("Proc%1").arg(k)));
                        break;
                    }
                }
            }
            l = firstType && totals ? totals->at("KU") : 0.0;
            m = firstType && totals ? totals->at("UL") : 0.0;
            q = d + h;
        }
        // f. income to tax, g. tax due
        const double b = ownRounding ? R(tv("ZaokWyn"), o - l) : o - l;
        double p = R(0.01, b * n);
        if (rozlicza == QLatin1String("O") || rozlicza == QLatin1String("P"))
            p = 0.0;
        // h. the advance and the health contribution
        double a = 0.0;
        const double dd = p - m;
        if (dd >= h) {
            a = ownRounding ? R(tv("ZaokPod"), p - m - q) : R(0.1, p - m - q);
        } else if (dd > 0 && rozlicza != QLatin1String("P")) {
            h = dd;
            a = 0.0;
            if (!flat)
                q = d + h;
        } else if (rozlicza == QLatin1String("P") || rozlicza == QLatin1String("O")) {
            a = 0.0;
            q = 0.0;
            l = 0.0;
            m = 0.0;
        } else {
            a = 0.0;
            h = 0.0;
            q = d;
        }

        // b. and i. the tax entry
        ListEntry x;
        x.idPrac = idPrac;
        x.idSkladnik = field(t, QStringLiteral("IDSkladSpec")).toLongLong();
        x.obliczWG = QStringLiteral("X");
        x.typSkl = QStringLiteral("X");
        x.symbolPodatku = symbol;
        x.znR = 1;
        x.znP = 0;
        x.znZ = 0;
        x.pracownik = true;
        x.kwotaA = o;
        x.stalaInd = l;
        x.stawInd = m;
        x.procInd = n;
        x.kwotaB = p;
        x.kwotaPom = q;
        x.kwotaC = a;
        x.extra = periods;
        x.extra.insert(QStringLiteral("PODATEK"), false);
        x.extra.insert(QStringLiteral("TYLKOP"), true);
        x.extra.insert(QStringLiteral("ZUS"), false);
        x.extra.insert(QStringLiteral("TYLKOZ"), false);
        x.extra.insert(QStringLiteral("A1skl"), field(t, QStringLiteral("A1")));
        x.extra.insert(QStringLiteral("A2skl"), field(t, QStringLiteral("A2")));
        x.extra.insert(QStringLiteral("A1pr"), card.a1);
        x.extra.insert(QStringLiteral("A2pr"), card.a2);
        post(x.extra, field(t, QStringLiteral("Strona")),
            field(t, QStringLiteral("A1")).toString() + field(t, QStringLiteral("A2")).toString(),
            field(t, QStringLiteral("CzyAP")).toBool(), field(t, QStringLiteral("AP")), card.a1);
        made.append(x);

        // j. the totals
        if (totals) {
            auto& v = *totals;
            v["ZUSPR"] = z;
            v["ZUSZP"] = v["FEZP"] + v["FRZP"] + v["FWZP"] + v["FP"] + v["FGSS"];
            v["PODSTAWA"] += o;
            v["DOCHOP"] += ownRounding ? R(tv("ZaokWyn"), o - l) : o - l;
            v["ODLICZENIA"] += q;
            v["DOZAPL"] += p;
            v["ZALICZKA"] += a;
            if (firstType) {
                v["UL"] = m;
                v["KU"] = l;
            }
        }
        // k. the health entry
        if (h != 0.0) {
            ListEntry u = x;
            u.extra.insert(QStringLiteral("CzyUbZDR"), true);
            u.czyUbZdr = true;
            u.znR = -1;
            u.procInd = tv("ProcUbZ");
            u.kwotaA = healthBase;
            u.kwotaC = h;
            u.kwotaB = 0;
            u.kwotaPom = 0;
            u.stalaInd = 0;
            u.stawInd = 0;
            u.extra.insert(QStringLiteral("A1skl"), field(t, QStringLiteral("A1uz")));
            u.extra.insert(QStringLiteral("A2skl"), field(t, QStringLiteral("A2uz")));
            post(u.extra, field(t, QStringLiteral("Strona")),
                field(t, QStringLiteral("A1uz")).toString() + field(t, QStringLiteral("A2uz")).toString(),
                field(t, QStringLiteral("CzyAP")).toBool(), field(t, QStringLiteral("AP")), card.a1);
            made.append(u);
            if (totals) {
                (*totals)["PODSTUZ"] += healthBase;
                (*totals)["UBZDR"] += h;
            }
        }
    }
    m_entries.append(made);
}

void ListComputation::PodsumujPozycjeDoNaglowka()
{
    QHash<qint64, std::map<QString, double>> categories;
    for (const auto& e : m_entries) {
        const auto sw = m_sw.constFind(e.typSkl);
        if (sw == m_sw.cend())
            continue;  // a type without its row counts in no category
        double& value = categories[e.idPrac][sw.value()];
        weighted(e.kwotaC, e.znR, value);
    }
    for (auto& t : m_totals) {
        const auto found = categories.constFind(t.idPrac);
        if (found == categories.cend())
            continue;
        for (const auto& [sw, value] : found.value()) {
            if (sw == QLatin1String("PZ"))
                t["ZASADNICZA"] = value;
            else if (sw == QLatin1String("DZ"))
                t["DODATKI"] = value;
            else if (sw == QLatin1String("ZA"))
                t["ZASILKI"] = value;
            else if (sw == QLatin1String("IW"))
                t["ZALWYN"] = value;
            else if (sw == QLatin1String("IP"))
                t["POTRACENIA"] = std::fabs(value);
        }
        t["BRUTTO"] = t["ZASADNICZA"] + t["DODATKI"];
        t["ZUSPR"] = t["FEPR"] + t["FRPR"] + t["FCPR"];
        t["ZUSZP"] = t["FEZP"] + t["FRZP"] + t["FWZP"] + t["FP"] + t["FGSS"];
        t["DUZ"] = 0;
        t["DUP"] = 0;
        t["RAZEMPOTR"] = t["POTRACENIA"] + t["ZALICZKA"] + t["ZUSPR"] + t["UBZDR"];
        t["NETTO"] = t["BRUTTO"] + t["ZASILKI"] - (t["ZUSPR"] + t["ZALICZKA"] + t["UBZDR"]);
        t["DOWYPLATY"]
            = t["BRUTTO"] - (t["ZALICZKA"] + t["POTRACENIA"] + t["ZUSPR"] + t["UBZDR"]) + t["ZALWYN"] + t["ZASILKI"];
    }
}

void ListComputation::save() const
{
    const auto& store = m_session.store();
    db::Transaction tx(store);
    db::BulkUpdate entries(store, m_pl,
        {QStringLiteral("KwotaB"), QStringLiteral("KwotaPom"), QStringLiteral("KwotaC"), QStringLiteral("STALAIND")},
        QStringLiteral("IDSP"));
    for (const auto& e : m_entries) {
        if (e.idSP != 0 && !isComputed(e.typSkl))
            entries.update({e.kwotaB, e.kwotaPom, e.kwotaC, e.stalaInd, e.idSP});
    }
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ? AND TypSkl IN ('X', 'Y')").arg(store.quotedTable(m_pl)),
        {m_listId});
    const QStringList extraColumns = {QStringLiteral("MCpl"), QStringLiteral("ROKpl"), QStringLiteral("MCkoszt"),
        QStringLiteral("ROKkoszt"), QStringLiteral("PODATEK"), QStringLiteral("TYLKOP"), QStringLiteral("ZUS"),
        QStringLiteral("TYLKOZ"), QStringLiteral("A1skl"), QStringLiteral("A2skl"), QStringLiteral("A1pr"),
        QStringLiteral("A2pr"), QStringLiteral("Wn"), QStringLiteral("Ma"), QStringLiteral("WYPLACANE")};
    QStringList columns = {QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK"), QStringLiteral("IDLISTA"),
        QStringLiteral("ObliczWG"), QStringLiteral("TypSkl"), QStringLiteral("SymbolPodatku"),
        QStringLiteral("SymbolZUS"), QStringLiteral("KwotaA"), QStringLiteral("KwotaB"), QStringLiteral("STALAIND"),
        QStringLiteral("STAWIND"), QStringLiteral("ILEIND"), QStringLiteral("KwotaPom"), QStringLiteral("PROCIND"),
        QStringLiteral("KwotaC"), QStringLiteral("ZnR"), QStringLiteral("ZnP"), QStringLiteral("ZnZ"),
        QStringLiteral("ZnO"), QStringLiteral("ZnU"), QStringLiteral("Pracownik"), QStringLiteral("CzyUbZDR"),
        QStringLiteral("ZATWIERDZONE")};
    columns << extraColumns;
    db::BulkInsert computed(store, m_pl, columns);
    for (const auto& e : m_entries) {
        if (!isComputed(e.typSkl))
            continue;
        QVariantList values = {e.idPrac, e.idSkladnik, m_listId, e.obliczWG, e.typSkl, e.symbolPodatku, e.symbolZUS,
            e.kwotaA, e.kwotaB, e.stalaInd, e.stawInd, e.ileInd, e.kwotaPom, e.procInd, e.kwotaC, e.znR, e.znP, e.znZ,
            e.znO, e.znU, e.pracownik, e.czyUbZdr, false};
        for (const auto& c : extraColumns)
            values << e.extra.value(c);
        computed.insert(values);
    }
    if (!m_totals.isEmpty()) {
        const QStringList fields = m_totals.first().values.keys();
        db::BulkUpdate totals(store, m_pb, fields, QStringLiteral("ID"));
        for (const auto& t : m_totals) {
            QVariantList values;
            for (const auto& f : fields)
                values << t.values.value(f);
            values << t.id;
            totals.update(values);
        }
    }
    tx.commit();
}

void ListComputation::run()
{
    const QStringList steps = {QStringLiteral("obliczanie sum w pozycjach"), QStringLiteral("obliczanie kwot ZUS"),
        QStringLiteral("obliczanie zaliczki na podatek dochodowy"), QStringLiteral("obliczanie sum do nagłówka"),
        QStringLiteral("obliczenia zakończono")};
    ProgressScope progress(m_ui, QStringLiteral("Postęp prac"), steps);
    computeEntryAmounts();
    progress.percent(25);
    PodliczGrupy();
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
}

void PodliczWszystko(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("lista_miesieczna")));
    checkOpenPeriod(session, year, month);
    ListComputation(session, ui, year, month, listId).run();
}

QList<qint64> listsOfMonth(const app::CompanySession& session, int year, int month)
{
    const auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    QList<qint64> ids;
    if (!store.tableExists(pa))
        return ids;
    QSqlQuery q = store.exec(QStringLiteral("SELECT IdLista FROM %1 ORDER BY IdLista").arg(store.quotedTable(pa)));
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

bool deleteMonthList(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("lista_miesieczna")));
    checkOpenPeriod(session, year, month);
    const auto& store = session.store();
    const QString pa = store.quotedTable(db::periodTableName(db::PeriodFamily::PA, year, month));
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const QString pl = store.quotedTable(db::periodTableName(db::PeriodFamily::PL, year, month));
    const QString name
        = store.scalar(QStringLiteral("SELECT Nazwa FROM %1 WHERE IdLista = ?").arg(pa), {listId}).toString();
    if (ui.ask(QStringLiteral("Zamierzasz usunąć listę płac: ") + name
                + QStringLiteral("\nJeśli chcesz zrezygnować wciśnij klawisz <Rezygnuj>."),
            QuestionButtons::OkCancel)
        != Answer::Yes)
        return false;
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(pl), {listId});
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(pb), {listId});
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IdLista = ?").arg(pa), {listId});
    tx.commit();
    return true;
}

DerivedTotals derivedTotals(const QVariantMap& row)
{
    auto v = [&](const char* name) { return number(field(row, QString::fromLatin1(name))); };
    DerivedTotals d;
    d.pracodawcaPlaci = R(0.01, v("DOWYPLATY") - v("ZASILKI"));
    d.kosztZP = v("DOWYPLATY") + v("ZUSPR") + v("ZUSZP") + v("UbZDR") + v("ZALICZKA") - v("ZASILKI");
    d.razemZUS = v("FePR") + v("FrPR") + v("FcPR") + v("FeZP") + v("FrZP") + v("FwZP") + v("UbZDR") + v("FP")
        + v("FGSS") - v("REFUND");
    if (v("DOCHOP") > 0)
        d.procPod = v("DOZAPL") / v("DOCHOP");
    return d;
}

}  // namespace zelbor::payroll
