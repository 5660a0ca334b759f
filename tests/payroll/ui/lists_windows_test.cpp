/*
 * Drives the payroll list windows against a demo company: list definitions, assigning employees to
 * a list, the monthly template editor, an entry's details, the date box, list generation and print
 * selection. ScriptedInteraction gives scripted answers and records messages. ModalDriver hands
 * each modal window to a callback, so a test can read or fill it before it closes. Checks cover
 * both what the widgets show and what the store holds afterwards, including the monthly tables
 * named by year and month such as PL200201.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "common/error.h"
#include "common/number_format.h"
#include "payroll/list_summaries.h"
#include "payroll/ui/assignment_window.h"
#include "payroll/ui/component_window.h"
#include "payroll/ui/entry_window.h"
#include "payroll/ui/generation_dialog.h"
#include "payroll/ui/list_definitions_window.h"
#include "payroll/ui/print_selection_window.h"
#include "payroll/ui/template_window.h"
#include "personnel/ui/employee_card_window.h"
#include "personnel/ui/working_time_window.h"
#include "test_support.h"
#include "ui/date_box.h"
#include "ui/record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <QTest>

#include <QSignalSpy>

#include <QClipboard>

#include <QApplication>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class ListWindows : public ::testing::Test
{
protected:
    // Declared before demo, because members are built in order and openCompany needs the directory
    // already created.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);

    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }
};

TEST_F(ListWindows, DefinitionsAreAddedCheckedAndMovedOn)
{
    payroll::ui::TfmTabListy window(*demo, ui);
    EXPECT_EQ(window.count(), 2);
    // the type by its name, the list's name readable
    EXPECT_NE(window.grid()->item(0, 1)->text().size(), 1);
    // The grid is at least 500 pixels wide.
    EXPECT_GE(window.grid()->minimumWidth(), 500);
    window.newList();
    EXPECT_EQ(window.count(), 3);
    // Month 11 lies before the current settlement month, so post refuses it with a message; one
    // step up is accepted and stores the third list.
    window.form()->setValue(QStringLiteral("MCkoszt"), 11);
    EXPECT_FALSE(window.post());
    EXPECT_EQ(ui.messages.last(),
        QStringLiteral(
            "Miesiąc wynagrodzenia nie może być wcześniejszy niż bieżąc miesiąc rozliczeniowy - proszę poprawić."));
    window.step(QStringLiteral("MCkoszt"), 1);
    EXPECT_TRUE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TabListy")).toInt(), 3);
    window.go(0);
    // Closing the period of the first list moves its wage month MCkoszt to 2.
    window.closePeriod();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MCkoszt FROM TabListy WHERE IdLista = 1")).toInt(), 2);
}

TEST_F(ListWindows, EmployeesMoveOnAndOffTheList)
{
    payroll::ui::TfmListaPr window(*demo, ui);
    // With everybody ticked, five employees are on the list and one, the contractor, is available.
    // Single moves and the whole-list moves must keep the two grids' totals at six.
    window.everybody()->setChecked(true);
    EXPECT_EQ(window.assigned()->rowCount(), 5);
    EXPECT_EQ(window.available()->rowCount(), 1);  // the contractor
    window.available()->setCurrentCell(0, 0);
    window.assignCurrent();
    EXPECT_EQ(window.assigned()->rowCount(), 6);
    EXPECT_EQ(window.available()->rowCount(), 0);
    window.assigned()->setCurrentCell(0, 0);
    window.removeCurrent();
    EXPECT_EQ(window.assigned()->rowCount(), 5);
    window.removeAll();
    EXPECT_EQ(window.assigned()->rowCount(), 0);
    window.assignAll();
    EXPECT_EQ(window.assigned()->rowCount(), 6);
}

// An employee without a hiring date is not shown by the day filter, and
// the window says who and why instead of leaving them silently out.
TEST_F(ListWindows, EmployeesWithoutAHiringDateAreNamed)
{
    // Employee 6 loses the hiring date, so the day filter cannot place them and the window must
    // name them in the note.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZatr = NULL WHERE IDPrac = 6"));
    payroll::ui::TfmListaPr window(*demo, ui);
    window.everybody()->setChecked(false);
    EXPECT_FALSE(window.undatedNote()->isHidden());
    EXPECT_TRUE(window.undatedNote()->text().contains(QStringLiteral("Lewandowski")))
        << window.undatedNote()->text().toStdString();
    // Showing everybody needs no day filter, so the note hides.
    window.everybody()->setChecked(true);
    EXPECT_TRUE(window.undatedNote()->isHidden());
}

TEST_F(ListWindows, TemplateEditorAddsSearchesAndSums)
{
    payroll::ui::TfmOpSklad window(*demo, ui);
    ASSERT_EQ(window.employeeList()->count(), 5);
    EXPECT_EQ(window.employeeList()->item(0)->text(), QStringLiteral("Kamińska Ewa"));
    EXPECT_EQ(window.entries()->rowCount(), 3);

    // The search goes by the employee's symbol, not by row: symbol 3 is Wiśniewski in row 3.
    window.search()->setText(QStringLiteral("3"));
    window.searchBySymbol();
    EXPECT_EQ(window.employeeList()->currentRow(), 3);  // Wiśniewski, symbol 3
    // Symbol 99 is not found: the search ends with a message and returns the selection to the
    // first employee.
    window.search()->setText(QStringLiteral("99"));
    window.searchBySymbol();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Zakończono przeszukiwanie danych."));
    EXPECT_EQ(window.employeeList()->currentRow(), 0);

    // Adds the component of row 0 to the current employee's entries, then removes it again, so
    // sumGroups works on the original three.
    window.components()->setCurrentCell(0, 1);
    window.addCurrent();
    EXPECT_EQ(window.entries()->rowCount(), 4);
    window.removeCurrent();
    EXPECT_EQ(window.entries()->rowCount(), 3);
    // Summing the groups puts the As group in row 1 with 200,00 in column 3.
    window.sumGroups();
    EXPECT_EQ(window.entries()->item(1, 0)->text(), QStringLiteral("As"));
    EXPECT_EQ(window.entries()->item(1, 3)->text(), QStringLiteral("200,00"));
}

// Double clicks open the window of what was clicked, positioned on it.
TEST_F(ListWindows, TemplateWindowOpensDefinitionsComponentsAndCards)
{
    payroll::ui::TfmOpSklad window(*demo, ui);
    window.listChoice()->setCurrentIndex(1);
    window.employeeList()->setCurrentRow(2);
    window.components()->setCurrentCell(3, 1);
    const QString component = window.components()->item(3, 1)->text();
    QStringList shown;
    ModalDriver driver;
    // The callback notes one value from each opened window. A definitions window gives the list's
    // name, a components window the symbol and a card the employee's id, so each must open
    // positioned on what was clicked.
    driver.onModal = [&](QWidget* w) {
        if (auto* lists = qobject_cast<payroll::ui::TfmTabListy*>(w))
            shown << lists->form()->value(QStringLiteral("Nazwa")).toString();
        else if (auto* components = qobject_cast<payroll::ui::TfmSkladnik*>(w))
            shown << components->form()->value(QStringLiteral("Symbol")).toString();
        else if (auto* card = qobject_cast<personnel::ui::TfmKart*>(w))
            shown << QString::number(card->currentId());
    };
    // findChild gives a first label to fall back on; the loop replaces it with the label whose
    // buddy is the list choice, the one that opens the definitions.
    auto* label = window.findChild<QLabel*>();
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (l->buddy() == window.listChoice())
            label = l;
    }
    QTest::mouseDClick(label, Qt::LeftButton);
    window.openComponent();
    window.openCard();
    // On failure, the titles of all modal windows seen are printed.
    ASSERT_EQ(shown.size(), 3) << driver.seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(shown.at(0), window.listChoice()->currentText());
    EXPECT_EQ(shown.at(1), component);
    EXPECT_EQ(shown.at(2), QString::number(window.workspace().employee()));
    EXPECT_EQ(window.listChoice()->currentIndex(), 1);  // the template stays on its list
}

TEST_F(ListWindows, EntryWindowOpensTheWorkingTimeOfTheWageMonth)
{
    // The workspace on list 1 and employee 4; the entry window opens on the first of that
    // employee's entries.
    payroll::TemplateWorkspace workspace(*demo, &ui);
    workspace.setList(1);
    workspace.setEmployee(4);
    payroll::ui::TfmSklPrac window(*demo, ui, workspace, workspace.entries().first().entry.idSP);
    QString caption;
    qint64 employee = 0;
    ModalDriver driver;
    // The working-time window must open on the wage month 01/2002 and on employee 4. The 150 hours
    // typed there must then appear in the entry window's labels.
    driver.onModal = [&](QWidget* w) {
        if (auto* time = qobject_cast<personnel::ui::TfmCP*>(w)) {
            caption = time->windowTitle();
            employee = time->currentId();
            time->setValue(QStringLiteral("Cp1"), QStringLiteral("150"));
        }
    };
    window.openWorkingTime();
    EXPECT_EQ(caption, QStringLiteral("Rejestracja czasu pracy - 01/2002"));
    EXPECT_EQ(employee, 4);
    const auto labels = window.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
        [](const QLabel* l) { return l->text().contains(QStringLiteral("godziny 150")); }));
}

TEST_F(ListWindows, EntryDetailsKeepTheBreakPeriodRules)
{
    payroll::TemplateWorkspace workspace(*demo, &ui);
    workspace.setList(1);
    workspace.setEmployee(4);
    const auto rows = workspace.entries();
    // Component 8 is the sick pay entry; the test stops if employee 4 has none.
    const auto sick = std::find_if(rows.cbegin(), rows.cend(), [](const auto& r) { return r.entry.idSkladnik == 8; });
    ASSERT_NE(sick, rows.cend());
    payroll::ui::TfmSklPrac window(*demo, ui, workspace, sick->entry.idSP);
    EXPECT_EQ(window.totalLabel()->text(), QStringLiteral("Łączna wartość składnika: 228,79"));
    // the window says whose entry of which component it is
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Wójcik"))) << window.windowTitle().toStdString();
    const auto labels = window.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
        [](const QLabel* l) { return l->text().contains(QStringLiteral("Składnik: ")); }));
    auto* from = qobject_cast<QLineEdit*>(window.form()->editor(QStringLiteral("Od")));
    auto* to = qobject_cast<QLineEdit*>(window.form()->editor(QStringLiteral("Do")));
    // setText does not emit textEdited, so the signal is raised by hand to run the window's date
    // handling. A typed ISO date copies to Do in the DD.MM.RRRR form.
    from->setText(QStringLiteral("2002-01-21"));
    Q_EMIT from->textEdited(from->text());
    EXPECT_EQ(to->text(), QStringLiteral("21.01.2002"));  // dates shown as DD.MM.RRRR
    to->setText(QStringLiteral("25.01.2002"));
    Q_EMIT to->textEdited(to->text());
    // Days are counted inclusive: 21 to 25 January gives 5.
    EXPECT_EQ(window.form()->value(QStringLiteral("Dni")).toInt(), 5);
    // a date that does not exist is refused on storing, the field named
    to->setText(QStringLiteral("31.02.2002"));
    Q_EMIT to->textEdited(to->text());
    EXPECT_FALSE(window.store());
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("Do"))) << ui.messages.last().toStdString();
    to->setText(QStringLiteral("25.01.2002"));
    Q_EMIT to->textEdited(to->text());
    window.form()->setValue(QStringLiteral("ILOSC"), 3);
    // "Przelicz" works from what is typed and stores nothing
    const QVariant storedQuantity
        = demo->store().scalar(QStringLiteral("SELECT ILOSC FROM SKLADP WHERE IDSP = ?"), {sick->entry.idSP});
    window.recompute();
    EXPECT_EQ(window.totalLabel()->text(), QStringLiteral("Łączna wartość składnika: 137,27"));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT ILOSC FROM SKLADP WHERE IDSP = ?"), {sick->entry.idSP}),
        storedQuantity);
    // Storing keeps the recomputed total and creates the working-time table of the wage month's
    // year, CP2002.
    ASSERT_TRUE(window.store());
    EXPECT_EQ(window.totalLabel()->text(), QStringLiteral("Łączna wartość składnika: 137,27"));
    EXPECT_TRUE(demo->store().tableExists(QStringLiteral("CP2002")));  // the working-time row of the month

    // The loan fund window is built from the workspace's operations alone and shows six columns.
    payroll::ui::TfmKasaPrac fund(workspace.loanFundOperations());
    EXPECT_EQ(fund.grid()->columnCount(), 6);
}

// A date typed whole is read whole - after select-all, after a click in
// any part, pasted - or refused on the field; never another date.
TEST(DateBoxTest, TakesTheTypedDateOrRefusesIt)
{
    // One way of typing into the box, and the date it must end with; an invalid QDate means the
    // text must be refused.
    struct Case {
        const char* how;
        std::function<void(QLineEdit&)> type;
        QDate expected;  // invalid: refused
    };
    // Ctrl+A selects the whole text, so the typed text replaces it.
    const auto selectAllAndType = [](const char* text) {
        return [text](QLineEdit& box) {
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&box, QString::fromLatin1(text));
        };
    };
    const QList<Case> cases = {
        {"zaznacz i wpisz", selectAllAndType("30.01.2026"), QDate(2026, 1, 30)},
        {"zaznacz i wpisz ISO", selectAllAndType("2026-01-30"), QDate(2026, 1, 30)},
        {"rok przestępny", selectAllAndType("29.02.2024"), QDate(2024, 2, 29)},
        {"poprawka dnia po kliknięciu",
            [](QLineEdit& box) {
                // The cursor after the day's two digits: both backspaces remove the day, and 17
                // makes 17.01.2002.
                box.setCursorPosition(2);
                QTest::keyClick(&box, Qt::Key_Backspace);
                QTest::keyClick(&box, Qt::Key_Backspace);
                QTest::keyClicks(&box, QStringLiteral("17"));
            },
            QDate(2002, 1, 17)},
        {"poprawka miesiąca po kliknięciu",
            [](QLineEdit& box) {
                // The cursor after the month's second digit: one backspace leaves 0, and typing 3
                // makes month 03.
                box.setCursorPosition(5);
                QTest::keyClick(&box, Qt::Key_Backspace);
                QTest::keyClicks(&box, QStringLiteral("3"));
            },
            QDate(2002, 3, 1)},
        {"wklejona",
            [](QLineEdit& box) {
                // The date is put on the clipboard and pasted over the selected text.
                QApplication::clipboard()->setText(QStringLiteral("15.03.2026"));
                QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            },
            QDate(2026, 3, 15)},
        {"niepełna", selectAllAndType("3.1."), QDate()},
        {"niemożliwa", selectAllAndType("31.04.2026"), QDate()},
        {"poza latami", selectAllAndType("01.01.2150"), QDate()},
        {"miesiąc trzynasty", selectAllAndType("01.13.2026"), QDate()},
    };
    for (const Case& c : cases) {
        // A fresh box for each case, starting at 01.01.2002, so no case sees another's text or
        // signals.
        zelbor::ui::DateBox box(QDate(2002, 1, 1));
        EXPECT_EQ(box.text(), QStringLiteral("01.01.2002"));
        QSignalSpy changed(&box, &zelbor::ui::DateBox::dateChanged);
        c.type(box);
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.date(), c.expected) << c.how << ": " << box.text().toStdString();
        // A taken date is shown again in the display form and signalled once. A refused one leaves
        // no date, a tooltip, no signal, and requiredDate throws for the named field.
        if (c.expected.isValid()) {
            EXPECT_EQ(box.text(), zelbor::formatDisplayDate(c.expected)) << c.how;
            EXPECT_EQ(changed.size(), 1) << c.how;
        } else {
            EXPECT_FALSE(box.holdsDate()) << c.how;
            EXPECT_FALSE(box.toolTip().isEmpty()) << c.how;  // the refusal is on the field
            EXPECT_TRUE(changed.isEmpty()) << c.how;
            EXPECT_THROW(box.requiredDate(QStringLiteral("Data wypłaty")), Error) << c.how;
        }
    }
    // letters never get in
    zelbor::ui::DateBox box(QDate(2002, 1, 1));
    // Letters typed at the end leave the text unchanged.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.text(), QStringLiteral("01.01.2002"));
}

TEST_F(ListWindows, GenerationDialogAndPrintSelection)
{
    payroll::ui::TfmGenerowanie dialog(*demo, ui, 1);
    // The single question the generation asks is answered No.
    ui.answers = {Answer::No};
    ASSERT_TRUE(dialog.generate());
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Lista płac za 01/2002 została wygenerowana")));
    // generated and computed in one transaction: the template's entries and
    // the computed tax and contribution entries
    EXPECT_TRUE(dialog.computed());
    // Of the generated entries, 21 come from the template and carry no type X or Y. The computed
    // tax and contribution entries have X or Y, and the PB table of the month holds a positive net
    // sum.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE COALESCE(TypSkl, '') NOT IN ('X', 'Y')")).toInt(),
        21);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl IN ('X', 'Y')")).toInt(), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT SUM(NETTO) FROM PB200201")).toDouble(), 0);

    // Print selection for 01/2002 shows one list, whose check box follows markAll both ways.
    payroll::ui::TfmWyborList selection(*demo, ui, 2002, 1);
    ASSERT_EQ(selection.lists()->rowCount(), 1);
    selection.markAll(false);
    EXPECT_EQ(selection.lists()->item(0, 0)->checkState(), Qt::Unchecked);
    selection.markAll(true);
    // The summary by lists has one group and one row, named by the list with its month. The
    // detailed form adds exactly two columns to it.
    const auto report = payroll::listSummary(*demo, 2002, 1, payroll::ListSummary::Lists);
    ASSERT_EQ(report.groups.size(), 1);
    ASSERT_EQ(report.groups.first().rows.size(), 1);
    EXPECT_EQ(report.groups.first().rows.first().lines.first().first().toString(),
        QStringLiteral("Lista płac - umowy o pracę [01/2002]"));
    const auto components = payroll::listSummary(*demo, 2002, 1, payroll::ListSummary::Components);
    EXPECT_FALSE(components.groups.isEmpty());
    const auto detailed = payroll::listSummary(*demo, 2002, 1, payroll::ListSummary::ListsDetailed);
    EXPECT_EQ(detailed.columns.size(), report.columns.size() + 2);
}

}  // namespace
}  // namespace zelbor::test
