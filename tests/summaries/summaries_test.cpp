/*
 * Checks the summary views built over the DEMO company's January 2002 payroll. MonthSummary covers
 * lists, employees, entries and components, each with its footers, reports and charts. The tests
 * also cover the month and template trees, the GroupSummary annual register with its rows, titles,
 * printout columns and XLS export, and the expected-pay estimate. Each fixture opens a fresh demo
 * copy in a temporary program directory. Tests then change its tables with direct SQL, and later
 * calls to the views see those changes. Periods without data are refused with a message, which
 * refusalOf captures as text.
 */
#include "app/company_session.h"
#include "db/record.h"
#include "db/store.h"
#include "reports/printout_columns.h"
#include "summaries/charts.h"
#include "summaries/expected_pay.h"
#include "summaries/group_summary.h"
#include "summaries/month_summary.h"
#include "summaries/summary_trees.h"
#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using summaries::ComponentKey;
using summaries::MonthSummary;

// Adds one numeric field over all rows with db::number, so row sets can be compared with their
// footer totals.
double sumOf(const QList<QVariantMap>& rows, const char* f)
{
    double total = 0;
    for (const QVariantMap& r : rows)
        total += db::number(r, QString::fromLatin1(f));
    return total;
}

// DEMO's January 2002, both lists generated and computed.
class MonthViews : public ::testing::Test
{
protected:
    // Runs a single-value query on the demo store.
    QVariant scalar(const QString& sql) { return demo->store().scalar(sql); }

    // Members initialize in declaration order, so the directory exists before demo opens in it.
    // They are destroyed in reverse, so the session closes before the directory goes.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    // Declared after demo so that the session it reads is already open; it covers source
    // "listy_lps", January 2002.
    MonthSummary month{*demo, QStringLiteral("listy_lps"), 2002, 1};
};

TEST_F(MonthViews, ListsEmployeesAndFootersAgree)
{
    // The period is shown in brackets as month, backslash, year.
    EXPECT_EQ(month.caption(), QStringLiteral("Listy płac z [01\\2002]"));
    // a list of the month without totals rows shows nowhere
    demo->store().exec(QStringLiteral("INSERT INTO PA200201 (IdLista, Nazwa) VALUES (9, 'Pusta')"));
    const auto lists = month.lists();
    // Two lists, although PA200201 now has three rows; the inserted 'Pusta' list has no totals
    // rows.
    ASSERT_EQ(lists.size(), 2);
    const QVariantMap footer = month.footer();
    // Both the per-list rows and the per-employee rows must add up to the month footer to within
    // 0.005 for each of the four amounts.
    for (const char* f : {"BRUTTO", "DOWYPLATY", "ZUSZP", "ZALICZKA"}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(sumOf(lists, f), db::number(footer, QString::fromLatin1(f)), 0.005);
        EXPECT_NEAR(sumOf(month.employees(), f), db::number(footer, QString::fromLatin1(f)), 0.005);
    }
    EXPECT_FALSE(footer.contains(QStringLiteral("DUZ")));
    const qint64 first = lists.first().value(QStringLiteral("IdLista")).toLongLong();
    EXPECT_NEAR(sumOf(month.listEmployees(first), "BRUTTO"),
        db::number(month.listFooter(first), QStringLiteral("BRUTTO")), 0.005);
    // The lists report's first group holds one row per list.
    EXPECT_EQ(month.listsReport().groups.first().rows.size(), 2);
    // the chart shows the grid's totals
    const summaries::ChartData chart = summaries::listsChart(month);
    // One category per list and four series; series 0 and 3 must equal each list's BRUTTO and
    // NETTO.
    ASSERT_EQ(chart.categories.size(), 2);
    ASSERT_EQ(chart.series.size(), 4);
    EXPECT_EQ(chart.series.first().name, QStringLiteral("Brutto"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(chart.series.at(0).values.at(i), db::number(lists.at(i), QStringLiteral("BRUTTO")));
        EXPECT_DOUBLE_EQ(chart.series.at(3).values.at(i), db::number(lists.at(i), QStringLiteral("NETTO")));
    }

    // an employee on two lists of different declaration periods: two rows
    auto rowsOf = [&](qint64 id) {
        const auto rows = month.employees();
        return std::count_if(rows.cbegin(), rows.cend(),
            [id](const QVariantMap& r) { return r.value(QStringLiteral("IDPrac")).toLongLong() == id; });
    };
    const qint64 both = 1;
    EXPECT_EQ(rowsOf(both), 1);
    // Employee 1 added to list 2 while the two lists share periods still yields one employee row.
    demo->store().exec(QStringLiteral("INSERT INTO PB200201 (IDPRAC, IDLISTA, BRUTTO) VALUES (1, 2, 100)"));
    EXPECT_EQ(rowsOf(both), 1);  // the same periods: one row
    // Changing list 2's MCpl makes the periods differ, so employee 1 splits into two rows and
    // employeeLists returns both lists.
    demo->store().exec(QStringLiteral("UPDATE PA200201 SET MCpl = 2 WHERE IdLista = 2"));
    EXPECT_EQ(rowsOf(both), 2);
    EXPECT_EQ(month.employeeLists(both).size(), 2);
}

TEST_F(MonthViews, EntriesAndComponentsByKind)
{
    auto& store = demo->store();
    // an employee on the list with nothing but computed entries
    store.exec(QStringLiteral("INSERT INTO PB200201 (IDPRAC, IDLISTA, BRUTTO) VALUES (6, 1, 0)"));
    store.exec(QStringLiteral(
        "INSERT INTO PL200201 (IDPRAC, IDLISTA, IDSKLADNIK, ObliczWG, KwotaC) VALUES (6, 1, 1, 'X', 10)"));
    // Entries leave out computed rows with ObliczWG 'X', so employee 6 has none.
    EXPECT_TRUE(month.entries(1, 6).isEmpty());
    const auto kowalski = month.entries(1, 1);
    ASSERT_FALSE(kowalski.isEmpty());
    EXPECT_EQ(
        kowalski.first().value(QStringLiteral("Skladnik")).toString(), QStringLiteral("Wynagrodzenie zasadnicze"));

    // a component paid on two lists sums both, one row per employee
    const double basic
        = scalar(QStringLiteral("SELECT SUM(KwotaC) FROM PL200201 WHERE IDSKLADNIK = 1 AND ObliczWG NOT IN ('X', 'Y')"))
              .toDouble();
    store.exec(QStringLiteral("INSERT INTO PB200201 (IDPRAC, IDLISTA, BRUTTO) VALUES (5, 2, 100)"));
    // TypSkl 'Z' on an ordinary entry still counts under the plain kind "", so the plain row grows
    // by exactly 100.
    store.exec(QStringLiteral("INSERT INTO PL200201 (IDPRAC, IDLISTA, IDSKLADNIK, ObliczWG, TypSkl, KwotaC) VALUES (5, "
                              "2, 1, 'A', 'Z', 100)"));
    const auto components = month.components();
    // Finds a component row by number and kind. It returns an empty map when absent, so a missing
    // row fails the comparison that follows.
    auto row = [&](qint64 id, const char* kind) {
        for (const QVariantMap& c : components) {
            if (c.value(QStringLiteral("IDSKLADNIK")).toLongLong() == id
                && c.value(QStringLiteral("Rodzaj")).toString() == QLatin1String(kind))
                return c;
        }
        return QVariantMap();
    };
    EXPECT_NEAR(row(1, "").value(QStringLiteral("Wartosc")).toDouble(), basic + 100, 0.005);
    // the computed entries of number 1 are the tax type and the ZUS item of that number, apart
    EXPECT_EQ(row(1, "X").value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Podatek dochodowy wg skali"));
    // Kind "XZ" joins the health insurance item and the tax type under one combined name.
    EXPECT_EQ(row(1, "XZ").value(QStringLiteral("Nazwa")).toString(),
        QStringLiteral("Ubezpieczenie zdrowotne - Podatek dochodowy wg skali"));
    EXPECT_EQ(
        row(1, "Y").value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Ubezpieczenie emerytalne - pracownik"));
    const auto employees = month.componentEmployees({1, QString()});
    const auto kaminska = std::find_if(employees.cbegin(), employees.cend(),
        [](const QVariantMap& e) { return e.value(QStringLiteral("IDPrac")).toLongLong() == 5; });
    ASSERT_NE(kaminska, employees.cend());
    // Employee 5 shows 1100: the 100 added on list 2 plus 1000 already on list 1, summed into one
    // row.
    EXPECT_NEAR(kaminska->value(QStringLiteral("Wartosc")).toDouble(), 1100.0, 0.005);
    EXPECT_NEAR(sumOf(employees, "Wartosc"), basic + 100, 0.005);

    const auto report = month.componentReport({1, QString()});
    // The title is the component's name followed by the source period.
    EXPECT_EQ(report.title, QStringLiteral("Wynagrodzenie zasadnicze - na podstawie wynagrodzeń z 2002/01"));
    EXPECT_EQ(report.groups.first().rows.size(), employees.size());
    // May 2002 holds no payroll, so even constructing the summary is refused.
    EXPECT_EQ(refusalOf([&] { MonthSummary(*demo, QStringLiteral("listy_lps"), 2002, 5); }),
        QStringLiteral("Brak zarejestrowanych wynagrodzeń w wybranym okresie!"));
}

TEST_F(MonthViews, MonthAndTemplateTrees)
{
    // Label padded with dots, amount in parentheses, three spaces, then the symbol.
    EXPECT_EQ(summaries::entryNodeText(QStringLiteral("A. 1."), QStringLiteral("1 000,00"), QStringLiteral("ZAS")),
        QStringLiteral("A. 1.... (1 000,00)   ZAS"));
    // With no label the closing parenthesis is always the 14th character, for amounts from 4 to 10
    // characters long, so shorter amounts get more padding in front.
    for (const char* amount : {"0,96", "1 000,00", "999 999,99"}) {
        const QString text = summaries::entryNodeText(QString(), QString::fromUtf8(amount), QString());
        EXPECT_EQ(text.indexOf(QLatin1Char(')')) + 1, 14) << amount;
    }
    auto& store = demo->store();
    // a refunded amount stays out; entry 10 sorts before entry 2
    store.exec(QStringLiteral("INSERT INTO PL200201 (IDPRAC, IDLISTA, IDSKLADNIK, ObliczWG, SymbolZUS, KwotaC) "
                              "VALUES (1, 1, 17, 'Y', 'REFZR', 42.6)"));
    store.exec(QStringLiteral(
        "INSERT INTO PL200201 (IDPRAC, IDLISTA, IDSKLADNIK, ObliczWG, LP, KwotaC) VALUES (1, 1, 6, 'B', 10, 5)"));
    // Two top-level nodes; Kowalski's node sits under the first and opens with his name and gross
    // total.
    const auto tree = summaries::monthTree(*demo, 2002, 1);
    ASSERT_EQ(tree.size(), 2);
    const auto& kowalski
        = *std::find_if(tree.first().children.cbegin(), tree.first().children.cend(), [](const summaries::TreeNode& n) {
              return n.text.startsWith(QLatin1String("Kowalski Jan   (brutto: 6 540,00"));
          });
    QStringList texts;
    for (const auto& n : kowalski.children)
        texts << n.text;
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("refundacja")));
    EXPECT_LT(texts.indexOf(QRegularExpression(QStringLiteral("A\\. 10\\..*"))),
        texts.indexOf(QRegularExpression(QStringLiteral("A\\. 2\\..*"))));
    // An entry with no number keeps the dotted label with only its letter.
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("C. ..... (412,02)   Ubezpieczenie zdrowotne")));
    // July 2002 has no payroll and is refused like May.
    EXPECT_EQ(refusalOf([&] { summaries::monthTree(*demo, 2002, 7); }),
        QStringLiteral("Brak zarejestrowanych wynagrodzeń w wybranym okresie!"));

    const auto templates = summaries::templateTree(*demo);
    ASSERT_FALSE(templates.isEmpty());
    // The first template node is the employment-contract payroll list, and it has children.
    EXPECT_EQ(templates.first().text, QStringLiteral("Lista płac - umowy o pracę"));
    EXPECT_FALSE(templates.first().children.isEmpty());
}

// The annual register of January 2002.
class GroupSums : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Same setup as MonthViews except the last option flag.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

TEST_F(GroupSums, GroupingRestrictionsAndTitles)
{
    const summaries::GroupSummary summary(*demo, 2002);
    // Default options, which the test treats as grouping by cost year.
    summaries::GroupOptions o;  // "Rok (koszty)" ticked, as the window opens
    const auto byYear = summary.rows(o);
    ASSERT_FALSE(byYear.isEmpty());
    EXPECT_EQ(summary.titles(o).first(), QStringLiteral("Numer ID"));
    EXPECT_EQ(summary.titles(o).at(5), QStringLiteral("Wynagrodzenia osobowe"));  // SG1 under Grupy's first title
    // one row per employee and wage year, each employee once
    QSet<qint64> ids;
    for (const QVariantMap& r : byYear)
        ids << r.value(QStringLiteral("IDPrac")).toLongLong();
    // Each employee appears once, so the set size equals the row count.
    EXPECT_EQ(ids.size(), byYear.size());
    o.costMonth = true;
    // The cost month adds MCks and ROKks at field positions 4 and 5.
    EXPECT_EQ(summaries::GroupSummary::fields(o).mid(4, 2), (QStringList{"MCks", "ROKks"}));
    // The row count does not change because the register holds only one month.
    EXPECT_EQ(summary.rows(o).size(), byYear.size());  // one month in the register

    // restrictions bound as values: no current row means employee 0, no rows
    o.employee = 0;
    EXPECT_TRUE(summary.rows(o).isEmpty());
    o.employee = 1;
    ASSERT_EQ(summary.rows(o).size(), 1);
    // Restricted to employee 1, the one row carries SG1 of 4500.
    EXPECT_DOUBLE_EQ(summary.rows(o).first().value(QStringLiteral("SG1")).toDouble(), 4500.0);
    o.costMonths = std::pair{2, 12};
    // Cost months 2 to 12 leave out January, the only month present.
    EXPECT_TRUE(summary.rows(o).isEmpty());

    // fewer group titles than columns leave the rest under their names
    demo->store().exec(QStringLiteral("DELETE FROM Grupy WHERE Symbol > 'G10'"));
    const QStringList titles = summary.titles({});
    EXPECT_EQ(titles.at(titles.size() - 2), QStringLiteral("SG12"));
    EXPECT_EQ(titles.last(), QStringLiteral("SGx"));
    // A year with no register table is refused with a message starting "Brak tabeli:".
    EXPECT_EQ(refusalOf([&] { summaries::GroupSummary(*demo, 2003); }).left(12), QStringLiteral("Brak tabeli:"));

    // the chart's January bars are the year's group sums, the other months empty
    const summaries::ChartData chart = summaries::groupsChart(summary);
    // Twelve month categories and thirteen series; only January holds values.
    ASSERT_EQ(chart.categories.size(), 12);
    ASSERT_EQ(chart.series.size(), 13);
    double sg1 = 0;
    for (const QVariantMap& r : byYear)
        sg1 += db::number(r, QStringLiteral("SG1"));
    EXPECT_DOUBLE_EQ(chart.series.first().values.at(0), sg1);
    EXPECT_EQ(chart.series.first().values.at(1), 0.0);
}

TEST_F(GroupSums, PrintoutColumnsAndExport)
{
    const summaries::GroupSummary summary(*demo, 2002);
    auto& store = demo->store();
    // Three printout columns whose widths add to 96; summary.width() then reports 99, so it counts
    // 3 more than the widths alone.
    for (const auto& [title, width] : {std::pair{"A", 30}, {"B", 20}, {"C", 46}})
        store.insert(QStringLiteral("GRUPYDR"),
            {{QStringLiteral("Tytul"), QString::fromLatin1(title)},
                {QStringLiteral("Pole"), QStringLiteral("Nazwisko")}, {QStringLiteral("Dlugosc"), width},
                {QStringLiteral("Kolej"), 1}});
    EXPECT_EQ(
        reports::PrintoutColumns::widthLabel(summary.width()), QStringLiteral("Znaków: 99 ,strona A4, układ poziomy"));
    // Starts from an empty column choice, so add fixes the order the checks below expect.
    store.exec(QStringLiteral("DELETE FROM GRUPYDR"));
    const qint64 sg1 = store.scalar(QStringLiteral("SELECT IDPola FROM GrupyWZ WHERE Pole = 'SG1'")).toLongLong();
    const qint64 name = store.scalar(QStringLiteral("SELECT IDPola FROM GrupyWZ WHERE Pole = 'Nazwisko'")).toLongLong();
    summary.add(sg1);
    summary.add(name);
    auto order = [&] {
        QStringList fields;
        for (const QVariantMap& c : summary.chosen())
            fields << c.value(QStringLiteral("Pole")).toString();
        return fields;
    };
    EXPECT_EQ(order(), (QStringList{"SG1", "Nazwisko"}));
    // A column added without a width gets a Dlugosc of 10.
    EXPECT_EQ(summary.chosen().first().value(QStringLiteral("Dlugosc")).toInt(), 10);
    // Moving the last chosen column by -1 swaps it with the one before it.
    summary.move(summary.chosen().last().value(QStringLiteral("IDPola")).toLongLong(), -1);
    EXPECT_EQ(order(), (QStringList{"Nazwisko", "SG1"}));
    const auto report = summary.report(QStringLiteral("Zestawienie"), {});
    EXPECT_EQ(report.title, QStringLiteral("Zestawienie"));
    EXPECT_EQ(report.columns.size(), 2);
    // The SG1 column, now second, is marked to be summed.
    EXPECT_TRUE(report.columns.at(1).sum);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("AlaMA.XLS"));
    summary.exportTo(file, {});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // The file's first line starts with the register's own fields, not with the two chosen
    // printout columns. Splitting on '\n' leaves the '\r' of each CR LF, so the header ends in a
    // tab before it.
    EXPECT_TRUE(lines.first().startsWith("Numer ID\tPRACOWNI\tNazwisko\tImie\tROKks\t"));
    EXPECT_TRUE(lines.first().endsWith("\t\r"));
}

TEST(ExpectedPay, NetAndEstimatedGross)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openCompany(home);
    // Clears every average first, so only employee 1 can get an estimate.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Srednia3 = NULL"));
    demo->store().exec(
        QStringLiteral("UPDATE KartaP SET Srednia3 = 2000, KUmc2 = 102.25, ULmc2 = 43.76 WHERE IDPrac = 1"));
    demo->store().exec(QStringLiteral("UPDATE PARAM SET WynNaj = 0.2, WynSred = 1.1"));
    const auto rows = summaries::expectedPay(*demo);
    for (const QVariantMap& r : rows) {
        const bool kowalski = r.value(QStringLiteral("IDPrac")).toLongLong() == 1;
        SCOPED_TRACE(r.value(QStringLiteral("NazIm")).toString().toStdString());
        EXPECT_EQ(db::isEmptyValue(r.value(QStringLiteral("xBrutto"))), !kowalski);
        if (kowalski) {
            // (2000 − 102.25 × 0.2 − 43.76) × 1.1 / 0.8 = 1935.79 × 1.1 / 0.8 ≈ 2661.71; every
            // other employee's xBrutto stays empty.
            EXPECT_NEAR(r.value(QStringLiteral("xBrutto")).toDouble(), (2000 - 102.25 * 0.2 - 43.76) * 1.1 / 0.8, 1e-9);
        }
    }
    const auto report = summaries::expectedPayReport(rows);
    EXPECT_EQ(report.title, QStringLiteral("Przewidywane wynagrodzenia pracowników"));
    // The report has one row per employee row returned.
    EXPECT_EQ(report.groups.first().rows.size(), rows.size());
}

}  // namespace
}  // namespace zelbor::test
