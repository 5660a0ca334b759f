/*
 * Exercises three annual report windows on DEMO's January 2002 lists 1 and 2 in the register.
 * TfmTabROKL sums per declaration month and switches with the fund choice. TfmTabROK shows one
 * employee's months and opens a month's lists. TfmRapRok prints components over a month range.
 * Buttons are pressed by caption, a ModalDriver counts the modal windows they open, and refusals
 * land in ui.messages.
 */
#include "annual/ui/component_report_window.h"
#include "annual/ui/declaration_grid.h"
#include "annual/ui/declaration_months_window.h"
#include "annual/ui/pay_record_window.h"
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using annual::Fund;

// DEMO's January 2002, lists 1 (employment) and 2 (civil contracts), in
// the annual register.
class DeclarationWindows : public ::testing::Test
{
protected:
    // Presses every button matching each caption, in the order given. A missing caption is skipped
    // silently, so the tests check driver.seen to prove the buttons exist.
    void click(QWidget& window, const QStringList& captions)
    {
        for (const QString& caption : captions) {
            for (auto* b : window.findChildren<QPushButton*>()) {
                if (b->text() == caption)
                    b->click();
            }
        }
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

// TfmTabROKL: the month row, the footer, the count of employees by fund,
// PIT-4, the list and the export open.
TEST_F(DeclarationWindows, DeclarationMonthsFollowTheFund)
{
    // January is the only declaration month, so the grid has a single row.
    annual::ui::TfmTabROKL window(*demo, ui, 2002);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Podsumowanie wynagrodzeń za 2002 rok, wg okresów deklaracji"));
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->horizontalHeaderItem(2)->text(), QStringLiteral("Wynagrodzenie\nZasadnicze"));
    EXPECT_EQ(window.footer()->item(0, 1)->text(), QStringLiteral("Razem"));
    const int all = window.employeeCount();
    EXPECT_EQ(window.employees()->text(), QStringLiteral("Ilość pracowników: %1").arg(all));

    // The personal fund counts 5 employees, fewer than the unfiltered count taken above, and the
    // printed list names that fund in its title.
    window.fundChoice()->button(Fund::Personal)->click();
    EXPECT_EQ(window.employeeCount(), 5);
    EXPECT_LT(window.employeeCount(), all);
    EXPECT_EQ(window.pit4(0).pages.size(), 1);
    EXPECT_TRUE(window.printedList().title.endsWith(QStringLiteral("(fundusz osobowy)")));

    ModalDriver driver;
    // Four buttons, each expected to open one modal window.
    click(window,
        {QStringLiteral("PIT4 1/2"), QStringLiteral("PIT4 2/2"), QStringLiteral("Drukuj zestawienie"),
            QStringLiteral("Eksportuj do arkusza")});
    EXPECT_EQ(driver.seen.size(), 4);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
}

// TfmTabROK: the chosen employee's month, printed for him or for everybody;
// the double click shows the month's list and its components.
TEST_F(DeclarationWindows, PayRecordShowsTheEmployeesMonthsAndLists)
{
    annual::ui::TfmTabROK window(*demo, ui, 2002);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kartoteka wynagrodzeń za 2002 rok"));
    // Choosing IDPrac 1 selects Kowalski, whose one month shows his total in column 4 and the same
    // total in the footer.
    window.chooseEmployee(1);
    EXPECT_EQ(window.employee()->currentText(), QStringLiteral("Kowalski Jan"));
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->item(0, 4)->text(), QStringLiteral("6 540,00"));  // Wynagrodzenie|Razem
    EXPECT_EQ(window.footer()->item(0, 4)->text(), QStringLiteral("6 540,00"));
    EXPECT_EQ(window.printout().groups.size(), 1);
    // Printing for everybody gives a group per employee instead of just the chosen one.
    window.printAll()->setChecked(true);
    EXPECT_GT(window.printout().groups.size(), 1);

    ModalDriver driver;
    int lists = -1;
    int components = -1;
    // The hook runs while the modal is open, so the list and component counts are read before the
    // dialog goes away.
    driver.onModal = [&](QWidget* w) {
        if (auto* sz = qobject_cast<annual::ui::TfmROKsz*>(w)) {
            lists = sz->lists()->rowCount();
            components = sz->components()->rowCount();
        }
    };
    // Stands for the double click on the first month row.
    window.openMonth(0);
    EXPECT_EQ(lists, 1);
    EXPECT_GT(components, 0);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("fmROKsz")});
}

TEST_F(DeclarationWindows, ComponentReportTakesTheRangeAndThePeriod)
{
    annual::ui::TfmRapRok window(*demo, ui, 2002);
    // Counting by declaration over months 1 to 6 sets the title and gives at least one group.
    window.byDeclaration()->setChecked(true);
    window.toMonth()->setValue(6);
    EXPECT_EQ(window.printout().title,
        QStringLiteral("Podsumowanie list płac ujętych w deklaracjach roku 2002, za miesiące od 1 do 6"));
    EXPECT_FALSE(window.printout().groups.isEmpty());
    // From 8 after to 6 is an invalid range: printing opens no preview and reports both months in
    // the message.
    window.fromMonth()->setValue(8);
    ModalDriver driver;
    click(window, {QStringLiteral("Drukuj")});
    EXPECT_TRUE(driver.seen.isEmpty());  // refused: from after to
    EXPECT_EQ(ui.messages.value(0), QStringLiteral("Nieprawidłowy zakres miesięcy: od 8 do 6."));
}

}  // namespace
}  // namespace zelbor::test
