/*
 * Tests the payroll summary windows against a copy of the demo company in which the fixture has
 * generated and computed January 2002 lists 1 and 2 and copied them into the annual register. Each
 * window is built directly from the session, the scripted interaction and a year and month, and is
 * checked through the widgets its accessors expose. Windows that open modally are driven by a
 * ModalDriver. Its onModal callback acts on whichever window appears, and its seen list records
 * their object names for later checks.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "reports/ui/export_window.h"
#include "summaries/charts.h"
#include "summaries/ui/chart_window.h"
#include "summaries/ui/component_views.h"
#include "summaries/ui/employee_panel.h"
#include "summaries/ui/expected_pay_window.h"
#include "summaries/ui/group_summary_window.h"
#include "summaries/ui/month_views.h"
#include "summaries/ui/summary_grid.h"
#include "summaries/ui/tree_windows.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Members are initialised in declaration order, and demo's initialiser uses both home and ui, so
// those two must stay declared before it.
class SummaryWindows : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // The DemoMonth reads as lists {1, 2}, compute true, marked false and copied true.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

TEST_F(SummaryWindows, ListsViewDrillsDownAndExportsThroughTheOneWindow)
{
    reports::ui::TfmEksport program(ui);
    program.registerAsProgramWindow();
    summaries::ui::TfmTabLPMC window(*demo, ui, 2002, 1);
    // The month is written with two digits and a backslash before the year.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Listy płac z [01\\2002]"));
    QTableWidget* grid = window.grid()->grid();
    // There are two rows, matching the two lists the fixture generated.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Wynagrodzenie\nZasadnicze"));
    // the footer sums the month, in bold
    const QTableWidgetItem* total = window.grid()->footer()->item(0, 3);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), QStringLiteral("18 190,88"));
    EXPECT_TRUE(total->font().bold());

    // The driver must exist before openList, so that the modal list it opens passes through
    // onModal.
    ModalDriver driver;
    QString count;
    QString firstEntry;
    // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to make the
    // panel move the grid to the chosen entry. Entry 1 should bring the grid to row 1.
    driver.onModal = [&](QWidget* w) {
        if (auto* list = qobject_cast<summaries::ui::TfmTabPRMC*>(w)) {
            count = list->panel()->count()->text();
            list->panel()->search()->setCurrentIndex(1);
            Q_EMIT list->panel()->search()->activated(1);
            EXPECT_EQ(list->grid()->grid()->currentRow(), 1);
        }
    };
    // Row 0's list opens modally as fmTabPRMC, and its count label reads five employees.
    window.openList(0);
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmTabPRMC")));
    EXPECT_EQ(count, QStringLiteral("Liczba pracowników: 5"));

    window.exportRows();
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmEksport")));
    const QTableWidget* copy = program.copyView();
    ASSERT_EQ(copy->rowCount(), 2);
    EXPECT_EQ(copy->horizontalHeaderItem(1)->text(), QStringLiteral("Wynagrodzenie|Zasadnicze"));
    EXPECT_EQ(copy->item(0, 3)->text(), QStringLiteral("16990,88"));  // plain number, not the display format
}

TEST_F(SummaryWindows, EmployeesComponentsAndTrees)
{
    summaries::ui::TfmTabPRa employees(*demo, ui, 2002, 1);
    EXPECT_TRUE(employees.panel()->count()->text().startsWith(QStringLiteral("Liczba pracowników: ")));
    ModalDriver driver;
    // The value starts at -1 so the check after it fails if the lists window never opened.
    int listsShown = -1;
    // The callback records how many lists the employee window shows. When a component summary
    // appears, it opens that summary's employees from row 0.
    driver.onModal = [&](QWidget* w) {
        if (auto* lists = qobject_cast<summaries::ui::TfmTabPRb*>(w))
            listsShown = lists->lists()->grid()->rowCount();
        if (auto* components = qobject_cast<summaries::ui::TfmSumSklMC*>(w))
            components->openEmployees(0);
    };
    employees.openEmployee(0);
    EXPECT_GE(listsShown, 1);

    summaries::ui::TfmSumSklMC components(*demo, ui, 2002, 1);
    EXPECT_GT(components.grid()->rowCount(), 10);
    // Opening the employees of component row 0 is expected to show fmSumSklPR modally.
    components.openEmployees(0);
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmSumSklPR")));

    // This tree window takes no interaction. Selecting the first top-level item's first child
    // fills upper with the parent's text and lower with the child's.
    summaries::ui::TfmTWynMC tree(*demo, 2002, 1);
    ASSERT_EQ(tree.tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* employee = tree.tree()->topLevelItem(0)->child(0);
    tree.tree()->setCurrentItem(employee);
    EXPECT_EQ(tree.upper()->text(), tree.tree()->topLevelItem(0)->text(0));
    EXPECT_EQ(tree.lower()->text(), employee->text(0));
    summaries::ui::TfmTListPR templates(*demo);
    EXPECT_GE(templates.tree()->topLevelItemCount(), 2);
}

TEST_F(SummaryWindows, GroupSummaryRebuildsExportsAndDefinesItsPrintout)
{
    QTemporaryDir folder;
    // The window is given the temporary folder as the place its exported file goes.
    summaries::ui::TFormDAT1 window(*demo, ui, 2002, folder.path());
    const int employees = window.grid()->rowCount();
    ASSERT_GT(employees, 0);
    EXPECT_EQ(window.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Numer ID"));
    window.grouping(1)->setChecked(true);  // "Miesiąc (koszty)"
    // The expected column count after ticking grouping 1 is written as the sum of three parts.
    EXPECT_EQ(window.grid()->columnCount(), 4 + 2 + 13);

    // a new bound takes the restriction off until it is ticked again
    window.declarationRange()->setChecked(true);
    window.declarationFrom()->setValue(2);
    // Setting the lower bound unticks the range, so the row count stays at the full number of
    // employees.
    EXPECT_FALSE(window.declarationRange()->isChecked());
    EXPECT_EQ(window.grid()->rowCount(), employees);

    window.grid()->selectRow(0);
    // With row 0 selected, limiting to one employee leaves a single row.
    window.onlyEmployee()->setChecked(true);
    EXPECT_EQ(window.grid()->rowCount(), 1);

    // Before exportResult has run, openExported reports a message through the interaction. The
    // expected text is matched exactly, including its carriage return.
    window.openExported([](const QString&) { return true; });
    EXPECT_EQ(ui.messages.last(), QStringLiteral("FileAlaMa.XLS\r not performed yet"));
    // The export writes AlaMA.XLS into the temporary folder.
    window.exportResult();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("AlaMA.XLS"))));
    QString opened;
    // The opener receives the exported file's path, and the test keeps it to check the name.
    window.openExported([&](const QString& file) {
        opened = file;
        return true;
    });
    EXPECT_TRUE(opened.endsWith(QStringLiteral("AlaMA.XLS")));

    summaries::GroupSummary summary(*demo, 2002);
    // The printout is built from a separately made GroupSummary for 2002 and the window's current
    // options.
    summaries::ui::TfmRapGR printout(*demo, ui, summary, window.options());
    ASSERT_GT(printout.catalogue()->rowCount(), 0);
    printout.catalogue()->selectRow(0);
    printout.addCurrent();
    printout.catalogue()->selectRow(1);
    printout.addCurrent();
    EXPECT_EQ(printout.chosen()->rowCount(), 2);
    // The preview shows one column for each chosen entry and a single row.
    EXPECT_EQ(printout.preview()->columnCount(), 2);
    EXPECT_EQ(printout.preview()->rowCount(), 1);
    EXPECT_TRUE(printout.widthLabel()->text().startsWith(QStringLiteral("Znaków: ")));
    const QString second = printout.chosen()->item(1, 0)->text();
    // After addCurrent the current chosen row is the one just added, so moving it by -1 puts the
    // second entry first. removeCurrent then leaves one entry.
    printout.moveCurrent(-1);
    EXPECT_EQ(printout.chosen()->item(0, 0)->text(), second);
    printout.removeCurrent();
    EXPECT_EQ(printout.chosen()->rowCount(), 1);
}

TEST_F(SummaryWindows, ChartsAreSavedAsPictures)
{
    QTemporaryDir folder;
    const summaries::MonthSummary month(*demo, QStringLiteral("listy_lps"), 2002, 1);
    summaries::ui::TfmWykres window(summaries::listsChart(month), ui);
    // The window is given a size before saving, and the saved picture is expected to be wider than
    // 100 pixels.
    window.resize(800, 500);
    const QString path = folder.filePath(QStringLiteral("listy.png"));
    ASSERT_TRUE(window.savePng(path));
    const QImage picture(path);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
    // a folder that cannot be written is a failure, reported
    EXPECT_FALSE(window.savePng(folder.filePath(QStringLiteral("brak/listy.png"))));
    // A failed save leaves no file, and the missing subfolder is not created.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("brak/listy.png"))));
}

TEST_F(SummaryWindows, ExpectedPay)
{
    // Every KartaP row loses its Srednia3 value. The first row's columns 1 and 2 are then expected
    // to show empty text, not a number.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Srednia3 = NULL"));
    summaries::ui::TfmPrzewWY window(*demo, ui);
    ASSERT_EQ(window.grid()->rowCount(), 6);
    EXPECT_EQ(window.grid()->item(0, 1)->text(), QString());
    EXPECT_EQ(window.grid()->item(0, 2)->text(), QString());
}

}  // namespace
}  // namespace zelbor::test
