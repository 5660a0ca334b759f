/*
 * Tests the personnel windows: the employee card TfmKart, the ZUS code picker, the dictionaries,
 * the filter, the defined printout, working time, working days and the tabular card. Each test
 * builds one window over a company opened fresh by openCompany. ScriptedInteraction collects
 * messages and supplies answers to questions. The tests drive each window through its public
 * controls and calls, then check its grids and labels and read rows back with scalar queries,
 * which ties each UI action to what was stored. ModalDriver observes modal windows opened during a
 * call and can act on them through onModal. The counts rely on the company data having six
 * employees, with Kowalski as IDPrac 1.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "personnel/ui/calendar_window.h"
#include "personnel/ui/defined_printout_window.h"
#include "personnel/ui/dictionaries_window.h"
#include "personnel/ui/employee_card_window.h"
#include "personnel/ui/employee_tables_window.h"
#include "personnel/ui/filter_window.h"
#include "personnel/ui/record_grid.h"
#include "personnel/ui/working_days_window.h"
#include "personnel/ui/working_time_window.h"
#include "personnel/ui/zus_codes_window.h"
#include "test_support.h"
#include "ui/record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class PersonnelWindows : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    // Reads one value straight from the store, so a test can check what a window wrote without
    // going through the window.
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }
};

TEST_F(PersonnelWindows, CardNavigatesAddsAndRefuses)
{
    personnel::ui::TfmKart card(*demo, ui);
    // With no employment filter, the title names all employees and the list holds six.
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Kartoteka pracownicza - wszyscy pracownicy"));
    EXPECT_EQ(card.pages()->count(), 10);
    EXPECT_EQ(card.pages()->tabText(0), QStringLiteral("Lista pracowników"));
    EXPECT_EQ(card.count(), 6);
    card.first();
    EXPECT_EQ(card.byName()->currentText(), QStringLiteral("Kamińska Ewa"));
    card.next();
    EXPECT_EQ(card.form()->value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kowalski"));
    // Kowalski's payment button reads BANK. A new card defaults to KASA.
    EXPECT_EQ(card.paymentButton()->text(), QStringLiteral("BANK"));

    // an edit is kept when moving on
    card.form()->setValue(QStringLiteral("Tel"), QStringLiteral("022 1112233"));
    // Moving to another record posts the edit, which the query on KartaP confirms.
    card.next();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Tel FROM KartaP WHERE IDPrac = 1")).toString(), QStringLiteral("022 1112233"));

    // a new employee without a first name is refused and stays in edit
    card.append();
    EXPECT_TRUE(card.byName()->currentText().isEmpty());  // the header shows the new card
    EXPECT_EQ(card.paymentButton()->text(), QStringLiteral("KASA"));
    card.form()->setValue(QStringLiteral("Nazwisko"), QStringLiteral("Zając"));
    card.form()->setValue(QStringLiteral("Imie"), QString());
    // The refused post keeps the card in edit, so filling Imie and posting again succeeds and the
    // count rises to 7.
    EXPECT_FALSE(card.post());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Imię pracownika musi być wpisane - proszę uzupełnić."));
    card.form()->setValue(QStringLiteral("Imie"), QStringLiteral("Piotr"));
    EXPECT_TRUE(card.post());
    EXPECT_EQ(card.count(), 7);
    EXPECT_EQ(card.form()->value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Zając"));

    // deleting an employee on a list is refused; the new one goes after the question
    card.first();
    card.next();  // Kowalski
    card.deleteCurrent();
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Nie można usunąć kartoteki")));
    card.last();
    ASSERT_EQ(card.form()->value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Zając"));
    // Deleting the new card asks a question first. The scripted Yes lets the delete through, and
    // the count returns to 6.
    ui.answers = {Answer::Yes};
    card.deleteCurrent();
    EXPECT_EQ(card.count(), 6);
}

// A date that does not exist or letters in an amount are refused with the
// field named, and what was stored stays.
TEST_F(PersonnelWindows, CardRefusesWhatIsNotANumberOrADate)
{
    personnel::ui::TfmKart card(*demo, ui);
    card.first();
    card.next();  // Kowalski
    ASSERT_EQ(card.form()->value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kowalski"));
    const QString hired = scalar(QStringLiteral("SELECT DataZatr FROM KartaP WHERE IDPrac = 1")).toString();
    const QString pay = scalar(QStringLiteral("SELECT StalA FROM KartaP WHERE IDPrac = 1")).toString();
    // Types raw text into the field's line edit instead of using setValue, so post validates the
    // text the way a clerk would type it. The ASSERT inside the lambda returns only from the
    // lambda, not from the test.
    auto type = [&](const char* field, const char* text) {
        auto* editor = qobject_cast<QLineEdit*>(card.form()->editor(QString::fromLatin1(field)));
        ASSERT_NE(editor, nullptr) << field;
        editor->setText(QString::fromUtf8(text));
    };
    type("DataZatr", "30.02.2002");
    EXPECT_FALSE(card.post());
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("DataZatr"))) << ui.messages.last().toStdString();
    // The editor is cleared and the stored date is set back, so the next refusal comes from StalA
    // alone.
    type("DataZatr", "");
    card.form()->setValue(QStringLiteral("DataZatr"), QDate::fromString(hired, Qt::ISODate));
    type("StalA", "3ooo");
    EXPECT_FALSE(card.post());
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("StalA"))) << ui.messages.last().toStdString();
    // Neither refused post changed the stored row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DataZatr FROM KartaP WHERE IDPrac = 1")).toString(), hired);
    EXPECT_EQ(scalar(QStringLiteral("SELECT StalA FROM KartaP WHERE IDPrac = 1")).toString(), pay);
    // the Polish forms are taken
    type("StalA", "4 600,50");
    EXPECT_TRUE(card.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT StalA FROM KartaP WHERE IDPrac = 1")).toDouble(), 4600.5);
}

TEST_F(PersonnelWindows, CardEmploymentFilterPaymentAndAbsences)
{
    // Dismissing employee 5 at the end of 2001 leaves five employed and one dismissed.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZwol = '2001-12-31' WHERE IDPrac = 5"));
    personnel::ui::TfmKart card(*demo, ui);
    // Each cycle moves to the next employment mode: employed (5), then dismissed (1), then all (6)
    // again.
    card.cycleEmployment();
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Kartoteka pracownicza - zatrudnieni"));
    EXPECT_EQ(card.employmentButton()->text(), QStringLiteral("Zwoln."));
    EXPECT_EQ(card.count(), 5);
    card.cycleEmployment();
    EXPECT_EQ(card.count(), 1);
    card.cycleEmployment();
    EXPECT_EQ(card.count(), 6);

    // Only two employees pass the Narachun='N' condition.
    card.setFilter(personnel::EmployeeFilter::parse(QStringLiteral("Narachun='N'"), {"Narachun"}));
    EXPECT_EQ(card.count(), 2);
    card.first();
    EXPECT_EQ(card.paymentButton()->text(), QStringLiteral("KASA"));
    card.switchPayment();
    EXPECT_EQ(card.count(), 1);  // the filter no longer passes her
    // An empty filter removes the narrowing before the absence checks.
    card.setFilter({});

    // an absence added to the current employee counts on the card
    card.first();
    const qint64 id = card.currentId();
    // The absence falls in the current year, so the grid set to that year shows it.
    card.absenceYear()->setValue(QDate::currentDate().year());
    const QDate monday = QDate(QDate::currentDate().year(), 3, 4);
    // The absence runs from the 4th to the 6th of March. Column 4 of the grid and UrWypRok on the
    // card both show 3.
    card.saveAbsence({{"OD", monday}, {"DO", monday.addDays(2)}, {"Symbol", "UW"}});
    EXPECT_EQ(card.absenceGrid()->rowCount(), 1);
    EXPECT_EQ(card.absenceGrid()->item(0, 4)->text(), QStringLiteral("3"));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT UrWypRok FROM KartaP WHERE IDPrac = ?"), {id}).toInt(), 3);
    // An absence without OD is refused with a message asking for the start date.
    card.saveAbsence({{"Symbol", "UW"}});
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Proszę uzupełnić datę początkową."));
    // the kind of an absence corrected: asked with the current kind chosen
    const QString other = demo->store()
                              .scalar(QStringLiteral("SELECT Symbol FROM TabAB WHERE Symbol <> 'UW' ORDER BY Symbol"))
                              .toString();
    QString asked;
    // The chooser is given the row's current kind, and its returned value becomes the row's new
    // kind.
    card.setAbsenceKindChooser([&](const QString& current) {
        asked = current;
        return std::optional<QString>(other);
    });
    card.absenceCellDoubleClicked(0, 0);
    EXPECT_EQ(asked, QStringLiteral("UW"));
    EXPECT_EQ(card.absenceGrid()->item(0, 0)->text(), other);
    card.absenceGrid()->setCurrentCell(0, 0);
    // Deleting the absence asks first. Yes confirms it and empties the grid.
    ui.answers = {Answer::Yes};
    card.deleteAbsence();
    EXPECT_EQ(card.absenceGrid()->rowCount(), 0);

    // the list printout takes the visible columns
    for (int c = 3; c < card.list()->columnCount(); ++c)
        card.list()->setColumnHidden(c, true);
    // With columns 3 onward hidden, the printout keeps only the three visible columns, and its
    // single group carries all six rows.
    const auto list = card.employeeList();
    EXPECT_EQ(list.title, QStringLiteral("Lista pracowników"));
    EXPECT_EQ(list.columns.size(), 3);
    EXPECT_EQ(list.groups.first().rows.size(), 6);

    // a number column prints as amounts and is summed
    const int stalA = [&] {
        for (int c = 0; c < card.list()->columnCount(); ++c) {
            if (card.list()->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == QStringLiteral("StalA"))
                return c;
        }
        return -1;
    }();
    ASSERT_GE(stalA, 0);
    card.list()->setColumnHidden(stalA, false);
    const auto withPay = card.employeeList();
    // Once StalA is visible, the printout sums it: summarySums is set and some column is both
    // summed and formatted as an amount.
    EXPECT_TRUE(withPay.summarySums);
    EXPECT_TRUE(std::any_of(withPay.columns.cbegin(), withPay.columns.cend(),
        [](const reports::ListColumn& c) { return c.sum && c.format == reports::CellFormat::Amount; }));
    // the columns carry the clerk's titles, not the field names
    QStringList titles;
    // The header text is the clerk's title, while the field name stays in Qt::UserRole.
    for (int c = 0; c < card.list()->columnCount(); ++c)
        titles << card.list()->horizontalHeaderItem(c)->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Nr ewid.")));
    EXPECT_FALSE(titles.contains(QStringLiteral("PRACOWNI")));
    // dates as DD.MM.RRRR, amounts in the Polish form
    QStringList cells;
    for (int r = 0; r < card.list()->rowCount(); ++r) {
        for (int c = 0; c < card.list()->columnCount(); ++c)
            cells << card.list()->item(r, c)->text();
    }
    EXPECT_TRUE(cells.contains(QStringLiteral("14.03.1958")));
    EXPECT_TRUE(cells.contains(QStringLiteral("4 500")));
    EXPECT_FALSE(cells.contains(QStringLiteral("1958-03-14")));
}

TEST_F(PersonnelWindows, CodePickerJoinsPicks)
{
    // The picker's grid must offer more than three rows for the picks below.
    personnel::ui::TfmKodyZUS picker(*demo, 1, QString());
    ASSERT_GT(picker.grid()->rowCount(), 3);
    picker.pick(0);  // 01 10
    // Every row whose column 1 reads "0" is picked after row 0. The picks join into the
    // six-character result checked below.
    for (int r = 0; r < picker.grid()->rowCount(); ++r) {
        if (picker.grid()->item(r, 1)->text() == QStringLiteral("0"))
            picker.pick(r);
    }
    EXPECT_EQ(picker.chosen(), QStringLiteral("011000"));
}

TEST_F(PersonnelWindows, CardPicksTheWorkingTimeCodeFromEtaty)
{
    personnel::ui::TfmKart card(*demo, ui);
    // Employee 1 is Kowalski.
    card.goToEmployee(1);
    // a code added after the card opened is offered once "Etaty" closes
    demo->store().exec(QStringLiteral("INSERT INTO TabEtat (KodEtatu, Etat) VALUES ('1/8', 'jedna ósma etatu')"));
    ModalDriver driver;
    // Runs while the modal window is open: it must be TfmTabPom showing the Etaty page, and the
    // cell holding "1/8" is made current. Once the window closes, the card takes the code of that
    // row.
    driver.onModal = [](QWidget* w) {
        auto* dictionaries = qobject_cast<personnel::ui::TfmTabPom*>(w);
        ASSERT_NE(dictionaries, nullptr);
        EXPECT_EQ(dictionaries->pages()->currentIndex(), int(personnel::ui::TfmTabPom::Etaty));
        QTableWidget* grid = dictionaries->page(personnel::ui::TfmTabPom::Etaty)->grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (grid->item(r, c) && grid->item(r, c)->text() == QLatin1String("1/8"))
                    grid->setCurrentCell(r, c);
            }
        }
    };
    card.pickFromDictionary(QStringLiteral("Etat"));
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("fmTabPom")});
    EXPECT_EQ(card.form()->value(QStringLiteral("Etat")).toString(), QStringLiteral("1/8"));
    auto* box = qobject_cast<QComboBox*>(card.form()->editor(QStringLiteral("Etat")));
    // The combo box shows the code and its description joined by " - ". Posting stores the code
    // alone.
    EXPECT_EQ(box->currentText(), QStringLiteral("1/8 - jedna ósma etatu"));
    ASSERT_TRUE(card.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Etat FROM KartaP WHERE IDPrac = 1")).toString(), QStringLiteral("1/8"));
}

TEST_F(PersonnelWindows, DictionariesTownAndBankFilter)
{
    // The window opens on the Banki page, and the caption names it.
    personnel::ui::TfmTabPom window(*demo, ui, personnel::ui::TfmTabPom::Banki);
    EXPECT_EQ(window.caption()->text(), QStringLiteral("Banki"));
    const int banks = window.page(personnel::ui::TfmTabPom::Banki)->grid()->rowCount();
    window.bankText()->setText(QStringLiteral("bank"));
    // The toggle narrows the banks by bankText and relabels its button; a second toggle restores
    // the full list.
    window.toggleBankFilter();
    EXPECT_EQ(window.bankFilter()->text(), QStringLiteral("Pokaż wszystkie"));
    EXPECT_LT(window.page(personnel::ui::TfmTabPom::Banki)->grid()->rowCount(), banks);
    window.toggleBankFilter();
    EXPECT_EQ(window.page(personnel::ui::TfmTabPom::Banki)->grid()->rowCount(), banks);

    // Switching the page updates the caption. Choosing the town at index 1 narrows the offices,
    // and every shown row must have its column 0 item.
    window.pages()->setCurrentIndex(personnel::ui::TfmTabPom::UrzedySkarbowe);
    EXPECT_EQ(window.caption()->text(), QStringLiteral("Urzędy skarbowe"));
    ASSERT_GT(window.town()->count(), 1);
    window.town()->setCurrentIndex(1);
    auto* offices = window.page(personnel::ui::TfmTabPom::UrzedySkarbowe)->grid();
    for (int r = 0; r < offices->rowCount(); ++r)
        EXPECT_FALSE(offices->item(r, 0) == nullptr);
}

TEST_F(PersonnelWindows, FilterWindowBuildsAndAppliesTheCondition)
{
    // Starts with an empty filter.
    personnel::ui::TfmFilterFrm window(*demo, ui, {});
    int surname = -1;
    for (int r = 0; r < window.fields()->rowCount(); ++r) {
        if (window.fields()->item(r, 0)->text() == QStringLiteral("Nazwisko"))
            surname = r;
    }
    ASSERT_GE(surname, 0);
    // Picking the Nazwisko row fills the values list with six entries.
    window.pickField(surname);
    EXPECT_EQ(window.values()->count(), 6);
    // The operator is appended to the condition text. The filter text combo box then mirrors the
    // full condition, and 'K*' passes two employees.
    window.addOperator(QStringLiteral("= "));
    window.condition()->setPlainText(window.condition()->toPlainText() + QStringLiteral(" 'K*'"));
    EXPECT_EQ(window.filterText()->currentText(), QStringLiteral("Nazwisko = 'K*'"));
    EXPECT_TRUE(window.apply());
    EXPECT_EQ(window.count()->text(), QStringLiteral("Pracowników: 2"));

    // An incomplete condition makes apply fail.
    window.filterText()->setCurrentText(QStringLiteral("Nazwisko = "));
    EXPECT_FALSE(window.apply());
    EXPECT_EQ(window.filter().text(), QStringLiteral("Nazwisko = 'K*'"));  // the last good filter stays
    window.clear();
    EXPECT_TRUE(window.filter().isEmpty());
}

TEST_F(PersonnelWindows, DefinedPrintoutColumns)
{
    personnel::ui::TfmKartCO window(*demo, ui);
    // Makes the catalogue row with the given title current, then adds it. If no title matches,
    // addCurrent adds whatever row is current.
    auto pick = [&](const char* title) {
        for (int r = 0; r < window.catalogue()->rowCount(); ++r) {
            if (window.catalogue()->item(r, 0)->text() == QString::fromUtf8(title))
                window.catalogue()->setCurrentCell(r, 0);
        }
        window.addCurrent();
    };
    pick("Nazwisko");
    pick("Imię");
    EXPECT_EQ(window.chosen()->rowCount(), 2);
    EXPECT_EQ(window.widthLabel()->text(), QStringLiteral("Znaków: 37 ,strona A4, układ pionowy"));
    EXPECT_EQ(window.preview()->rowCount(), 6);
    EXPECT_EQ(window.preview()->columnCount(), 2);
    window.chosen()->setCurrentCell(1, 0);
    // Moving row 1 up by one puts Imię first.
    window.moveCurrent(-1);
    EXPECT_EQ(window.chosen()->item(0, 0)->text(), QStringLiteral("Imię"));
    window.removeCurrent();
    EXPECT_EQ(window.chosen()->rowCount(), 1);
}

TEST_F(PersonnelWindows, WorkingTimeTypedCopiedAndFilled)
{
    // Opens working time for January 2002, which the title shows as 01/2002.
    personnel::ui::TfmCP window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Rejestracja czasu pracy - 01/2002"));
    window.employee()->setCurrentIndex(1);  // Kowalski
    // Typing Cp1 for Kowalski creates his row for the month.
    window.setValue(QStringLiteral("Cp1"), QStringLiteral("168"));
    EXPECT_EQ(window.monthGrid()->rowCount(), 1);
    // copyToCards writes the month's value into KartaP, where IleA becomes 168.
    window.copyToCards();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IleA FROM KartaP WHERE IDPrac = 1")).toDouble(), 168);
    // fillOthers gives all six employees a row. The employee at index 2 then shows the same 168.
    window.fillOthers();
    EXPECT_EQ(window.monthGrid()->rowCount(), 6);
    window.employee()->setCurrentIndex(2);
    EXPECT_EQ(window.editor(QStringLiteral("Cp1"))->text(), QStringLiteral("168"));
}

TEST_F(PersonnelWindows, WorkingTimeYearPageAndTargetConstants)
{
    personnel::ui::TfmCP window(*demo, ui, 2002, 1);
    // Employee 1 now has a row for month 1, which the year grid shows as its only row.
    window.selectEmployee(1);
    window.setValue(QStringLiteral("Cp1"), QStringLiteral("160"));
    // "Czas pracy w roku" edits the row in place, Polish comma included
    QTableWidget* year = window.yearGrid();
    ASSERT_EQ(year->rowCount(), 1);
    int cp2 = -1;
    for (int c = 0; c < year->columnCount(); ++c) {
        if (year->horizontalHeaderItem(c)->text() == QLatin1String("Cp2"))
            cp2 = c;
    }
    ASSERT_GE(cp2, 0);
    EXPECT_FALSE(year->item(0, 0)->flags() & Qt::ItemIsEditable);  // the month is not typed over
    // Editing the cell writes through at once: CP2002 holds 7.5, and the month's editor shows it
    // back with a comma.
    year->item(0, cp2)->setText(QStringLiteral("7,5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cp2 FROM CP2002 WHERE IDPrac = 1 AND MC = 1")).toDouble(), 7.5);
    EXPECT_EQ(window.editor(QStringLiteral("Cp2"))->text(), QStringLiteral("7,5"));
    // a text that is no number is refused and shown back as stored
    window.yearGrid()->item(0, cp2)->setText(QStringLiteral("siedem"));
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("Cp2")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cp2 FROM CP2002 WHERE IDPrac = 1 AND MC = 1")).toDouble(), 7.5);
    EXPECT_EQ(window.yearGrid()->item(0, cp2)->text(), QStringLiteral("7,5"));

    // the target constant of Cp3 chosen by its description
    auto* chooser = window.findChild<QComboBox*>(QStringLiteral("stala_Cp3"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currentIndex(), 0);  // none: not copied
    const int ileD = chooser->findData(QStringLiteral("IleD"));
    ASSERT_GT(ileD, 0);
    chooser->setCurrentIndex(ileD);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand. This is what
    // saves the choice into PolaG.
    Q_EMIT chooser->activated(ileD);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Symbol FROM PolaG WHERE Pole = 'Cp3'")).toString(), QStringLiteral("IleD"));
}

TEST_F(PersonnelWindows, WorkingDaysFollowTheYear)
{
    personnel::ui::TfmDniR window(*demo, ui);
    // The grid follows the year: 2002 has twelve month rows, 2010 none.
    window.year()->setValue(2002);
    EXPECT_EQ(window.grid()->rowCount(), 12);
    window.year()->setValue(2010);
    EXPECT_EQ(window.grid()->rowCount(), 0);
    // addMonth adds a row for the shown year, which appears in column 1.
    window.addMonth();
    EXPECT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->item(0, 1)->text(), QStringLiteral("2010"));
}

TEST_F(PersonnelWindows, TabularCardShowsTheEmployeesRows)
{
    // The tabular card has seven pages, one grid per table, and follows the employee chosen in the
    // combo box.
    personnel::ui::TfmKartBU window(*demo, ui);
    EXPECT_EQ(window.pages()->count(), 7);
    window.employee()->setCurrentIndex(1);  // Kowalski
    auto* history = window.grid(QStringLiteral("KartaSA"));
    ASSERT_NE(history, nullptr);
    const int before = history->grid()->rowCount();
    // addRow inserts into KartaSA immediately, so the table count rises together with the grid.
    history->addRow();
    EXPECT_EQ(history->grid()->rowCount(), before + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KartaSA WHERE IDPrac = 1")).toInt(), before + 1);
    // a previous employment of one day is 0 years, 0 months, 1 day
    auto* previous = window.grid(QStringLiteral("KartaPop"));
    ASSERT_NE(previous, nullptr);
    previous->addRow();
    const QVariant key = previous->currentRow().value(previous->table().key());
    // The update goes to the table, not the grid, so reload is needed before the derived columns
    // show it. The last three columns hold years, months and days.
    previous->table().update(key, {{"ZatrOD", QDate(2000, 1, 1)}, {"ZatrDO", QDate(2000, 1, 1)}});
    previous->reload();
    const int last = previous->grid()->columnCount();
    EXPECT_EQ(previous->grid()->horizontalHeaderItem(last - 3)->text(), QStringLiteral("Lata"));
    const int row = previous->grid()->currentRow();
    EXPECT_EQ(previous->grid()->item(row, last - 3)->text() + previous->grid()->item(row, last - 2)->text()
            + previous->grid()->item(row, last - 1)->text(),
        QStringLiteral("001"));

    window.form()->setValue(QStringLiteral("Dod1"), QStringLiteral("karta parkingowa"));
    // saveBasics writes the form to KartaP. The accept below saves the unsaved Dod2 as well.
    window.saveBasics();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Dod1 FROM KartaP WHERE IDPrac = 1")).toString(),
        QStringLiteral("karta parkingowa"));
    // typed and the window closed: kept
    window.form()->setValue(QStringLiteral("Dod2"), QStringLiteral("klucze do magazynu"));
    window.accept();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Dod2 FROM KartaP WHERE IDPrac = 1")).toString(),
        QStringLiteral("klucze do magazynu"));
}

}  // namespace
}  // namespace zelbor::test
