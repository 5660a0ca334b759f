/*
 * Tests the computation of a monthly pay list, step by step and as a whole, together with the
 * corrections, marks and locks around it. In SetUp the Computation fixture generates DEMO's list 1
 * of January 2002. Step tests build a ListComputation, replace its entries with hand-made ones,
 * zero KU and UL in every totals row, run one step (computeEntryAmounts, PodliczGrupy,
 * PodsumujPozycjeDoNaglowka, ObliczZUS or ObliczPodatek), then read the entries and totals it
 * made. TaxAdvance adds test tax types to SKLPOD. The later tests run PodliczWszystko on the
 * stored list and check the totals, refusals, rollback and recompute marks in the database.
 */
#include "annual/annual_copy.h"
#include "app/company_session.h"
#include "common/error.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/month_list.h"
#include "payroll/recompute_marks.h"
#include "payroll/tax_corrections.h"
#include "test_support.h"

#include <QSqlQuery>

#include <cmath>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using payroll::ListComputation;
using payroll::ListEntry;

// DEMO's list 1 of January 2002, generated; the step tests replace the
// entries of employee 1 (Kowalski) with their own and run one step.
class Computation : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Opened at level 0; open(2) later gives a personnel-only session that is refused computation.
    std::unique_ptr<app::CompanySession> demo = open(0);

    void SetUp() override
    {
        // GenerujListe uses these two answers, No then Yes, so they are queued before it runs.
        ui.answers = {Answer::No, Answer::Yes};
        payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    }

    std::unique_ptr<app::CompanySession> open(int level) { return openCompany(home, level); }

    void sql(const QString& statement, const QVariantList& params = {}) { demo->store().exec(statement, params); }

    QVariant scalar(const QString& statement, const QVariantList& params = {}) const
    {
        return demo->store().scalar(statement, params);
    }

    // The tax advance entry of employee 1 (Kowalski) on list 1, and totals of his row.
    qint64 advanceEntry() const
    {
        // scalar takes the first row whose ObliczWG is X and which is not a health entry.
        return scalar(QStringLiteral("SELECT IDSP FROM PL200201 WHERE IDPRAC = 1 AND ObliczWG = 'X' AND NOT CzyUbZDR"))
            .toLongLong();
    }
    QList<double> kowalskiTotals(const QStringList& fields) const
    {
        // The field names are joined into the SELECT. The row is assumed to exist, since the
        // result of q.next() is not checked.
        QSqlQuery q = demo->store().exec(
            QStringLiteral("SELECT %1 FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = 1").arg(fields.join(u',')));
        q.next();
        QList<double> values;
        for (int i = 0; i < fields.size(); ++i)
            values << q.value(i).toDouble();
        return values;
    }

    // The computation with only the given entries of employee 1 and zeroed
    // monthly costs and relief.
    std::unique_ptr<ListComputation> computation(const QList<ListEntry>& entries)
    {
        // The constructor reads the stored list. Assigning entries replaces every entry, but the
        // totals keep one row per employee, which is how employee 2 still has a row later.
        auto c = std::make_unique<ListComputation>(*demo, ui, 2002, 1, 1);
        c->entries() = entries;
        // KU and UL are zeroed so that tax steps start from known values; scaleCase and some tests
        // set them again afterwards.
        for (auto& t : c->totals()) {
            t["KU"] = 0;
            t["UL"] = 0;
        }
        return c;
    }

    static ListEntry entry(double kwotaC, const QString& type = QStringLiteral("Z"))
    {
        // An entry of employee 1 computed by A, with quantity 1 and kwotaA equal to kwotaC, so a
        // step reading either amount sees the same value.
        ListEntry e;
        e.idPrac = 1;
        e.typSkl = type;
        e.obliczWG = QStringLiteral("A");
        e.kwotaA = kwotaC;
        e.ilosc = 1;
        e.kwotaC = kwotaC;
        e.znR = 1;
        return e;
    }

    static payroll::EmployeeTotals& totalsOf(ListComputation& c, qint64 idPrac = 1)
    {
        for (auto& t : c.totals()) {
            if (t.idPrac == idPrac)
                return t;
        }
        // Throws rather than returning a reference to nothing when no totals row matches.
        throw std::runtime_error("no totals row");
    }

    static QList<ListEntry> made(ListComputation& c, const QString& type)
    {
        QList<ListEntry> result;
        for (const auto& e : c.entries()) {
            if (e.typSkl == type)
                result << e;
        }
        return result;
    }

    QString refusal(const std::function<void()>& action) { return refusalOf(action); }
};

TEST_F(Computation, EntryAmountsAndGroupSums)
{
    // computed by B: 12.345 × 2 = 24.69.
    ListEntry halfGrosz = entry(0);
    halfGrosz.kwotaA = 12.345;
    halfGrosz.ilosc = 2;
    ListEntry a1 = entry(0);
    a1.kwotaA = 1000;
    a1.lp = 1;
    ListEntry a2 = entry(0);
    a2.kwotaA = 500;
    a2.lp = 2;
    // premium by As with procInd 0.1: its stalaInd is the sum of the A entries a1 and a2, 1000 +
    // 500 = 1500, and its kwotaC is 10 % of that, 150.
    ListEntry premium = entry(0);
    premium.obliczWG = QStringLiteral("As");
    premium.ilosc = 0;
    premium.procInd = 0.1;
    halfGrosz.obliczWG = QStringLiteral("B");

    auto c = computation({a1, a2, premium, halfGrosz});
    c->computeEntryAmounts();
    c->PodliczGrupy();
    const auto& e = c->entries();
    EXPECT_DOUBLE_EQ(e[3].kwotaC, 24.69);
    EXPECT_DOUBLE_EQ(e[2].stalaInd, 1500);
    EXPECT_DOUBLE_EQ(e[2].kwotaC, 150);
}

TEST_F(Computation, HeaderTotalsByCategory)
{
    ListEntry pay = entry(3000);
    ListEntry deduction = entry(200, QStringLiteral("P"));
    deduction.znR = -1;
    ListEntry benefit = entry(500, QStringLiteral("S"));
    // benefit is not passed here. Only pay and deduction count: POTRACENIA 200, BRUTTO 3000,
    // DOWYPLATY 3000 − 200 = 2800.
    auto c = computation({pay, deduction});
    c->PodsumujPozycjeDoNaglowka();
    auto& t = totalsOf(*c);
    EXPECT_DOUBLE_EQ(t.at("POTRACENIA"), 200);
    EXPECT_DOUBLE_EQ(t.at("BRUTTO"), 3000);
    EXPECT_DOUBLE_EQ(t.at("DOWYPLATY"), 2800);

    // benefits only: no gross pay, the benefit is paid out less what is withheld
    auto only = computation({benefit});
    only->computeEntryAmounts();
    only->PodsumujPozycjeDoNaglowka();
    auto& b = totalsOf(*only);
    EXPECT_DOUBLE_EQ(b.at("BRUTTO"), 0);
    EXPECT_DOUBLE_EQ(b.at("ZASILKI"), 500);
    EXPECT_DOUBLE_EQ(b.at("NETTO"), 500);
    EXPECT_DOUBLE_EQ(b.at("DOWYPLATY"), 500);
    // an employee without entries ends with zero totals
    auto& empty = totalsOf(*only, 2);
    for (const char* f : {"NETTO", "RAZEMPOTR", "DOWYPLATY", "BRUTTO"})
        EXPECT_DOUBLE_EQ(empty.at(f), 0) << f;
}

TEST_F(Computation, DerivedTotalsHideTheRateWithoutIncome)
{
    QVariantMap row{{QStringLiteral("DOWYPLATY"), 2000}, {QStringLiteral("ZASILKI"), 100},
        {QStringLiteral("ZUSPR"), 300}, {QStringLiteral("ZUSZP"), 400}, {QStringLiteral("UbZDR"), 150},
        {QStringLiteral("ZALICZKA"), 200}, {QStringLiteral("DOCHOP"), 0}};
    // The expected values fit pracodawcaPlaci = 2000 − 100 = 1900 and kosztZP = 1900 + 300 + 400 +
    // 150 + 200 = 2950. With DOCHOP 0 no rate is given.
    const auto d = payroll::derivedTotals(row);
    EXPECT_DOUBLE_EQ(d.pracodawcaPlaci, 1900);
    EXPECT_DOUBLE_EQ(d.kosztZP, 2950);
    EXPECT_FALSE(d.procPod.has_value());
    row[QStringLiteral("DOCHOP")] = 1000;
    row[QStringLiteral("DOZAPL")] = 190;
    // With DOCHOP 1000 and DOZAPL 190, the rate is 190 / 1000 = 0.19.
    EXPECT_DOUBLE_EQ(*payroll::derivedTotals(row).procPod, 0.19);
}

// An item of a test ZUS set, paid by the employee into `target`.
void addZusItem(const app::CompanySession& s, const QString& set, double proc1, double proc2, bool cap = false,
    double capAmount = 0, const QString& target = QStringLiteral("FePR"))
{
    // Inserts a SKLZUS item paid by the employee, based on PodstFE, with tax symbol PD. The cap
    // flag and capAmount go into Ogranicz and ZaokPod.
    s.store().exec(QStringLiteral("INSERT INTO SKLZUS (IDSkladnik, Symbol, Opis, Proc1, Proc2, PlaciPracownik, "
                                  "PoleSPR, PolePodst, ZnR, ZnP, ZnZ, ZnO, ZnU, SymbolPodatku, Ogranicz, ZaokPod, "
                                  "Strona) VALUES (0, ?, 'test', ?, ?, 1, ?, 'PodstFE', -1, -1, 0, 0, -1, 'PD', ?, "
                                  "?, 'Ma')"),
        {set, proc1, proc2, target, cap, capAmount});
}

TEST_F(Computation, ContributionsPerSetItem)
{
    struct Case {
        const char* name;
        double proc1, proc2;
        bool cap;
        // Added to the card's 60000 to give the item's cap amount.
        double capAboveYear;  // the cap less the card's PodstFERrok
        double base, contribution;
    };
    // Base and contribution per case: 1000 × 0.0976 = 97.60. With Proc2 0.2 the base is 800, and
    // 800 × 0.0976 = 78.08. A cap 500 above the year's 60000 limits the base to 500, giving 50. A
    // cap 100 below it leaves no base at all.
    const Case cases[] = {
        {"plain rate", 0.0976, 0, false, 0, 1000, 97.60},
        {"part of the sum free", 0.0976, 0.2, false, 0, 800, 78.08},
        {"cap above the year", 0.1, 0, true, 500, 500, 50},
        {"cap already passed", 0.1, 0, true, -100, 0, 0},
    };
    // The card's year-to-date base is 60000, and each cap is set relative to it.
    sql(QStringLiteral("UPDATE KartaP SET PodstFERrok = 60000 WHERE IDPrac = 1"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own set, T1 to T4, so items of earlier cases do not join in.
        const QString set = QStringLiteral("T%1").arg(++n);
        addZusItem(*demo, set, c.proc1, c.proc2, c.cap, 60000 + c.capAboveYear);
        ListEntry pay = entry(1000);
        pay.symbolZUS = set;
        auto computation = this->computation({pay});
        computation->ObliczZUS();
        const auto items = made(*computation, QStringLiteral("Y"));
        ASSERT_EQ(items.size(), 1);
        EXPECT_DOUBLE_EQ(items[0].kwotaA, c.base);
        EXPECT_DOUBLE_EQ(items[0].kwotaC, c.contribution);
        EXPECT_EQ(items[0].symbolPodatku, QStringLiteral("PD"));
        auto& t = totalsOf(*computation);
        EXPECT_DOUBLE_EQ(t.at("FEPR"), c.contribution);
        EXPECT_DOUBLE_EQ(t.at("PODSTFE"), c.base);
    }
}

TEST_F(Computation, TwoSetsEachOnTheirOwnSumAndBudgetFactor)
{
    addZusItem(*demo, QStringLiteral("TA"), 0.1, 0);
    addZusItem(*demo, QStringLiteral("TB"), 0.2, 0, false, 0, QStringLiteral("FrPR"));
    ListEntry a = entry(1000);
    a.symbolZUS = QStringLiteral("TA");
    ListEntry b = entry(300);
    b.symbolZUS = QStringLiteral("TB");
    ListEntry notForBudget = entry(700);
    notForBudget.symbolZUS = QStringLiteral("TA");
    notForBudget.znZ = 0;
    {
        auto c = computation({a, b, notForBudget});
        c->ObliczZUS();
        const auto items = made(*c, QStringLiteral("Y"));
        ASSERT_EQ(items.size(), 2);
        // TA adds up 1000 and 700 and takes 10 %, 170. TB takes 20 % of 300, 60, which lands in
        // FRPR.
        EXPECT_DOUBLE_EQ(items[0].kwotaC, 170);  // TA on 1000 + 700
        EXPECT_DOUBLE_EQ(items[1].kwotaC, 60);  // TB on 300
        EXPECT_DOUBLE_EQ(totalsOf(*c).at("FRPR"), 60);
    }
    // a budget unit takes the base by ZnZ: the entry with ZnZ 0 stays out
    sql(QStringLiteral("UPDATE PARAM SET Budzet = 1"));
    a.znZ = 1;
    b.znZ = 1;
    auto c = computation({a, b, notForBudget});
    c->ObliczZUS();
    EXPECT_DOUBLE_EQ(made(*c, QStringLiteral("Y"))[0].kwotaC, 100);
}

TEST_F(Computation, UnknownTargetTotalWarnsOnce)
{
    addZusItem(*demo, QStringLiteral("TW"), 0.1, 0, false, 0, QStringLiteral("NieMa"));
    ListEntry a = entry(1000);
    a.symbolZUS = QStringLiteral("TW");
    ListEntry other = a;
    other.idPrac = 2;
    auto c = computation({a, other});
    c->ObliczZUS();
    // Two employees hit the same unknown target: both entries are made, but there is one warning
    // and one message.
    EXPECT_EQ(made(*c, QStringLiteral("Y")).size(), 2);  // the entries are made, the totals untouched
    EXPECT_EQ(c->warnings().size(), 1);
    EXPECT_EQ(ui.messages.size(), 1);

    // a second faulty item is named too, each once
    addZusItem(*demo, QStringLiteral("TW2"), 0.1, 0, false, 0, QStringLiteral("TezNie"));
    ListEntry b = entry(500);
    b.symbolZUS = QStringLiteral("TW2");
    ui.messages.clear();
    // A second item with another unknown target adds exactly one more warning, and each item is
    // still named once.
    auto both = computation({a, other, b});
    both->ObliczZUS();
    EXPECT_EQ(both->warnings().size(), 2);
    EXPECT_EQ(ui.messages.size(), 2);
}

// Tax type "T": scale without own rounding, rate 0,2, health 0,075.
class TaxAdvance : public Computation
{
protected:
    void SetUp() override
    {
        Computation::SetUp();
        // T and T2 have a single band up to 999999999 at 0.2 with health 0.075; F is a flat type
        // that takes both costs and tax at 0.2.
        for (const char* symbol : {"T", "T2"})
            sql(QStringLiteral("INSERT INTO SKLPOD (IDSkladnik, Symbol, Opis, Ryczalt, Prog1, Proc1, ProcUbZ, ZaokP, "
                               "Strona) VALUES (0, ?, 'test', 0, 999999999, 0.2, 0.075, 0, 'Ma')"),
                {QString::fromLatin1(symbol)});
        sql(QStringLiteral("INSERT INTO SKLPOD (IDSkladnik, Symbol, Opis, Ryczalt, PoleSPR, ProcKosztRycz, "
                           "ProcPodRycz, ProcUbZ, ZaokP, Strona) VALUES (0, 'F', 'test', 1, 'Netto', 0.2, 0.2, "
                           "0.075, 0, 'Ma')"));
        // Clears the card's year income and own rate, so the bands alone decide the rate.
        sql(QStringLiteral("UPDATE KartaP SET DochodyRok = NULL, ProgPodatkowy = NULL WHERE IDPrac = 1"));
    }

    // O = 500 (tax base), H = 400 (health base) of type T
    std::unique_ptr<ListComputation> scaleCase(const QString& rozlicza, double ul)
    {
        sql(QStringLiteral("UPDATE KartaP SET Rozlicza = ? WHERE IDPrac = 1"), {rozlicza});
        ListEntry taxed = entry(500);
        taxed.symbolPodatku = QStringLiteral("T");
        taxed.znP = 1;
        ListEntry health = entry(400);
        health.symbolPodatku = QStringLiteral("T");
        health.znU = 1;
        auto c = computation({taxed, health});
        // KU 50 and the given UL are set after computation() has zeroed them.
        totalsOf(*c)["KU"] = 50;
        totalsOf(*c)["UL"] = ul;
        return c;
    }

    static std::pair<ListEntry, std::optional<ListEntry>> taxEntries(ListComputation& c)
    {
        ListEntry tax;
        std::optional<ListEntry> health;
        // Splits the X entries: the health entry goes to health, the other to tax. The tax entry
        // stays default-constructed if none is made.
        for (const auto& e : made(c, QStringLiteral("X"))) {
            if (e.czyUbZdr)
                health = e;
            else
                tax = e;
        }
        return {tax, health};
    }
};

TEST_F(TaxAdvance, HealthContributionAgainstTheTax)
{
    struct Case {
        const char* rozlicza;
        double ul;
        double p, advance, health, odliczenia, ku, ulAfter;
    };
    // Tax p = 0.2 × (500 − 50) = 90 and health = 0.075 × 400 = 30. W with UL 20 gives an advance
    // of 90 − 20 − 30 = 40. W with UL 70 leaves 20, so health is cut to 20 and the advance is 0. W
    // with UL 100 leaves nothing and makes no health entry. P computes no tax, keeps the full
    // health of 30 and ends with KU and UL at 0. K gives 90 − 20 = 70 and no health entry.
    const Case cases[] = {
        {"W", 20, 90, 40, 30, 30, 50, 20},
        {"W", 70, 90, 0, 20, 20, 50, 70},
        {"W", 100, 90, 0, 0, 0, 50, 100},
        {"P", 20, 0, 0, 30, 0, 0, 0},
        {"K", 20, 90, 70, 0, 0, 50, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 UL %2").arg(QLatin1String(k.rozlicza)).arg(k.ul).toStdString());
        auto c = scaleCase(QString::fromLatin1(k.rozlicza), k.ul);
        c->ObliczPodatek();
        const auto [tax, health] = taxEntries(*c);
        EXPECT_DOUBLE_EQ(tax.kwotaA, 500);
        EXPECT_DOUBLE_EQ(tax.kwotaB, k.p);
        EXPECT_DOUBLE_EQ(tax.kwotaC, k.advance);
        EXPECT_DOUBLE_EQ(tax.procInd, 0.2);
        EXPECT_EQ(health.has_value(), k.health != 0);
        if (health) {
            EXPECT_DOUBLE_EQ(health->kwotaC, k.health);
            EXPECT_DOUBLE_EQ(health->kwotaA, 400);
            EXPECT_EQ(health->znR, -1.0);
        }
        auto& t = totalsOf(*c);
        EXPECT_DOUBLE_EQ(t.at("UBZDR"), k.health);
        EXPECT_DOUBLE_EQ(t.at("ODLICZENIA"), k.odliczenia);
        EXPECT_DOUBLE_EQ(t.at("ZALICZKA"), k.advance);
        EXPECT_DOUBLE_EQ(t.at("KU"), k.ku);
        EXPECT_DOUBLE_EQ(t.at("UL"), k.ulAfter);
    }
}

TEST_F(TaxAdvance, FlatRateSecondTypeAndRounding)
{
    ListEntry flat = entry(100);
    flat.symbolPodatku = QStringLiteral("F");
    flat.znP = 1;
    {
        auto c = computation({flat});
        c->ObliczPodatek();
        const auto [tax, health] = taxEntries(*c);
        // F on 100: costs 0.2 × 100 = 20 in stalaInd, tax 0.2 × (100 − 20) = 16, and KU becomes
        // 20.
        EXPECT_DOUBLE_EQ(tax.stalaInd, 20);
        EXPECT_DOUBLE_EQ(tax.kwotaB, 16);
        EXPECT_DOUBLE_EQ(tax.kwotaC, 16);
        EXPECT_FALSE(health.has_value());
        EXPECT_DOUBLE_EQ(totalsOf(*c).at("KU"), 20);
    }
    // two scale types: the monthly costs and relief go to the first only
    ListEntry first = entry(1000);
    first.symbolPodatku = QStringLiteral("T");
    first.znP = 1;
    ListEntry second = first;
    second.symbolPodatku = QStringLiteral("T2");
    {
        // second (T2) comes first among the entries, yet the costs of 100 and the relief of 40 go
        // to the T entry, which is also listed first among the taxes.
        auto c = computation({second, first});
        totalsOf(*c)["KU"] = 100;
        totalsOf(*c)["UL"] = 40;
        c->ObliczPodatek();
        const auto taxes = made(*c, QStringLiteral("X"));
        ASSERT_EQ(taxes.size(), 2);
        EXPECT_EQ(taxes[0].symbolPodatku, QStringLiteral("T"));
        EXPECT_DOUBLE_EQ(taxes[0].stalaInd, 100);
        EXPECT_DOUBLE_EQ(taxes[0].stawInd, 40);
        EXPECT_DOUBLE_EQ(taxes[0].kwotaC, 140);  // 0,2 x 900 - 40
        EXPECT_DOUBLE_EQ(taxes[1].stalaInd, 0);
        EXPECT_DOUBLE_EQ(taxes[1].stawInd, 0);
        // T2 gets no costs or relief: 0.2 × 1000 = 200, and the advance total is 140 + 200 = 340.
        EXPECT_DOUBLE_EQ(taxes[1].kwotaC, 200);
        EXPECT_DOUBLE_EQ(totalsOf(*c).at("ZALICZKA"), 340);
    }
    // the advance goes to 10 grosze, half upward: 123,45 -> 123,50
    ListEntry odd = entry(617.25);
    odd.symbolPodatku = QStringLiteral("T");
    odd.znP = 1;
    auto c = computation({odd});
    c->ObliczPodatek();
    // 617.25 × 0.2 = 123.45, which rounds up to 123.50.
    EXPECT_DOUBLE_EQ(taxEntries(*c).first.kwotaC, 123.5);
}

TEST_F(TaxAdvance, RateBandByTheYearsIncome)
{
    sql(QStringLiteral("UPDATE SKLPOD SET Prog1 = 1000, Proc1 = 0.1, Prog2 = 2000, Proc2 = 0.3, Prog3 = 3000, "
                       "Proc3 = 0.4, Prog4 = 4000, Proc4 = 0.45, Prog5 = 5000, Proc5 = 0.5 WHERE Symbol = 'T'"));
    struct Case {
        QVariant dochodyRok, progPodatkowy;
        double rate;
    };
    // Bands rise at 1000, 2000, 3000, 4000 and 5000. Null income takes the first rate, 0.1, and
    // exactly 1000 stays in it. 1000.01 moves to 0.3, and 9999 gets the last rate, 0.5.
    // ProgPodatkowy 0.19 on the card overrides the bands.
    const Case cases[] = {
        {QVariant(), QVariant(), 0.1},
        {1000, QVariant(), 0.1},
        {1000.01, QVariant(), 0.3},
        {9999, QVariant(), 0.5},
        {1500, 0.19, 0.19},
    };
    ListEntry taxed = entry(100);
    taxed.symbolPodatku = QStringLiteral("T");
    taxed.znP = 1;
    for (const Case& k : cases) {
        sql(QStringLiteral("UPDATE KartaP SET DochodyRok = ?, ProgPodatkowy = ? WHERE IDPrac = 1"),
            {k.dochodyRok, k.progPodatkowy});
        auto c = computation({taxed});
        c->ObliczPodatek();
        EXPECT_DOUBLE_EQ(taxEntries(*c).first.procInd, k.rate) << k.dochodyRok.toString().toStdString();
    }
}

TEST_F(Computation, DemoListAddsUpAndComputesTheSameTwice)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    // Snapshot of the X and Y entries made and of every totals row, sorted so that two runs
    // compare row by row.
    auto snapshot = [&] {
        QStringList rows;
        QSqlQuery q = demo->store().exec(
            QStringLiteral("SELECT IDPRAC, TypSkl, SymbolPodatku, IDSKLADNIK, CzyUbZDR, KwotaA, KwotaC FROM PL200201 "
                           "WHERE TypSkl IN ('X', 'Y') ORDER BY 1, 2, 3, 4, 5"));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << q.value(i).toString();
            rows << r.join(u'|');
        }
        QSqlQuery t = demo->store().exec(
            QStringLiteral("SELECT IDPRAC, BRUTTO, ZUSPR, UbZDR, ZALICZKA, POTRACENIA, ZALWYN, ZASILKI, DOWYPLATY, "
                           "NETTO FROM PB200201 ORDER BY IDPRAC"));
        while (t.next()) {
            QStringList r;
            for (int i = 0; i < 10; ++i)
                r << t.value(i).toString();
            rows << r.join(u'|');
        }
        return rows;
    };
    const QStringList first = snapshot();
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl = 'Y'")).toInt(), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl = 'X'")).toInt(), 0);

    QSqlQuery q = demo->store().exec(
        QStringLiteral("SELECT IDPRAC, BRUTTO, ZUSPR, UbZDR, ZALICZKA, POTRACENIA, ZALWYN, ZASILKI, DOWYPLATY "
                       "FROM PB200201 WHERE IDLISTA = 1"));
    int employees = 0;
    while (q.next()) {
        ++employees;
        // Each row must satisfy DOWYPLATY = BRUTTO − ZUSPR − UbZDR − ZALICZKA − POTRACENIA +
        // ZALWYN + ZASILKI.
        const double identity = q.value(1).toDouble() - q.value(2).toDouble() - q.value(3).toDouble()
            - q.value(4).toDouble() - q.value(5).toDouble() + q.value(6).toDouble() + q.value(7).toDouble();
        EXPECT_NEAR(identity, q.value(8).toDouble(), 1e-6) << "employee " << q.value(0).toInt();
    }
    EXPECT_EQ(employees, 5);
    // Kowalski: ZUS of 2002 on his pay, the advance in 10 grosze
    const double brutto = scalar(QStringLiteral("SELECT BRUTTO FROM PB200201 WHERE IDPRAC = 1")).toDouble();
    EXPECT_GT(brutto, 0);
    // The expected FePR is 9.76 % of gross, rounded half up to grosze. The 1e-9 keeps a product
    // that lands a hair under .5 from rounding down.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FePR FROM PB200201 WHERE IDPRAC = 1")).toDouble(),
        std::floor(brutto * 0.0976 * 100 + 0.5 + 1e-9) / 100);
    const double advance = scalar(QStringLiteral("SELECT ZALICZKA FROM PB200201 WHERE IDPRAC = 1")).toDouble();
    // The advance must be a whole number of 10 groszy.
    EXPECT_NEAR(advance * 10, std::round(advance * 10), 1e-6);

    // Computing again over the stored list must give an identical snapshot.
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_EQ(snapshot(), first);
}

TEST_F(Computation, ClosedPeriodsAndRightsAreRefused)
{
    // MCks 2 with ROKks 2002 closes January, and the refusal leaves no X or Y entries behind.
    sql(QStringLiteral("UPDATE PARAM SET MCks = 2, ROKks = 2002"));
    EXPECT_EQ(refusal([&] { payroll::PodliczWszystko(*demo, ui, 2002, 1, 1); }),
        QStringLiteral("Nie można poprawiać listy z zamkniętego okresu [01/2002]."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl IN ('X', 'Y')")).toInt(), 0);
    // Reopened, so that the two refusals that follow come only from rights and from the unknown
    // list 99.
    sql(QStringLiteral("UPDATE PARAM SET MCks = 12, ROKks = 2001"));
    auto clerk = open(2);  // personnel only
    EXPECT_NE(refusal([&] { payroll::PodliczWszystko(*clerk, ui, 2002, 1, 1); }), QStringLiteral("<accepted>"));
    EXPECT_NE(refusal([&] { payroll::PodliczWszystko(*demo, ui, 2002, 1, 99); }), QStringLiteral("<accepted>"));
}

TEST_F(Computation, DeletingAListTakesEverythingOrNothing)
{
    // Cancel leaves the list in place. Yes empties the month's PA, PB and PL tables together.
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(payroll::deleteMonthList(*demo, ui, 2002, 1, 1));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201")).toInt(), 0);
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(payroll::deleteMonthList(*demo, ui, 2002, 1, 1));
    for (const char* table : {"PA200201", "PB200201", "PL200201"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
}

TEST_F(Computation, HandCorrectionOfTheAdvanceMovesTheTotals)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    const qint64 tax = advanceEntry();
    auto totals = [&] { return kowalskiTotals({"ZALICZKA", "DUP", "NETTO", "DOWYPLATY", "RAZEMPOTR"}); };
    const auto before = totals();
    // TaxCorrections changes a made entry and moves the employee's totals by the difference.
    payroll::TaxCorrections corrections(*demo, 2002, 1);

    // No: nothing changes
    ui.answers = {Answer::No};
    // With No, correct returns false, reports that nothing was saved, and the totals stay as they
    // were.
    EXPECT_FALSE(corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), before[0] - 5}}));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Zmiany nie zostały zapisane."));
    EXPECT_EQ(totals(), before);

    // the advance lowered by 5: DUP, NETTO and DOWYPLATY up by 5, RAZEMPOTR down by 5
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), before[0] - 5}}));
    const auto after = totals();
    EXPECT_DOUBLE_EQ(after[0], before[0] - 5);
    EXPECT_DOUBLE_EQ(after[1], before[1] + 5);
    EXPECT_NEAR(after[2], before[2] + 5, 1e-9);
    EXPECT_NEAR(after[3], before[3] + 5, 1e-9);
    EXPECT_NEAR(after[4], before[4] - 5, 1e-9);
    // Only KwotaC may be corrected, and its value must read as a number.
    EXPECT_EQ(refusalOf([&] {
        corrections.correct(ui, tax, {{QStringLiteral("KwotaA"), 1}});
    }),
        QStringLiteral("Pola KwotaA nie można poprawiać."));
    EXPECT_EQ(refusalOf([&] {
        corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), QStringLiteral("abc")}});
    }),
        QStringLiteral("Pole KwotaC: „abc” nie jest liczbą (np. 2 100,50)."));

    // a new computation brings the computed advance back and clears the corrections
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_EQ(totals(), before);
}

// Corrections by difference cannot drift: a value that is not a finite
// amount in grosze is refused and changes nothing, and a correction taken
// back leaves the totals as they were.
TEST_F(Computation, CorrectionsTakeOnlyFiniteAmountsInGrosze)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    const qint64 tax = advanceEntry();
    auto netAndPay = [&] { return kowalskiTotals({"ZALICZKA", "NETTO", "DOWYPLATY"}); };
    const auto before = netAndPay();
    payroll::TaxCorrections corrections(*demo, 2002, 1);
    // Non-finite values, overflow and amounts with a third decimal such as 535,505, whether given
    // as text or as numbers, are each refused with a Yes queued, and change nothing.
    for (const QVariant& bad :
        {QVariant(QStringLiteral("nan")), QVariant(QStringLiteral("inf")), QVariant(QStringLiteral("1e308")),
            QVariant(std::nan("")), QVariant(1e308), QVariant(QStringLiteral("535,505")), QVariant(535.505)}) {
        ui.answers = {Answer::Yes};
        EXPECT_NE(refusalOf([&] {
            corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), bad}});
        }),
            QStringLiteral("<accepted>"))
            << bad.toString().toStdString();
        EXPECT_EQ(netAndPay(), before) << bad.toString().toStdString();
    }
    // there and back again, written as a clerk types it
    ui.answers = {Answer::Yes, Answer::Yes};
    // Setting 1 000,00 and then the old advance written with two decimals brings the totals back
    // within 1e-9, so corrections by difference leave no drift.
    corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), QStringLiteral("1 000,00")}});
    corrections.correct(ui, tax, {{QStringLiteral("KwotaC"), QString::number(before[0], 'f', 2)}});
    const auto after = netAndPay();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after[i], before[i], 1e-9);
}

// A closing that comes while a list is being computed wins: the month's
// lock is checked again under the write lock and nothing is written.
TEST_F(Computation, AClosingDuringAComputationWins)
{
    // Construction reads the list. The second session then closes January, and run checks the lock
    // again before writing, so it refuses and writes nothing.
    ListComputation computation(*demo, ui, 2002, 1, 1);  // read, not yet written
    const auto second = open(0);
    second->store().exec(QStringLiteral("UPDATE PARAM SET MCks = 2, ROKks = 2002 WHERE Firma = 'DEMO'"));
    EXPECT_TRUE(refusalOf([&] { computation.run(); }).contains(QStringLiteral("zamkniętego okresu")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl IN ('X', 'Y')")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(SUM(NETTO), 0) FROM PB200201")).toDouble(), 0.0);
    // an entry of the closed month cannot be changed either
    payroll::MonthListWorkspace workspace(*demo, 2002, 1);
    const qint64 entry = scalar(QStringLiteral("SELECT MIN(IDSP) FROM PL200201")).toLongLong();
    EXPECT_TRUE(refusalOf([&] {
        workspace.saveEntry(entry, {{QStringLiteral("ILOSC"), 2}});
    }).contains(QStringLiteral("zamkniętego okresu")));
}

// "trzeba przeliczyć dane" is kept with the list: a list generated without
// its computation, or changed after it, is refused for printing and
// payment by the command line and asked about by the windows.
TEST_F(Computation, AListChangedAfterItsComputationIsMarked)
{
    using payroll::UncomputedLists;
    // A list that is only generated is marked: Refuse throws, Ask with No throws, Allow lets the
    // call pass.
    EXPECT_EQ(payroll::listsNeedingRecompute(*demo, 2002, 1, 1).size(), 1);
    EXPECT_TRUE(refusalOf([&] {
        payroll::requireComputed(*demo, ui, 2002, 1, 1, UncomputedLists::Refuse);
    }).contains(QStringLiteral("trzeba przeliczyć dane")));
    ui.answers = {Answer::No};
    EXPECT_NE(refusalOf([&] { payroll::requireComputed(*demo, ui, 2002, 1, 1, UncomputedLists::Ask); }),
        QStringLiteral("<accepted>"));
    payroll::requireComputed(*demo, ui, 2002, 1, 1, UncomputedLists::Allow);

    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_TRUE(payroll::listsNeedingRecompute(*demo, 2002, 1, 1).isEmpty());
    payroll::MonthListWorkspace workspace(*demo, 2002, 1);
    const qint64 entry
        = scalar(QStringLiteral("SELECT MIN(IDSP) FROM PL200201 WHERE TypSkl NOT IN ('X', 'Y')")).toLongLong();
    // Changing ILOSC of an entry other than X or Y after the computation sets the mark again.
    workspace.saveEntry(entry, {{QStringLiteral("ILOSC"), 2}});
    EXPECT_EQ(payroll::listsNeedingRecompute(*demo, 2002, 1, 1).size(), 1);
}

// Generation and its computation are one transaction.
TEST_F(Computation, GenerationWithItsComputationIsOneUnit)
{
    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerationRequest request{1, QDate(2002, 1, 31)};
    request.compute = true;
    // the computation fails at its last write: the new list is not left half done
    plantFailure(demo->store(), QStringLiteral("awaria"), QStringLiteral("PB200201"), QStringLiteral("UPDATE OF NETTO"),
        QString(), QStringLiteral("awaria"));
    const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201")).toLongLong();
    EXPECT_NE(refusalOf([&] { payroll::GenerujListe(*demo, ui, request); }), QStringLiteral("<accepted>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201")).toLongLong(), before);
    // Without the failure, the same request writes NETTO and leaves no recompute mark, since the
    // computation ran in the same unit.
    removeFailure(demo->store(), QStringLiteral("awaria"), QStringLiteral("PB200201"));
    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerujListe(*demo, ui, request);
    EXPECT_GT(scalar(QStringLiteral("SELECT SUM(NETTO) FROM PB200201")).toDouble(), 0);
    EXPECT_TRUE(payroll::listsNeedingRecompute(*demo, 2002, 1, 1).isEmpty());
}

// A month already copied to the annual register and computed again: the
// clerk is told to copy it again.
TEST_F(Computation, RecomputingACopiedMonthAsksForANewCopy)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_FALSE(payroll::isCopiedToAnnual(*demo, 2002, 1));
    // After the month is copied with its year-to-date figures, isCopiedToAnnual turns true. A
    // later computation then asks for the copy to be redone.
    annual::AnnualCopy(*demo, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    EXPECT_TRUE(payroll::isCopiedToAnnual(*demo, 2002, 1));
    ui.messages.clear();
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_TRUE(ui.messages.join(u'|').contains(QStringLiteral("ponownie przepisać")))
        << ui.messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace zelbor::test
