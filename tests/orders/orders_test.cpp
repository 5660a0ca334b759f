/*
 * Tests the orders register. typeIntoRow fills an order row field by field from a RowContext of
 * year, month, order record and optional own rate. The tests also cover day columns and, over the
 * DEMO company, the order catalogue, the month register MonthOrders with its summary and row
 * ownership, the rebuilding of list 2's payroll templates and the copy into the year table. The
 * MonthRegister fixture saves two orders before each test, and its type() helper chains field
 * typing the way a window does. refusalOf turns a refused call into its message and gives
 * "<accepted>" when nothing was refused.
 */
#include "app/company_session.h"
#include "db/record.h"
#include "db/store.h"
#include "orders/month_orders.h"
#include "orders/order_catalogue.h"
#include "orders/order_row.h"
#include "orders/order_templates.h"
#include "orders/year_orders.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "personnel/employee_filter.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using orders::RowContext;

// Builds an order record as the catalogue holds it: symbol Z1, unit "godz" and day symbol ZB.
// Stawka1 holds the rate 20, Stawka3 the factor that turns days into quantity, and StawkaInd
// chooses counting working days only.
QVariantMap order(bool workingDaysOnly, const QVariant& factor)
{
    return {{QStringLiteral("IDZlecenie"), 7}, {QStringLiteral("Symbol"), QStringLiteral("Z1")},
        {QStringLiteral("A2"), QStringLiteral("godz")}, {QStringLiteral("SymbolG"), QStringLiteral("ZB")},
        {QStringLiteral("Stawka1"), 20.0}, {QStringLiteral("Stawka3"), factor},
        {QStringLiteral("StawkaInd"), workingDaysOnly}};
}

// What typing into a row does, field after field: each case types its
// pairs in order and expects the fields it names.
TEST(OrderRow, TypedValuesAndWhatFollowsFromThem)
{
    // A case names the order, the field/text pairs typed in that order, and only the fields it
    // checks; fields not listed are not compared.
    struct Case {
        const char* name;
        int month;
        QVariantMap order;
        QList<std::pair<const char*, const char*>> typed;
        QVariantMap expected;
    };
    // A null double: the factor is present but empty, which the third case counts as plain days.
    const QVariant noFactor{QMetaType(QMetaType::Double)};
    // Worked numbers: 5 working days × 8 = 40, at 20 gives 800. 3-5 March is 3 days × 1.5 = 4.5,
    // rounded to 5, value 100. OdDx 4 alone sets DoDx 4, one day × 8. 4-10 March by dates is 7
    // days, value 140, with the end accepted as dd.mm.yyyy. 2,5 × 12,33 = 30.825 becomes 30.83. "1
    // 000,50", with a space and a decimal comma, is kept as 1000.5 instead of the computed 2 × 20.
    const QList<Case> cases = {
        // 1-7 March 2002: Friday the 1st and Monday to Thursday, 5 working days
        {"working days of March", 3, order(true, 8.0), {{"Symbol", "Z1"}, {"OdDx", "1"}, {"DoDx", "7"}},
            {{"Ilosc", 40.0}, {"Stawka", 20.0}, {"Wartosc", 800.0}, {"Jm", "godz"}, {"SymbolG", "ZB"},
                {"IDZlecenie", 7}}},
        {"calendar days converted and rounded", 3, order(false, 1.5), {{"Symbol", "Z1"}, {"OdDx", "3"}, {"DoDx", "5"}},
            {{"Ilosc", 5.0}, {"Wartosc", 100.0}}},
        {"no conversion factor counts days", 3, order(false, noFactor),
            {{"Symbol", "Z1"}, {"OdDx", "10"}, {"DoDx", "12"}}, {{"Ilosc", 3.0}}},
        {"the start alone is a one-day span", 3, order(false, 8.0), {{"Symbol", "Z1"}, {"OdDx", "4"}},
            {{"DoDx", 4}, {"Ilosc", 8.0}}},
        {"dates give the quantity and days", 3, order(false, 1.0),
            {{"Symbol", "Z1"}, {"OdDnia", "2002-03-04"}, {"DoDnia", "10.03.2002"}},
            {{"DoDnia", QDate(2002, 3, 10)}, {"Ilosc", 7.0}, {"Dni", 7}, {"Wartosc", 140.0}}},
        {"value rounded to the grosz", 3, order(false, 1.0), {{"Symbol", "Z1"}, {"Ilosc", "2,5"}, {"Stawka", "12,33"}},
            {{"Wartosc", 30.83}}},
        {"value typed by hand stays", 3, order(false, 1.0), {{"Symbol", "Z1"}, {"Ilosc", "2"}, {"Wartosc", "1 000,50"}},
            {{"Wartosc", 1000.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap row;
        // The fourth member is the employee's own rate; it is absent here, so the order's Stawka1
        // is used.
        const RowContext context{2002, c.month, c.order, std::nullopt};
        // Order matters: Symbol comes first and brings in the order's fields, and later fields are
        // computed from them.
        for (const auto& [f, text] : c.typed)
            orders::typeIntoRow(row, QString::fromLatin1(f), QString::fromUtf8(text), context);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            // Doubles are compared within 1e-9 and everything else as text, so an int 7 matches
            // "7" and a QDate its text.
            if (it.value().typeId() == QMetaType::Double)
                EXPECT_NEAR(row.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
            else
                EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        }
    }
}

TEST(OrderRow, BadInputIsRefusedAndChangesNothing)
{
    // April 2002 has 30 days, which makes a DoDx of 31 a bad date.
    const RowContext april{2002, 4, order(false, 1.0), std::nullopt};
    QVariantMap row;
    orders::typeIntoRow(row, QStringLiteral("Symbol"), QStringLiteral("Z1"), april);
    orders::typeIntoRow(row, QStringLiteral("OdDx"), QStringLiteral("28"), april);
    // Snapshot of the valid row, compared after each refused typing to show nothing in it moved.
    const QVariantMap before = row;
    // OdDx 0 is before the first day, 30 February does not exist, "abc" is no number and the unit
    // text is too long.
    for (const auto& [f, text, message] : {std::tuple{"DoDx", "31", "Nieprwidłowa data!"},
             std::tuple{"OdDx", "0", "Nieprwidłowa data!"}, std::tuple{"Ilosc", "abc", ""},
             std::tuple{"OdDnia", "2002-02-30", ""}, std::tuple{"Jm", "za długa jednostka", ""}}) {
        SCOPED_TRACE(f);
        const QString name = QString::fromLatin1(f);
        const QString typed = QString::fromUtf8(text);
        const QString refusal = refusalOf([&] { orders::typeIntoRow(row, name, typed, april); });
        EXPECT_NE(refusal, QStringLiteral("<accepted>"));
        // An empty message means only the refusal is checked, not its text.
        if (*message) {
            EXPECT_EQ(refusal, QString::fromUtf8(message));
        }
        EXPECT_EQ(row, before);
    }
    // a symbol without an order, and the employee's own rate over the order's
    QVariantMap fresh;
    EXPECT_EQ(refusalOf([&] {
        // An empty order record stands for a symbol that matches no order.
        orders::typeIntoRow(fresh, QStringLiteral("Symbol"), QStringLiteral("XX"), {2002, 4, {}, std::nullopt});
    }),
        QStringLiteral("Nie ma zlecenia o symbolu XX."));
    // The context's own rate 33.5 takes the place of the order's 20.
    orders::typeIntoRow(fresh, QStringLiteral("Symbol"), QStringLiteral("Z1"), {2002, 4, order(false, 1.0), 33.5});
    EXPECT_EQ(fresh.value(QStringLiteral("Stawka")).toDouble(), 33.5);
}

TEST(OrderRow, DayColumns)
{
    // A span from the 5th to the 8th with day symbol ZB.
    QVariantMap row{{QStringLiteral("OdDx"), 5}, {QStringLiteral("DoDx"), 8}, {QStringLiteral("SymbolG"), "ZB"}};
    // April 2002: the 6th is a Saturday, the 7th a Sunday, there is no 31st
    const QStringList plain = orders::dayCells(2002, 4, row, false);
    const QStringList working = orders::dayCells(2002, 4, row, true);
    // There is one cell per day up to 31, whatever the month.
    ASSERT_EQ(plain.size(), 31);
    // Index 3 is the 4th, outside the span: "-". The 5th to the 8th show ZB, and the 9th is "-"
    // again.
    EXPECT_EQ(plain.mid(3, 6), (QStringList{"-", "ZB", "ZB", "ZB", "ZB", "-"}));
    // With weekends marked, the 6th and 7th show So and Ni even inside the span.
    EXPECT_EQ(working.mid(3, 6), (QStringList{"-", "ZB", "So", "Ni", "ZB", "-"}));
    EXPECT_EQ(working.at(12), QStringLiteral("So"));  // outside the span too
    // April's 31st cell is empty, not "-", since the day does not exist.
    EXPECT_EQ(plain.at(30), QString());
    // dayColour chooses by the cell text: So, Ni, a symbol, or "-".
    EXPECT_EQ(orders::dayColour(working.at(5)), orders::DayColour::Saturday);
    EXPECT_EQ(orders::dayColour(working.at(6)), orders::DayColour::Sunday);
    EXPECT_EQ(orders::dayColour(working.at(4)), orders::DayColour::Symbol);
    EXPECT_EQ(orders::dayColour(working.at(3)), orders::DayColour::Plain);
    // 1-7 March 2002 has 5 weekdays; a start after the end gives 0.
    EXPECT_EQ(orders::weekdaysBetween(2002, 3, 1, 7), 5);
    EXPECT_EQ(orders::weekdaysBetween(2002, 3, 7, 1), 0);
}

// DEMO with two orders on list 2 (civil contracts, component ZLE): one by
// working days, one at the employee's own rate (card field StalA).
class MonthRegister : public ::testing::Test
{
protected:
    // Every member, demo and march included, is initialised before this body runs, so the body can
    // save orders through demo.
    MonthRegister()
    {
        // BUD: list 2, component 11, 25.5 per hour, 8 hours per working day, counted on working
        // days only, day symbol BU.
        QVariantMap building = orders::newOrder(QStringLiteral("BUD"));
        building.insert({{"IDLista", 2}, {"IDSkladnik", 11}, {"A2", "godz"}, {"Stawka1", 25.5}, {"Stawka3", 8.0},
            {"StawkaInd", true}, {"SymbolG", "BU"}});
        build = orders::saveOrder(*demo, building);
        QVariantMap garden = orders::newOrder(QStringLiteral("OGR"));
        // Rodzaj names the pattern order; kindTyped copies its fields into the new order, which
        // CatalogueRules sees as Stawka3 8 and SymbolG BU.
        garden.insert(QStringLiteral("Rodzaj"), QStringLiteral("bud"));
        EXPECT_TRUE(orders::kindTyped(*demo, garden));
        // The rate then comes from each employee's card field StalA instead of the order.
        garden.insert(QStringLiteral("StawkaPoleKP"), QStringLiteral("StalA"));
        orders::saveOrder(*demo, garden);
        // Employee 4's card rate becomes 31.25; employee 5 keeps the demo value.
        demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 31.25 WHERE IDPrac = 4"));
    }

    // Row 0 starts a new row; each call returns the row's id, which the next field is typed into.
    qint64 type(qint64 idPrac, qint64 row, const QList<std::pair<const char*, const char*>>& typed)
    {
        for (const auto& [f, text] : typed)
            row = march.type(idPrac, row, QString::fromLatin1(f), QString::fromUtf8(text));
        return row;
    }

    double scalar(const QString& sql) { return demo->store().scalar(sql).toDouble(); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{}, false, false, false});
    qint64 build = 0;
    // The register covers January 2002 whatever the member's name says.
    orders::MonthOrders march{*demo, 2002, 1};
};

TEST_F(MonthRegister, CatalogueRules)
{
    // Lookup by symbol ignores letter case.
    const QVariantMap garden = orders::orderBySymbol(*demo, QStringLiteral("ogr"));
    EXPECT_EQ(garden.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Zlecenie OGR"));
    EXPECT_EQ(garden.value(QStringLiteral("A1")).toString(), QStringLiteral("OGR"));
    EXPECT_EQ(garden.value(QStringLiteral("Stawka3")).toDouble(), 8.0);  // from the pattern
    EXPECT_EQ(garden.value(QStringLiteral("SymbolG")).toString(), QStringLiteral("BU"));
    // A1 takes the symbol cut to six characters.
    EXPECT_EQ(
        orders::newOrder(QStringLiteral("ABCDEFGH")).value(QStringLiteral("A1")).toString(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(refusalOf([&] {
        // Symbol uniqueness ignores case, so "Bud" meets BUD.
        orders::saveOrder(*demo, {{"Symbol", "Bud"}});
    }),
        QStringLiteral("Zlecenie o symbolu Bud już istnieje."));
    EXPECT_EQ(refusalOf([&] {
        // StawkaPoleKP must name a column of the employee card; the text is quoted back in the
        // refusal.
        orders::saveOrder(*demo, {{"Symbol", "X1"}, {"StawkaPoleKP", "Nope; DROP"}});
    }),
        QStringLiteral("Kartoteka pracownika nie ma pola Nope; DROP."));
    EXPECT_EQ(refusalOf([&] {
        orders::saveOrder(*demo, {{"Symbol", "X1"}, {"IDLista", 99}});
    }),
        QStringLiteral("Wskazana lista płac nie istnieje."));
    // One January row on BUD makes that order undeletable.
    type(5, 0, {{"Symbol", "BUD"}});
    EXPECT_EQ(refusalOf([&] { orders::deleteOrder(*demo, build); }),
        QStringLiteral("Zlecenie jest zarejestrowane w miesiącu 01/2002 - nie można go usunąć."));
}

TEST_F(MonthRegister, RowsSummaryAndOwnership)
{
    // Employee 5's BUD row id, kept to test row ownership later.
    const qint64 first = type(5, 0, {{"Symbol", "BUD"}, {"OdDx", "1"}, {"DoDx", "4"}});
    type(5, 0, {{"Symbol", "OGR"}, {"Ilosc", "3"}});
    // The lower-case "ogr" finds OGR.
    type(4, 0, {{"Symbol", "ogr"}, {"Ilosc", "2"}});
    // 1-4 January 2002: Tuesday to Friday, 4 working days of 8 hours
    const auto rows = march.rows(5);
    ASSERT_EQ(rows.size(), 2);
    // 4 working days × 8 hours = 32.
    EXPECT_EQ(rows.at(0).value(QStringLiteral("Ilosc")).toDouble(), 32.0);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("ZlecenieOpis")).toString(), QStringLiteral("Zlecenie BUD"));
    // Day columns are keyed "1" to "31": the 1st lies in the span and shows BU; the 5th is a
    // Saturday.
    EXPECT_EQ(rows.at(0).value(QStringLiteral("1")).toString(), QStringLiteral("BU"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("5")).toString(), QStringLiteral("So"));
    // the garden order pays each at the rate on the card
    EXPECT_EQ(rows.at(1).value(QStringLiteral("Stawka")).toDouble(), 1000.0);
    EXPECT_EQ(march.rows(4).at(0).value(QStringLiteral("Stawka")).toDouble(), 31.25);

    // One summary line per employee with rows, Kamińska first.
    const auto summary = march.summary();
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary.at(0).value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kamińska"));
    // 32 × 25.5 = 816 plus 3 × 1000 = 3000.
    EXPECT_DOUBLE_EQ(summary.at(0).value(QStringLiteral("Wartość")).toDouble(), 32 * 25.5 + 3 * 1000.0);
    EXPECT_DOUBLE_EQ(summary.at(1).value(QStringLiteral("Ilość")).toDouble(), 2.0);

    // a stale window cannot write into or delete another employee's row
    EXPECT_EQ(refusalOf([&] { march.type(4, first, QStringLiteral("Ilosc"), QStringLiteral("1")); }),
        QStringLiteral("Ten wiersz zleceń nie należy już do pracownika - odśwież okno."));
    // Deleting through the wrong employee is refused as well.
    EXPECT_NE(refusalOf([&] { march.deleteRow(4, first); }), QStringLiteral("<accepted>"));
    // A new row (id 0) refuses any field before Symbol.
    EXPECT_EQ(refusalOf([&] { march.type(5, 0, QStringLiteral("Ilosc"), QStringLiteral("1")); }),
        QStringLiteral("Nowy wiersz zaczyna się od symbolu zlecenia."));
    march.deleteRow(5, first);
    EXPECT_EQ(march.rows(5).size(), 1);

    // the search: from the one after the current, letter case ignored
    const auto people = march.employees();
    // Starting from index 0 with true finds Kamińska; starting from her own index with false finds
    // no one.
    const int kaminska = orders::findEmployee(people, 0, QStringLiteral("KAM"), true);
    ASSERT_GE(kaminska, 0);
    EXPECT_EQ(people.at(kaminska).value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kamińska"));
    EXPECT_EQ(orders::findEmployee(people, kaminska, QStringLiteral("kam"), false), -1);
}

TEST_F(MonthRegister, TemplatesAreBuiltAgainInOneTransaction)
{
    auto& store = demo->store();
    type(5, 0, {{"Symbol", "BUD"}, {"OdDx", "1"}, {"DoDx", "4"}});  // 32 h at 25,50: 816,00
    type(5, 0, {{"Symbol", "OGR"}, {"Ilosc", "3"}, {"Stawka", "12,33"}});  // 36,99
    type(4, 0, {{"Symbol", "OGR"}, {"Ilosc", "2"}});  // at his own 31,25
    // a piece of no quantity, on a day of its own
    type(4, 0, {{"Symbol", "OGR"}, {"OdDnia", "2002-01-15"}, {"Ilosc", "0"}, {"Wartosc", "15"}});
    // entered by hand into the templates: list 2's go, list 1's stay
    store.exec(QStringLiteral("INSERT INTO ListPrac (IDPRAC, IDLISTA) VALUES (1, 2)"));
    store.exec(QStringLiteral("INSERT INTO SKLADP (IDPRAC, IDLISTA, IDSKLADNIK, LP) VALUES (1, 2, 12, 1)"));
    const QString list1 = QStringLiteral("SELECT COUNT(*) FROM SKLADP WHERE IDLISTA = 1");
    const QString list2 = QStringLiteral("SELECT COUNT(*) FROM SKLADP WHERE IDLISTA = 2");
    const double list1Before = scalar(list1);
    const double list2Before = scalar(list2);

    // Answering No returns no result and leaves list 2 as it was.
    ui.answers = {Answer::No};
    EXPECT_FALSE(orders::TworzWzorceList(*demo, ui, 2002, 1));
    EXPECT_EQ(scalar(list2), list2Before);

    ui.answers = {Answer::Yes};
    const auto made = orders::TworzWzorceList(*demo, ui, 2002, 1);
    ASSERT_TRUE(made);
    // One list is rebuilt (list 2), with employees 4 and 5 assigned and three entries.
    EXPECT_EQ(made->lists, 1);
    EXPECT_EQ(made->assignments, 2);
    EXPECT_EQ(made->entries, 3);
    EXPECT_EQ(scalar(list1), list1Before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = 2 AND IDPRAC = 1")), 0);
    const auto entries = db::rowsOf(store.exec(QStringLiteral(
        "SELECT IDPRAC, LP, STALAIND, PROCIND, ObliczWG, TYLKOZ FROM SKLADP WHERE IDLISTA = 2 ORDER BY IDPRAC, LP")));
    ASSERT_EQ(entries.size(), 3);
    auto at = [&](int i, const char* f) { return db::number(entries.at(i), QString::fromLatin1(f)); };
    // each employee numbered from 1
    EXPECT_EQ(at(0, "IDPRAC"), 4);
    EXPECT_EQ(at(0, "LP"), 1);
    // Rate times quantity gives 2 × 31.25 = 62.5.
    EXPECT_DOUBLE_EQ(at(0, "STALAIND") * at(0, "PROCIND"), 62.5);
    EXPECT_EQ(at(1, "LP"), 2);
    EXPECT_EQ(at(1, "STALAIND"), 0.0);  // no quantity, no rate: the clerk is told of its value
    EXPECT_EQ(at(1, "PROCIND"), 0.0);
    EXPECT_EQ(ui.messages.last(),
        QStringLiteral("Zlecenia o ilości 0 mają wartość, której nie ma na liście płac "
                       "(stawka 0):\nWójcik Maria, Umowa zlecenia: 15,00"));
    // Employee 5's BUD and OGR rows form one entry: quantity 32 + 3 = 35, value 816 + 36.99 =
    // 852.99, so the rate is the value divided by 35.
    EXPECT_EQ(at(2, "LP"), 1);
    EXPECT_EQ(at(2, "PROCIND"), 35.0);
    EXPECT_NEAR(at(2, "STALAIND") * at(2, "PROCIND"), 852.99, 1e-9);
    EXPECT_EQ(entries.at(2).value(QStringLiteral("ObliczWG")).toString(), QStringLiteral("A"));

    // an order without a component: refused before anything is deleted
    const qint64 loose = orders::saveOrder(*demo, {{"Symbol", "LUZ"}, {"IDLista", 2}});
    const qint64 looseRow = type(5, 0, {{"Symbol", "LUZ"}, {"Ilosc", "1"}});
    ui.answers = {Answer::Yes};
    EXPECT_EQ(refusalOf([&] { orders::TworzWzorceList(*demo, ui, 2002, 1); }),
        QStringLiteral("Zlecenia bez wskazanej listy płac lub składnika: LUZ. Proszę je uzupełnić w tabeli zleceń; "
                       "wzorce list nie zostały zmienione."));
    // The three entries are still there, because the check runs before any deletion.
    EXPECT_EQ(scalar(list2), 3);
    march.deleteRow(5, looseRow);
    orders::deleteOrder(*demo, loose);

    // a store that fails after the old templates were deleted: all of them come back
    plantFailure(store, QStringLiteral("pelny"), QStringLiteral("SKLADP"), QStringLiteral("INSERT"), QString(),
        QStringLiteral("dysk pełny"));
    // A row that would change the templates if the rebuild succeeded.
    type(5, 0, {{"Symbol", "BUD"}, {"OdDx", "21"}});
    ui.answers = {Answer::Yes};
    EXPECT_NE(refusalOf([&] { orders::TworzWzorceList(*demo, ui, 2002, 1); }), QStringLiteral("<accepted>"));
    EXPECT_EQ(scalar(list2), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = 2")), 2);
    removeFailure(store, QStringLiteral("pelny"), QStringLiteral("SKLADP"));

    // the list generated from the templates pays the registered value
    ui.answers = {Answer::No, Answer::Yes};
    // The list is generated from the templates kept after the failed rebuild, so the BUD row of
    // the 21st is not paid.
    payroll::GenerujListe(*demo, ui, {2, QDate(2002, 1, 31)});
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 2);
    // Rows with ObliczWG X or Y are left out; employee 5 gets the registered 852.99.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SUM(KwotaC) FROM PL200201 WHERE IDPRAC = 5 AND IDSKLADNIK = 11 "
                                      "AND ObliczWG NOT IN ('X', 'Y')")),
        852.99, 0.0001);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT SUM(KwotaC) FROM PL200201 WHERE IDPRAC = 4 AND IDSKLADNIK = 11 "
                                      "AND ObliczWG NOT IN ('X', 'Y')")),
        62.5, 0.0001);
}

TEST_F(MonthRegister, CopyIntoTheYear)
{
    type(5, 0, {{"Symbol", "BUD"}, {"OdDx", "1"}, {"DoDx", "4"}, {"Uwagi", "dach"}});
    type(4, 0, {{"Symbol", "OGR"}, {"Ilosc", "2"}});
    // Two rows are copied, one per employee.
    EXPECT_EQ(march.PrzepiszDoTabeliRocznej(), 2);
    EXPECT_EQ(march.PrzepiszDoTabeliRocznej(), 2);  // the month replaced, not doubled
    const orders::YearOrders year(*demo, 2002);
    const auto rows = year.rows(5);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("MC")).toInt(), 1);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("Rok")).toInt(), 2002);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("Uwagi")).toString(), QStringLiteral("dach"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("ZlecenieSymbol")).toString(), QStringLiteral("BUD"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("ZlecenieOpis")).toString(), QStringLiteral("Zlecenie BUD"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("1")).toString(), QStringLiteral("BU"));
    // 6 January 2002 is a Sunday.
    EXPECT_EQ(rows.at(0).value(QStringLiteral("6")).toString(), QStringLiteral("Ni"));

    // with a filter only the employees it passes are replaced; the others keep their copy
    demo->store().exec(QStringLiteral("DELETE FROM ZL200201 WHERE IDPrac = 4"));
    type(5, 0, {{"Symbol", "OGR"}, {"Ilosc", "1"}});
    const auto filter
        = personnel::EmployeeFilter::parse(QStringLiteral("IDPrac=5"), demo->store().columns(QStringLiteral("KartaP")));
    // Employee 5's two month rows are copied, and employee 4's year row stays.
    EXPECT_EQ(march.PrzepiszDoTabeliRocznej(&filter), 2);
    EXPECT_EQ(year.rows(5).size(), 2);
    EXPECT_EQ(year.rows(4).size(), 1);
}

}  // namespace
}  // namespace zelbor::test
