/*
 * Tests the personnel registers of the demo company. It covers counting absence days, totalling
 * absences into card fields, the user-defined printout, ZUS code lists, working-time rows copied
 * to card constants, the working-day calendar, and plain dictionary tables. Each fixture test
 * opens a fresh demo company and works through one register class. Results are checked with plain
 * SQL on KartaP or with the register's own readers. Refusals are caught by refusalOf and compared
 * with its accepted marker or with a message.
 */
#include "app/company_session.h"
#include "db/store.h"
#include "personnel/absences.h"
#include "personnel/defined_printout.h"
#include "personnel/employee_filter.h"
#include "personnel/record_table.h"
#include "personnel/working_time.h"
#include "personnel/zus_codes.h"
#include "test_support.h"

#include <QCollator>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class PersonnelRegisters : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    db::Store& store() const { return demo->store(); }
    // Reads one numeric card field of an employee. The field name is put into the SQL text, and
    // the tests pass only fixed names.
    double card(const char* f, qint64 idPrac) const
    {
        return store().scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?").arg(f), {idPrac}).toDouble();
    }
};

TEST(AbsenceDaysTest, CountsWorkingDaysSaturdaysAndSundays)
{
    struct Case {
        QDate from, to;
        int dni, r, s, n;
    };
    // Traced: 2001-12-30 is a Sunday, followed by Monday to Wednesday, so 4 days, 3 working days
    // and 1 Sunday; New Year's Day still counts as a working day. 2002-01-05 is a Saturday, and
    // 2002-01-07 to 2002-01-20 is two full weeks.
    const Case cases[] = {
        {QDate(2002, 1, 14), QDate(2002, 1, 18), 5, 5, 0, 0},  // Monday to Friday
        {QDate(2001, 12, 30), QDate(2002, 1, 2), 4, 3, 0, 1},  // Sunday to Wednesday
        {QDate(2002, 1, 5), QDate(2002, 1, 5), 1, 0, 1, 0}, {QDate(2002, 1, 7), QDate(2002, 1, 20), 14, 10, 2, 2},
        {QDate(2002, 1, 9), QDate(2002, 1, 8), 0, 0, 0, 0},  // the end before the start
    };
    for (const Case& c : cases) {
        const auto d = personnel::absenceDays(c.from, c.to);
        EXPECT_EQ(d.dni, c.dni) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(d.dniR, c.r);
        EXPECT_EQ(d.dniS, c.s);
        EXPECT_EQ(d.dniN, c.n);
    }
}

TEST_F(PersonnelRegisters, AbsencesCountInTheYearTheyStart)
{
    // Absences are saved through the 2001 register and totalled into the card fields of the year
    // they start in.
    const personnel::Absences year2001(*demo, 2001);
    // the save rules: a start is required, an empty end becomes the start
    EXPECT_EQ(refusalOf([&] {
        year2001.save({{"IDPrac", 1}, {"Symbol", "UW"}});
    }),
        QStringLiteral("Proszę uzupełnić datę początkową."));
    EXPECT_EQ(refusalOf([&] {
        year2001.save({{"IDPrac", 1}, {"Symbol", "UW"}, {"OD", QDate(2001, 5, 10)}, {"DO", QDate(2001, 5, 9)}});
    }),
        QStringLiteral("Datę początkowa nie może być późniejsza niż końcowa!"));
    // With no DO given, the absence ends on its start day.
    const qint64 single = year2001.save({{"IDPrac", 1}, {"Symbol", "OK"}, {"OD", QDate(2001, 6, 1)}});
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT DO FROM KartaAB WHERE IDAB = ?"), {single}).toString(),
        QStringLiteral("2001-06-01"));

    // The leave crosses into 2002 and has 4 days, 3 of them working days. The card's UrWypRok
    // takes the 4.
    year2001.save({{"IDPrac", 1}, {"Symbol", "UW"}, {"OD", QDate(2001, 12, 30)}, {"DO", QDate(2002, 1, 2)}});
    EXPECT_EQ(card("UrWypRok", 1), 4);  // all its days, in the year it starts
    // UrOkol comes from the one-day OK absence of 1 June.
    EXPECT_EQ(card("UrOkol", 1), 1);

    // shown for 2001 and 2002 (first or last day in the year), counted in 2002 nowhere
    EXPECT_EQ(year2001.of(1, 2001).size(), 2);
    EXPECT_EQ(year2001.of(1, 2002).size(), 1);
    // The symbol argument narrows the list to the single OK absence.
    EXPECT_EQ(year2001.of(1, 2001, QStringLiteral("OK")).size(), 1);
    const personnel::Absences year2002(*demo, 2002);
    // Recounting in the 2002 register clears both fields, because no absence starts in 2002.
    year2002.recount(1);
    EXPECT_EQ(card("UrWypRok", 1), 0);
    EXPECT_EQ(card("UrOkol", 1), 0);

    // removing an absence counts again
    year2001.recount(1);
    // remove recounts by itself: UrOkol drops to 0 while the leave's 4 remain.
    year2001.remove(single);
    EXPECT_EQ(card("UrOkol", 1), 0);
    EXPECT_EQ(card("UrWypRok", 1), 4);
}

TEST_F(PersonnelRegisters, RecountForAllLeavesEmployeesWithoutAbsencesAlone)
{
    store().exec(QStringLiteral("UPDATE KartaP SET DniCh = 7 WHERE IDPrac = 3"));
    // Employee 2's sick leave adds up to 5 + 2 = 7 days. Employee 4's absence has a symbol that
    // belongs to no field.
    store().exec(QStringLiteral("INSERT INTO KartaAB (IDPrac, OD, DO, Symbol) VALUES (2, '2002-03-04', '2002-03-08', "
                                "'CH'), (2, '2002-04-01', '2002-04-02', 'CH'), (4, '2002-02-01', '2002-02-01', 'XX')"));
    store().exec(QStringLiteral("UPDATE KartaP SET UrWypRok = 9 WHERE IDPrac = 4"));
    // With nullopt the recount covers all employees. Employees 2 and 4 are recounted, while
    // employee 3, with no absence in 2002, keeps the 7.
    personnel::Absences(*demo, 2002).recount(std::nullopt);
    EXPECT_EQ(card("DniCh", 2), 7);
    EXPECT_EQ(card("DniCh", 3), 7);  // no absences in 2002: kept
    EXPECT_EQ(card("UrWypRok", 4), 0);  // an unknown kind counts nowhere, the rest is cleared
}

TEST_F(PersonnelRegisters, DefinedPrintoutColumnsAndWidth)
{
    const personnel::DefinedPrintout printout(*demo);
    const auto catalogue = printout.catalogue();
    ASSERT_FALSE(catalogue.isEmpty());
    // Finds a field's id in the catalogue by its Pole name, or 0 if it is not listed.
    auto idOf = [&](const char* pole) {
        for (const auto& f : catalogue) {
            if (f.value("Pole").toString() == QLatin1String(pole))
                return f.value("IDPola").toLongLong();
        }
        return qint64(0);
    };
    printout.add(idOf("Nazwisko"));  // 20
    printout.add(idOf("Imie"));  // 15
    printout.add(idOf("PRACOWNI"));  // 6
    // Each column counts its width plus one: 21 + 16 + 7 = 44.
    EXPECT_EQ(printout.width(), 21 + 16 + 7);
    auto order = [&] {
        QStringList fields;
        for (const auto& c : printout.columns())
            fields << c.value("Pole").toString();
        return fields;
    };
    // Moving the last column, PRACOWNI, by -1 puts it before Imie.
    printout.move(printout.columns().last().value("IDPola").toLongLong(), -1);
    EXPECT_EQ(order(), (QStringList{"Nazwisko", "PRACOWNI", "Imie"}));
    printout.remove(printout.columns().first().value("IDPola").toLongLong());
    EXPECT_EQ(order(), (QStringList{"PRACOWNI", "Imie"}));

    struct Case {
        int width;
        const char* label;
    };
    // Up to 98 characters fit portrait and 99 to 143 fit landscape. From 144, some columns are
    // cut.
    const Case labels[] = {{98, "Znaków: 98 ,strona A4, układ pionowy"}, {99, "Znaków: 99 ,strona A4, układ poziomy"},
        {143, "Znaków: 143 ,strona A4, układ poziomy"},
        {144, "Znaków: 144 ,strona A4, niektóre kolumny nie mieszczą się na wydruku!"}};
    for (const Case& c : labels)
        EXPECT_EQ(personnel::DefinedPrintout::widthLabel(c.width), QString::fromUtf8(c.label));

    const auto filter = personnel::EmployeeFilter::parse(QStringLiteral("Nazwisko='K*'"), {"Nazwisko"});
    // An empty title gives the default title. Only surnames starting with K pass, ordered by name.
    const auto report = printout.report(QString(), personnel::EmployeeOrder::Name, &filter);
    EXPECT_EQ(report.title, QStringLiteral("Tytuł wydruku"));
    ASSERT_EQ(report.columns.size(), 2);
    const auto& rows = report.groups.first().rows;
    ASSERT_EQ(rows.size(), 2);  // Kamińska, Kowalski
    // After the moves, the second column is Imie, and Kamińska, first by name, has Ewa there.
    EXPECT_EQ(rows.first().lines.first().at(1).toString(), QStringLiteral("Ewa"));
}

TEST_F(PersonnelRegisters, ZusCodesJoinIntoOneCode)
{
    EXPECT_EQ(personnel::zusCodeGroupName(*demo, 1), QStringLiteral("Kod tytułu ubezpieczenia"));
    const auto titles = personnel::zusCodes(*demo, 1);
    ASSERT_FALSE(titles.isEmpty());
    // Codes are listed with inner spaces, as in 01 10.
    EXPECT_EQ(titles.first().kod, QStringLiteral("01 10"));
    QString chosen;
    // appendZusCode drops the spaces and appends each code: 0110, then 01100, then 011000.
    for (const char* kod : {"01 10", "0", "0"})
        chosen = personnel::appendZusCode(chosen, QString::fromLatin1(kod));
    EXPECT_EQ(chosen, QStringLiteral("011000"));
    // Surrounding spaces are trimmed from a single code.
    EXPECT_EQ(personnel::appendZusCode(QString(), QStringLiteral(" 331 ")), QStringLiteral("331"));
    bool sickPay = false;
    for (const auto& c : personnel::zusCodes(*demo, 14))
        sickPay = sickPay || c.kod == QLatin1String("331");
    EXPECT_TRUE(sickPay);
    // Card field names map to their code groups.
    EXPECT_EQ(personnel::zusCodeGroupOf(QStringLiteral("KodKCH")), 7);
    EXPECT_EQ(personnel::zusCodeGroupOf(QStringLiteral("kodwyrej")), 11);
}

TEST_F(PersonnelRegisters, WorkingTimeIsCopiedToTheConstants)
{
    const personnel::WorkingTime time(*demo, 2002, 1);
    EXPECT_EQ(time.caption(), QStringLiteral("Rejestracja czasu pracy - 01/2002"));
    // After construction, the year's table CP2002 exists.
    EXPECT_TRUE(store().tableExists(QStringLiteral("CP2002")));
    // Cp1 -> IleA, Cp2 -> IleB, Cp3 not copied (no constant), Cp4 -> IleC
    store().exec(QStringLiteral("UPDATE KartaP SET IleA = 1, IleB = 2, IleC = 3 WHERE IDPrac IN (1, 2)"));
    // Three values for employee 1 land in one January row.
    time.setValue(1, QStringLiteral("Cp1"), QStringLiteral("160"));
    time.setValue(1, QStringLiteral("Cp4"), QStringLiteral("0"));
    time.setValue(1, QStringLiteral("Cp3"), QStringLiteral("8"));
    EXPECT_EQ(time.monthRows().size(), 1);

    // With true, a 0 is skipped, so IleC keeps its 3 while IleA takes 160.
    time.copyToCards(true);
    EXPECT_EQ(card("IleA", 1), 160);
    EXPECT_EQ(card("IleC", 1), 3);  // 0 leaves the constant as it was
    // With false, the values are written as they stand: Cp4's 0 goes into IleC and the empty Cp2
    // becomes 0 in IleB.
    time.copyToCards(false);
    EXPECT_EQ(card("IleC", 1), 0);
    EXPECT_EQ(card("IleB", 1), 0);

    // filling from Kowalski: Nowak gets a row with the same working time
    time.setValue(2, QStringLiteral("Cp2"), QStringLiteral("5"));
    time.setValue(2, QStringLiteral("Uw"), QStringLiteral("3"));
    // Copies employee 1's row to the others and creates rows for employees who had none. With
    // true, the source's zeros and empties are not written.
    time.fillFrom(1, true, nullptr);
    const QVariantMap nowak = time.row(2);
    EXPECT_EQ(nowak.value("Cp1").toDouble(), 160);
    EXPECT_EQ(nowak.value("Cp2").toDouble(), 5);  // 0 of the source is not written with the box ticked
    EXPECT_EQ(nowak.value("Uw").toDouble(), 3);  // breaks are never copied
    const QVariantMap fresh = time.row(3);
    EXPECT_EQ(fresh.value("Cp3").toDouble(), 8);
    EXPECT_TRUE(fresh.value("Uw").isNull());
    // Without the tick, the source's empty Cp2 overwrites Nowak's 5 with 0.
    time.fillFrom(1, false, nullptr);
    EXPECT_EQ(time.row(2).value("Cp2").toDouble(), 0);

    // The key column IDPrac cannot be set through setValue.
    EXPECT_NE(refusalOf([&] { time.setValue(1, QStringLiteral("IDPrac"), QStringLiteral("1")); }),
        QStringLiteral("<accepted>"));
}

TEST_F(PersonnelRegisters, WorkingTimeTakesTypedValuesAndYearRowsAndTargets)
{
    const personnel::WorkingTime time(*demo, 2002, 3);
    // A comma decimal is read as 7.5.
    time.setValue(1, QStringLiteral("Cp1"), QStringLiteral("7,5"));
    EXPECT_EQ(time.row(1).value("Cp1").toDouble(), 7.5);
    // an unreadable number is refused and stores nothing
    EXPECT_NE(refusalOf([&] { time.setValue(1, QStringLiteral("Cp1"), QStringLiteral("1e3")); }),
        QStringLiteral("<accepted>"));
    EXPECT_EQ(time.row(1).value("Cp1").toDouble(), 7.5);
    time.setValue(1, QStringLiteral("Cp1"), QString());
    EXPECT_TRUE(time.row(1).value("Cp1").isNull());  // emptied, not 0

    // the year's page edits any month's row of the employee, no one else's
    const personnel::WorkingTime january(*demo, 2002, 1);
    // Employee 2's January row is used as someone else's row for the year page.
    january.setValue(2, QStringLiteral("Uw"), QStringLiteral("2"));
    const qint64 ownRow = time.row(1).value("IDCP").toLongLong();
    const qint64 othersRow = january.row(2).value("IDCP").toLongLong();
    // A row is written only when its IDCP belongs to the given employee. Another employee's row is
    // refused and keeps its Uw of 2.
    time.setYearValue(1, ownRow, QStringLiteral("Cp2"), QStringLiteral("3,25"));
    EXPECT_EQ(time.row(1).value("Cp2").toDouble(), 3.25);
    EXPECT_EQ(refusalOf([&] { time.setYearValue(1, othersRow, QStringLiteral("Uw"), QStringLiteral("9")); }),
        QStringLiteral("Ten wiersz czasu pracy nie należy już do pracownika - odśwież okno."));
    EXPECT_EQ(january.row(2).value("Uw").toDouble(), 2);

    // the target constant of a field is chosen among the card's constants
    const auto constants = time.targetConstants();
    ASSERT_EQ(constants.size(), 20);
    EXPECT_EQ(constants.first().first, QStringLiteral("StalA"));
    // Cp3 is the third CP field. After describe maps it to IleD, the catalogue shows the label of
    // the chosen constant.
    const QVariantMap cp3 = time.catalogue(QStringLiteral("CP")).at(2);
    time.describe(cp3.value("IDpole").toLongLong(), QStringLiteral("IleD"), cp3.value("Opis").toString());
    EXPECT_EQ(time.catalogue(QStringLiteral("CP")).at(2).value("Stala").toString(),
        QStringLiteral("Stała (p) - liczba jednostek akordu"));
    // A name not among the card's constants is refused.
    EXPECT_NE(refusalOf([&] { time.describe(cp3.value("IDpole").toLongLong(), QStringLiteral("Brak"), QString()); }),
        QStringLiteral("<accepted>"));
}

TEST_F(PersonnelRegisters, WorkingDaysOfAYear)
{
    const personnel::WorkingDays days(*demo);
    const auto year = days.ofYear(2002);
    ASSERT_EQ(year.size(), 12);
    EXPECT_EQ(year.first().value("DniR1").toInt(), 22);  // January 2002 without New Year's Day
    // Saving one month of 2004 adds only that row and leaves 2002's twelve.
    days.save(2004, {{"MC", 1}, {"DniR1", 20}, {"DniR2", 20}});
    EXPECT_EQ(days.ofYear(2004).size(), 1);
    EXPECT_EQ(days.ofYear(2002).size(), 12);
    // Month 13 is refused.
    EXPECT_NE(refusalOf([&] { days.save(2004, {{"MC", 13}}); }), QStringLiteral("<accepted>"));
}

TEST_F(PersonnelRegisters, DictionariesNarrowedByTownAndBankName)
{
    const personnel::RecordTable offices(*demo, QStringLiteral("TABUS"), QStringLiteral("tabele_kadry"));
    const QStringList towns = offices.distinct(QStringLiteral("Miasto"));
    ASSERT_FALSE(towns.isEmpty());
    // Narrowing by a column and a value returns only rows with that value.
    for (const auto& row : offices.rows(personnel::RecordTable::Narrowing{QStringLiteral("Miasto"), towns.first()}))
        EXPECT_EQ(row.value("Miasto").toString(), towns.first());

    const personnel::RecordTable banks(*demo, QStringLiteral("Banki"), QStringLiteral("tabele_kadry"));
    // Banki declares no key column, so the table uses SQLite's implicit rowid, which columns()
    // does not list.
    EXPECT_EQ(banks.key(), QStringLiteral("rowid"));
    // An empty insert returns the new row's key, and update then fills that row.
    const qint64 added = banks.insert({});
    banks.update(added, {{"SYMBOL", "MBANK"}, {"NAZWA", "mBank"}});
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT NAZWA FROM Banki WHERE SYMBOL = 'MBANK'")).toString(), "mBank");
    // the row keeps its number through a change (the window edits it again by the same key)
    banks.update(added, {{"OSOBA", "Nowak"}});
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT OSOBA FROM Banki WHERE SYMBOL = 'MBANK'")).toString(), "Nowak");
    EXPECT_FALSE(store().columns(QStringLiteral("Banki")).contains(QStringLiteral("rowid"), Qt::CaseInsensitive));
    const auto found
        = banks.rows(personnel::RecordTable::Narrowing{QStringLiteral("NAZWA"), QStringLiteral("śląski"), true});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().value("SYMBOL").toString(), QStringLiteral("ING"));
    // a dictionary reads in Polish alphabetical order of its names
    const qint64 last = banks.insert({});
    banks.update(last, {{"SYMBOL", "ZB"}, {"NAZWA", "Łódzki Bank"}});
    QStringList names;
    for (const auto& row : banks.rows())
        names << row.value("NAZWA").toString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return QCollator(QLocale(QLocale::Polish)).compare(a, b) < 0; });
    EXPECT_EQ(names, sorted);

    // Bound to employee 2, the history table stamps IDPrac 2 on each row it inserts.
    const personnel::RecordTable history(*demo, QStringLiteral("KartaSA"), QStringLiteral("kartoteki"), 2);
    const qint64 id = history.insert({{"Stanowisko", "księgowa"}, {"OdDnia", QDate(2001, 1, 1)}});
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT IDPrac FROM KartaSA WHERE IDSA = ?"), {id}).toInt(), 2);
    // A narrowing column that is not a plain column name is refused.
    EXPECT_NE(refusalOf([&] {
        history.rows(personnel::RecordTable::Narrowing{QStringLiteral("x; DROP"), "a"});
    }),
        QStringLiteral("<accepted>"));
}

}  // namespace
}  // namespace zelbor::test
