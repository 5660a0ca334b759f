/*
 * Drives the ZUS windows through their widgets: the monthly declarations window, the reduced
 * health contributions window, the KEDU template export window and the registration window. The
 * fixture opens DEMO with January 2002's list 1 computed and copied to the annual register.
 * ScriptedInteraction collects the messages the windows show in ui.messages. A test that clicks
 * something opening a modal window keeps a ModalDriver alive; the driver passes each modal widget
 * to onModal and lists it in seen.
 */
#include "annual/annual_copy.h"
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"
#include "ui/date_box.h"
#include "zus/ui/kedu_export_window.h"
#include "zus/ui/reduced_contributions_window.h"
#include "zus/ui/registration_window.h"
#include "zus/ui/zus_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using zus::ZusDocument;
using zus::ui::TfmZUS;

// DEMO's list 1 of January 2002 computed and copied to the annual register.
class ZusWindow : public ::testing::Test
{
protected:
    // The members are built before this body runs, so clearing here drops the messages produced
    // while opening DEMO.
    ZusWindow() { ui.messages.clear(); }

    // Returns the first push button whose text matches exactly, or null. Callers click the result
    // without checking, so the labels here must match the windows' own labels.
    QPushButton* button(QWidget& window, const QString& text)
    {
        for (auto* b : window.findChildren<QPushButton*>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1}, true, false, true});
};

TEST_F(ZusWindow, WritesTheTickedDocumentsAndShowsTheSummary)
{
    // The window covers 2002, month 1, and its title shows the month as 01\2002.
    TfmZUS window(*demo, home.directory(), ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wypełnianie deklaracji ZUS za miesiąc: [01\\2002]"));
    // The declaration date is set before writing; the documents take it from this box.
    window.declarationDate()->setDate(QDate(2002, 2, 10));
    window.documentBox(ZusDocument::DRA)->setChecked(true);
    window.documentBox(ZusDocument::RCA)->setChecked(true);
    window.documentBox(ZusDocument::RNA)->setChecked(true);

    // The spy's first argument carries the summary as a list of lines.
    QSignalSpy summaries(&window, &TfmZUS::summaryShown);
    ModalDriver driver;
    QString shown;
    // Records the title and text of any message box the click opens, to check that the summary is
    // also shown to the user.
    driver.onModal = [&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
    };
    button(window, QStringLiteral("Twórz dokumenty"))->click();
    ASSERT_EQ(summaries.size(), 1);
    const QStringList lines = summaries.at(0).at(0).toStringList();
    // The summary follows a fixed order, DRA, RNA, RCA, not the ticking order. RNA gets a "no
    // data" line, and RCA reports 5 records.
    EXPECT_EQ(lines.mid(0, 4),
        (QStringList{QStringLiteral("Wyeksportowano następujące dokumenty:"), QStringLiteral("  - deklarację ZUSDRA"),
            QStringLiteral("  - raport ZUSRNA nie został utworzony - brak danych"),
            QStringLiteral("  - raport miesięczny ZUSRCA (5 rek.)")}));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Podpowiedź|Wyeksportowano następujące dokumenty:")));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("20020101ZUSRCA dla DEMO.kdu"))));
    // After writing, every box is unticked and not bold, including the boxes that were never
    // ticked.
    for (ZusDocument d : zus::allZusDocuments()) {
        EXPECT_FALSE(window.documentBox(d)->isChecked());  // handled documents are unticked
        EXPECT_FALSE(window.documentBox(d)->font().bold());
    }

    // nothing ticked: the hint, nothing written
    button(window, QStringLiteral("Twórz dokumenty"))->click();
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries.at(1).at(0).toStringList().first(),
        QStringLiteral("Nie zaznaczono żadnych raportów do eksportowania."));
}

TEST_F(ZusWindow, SetAndListPreviewAndAWrongYear)
{
    TfmZUS window(*demo, home.directory(), ui, 2002, 1);
    ModalDriver driver;
    // The list grid shows the lists feeding a report: list 1 for RCA, none for RZA.
    button(window, QStringLiteral("Listy do RCA"))->click();
    ASSERT_EQ(window.listGrid()->rowCount(), 1);
    EXPECT_EQ(window.listGrid()->item(0, 0)->text(), QStringLiteral("RCA"));
    button(window, QStringLiteral("Listy do RZA"))->click();
    EXPECT_EQ(window.listGrid()->rowCount(), 0);

    window.documentBox(ZusDocument::DRA)->setChecked(true);
    // Overwrite is ticked so the set file starts fresh; it is expected to end with the closing
    // KEDU tag.
    window.overwriteBox()->setChecked(true);
    button(window, QStringLiteral("Tworz zestaw"))->click();
    QFile set(QDir(home.path()).filePath(QStringLiteral("20020101Deklaracja za 2002-01.kdu")));
    ASSERT_TRUE(set.open(QIODevice::ReadOnly));
    EXPECT_TRUE(set.readAll().endsWith("</KEDU>\r\n"));

    // Switching to 2003, which the annual register has no table for, makes the list button show
    // the error message instead of failing.
    window.PrzygotujTabele(2003, 1);
    button(window, QStringLiteral("Listy do RCA"))->click();
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Wystąpił błąd. Prawdopodobnie źle wpisano rok i miesiąc."));
}

TEST_F(ZusWindow, ReducedContributionsShowsAndPrints)
{
    // Setting the health contribution taken to 100 for employees 1 and 2 puts both in the reduced
    // list.
    demo->store().exec(QStringLiteral("UPDATE ROK2002 SET UbZDR = 100 WHERE IDPRAC IN (1, 2)"));
    zus::ui::TfmSkladUZ window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ograniczone składki ub. zdr. w okresie dekl. [01\\2002]"));
    ASSERT_EQ(window.grid()->rowCount(), 2);
    // After ordering by name, column 2 holds the surname and column 6 the amount taken.
    window.setOrder(payroll::PrintOrder::Name);
    EXPECT_EQ(window.grid()->item(0, 2)->text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(window.grid()->item(1, 2)->text(), QStringLiteral("Nowak"));
    EXPECT_EQ(window.grid()->item(0, 6)->text(), QStringLiteral("100"));
    ModalDriver driver;
    // Printing opens a preview modally; the driver sees it, and no message is shown.
    button(window, QStringLiteral("Drukuj"))->click();
    EXPECT_FALSE(driver.seen.isEmpty());  // the preview opened
    EXPECT_TRUE(ui.messages.isEmpty());
}

// kedu_export's window: the document of the chosen template, its lines in
// the preview; a field line corrected in the grid is stored; another
// company switches every table.
TEST_F(ZusWindow, KeduExportWindowWritesAndSwitchesCompany)
{
    // Works on the program directory rather than a session and starts on DEMO.
    zus::ui::TForm1 window(home.directory(), ui);
    EXPECT_EQ(window.currentCompany(), QStringLiteral("DEMO"));
    window.yearEdit()->setText(QStringLiteral("2002"));
    window.monthEdit()->setText(QStringLiteral("01"));
    // goDocument takes the index of ZUSRCA in the symbol combo box; showPersons then lists the
    // month's 5 persons.
    const int rca = window.bySymbol()->findText(QStringLiteral("ZUSRCA"));
    ASSERT_GE(rca, 0);
    window.goDocument(rca);
    window.showPersons();
    EXPECT_EQ(window.personGrid()->rowCount(), 5);
    // The returned path joins year, month and symbol. The preview's first line is the KEDU opening
    // tag, and the tab switches to the preview. On failure, the messages are printed.
    const QString path = window.createDocument();
    EXPECT_EQ(path, QDir(home.path()).filePath(QStringLiteral("200201ZUSRCA200201.kdu")));
    EXPECT_EQ(window.preview()->item(0)->text(), QStringLiteral("<KEDU>"));
    EXPECT_EQ(window.tabs()->currentWidget(), window.preview());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();

    // block I's first line: its width corrected in place
    ASSERT_GT(window.fieldGrid()->rowCount(), 0);
    // Column 2 holds the field's width. The store looks the field up by the IDP kept in column 0's
    // UserRole data.
    window.fieldGrid()->item(0, 2)->setText(QStringLiteral("12"));
    EXPECT_EQ(demo->store()
                  .scalar(QStringLiteral("SELECT DLUGOSC FROM Kedu_C WHERE IDP = ?"),
                      {window.fieldGrid()->item(0, 0)->data(Qt::UserRole)})
                  .toInt(),
        12);
    // A non-numeric width is refused with a message. The check waits for queued events before
    // expecting the stored 12 back in the cell.
    window.fieldGrid()->item(0, 2)->setText(QStringLiteral("dwanaście"));  // refused, the stored value back
    EXPECT_FALSE(ui.messages.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.fieldGrid()->item(0, 2)->text(), QStringLiteral("12"));

    // the symbol corrected in place; one that could not name a file is refused
    window.bySymbol()->lineEdit()->setText(QStringLiteral("ZUSRCX"));
    window.bySymbol()->lineEdit()->setModified(true);
    Q_EMIT window.bySymbol()->lineEdit()->editingFinished();
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM Kedu_A WHERE SYMBOL = 'ZUSRCX'")).toInt(), 1);
    // A symbol containing a path separator is refused. The box goes back to the last stored
    // symbol, and a message says why.
    window.bySymbol()->lineEdit()->setText(QStringLiteral("../ZUS"));
    window.bySymbol()->lineEdit()->setModified(true);
    Q_EMIT window.bySymbol()->lineEdit()->editingFinished();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.bySymbol()->currentText(), QStringLiteral("ZUSRCX"));
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("nie może być częścią nazwy pliku")));

    // Creates a second company; a new window lists both, and goCompany is called on the row whose
    // first column reads INNA.
    app::ZalozFirme(home.directory(), ui, {QStringLiteral("INNA"), QStringLiteral("Inna firma"), QDate(2002, 2, 1)});
    zus::ui::TForm1 again(home.directory(), ui);
    for (int i = 0; i < again.companyGrid()->rowCount(); ++i) {
        if (again.companyGrid()->item(i, 0)->text() == QLatin1String("INNA"))
            again.goCompany(i);
    }
    EXPECT_EQ(again.currentCompany(), QStringLiteral("INNA"));
}

// ">" marks the current employee, "<" clears the mark, each stored at once;
// the set holds one document per chosen employee.
TEST(RegistrationWindow, ChoosesEmployeesAndWritesTheSet)
{
    // No fixture: the company is opened without computing or copying any list.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openCompany(home);
    zus::ui::TfmZUSpr window(*demo, home.directory(), ui);
    // reload applies the day, so the candidates are those of 31 January 2002 under the window's
    // default state.
    window.day()->setDate(QDate(2002, 1, 31));
    window.reload();
    EXPECT_EQ(window.kind(), zus::RegistrationKind::ZUA);
    ASSERT_EQ(window.candidates()->count(), 6);
    EXPECT_EQ(window.selected()->count(), 0);
    // select moves the current candidate over, so row 0 then holds the next one in surname order.
    window.candidates()->setCurrentRow(0);  // Kamińska Ewa
    window.select();
    window.candidates()->setCurrentRow(0);  // Kowalski Jan
    window.select();
    ASSERT_EQ(window.selected()->count(), 2);
    // A chosen item starts with the name, a tab and the hiring date as DD.MM.YYYY.
    EXPECT_TRUE(window.selected()->item(0)->text().startsWith(QStringLiteral("Kamińska Ewa\t01.03.2001")));
    EXPECT_EQ(window.candidates()->count(), 4);
    // Each select stores the mark at once, so two KartaP rows have WypPrzel = 1.
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE WypPrzel = 1")).toInt(), 2);

    // Row 1 is the second chosen employee; unselecting clears that mark and leaves one employee
    // chosen.
    window.selected()->setCurrentRow(1);
    window.unselect();
    EXPECT_EQ(window.selected()->count(), 1);

    // ZZA writes ZUSZZA.kdu with one document, for the one employee still chosen, and reports the
    // file created.
    window.setKind(zus::RegistrationKind::ZZA);
    const QString path = window.createSet();
    EXPECT_EQ(path, QDir(home.path()).filePath(QStringLiteral("ZUSZZA.kdu")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("<ZUSZZA.DP>"), 1);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Utworzono plik")));

    // All ignores the day, so its box is disabled. Five candidates remain: six minus the one still
    // marked.
    window.setState(zus::EmployeeState::All);
    EXPECT_FALSE(window.day()->isEnabled());
    EXPECT_EQ(window.candidates()->count(), 5);
}

}  // namespace
}  // namespace zelbor::test
