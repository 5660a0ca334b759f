/*
 * Drives the annual windows of the payroll program directly on DEMO's computed January 2002 list
 * 1, without showing them. Most tests first copy January into the annual register with AnnualCopy,
 * because the tree window refuses a year that has no register table. ScriptedInteraction supplies
 * the answers to questions in order and collects every message. A ModalDriver records the names of
 * modal windows opened while it lives. The tests read grids, labels and printouts through
 * accessors, and they press buttons by caption.
 */
#include "annual/annual_copy.h"
#include "annual/ui/annual_copy_window.h"
#include "annual/ui/pit11_window.h"
#include "annual/ui/year_tree_window.h"
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "common/error.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's list 1 of January 2002, computed.
class AnnualWindows : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui);
};

TEST_F(AnnualWindows, CopyWindowCopiesTheMonthAndSaysSo)
{
    // Opened for year 2002 and month 1, which is what the title shows as 01\2002.
    annual::ui::TfmROKprzyg window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Przepisz dane z [01\\2002]"));
    EXPECT_EQ(window.labels().first(), QStringLiteral("Aby rozpocząć przepisywanie danych do tabel rocznych"));
    // Copying only the loan fund does not create the year's register table.
    window.copyLoanFundOnly();
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("ROK2002")));
    // The full copy creates ROK2002 with 5 rows and moves the settlement period to month 1 of
    // 2002, returned as month then year.
    window.copy();
    EXPECT_EQ(window.labels(), (QStringList{"Przepisywanie danych z okresu [2002/01]", "zostało zakończone."}));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM ROK2002")).toInt(), 5);
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(1, 2002));

    // without the month the cards keep no January income
    window.withoutMonth()->setChecked(true);
    // With withoutMonth checked and no earlier rows to add, KartaP.Srednia1 of employee 1 keeps
    // its value of 1.
    window.copy();
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT Srednia1 FROM KartaP WHERE IDPrac = 1")).toInt(), 1)
        << "no earlier rows: the cards are left as they were";
}

TEST_F(AnnualWindows, YearTreeShowsBothLayoutsAndTheSelectedLeaf)
{
    // The register must exist before the window is built; see the refusal test below.
    annual::AnnualCopy(*demo, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    annual::ui::TfmRokTree window(*demo, ui, 2002);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Podsumowanie składnków wypłaconych w 2002"));
    // The tree stays empty until a layout is chosen; the employee layout gives one top node per
    // person, sorted by name.
    window.byEmployee()->click();
    ASSERT_EQ(window.tree()->topLevelItemCount(), 5);
    EXPECT_EQ(window.tree()->topLevelItem(0)->text(0), QStringLiteral("Kamińska Ewa"));
    // the third node is selected: a leaf of the first employee
    EXPECT_EQ(window.shownField(QStringLiteral("Nazwiski i imię:")), QStringLiteral("Kamińska Ewa"));
    // A leaf of the first employee is selected, so the detail fields and the per-employee printout
    // both describe it.
    EXPECT_FALSE(window.shownField(QStringLiteral("Kwota składnika:")).isEmpty());
    EXPECT_TRUE(window.printout().title.startsWith(QStringLiteral("Podsumowanie składników wypłaconych pracownikowi")));

    // selecting an employee node blanks the fields
    window.tree()->setCurrentItem(window.tree()->topLevelItem(1));
    EXPECT_TRUE(window.shownField(QStringLiteral("ID pracownika:")).isEmpty());

    window.byComponent()->click();
    EXPECT_TRUE(window.tree()->topLevelItem(0)->text(0).startsWith(QStringLiteral("A. ")));

    // a new range clears the choice of layout
    window.toMonth()->setValue(6);
    EXPECT_FALSE(window.byComponent()->isChecked());
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(window.hint()->text().startsWith(QStringLiteral("Proszę wyznaczyć zakres danych")));

    window.byComponent()->click();
    // The grid view is filled only after a layout has been chosen again.
    window.toggleGrid();
    EXPECT_GT(window.grid()->rowCount(), 0);
}

TEST_F(AnnualWindows, YearTreeIsRefusedForAYearWithoutRegister)
{
    // No AnnualCopy was run here, so the constructor throws the refusal with this message.
    EXPECT_EQ(
        refusalOf([&] { annual::ui::TfmRokTree window(*demo, ui, 2002); }), QStringLiteral("Brak tabeli z 2002 roku."));
}

// TfmPIT11 on January 2002 copied: a row per employee, the forms of the
// current row or of every marked employee, the marks kept on the cards.
TEST_F(AnnualWindows, Pit11WindowPrintsTheCurrentOrTheMarkedEmployees)
{
    annual::AnnualCopy(*demo, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    // Messages from the copy are cleared, so the last check only sees what the PIT11 window and
    // its dialogs said.
    ui.messages.clear();

    QTemporaryDir folder;
    // The folder is where the export button writes DanePIT.DBF.
    annual::ui::TfmPIT11 window(*demo, ui, 2002, folder.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Podsumowanie do informacji PIT11 za 2002 rok"));
    ASSERT_EQ(window.grid()->rowCount(), 5);
    EXPECT_EQ(window.grid()->item(1, 0)->text(), QStringLiteral("Kowalski"));
    // Amounts are shown with a space between thousands and a decimal comma.
    EXPECT_EQ(window.grid()->item(1, 2)->text(), QStringLiteral("6 540,00"));
    window.grid()->selectRow(1);
    // With row 1 selected, the PIT-11 report of the current row has one page.
    EXPECT_EQ(window.formReport(annual::PitForm::Pit11, 0).pages.size(), 1);

    {
        // Scoped, so the chooser is destroyed before the main window reads the marks back from the
        // cards.
        annual::ui::TfmWybPrac choose(*demo, ui);
        ASSERT_EQ(choose.grid()->rowCount(), 6);
        // Unmarks all, finds the first match of "Now" and marks it with Insert, then toggles row
        // 0, which leaves two employees marked.
        choose.markAll(false);
        choose.find(QStringLiteral("Now"));
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(&choose, &insert);
        choose.toggle(0);  // Kamińska
        EXPECT_EQ(choose.grid()->item(0, 5)->text(), QStringLiteral("Tak"));
    }
    // With allMarked, the window's rows are those of the two marked employees, and their PIT-8B
    // report runs to 4 pages.
    window.allMarked()->setChecked(true);  // the rows of the marked employees
    ASSERT_EQ(window.rows().size(), 2);
    EXPECT_EQ(window.formReport(annual::PitForm::Pit8B, -1).pages.size(), 4);

    // the yearly rows of Kowalski: an amount corrected, stored on closing
    {
        annual::ui::TfmPit11MC rows(*demo, ui, 2002, 1, QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(rows.windowTitle(), QStringLiteral("Wynagrodzenia roczne: Kowalski Jan"));
        ASSERT_EQ(rows.grid()->rowCount(), 1);
        EXPECT_EQ(rows.grid()->item(0, 4)->text(), QStringLiteral("6 540,00"));
        // Editing a cell only makes the change pending; accept stores it in PR2002.
        rows.grid()->item(0, 4)->setText(QStringLiteral("6 600,50"));
        EXPECT_TRUE(rows.hasPending());
        rows.accept();
        EXPECT_DOUBLE_EQ(
            demo->store().scalar(QStringLiteral("SELECT BruttoOS FROM PR2002 WHERE IDPRAC = 1")).toDouble(), 6600.5);
    }
    {
        annual::ui::TfmPit11MC rows(*demo, ui, 2002, 1, QStringLiteral("Kowalski Jan"));
        // Text that is not an amount cannot be stored. The answer No to the question keeps the
        // dialog open with the edit still pending.
        rows.grid()->item(0, 4)->setText(QStringLiteral("dużo"));
        ui.answers = {Answer::No};
        rows.accept();  // refused, and the clerk stays
        EXPECT_TRUE(rows.hasPending());
        // The answer Yes on reject closes without the change, so the stored 6600.5 stays.
        ui.answers = {Answer::Yes};
        rows.reject();  // refused again; leaves without the change
        EXPECT_FALSE(rows.hasPending());
        EXPECT_DOUBLE_EQ(
            demo->store().scalar(QStringLiteral("SELECT BruttoOS FROM PR2002 WHERE IDPRAC = 1")).toDouble(), 6600.5);
        // Clears the refusal messages so the final check covers only the buttons below.
        ui.messages.clear();
    }

    ModalDriver driver;
    // Every button whose caption matches is clicked; a caption with no button adds no modal, which
    // the count of 3 would reveal.
    for (const char* text : {"PIT11 A", "Zestawienie", "Eksportuj dane dla PIT"}) {
        for (auto* b : window.findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String(text))
                b->click();
        }
    }
    // Two previews and the export window, with the DBF written to the folder given to the window.
    EXPECT_EQ(driver.seen.size(), 3);  // two previews and the export window
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("DanePIT.DBF"))));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zelbor::test
