/*
 * Exercises the payroll list workflow of the DEMO company: list definitions and their checks,
 * assigning employees with their costs and relief, and monthly templates with their group sums. It
 * also covers generating a month's list into the year-and-month tables it creates. The fixture
 * opens DEMO at level 0 in a temporary program directory, and further sessions are opened at other
 * levels or alongside it to test rights and locking. generate queues the user's answers before
 * calling GenerujListe; for these January lists the first question concerns the new tax year, the
 * second replacing a list already generated. Tests then read stored rows back with SQL.
 */
#include "app/company_session.h"
#include "common/error.h"
#include "payroll/list_assignment.h"
#include "payroll/list_definitions.h"
#include "payroll/list_generation.h"
#include "payroll/list_templates.h"
#include "test_support.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class Lists : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = open(0);

    // Opens a further session on the company in the same program directory at the given user
    // level; level 2 is refused payroll work in the tests below.
    std::unique_ptr<app::CompanySession> open(int level) { return openCompany(home, level); }

    QString refusal(const std::function<void()>& action) { return refusalOf(action); }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) const
    {
        return demo->store().scalar(sql, params);
    }

    void setSettlementPeriod(int month, int year)
    {
        // Writes the settlement month and year into DEMO's PARAM row. Generation accepts only the
        // month right after this period.
        demo->store().exec(QStringLiteral("UPDATE PARAM SET MCks = ?, ROKks = ? WHERE Firma = 'DEMO'"), {month, year});
    }

    // Sets the wage and declaration periods of one list to the same month.
    void setListPeriod(qint64 id, int month, int year)
    {
        demo->store().exec(
            QStringLiteral("UPDATE TabListy SET MCkoszt = ?, ROKkoszt = ?, MCpl = ?, ROKpl = ? WHERE IdLista = ?"),
            {month, year, month, year, id});
    }

    // Default answers are No to clearing the year-to-date figures and Yes to replacing a list that
    // was already generated. Every generation is dated 31 January 2002.
    payroll::GenerationResult generate(qint64 id, std::deque<Answer> answers = {Answer::No, Answer::Yes})
    {
        ui.answers = answers;
        return payroll::GenerujListe(*demo, ui, {id, QDate(2002, 1, 31)});
    }
};

TEST_F(Lists, DefinitionChecksComeInTheirOrder)
{
    // A new definition starts from these defaults: wage month 12, declaration year 2001, type A,
    // symbol RCA and A1 550.
    QVariantMap d = payroll::newListDefinition(*demo);
    EXPECT_EQ(d.value(QStringLiteral("MCkoszt")).toInt(), 12);
    EXPECT_EQ(d.value(QStringLiteral("ROKpl")).toInt(), 2001);
    EXPECT_EQ(d.value(QStringLiteral("TypL")).toString(), QStringLiteral("A"));
    EXPECT_EQ(d.value(QStringLiteral("Symbol")).toString(), QStringLiteral("RCA"));
    EXPECT_EQ(d.value(QStringLiteral("A1")).toString(), QStringLiteral("550"));

    struct Case {
        QVariantMap changes;
        const char* message;
    };
    // Each case changes a copy of the defaults and expects exactly its message. The first case
    // empties both the wage year and the type but gets the year message, so the year is checked
    // before the type. Wage month 11 lies before the settlement period. Wage period 1/2002 is
    // later than the default declaration period.
    const Case cases[] = {
        {{{QStringLiteral("ROKkoszt"), QVariant()}, {QStringLiteral("TypL"), QVariant()}},
            "Rok wynagrodzenia nie może być pusty - proszę wypełnić."},
        {{{QStringLiteral("MCkoszt"), QVariant()}}, "Miesiąc wynagrodzenia nie może być pusty - proszę wypełnić."},
        {{{QStringLiteral("ROKpl"), QVariant()}}, "Rok deklaracji nie może być pusty - proszę wypełnić."},
        {{{QStringLiteral("MCpl"), QVariant()}}, "Miesiąc deklaracji nie może być pusty - proszę wypełnić."},
        {{{QStringLiteral("TypL"), QVariant()}}, "Typ listy nie może być - proszę uzupełnić."},
        {{{QStringLiteral("MCkoszt"), 11}, {QStringLiteral("MCpl"), 11}},
            "Miesiąc wynagrodzenia nie może być wcześniejszy niż bieżąc miesiąc rozliczeniowy - proszę poprawić."},
        {{{QStringLiteral("MCkoszt"), 1}, {QStringLiteral("ROKkoszt"), 2002}},
            "Miesiąc deklaracji nie może być wcześniejszy niż miesiąc wynagrodzenia - proszę poprawić."},
    };
    for (const auto& c : cases) {
        QVariantMap changed = d;
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it)
            changed.insert(it.key(), it.value());
        EXPECT_EQ(refusal([&] { payroll::saveListDefinition(*demo, changed); }), QString::fromUtf8(c.message));
    }
    // the wage period equal to the settlement period is accepted
    const qint64 id = payroll::saveListDefinition(*demo, d);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nazwa FROM TabListy WHERE IdLista = ?"), {id}).toString(),
        QStringLiteral("Lista płac %1").arg(id));

    // With IDListaD set to 2, a new definition starts as a copy of list 2: its name is prefixed,
    // its type is Z and Oznacz1 is false.
    demo->store().exec(QStringLiteral("UPDATE PARAM SET IDListaD = 2 WHERE Firma = 'DEMO'"));
    const QVariantMap copy = payroll::newListDefinition(*demo);
    EXPECT_EQ(copy.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Kopia listy: Umowy zlecenia i o dzieło"));
    EXPECT_EQ(copy.value(QStringLiteral("TypL")).toString(), QStringLiteral("Z"));
    EXPECT_FALSE(copy.value(QStringLiteral("Oznacz1")).toBool());
}

TEST_F(Lists, DefinitionsInUseCannotBeDeletedAndPeriodsMoveOn)
{
    ui.answers = {Answer::No, Answer::Yes};
    // The first queued answer, No, declines the deletion, which returns false. The next call gets
    // Yes and is refused, because list 1 has employees or templates.
    EXPECT_FALSE(payroll::deleteListDefinition(*demo, ui, 1));
    EXPECT_EQ(refusal([&] { payroll::deleteListDefinition(*demo, ui, 1); }),
        QStringLiteral("Nie można usunąć listy płac, do której przypisano już pracowników, i (lub) wykorzystano ją "
                       "we wzorcach miesięcznych list płac."));
    // A freshly saved definition with nothing attached is deleted after a single Yes.
    const qint64 unused = payroll::saveListDefinition(*demo, payroll::newListDefinition(*demo));
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(payroll::deleteListDefinition(*demo, ui, unused));

    demo->store().exec(
        QStringLiteral("UPDATE TabListy SET MCkoszt = 12, ROKkoszt = 2000, MCpl = 1, ROKpl = 2001 WHERE IdLista = 1"));
    // Closing moves both periods on by one month, rolling the year: wage 12/2000 becomes 1/2001,
    // and declaration 1/2001 becomes 2/2001.
    payroll::closeListPeriod(*demo, 1);
    QSqlQuery q
        = demo->store().exec(QStringLiteral("SELECT MCkoszt, ROKkoszt, MCpl, ROKpl FROM TabListy WHERE IdLista = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2001);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(q.value(3).toInt(), 2001);
}

TEST_F(Lists, CostsAndReliefFollowTheListTypeAndYear)
{
    const QVariantMap card
        = {{QStringLiteral("Rok1"), 2001}, {QStringLiteral("KUmc1"), 100.0}, {QStringLiteral("ULmc1"), 40.0},
            {QStringLiteral("Rok2"), 2002}, {QStringLiteral("KUmc2"), 102.25}, {QStringLiteral("ULmc2"), 43.18}};
    // The card holds two year slots. For type A the slot whose Rok matches the year is used, so
    // 2002 gives 102.25 and 43.18. A year matching neither slot, 2003, gives slot 1's 100. Type Z
    // lists get neither costs nor relief.
    EXPECT_EQ(payroll::costsAndRelief(QStringLiteral("A"), 2002, card).ku, 102.25);
    EXPECT_EQ(payroll::costsAndRelief(QStringLiteral("A"), 2002, card).ul, 43.18);
    EXPECT_EQ(payroll::costsAndRelief(QStringLiteral("A"), 2003, card).ku, 100.0);
    EXPECT_EQ(payroll::costsAndRelief(QStringLiteral("Z"), 2002, card).ku, 0.0);
    EXPECT_EQ(payroll::costsAndRelief(QStringLiteral("Z"), 2002, card).ul, 0.0);

    // assigning: employee 6 onto list 1 (type A, 2002)
    demo->store().exec(QStringLiteral("UPDATE KartaP SET KUmc2 = 102.25, ULmc2 = 43.18 WHERE IDPrac = 6"));
    // Assigning copies the relief for list 1's year (2002) from employee 6's card into ListPrac.
    // Unassigning deletes that row again.
    payroll::assignEmployees(*demo, 1, {6});
    EXPECT_EQ(scalar(QStringLiteral("SELECT UL FROM ListPrac WHERE IDLISTA = 1 AND IDPRAC = 6")).toDouble(), 43.18);
    payroll::unassignEmployees(*demo, 1, {6});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = 1 AND IDPRAC = 6")).toInt(), 0);
}

TEST_F(Lists, AvailableEmployeesAreThoseEmployedOnTheDay)
{
    // Employee 6 leaves on 15 January 2002. The dismissal day itself already excludes him; the day
    // before and an empty date include him; a day in 1990 excludes him as well.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZwol = '2002-01-15' WHERE IDPrac = 6"));
    auto ids = [](const QList<QVariantMap>& rows) {
        QList<qint64> list;
        for (const auto& r : rows)
            list << r.value(QStringLiteral("IDPrac")).toLongLong();
        return list;
    };
    // List 2 on 10 January offers five employees.
    EXPECT_EQ(ids(payroll::availableEmployees(*demo, 2, {QDate(2002, 1, 10), {}, {}})).size(), 5);
    EXPECT_FALSE(ids(payroll::availableEmployees(*demo, 1, {QDate(2002, 1, 15), {}, {}})).contains(6));
    EXPECT_TRUE(ids(payroll::availableEmployees(*demo, 1, {QDate(2002, 1, 14), {}, {}})).contains(6));
    EXPECT_TRUE(ids(payroll::availableEmployees(*demo, 1, {std::nullopt, {}, {}})).contains(6));
    EXPECT_FALSE(ids(payroll::availableEmployees(*demo, 1, {QDate(1990, 1, 1), {}, {}})).contains(6));
    EXPECT_EQ(ids(payroll::availableEmployees(*demo, 2, {std::nullopt, 1, {}})), (QList<qint64>{1, 2}));  // by surname
    EXPECT_EQ(payroll::assignedEmployees(*demo, 1).size(), 5);
}

TEST_F(Lists, TemplateEntriesAreNumberedMovedAndRemoved)
{
    // Each template test sets the list first and then the employee before adding or reading
    // entries.
    payroll::TemplateWorkspace w(*demo, &ui);
    w.setList(1);
    w.setEmployee(1);
    const auto added = w.addEntries({6, 7});
    ASSERT_EQ(added.size(), 2);
    // New entries are appended after those already there, so the second of the two gets LP 7.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LP FROM SKLADP WHERE IDSP = ?"), {added.at(1)}).toInt(), 7);
    // a fixed amount needs no quantity; a rate times a quantity starts with one
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ILOSC FROM SKLADP WHERE IDSP = ?"), {added.at(0)}).isNull());
    const qint64 rated = w.addEntries({1}).first();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ILOSC FROM SKLADP WHERE IDSP = ?"), {rated}).toDouble(), 1.0);
    w.removeEntry(rated);
    auto lps = [&] {
        QList<int> list;
        for (const auto& r : w.entries())
            list << r.entry.lp;
        return list;
    };
    const QList<int> before = lps();
    w.moveEntry(w.entries().first().entry.idSP, true);  // the first entry up: nothing happens
    EXPECT_EQ(lps(), before);
    // Removing the first entry renumbers the remaining six from 1 without gaps.
    w.removeEntry(w.entries().first().entry.idSP);
    // the rest renumbered in display order: groups A, As, B, D
    EXPECT_EQ(lps(), (QList<int>{1, 2, 3, 4, 5, 6}));
    w.removeAll();
    EXPECT_TRUE(w.entries().isEmpty());
}

TEST_F(Lists, GroupSumsOfTheTemplate)
{
    // groups "A", "A", "As", "B", "Bx" with amounts 100, 50, S, 10, T
    demo->store().exec(QStringLiteral("DELETE FROM SKLADP WHERE IDPRAC = 1"));
    // Inserts a template row for employee 1 on list 1 straight into SKLADP, with quantity 0. The
    // amounts then work out as STALAIND times PROCIND.
    auto add = [&](const char* group, int lp, double stala, double proc) {
        demo->store().insert(QStringLiteral("SKLADP"),
            {{QStringLiteral("IDPRAC"), 1}, {QStringLiteral("IDLISTA"), 1}, {QStringLiteral("IDSKLADNIK"), 6},
                {QStringLiteral("LP"), lp}, {QStringLiteral("ObliczWG"), QString::fromLatin1(group)},
                {QStringLiteral("ILOSC"), 0}, {QStringLiteral("STALAIND"), stala}, {QStringLiteral("PROCIND"), proc}});
    };
    add("A", 1, 100, 1);
    add("A", 2, 50, 1);
    add("As", 3, 0, 0.1);
    add("B", 4, 10, 1);
    add("Bx", 5, 0, 1);
    payroll::TemplateWorkspace w(*demo, &ui);
    w.setList(1);
    w.setEmployee(1);
    // podliczGrupy fills the summing rows. As gets the A total, 100 + 50 = 150, as its STALAIND
    // and 150 * 0.1 = 15 as amount. Bx gets everything above it: 100 + 50 + 15 + 10 = 175.
    w.podliczGrupy();
    const auto rows = w.entries();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(2).entry.stalaInd, 150);
    EXPECT_EQ(rows.at(2).amounts.kwotaC, 15);
    EXPECT_EQ(rows.at(4).entry.stalaInd, 100 + 50 + 15 + 10);
}

TEST_F(Lists, TemplateAmountsFollowTheValueRuleAndFormulas)
{
    payroll::TemplateWorkspace w(*demo, &ui);
    w.setList(1);
    // The month of list 1 has 22 working days.
    EXPECT_EQ(w.workingDays().x, 22);
    w.setEmployee(3);
    const auto rows = w.entries();
    const auto overtime
        = std::find_if(rows.cbegin(), rows.cend(), [](const auto& r) { return r.entry.idSkladnik == 5; });
    ASSERT_NE(overtime, rows.cend());
    // Overtime rate: 1800 / (22 days * 8 hours) = 10.227... per hour, times 1.5 = 15.34. With
    // quantity 12 the amount is 184.09.
    EXPECT_DOUBLE_EQ(overtime->amounts.kwotaA, 1800.0 / (22 * 8) * 1.5);
    EXPECT_DOUBLE_EQ(overtime->amounts.kwotaC, 12 * 1800.0 / (22 * 8) * 1.5);
    // Costs come from the card slot for 2002, as in costsAndRelief.
    EXPECT_EQ(w.costsAndRelief().ku, 102.25);
}

TEST_F(Lists, OnlyTheMonthAfterTheSettlementPeriodIsGenerated)
{
    // With settlement closed at 12/2000, only 1/2001 may be generated: 2/2001 is too far ahead and
    // 11/2000 is already closed.
    setSettlementPeriod(12, 2000);
    setListPeriod(1, 2, 2001);
    EXPECT_EQ(refusal([&] { generate(1); }),
        QStringLiteral("Nie można generować listy dla okresu innego niż [1/2001]. Proszę przepisać do kartoteki "
                       "rocznej dane z miesiąca poprzedzającego miesiąc, za który naliczane jest wynagrodzenie."));
    setListPeriod(1, 11, 2000);
    EXPECT_EQ(refusal([&] { generate(1); }),
        QStringLiteral("Nie można generować listy dla zamkniętego okresu [ 11 / 2000 ]. Proszę przepisać do "
                       "kartoteki rocznej dane z miesiąca poprzedzającego miesiąc, za który naliczane jest "
                       "wynagrodzenie."));
    // The refused closed month leaves no table for 11/2000 behind, while the accepted month
    // creates its PL200101 table.
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("PA200011")));
    setListPeriod(1, 1, 2001);
    EXPECT_EQ(generate(1).employees, 5);
    EXPECT_TRUE(demo->store().tableExists(QStringLiteral("PL200101")));
}

TEST_F(Lists, GeneratedEntriesCarryEverythingTheyNeed)
{
    // an employee without template entries gets a totals row and no entries
    demo->store().exec(QStringLiteral("DELETE FROM SKLADP WHERE IDPRAC = 5"));
    // an amount on a half grosz is rounded up: 10.005 -> 10.01
    demo->store().exec(QStringLiteral(
        "UPDATE SKLADP SET STALAIND = 10.005, PROCIND = 1, ILOSC = 0 WHERE IDPRAC = 2 AND IDSKLADNIK = 15"));
    // 18 entries for five employees. Employee 5 contributes a totals row in PB200201 and no entry
    // in PL200201.
    const auto result = generate(1);
    EXPECT_EQ(result.employees, 5);
    EXPECT_EQ(result.entries, 18);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDPRAC = 5")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDPRAC = 5")).toInt(), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT KwotaC FROM PL200201 WHERE IDPRAC = 2 AND IDSKLADNIK = 15")).toDouble(), 10.01);
    // Type A list 1 takes the costs 102.25 for employee 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KU FROM PB200201 WHERE IDPRAC = 1")).toDouble(), 102.25);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nazwa FROM PA200201 WHERE IdLista = 1")).toString(),
        QStringLiteral("Lista płac - umowy o pracę [01/2002]"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Stala FROM PA200201")).toInt(), 1);
    // the premium: group sums put the group's total into STALAIND
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT STALAIND FROM PL200201 WHERE IDPRAC = 1 AND ObliczWG = 'As'")).toDouble(), 5450);
    // 1090 is 20 % of the group total 5450.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT KwotaC FROM PL200201 WHERE IDPRAC = 1 AND ObliczWG = 'As'")).toDouble(), 1090);
    // the entry carries the catalogue's factors, flags and periods
    {
        // The entry copies the component's catalogue data and the list's declaration period. Wn
        // 404-101 is A1skl 404-1 followed by the employee's A2pr 01.
        QSqlQuery q
            = demo->store().exec(QStringLiteral("SELECT TypSkl, SymbolPodatku, SymbolZUS, ZnR, ZnP, MCpl, ROKpl, "
                                                "Pracownik, ZATWIERDZONE, A1skl, A1pr, A2pr, Wn, Ma "
                                                "FROM PL200201 WHERE IDPRAC = 1 AND IDSKLADNIK = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Z"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("PD"));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("ZUS"));
        EXPECT_EQ(q.value(3).toDouble(), 1);
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toInt(), 2002);
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toInt(), 0);
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("404-1"));
        EXPECT_EQ(q.value(10).toString(), QStringLiteral("001"));
        EXPECT_EQ(q.value(11).toString(), QStringLiteral("01"));  // the component adds the employee's analytics
        EXPECT_EQ(q.value(12).toString(), QStringLiteral("404-101"));
        EXPECT_EQ(q.value(13).toString(), QStringLiteral("231"));
    }

    // a list of another type: no costs, no relief
    generate(2);
    // Employee 6, generated on the type Z list 2, gets KU 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KU FROM PB200201 WHERE IDPRAC = 6")).toDouble(), 0);
}

TEST_F(Lists, RegenerationReplacesTheListAndTakesTheCurrentFactors)
{
    generate(1);
    // The catalogue changes after the first generation. Declining the replacement cancels the run
    // with a refusal and keeps the old factor 1.
    demo->store().exec(QStringLiteral("UPDATE SKLADNIK SET ZnP = 0 WHERE IDSkladnik = 3"));
    ui.answers = {Answer::No, Answer::No};
    EXPECT_EQ(refusal([&] {
        payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    }),
        QStringLiteral("Generowanie listy zostało anulowane."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZnP FROM PL200201 WHERE IDSKLADNIK = 3 AND IDPRAC = 1")).toDouble(), 1);
    // Accepting replaces the list, so the new factor is taken. The row counts are those of a
    // single generation, not two.
    generate(1, {Answer::No, Answer::Yes});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZnP FROM PL200201 WHERE IDSKLADNIK = 3 AND IDPRAC = 1")).toDouble(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1")).toInt(), 21);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PA200201")).toInt(), 1);
}

TEST_F(Lists, NewTaxYearClearsTheYearToDateFiguresWhenAsked)
{
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DochodyRok = 5000, PodstFERrok = 7000"));
    // The first generation of the month asks only the tax-year question, and No leaves six
    // employees at 5000 each, 30000 in all.
    generate(1, {Answer::No});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(DochodyRok) FROM KartaP")).toDouble(), 30000);
    // Yes clears both year-to-date columns; the second Yes replaces the list generated just
    // before.
    generate(1, {Answer::Yes, Answer::Yes});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(DochodyRok) + SUM(PodstFERrok) FROM KartaP")).toDouble(), 0);
    EXPECT_TRUE(ui.questions.first().startsWith(
        QStringLiteral("Generowana lista dotyczy początku nowego roku podatkowego: 2002.")));
}

TEST_F(Lists, AFailureHalfwayLeavesTheMonthAsItWas)
{
    // List 2 is generated first, so the month's tables already hold rows whose counts must
    // survive.
    generate(2);
    const auto count = [&](const char* table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    };
    const int pa = count("PA200201"), pb = count("PB200201"), pl = count("PL200201");
    // A trigger rejects the insert of employee 4's entry partway through generating list 1.
    plantFailure(demo->store(), QStringLiteral("stop"), QStringLiteral("PL200201"), QStringLiteral("INSERT"),
        QStringLiteral("NEW.IDPRAC = 4"), QStringLiteral("awaria"));
    EXPECT_NE(refusal([&] { generate(1); }), QStringLiteral("<accepted>"));
    // All three tables keep their counts, so nothing of list 1 stays written.
    EXPECT_EQ(count("PA200201"), pa);
    EXPECT_EQ(count("PB200201"), pb);
    EXPECT_EQ(count("PL200201"), pl);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DataWyp FROM TabListy WHERE IdLista = 1")).toString(),
        QStringLiteral("2002-01-31"));
}

TEST_F(Lists, AnotherUserWritingKeepsGenerationOut)
{
    auto other = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    // The second session holds the write lock until its ROLLBACK, and the message is captured
    // while the lock is still held.
    holdWriteLock(other->store());
    const QString message = refusal([&] { generate(1); });
    other->store().exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Tabela płac miesięcznych jest zajęta przez innego użytkownika.")))
        << message.toStdString();
    // The refusal came before any table of the month was created.
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("PA200201")));
}

// A warning of the computation run with the generation (January generated
// again after its copy to the annual register) is shown after the commit: while it is up,
// another clerk can write.
TEST_F(Lists, TheWarningOfAGenerationComesAfterItsCommit)
{
    ScriptedInteraction first;
    demo.reset();
    // DEMO is reopened through a separate interaction, so messages from opening it stay out of
    // shown.
    demo = openDemoJanuary(home, first, DemoMonth{{1}, true, false, true});
    setSettlementPeriod(12, 2001);  // January opened again after its copy
    auto other = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    class WritingWhileShown : public ScriptedInteraction
    {
    public:
        db::Store* other = nullptr;
        QString outcome;
        // Each message shown also tries a write from the other session, and outcome records
        // whether that write was accepted while the message is up.
        void showMessage(MessageKind kind, const QString& text) override
        {
            ScriptedInteraction::showMessage(kind, text);
            outcome = refusalOf(
                [&] { other->exec(QStringLiteral("UPDATE KartaP SET MiejscowoscZM = 'Sopot' WHERE IDPrac = 1")); });
        }
    } shown;
    shown.other = &other->store();
    shown.answers = {Answer::No, Answer::Yes};
    payroll::GenerationRequest request{1, QDate(2002, 1, 31)};
    // compute runs the computation together with the generation, and that computation raises the
    // warning checked below.
    request.compute = true;
    payroll::GenerujListe(*demo, shown, request);
    ASSERT_EQ(shown.messages.size(), 1);
    EXPECT_TRUE(shown.messages.first().contains(QStringLiteral("przepisane do kartoteki rocznej")))
        << shown.messages.first().toStdString();
    // The other session's write went through while the message was shown, and its value is stored.
    EXPECT_EQ(shown.outcome, QStringLiteral("<accepted>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MiejscowoscZM FROM KartaP WHERE IDPrac = 1")).toString(),
        QStringLiteral("Sopot"));
}

TEST_F(Lists, PersonnelUsersCannotGenerate)
{
    auto personnel = open(2);
    ui.answers = {Answer::No};
    // A level 2 session is refused, and the message ends by naming <Wzorce list płac>.
    EXPECT_TRUE(refusal([&] {
        payroll::GenerujListe(*personnel, ui, {1, QDate(2002, 1, 31)});
    }).endsWith(QStringLiteral("<Wzorce list płac>.")));
}

}  // namespace
}  // namespace zelbor::test
