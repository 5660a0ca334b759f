/*
 * Drives the posting windows on DEMO's January 2002. TfmDekretuj posts one list, all lists and the
 * headers, and switches to a grid of entries. TfmExportFK writes the posted month to dBase files.
 * TfmPolKS pages through the posting documents, finds a position, prints, writes a text file and
 * opens TfmPKlista for a position. The export test first points PARAM's FKKat at a temporary
 * folder and posts all lists, so that both windows have the month's orders to work with.
 * ModalDriver catches the modal entries window so its grid can be counted while it is open.
 */
#include "accounting/ui/posting_export_window.h"
#include "accounting/ui/posting_orders_window.h"
#include "accounting/ui/posting_window.h"
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/dbase_file.h"
#include "db/store.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// TfmDekretuj on DEMO's January: the lists with their analytics, the
// report of a list and of all, the entries' grid on a double click.
TEST(PostingWindow, PostsTheListsAndShowsTheEntries)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    // List 2's definition gets analytics, so that posting it makes the header show "01" in
    // analytics1.
    demo->store().exec(QStringLiteral("UPDATE TabListy SET A1 = '01', A2 = 'K' WHERE IdLista = 2"));

    accounting::ui::TfmDekretuj window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dekretowanie list płac"));
    ASSERT_EQ(window.list()->count(), 2);
    // Index 1 is the second list. postCurrent posts it and leaves the selection on it.
    window.list()->setCurrentIndex(1);
    window.postCurrent();
    EXPECT_EQ(window.list()->currentIndex(), 1);
    EXPECT_EQ(window.analytics1()->text(), QStringLiteral("01"));  // the header took its definition's
    EXPECT_TRUE(window.report()->item(0)->text().startsWith(QStringLiteral("Lista płac: [")));
    EXPECT_EQ(window.report()->item(window.report()->count() - 1)->text(),
        QStringLiteral("------------------------------------ koniec"));

    const int lines = window.report()->count();
    // postAll moves the selection back to the first list, and the report ends up longer than one
    // list's report.
    window.postAll();
    EXPECT_EQ(window.list()->currentIndex(), 0);
    EXPECT_GT(window.report()->count(), lines);

    EXPECT_FALSE(window.showsEntries());
    // switchView toggles between the report and the entries grid. The grid holds every row of
    // PL200201, from both lists, not only the selected list's rows.
    window.switchView();
    EXPECT_TRUE(window.showsEntries());
    EXPECT_EQ(
        window.entries()->rowCount(), demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201")).toInt());
    window.switchView();
    EXPECT_FALSE(window.showsEntries());

    // postHeaders reports through the interaction's messages, not through the report list.
    window.postHeaders();
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Listy płac miesiąca 1/2002 - zostały podekretowane")));
}

// TfmExportFK exports the posted month; TfmPolKS shows its documents,
// finds a position, prints, writes the text file and opens a position's
// entries.
TEST(PostingOrdersWindows, ExportAndView)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    // the company's folder, with the posting files every company gets
    const QString company = home.directory().companyDirectory(QStringLiteral("DEMO"));
    QTemporaryDir accounts;
    // FKKat is bound to the temporary folder, where the export's second file is expected. SymFK
    // 'AB' is the symbol the window shows and the one that file name carries.
    demo->store().exec(QStringLiteral("UPDATE PARAM SET FKKat = ?, SymFK = 'AB', A2 = 'N'"), {accounts.path()});
    accounting::ListPosting(*demo, ui, 2002, 1).DekretujWszystko();

    {
        accounting::ui::TfmExportFK window(*demo, ui, company);
        EXPECT_EQ(window.symbol()->text(), QStringLiteral("AB"));
        // KG is the default format. The test switches to FK before exporting.
        EXPECT_TRUE(window.formatKG()->isChecked());
        window.formatFK()->setChecked(true);
        // exportMonth writes pl01pl.dbf in the company folder, with one row per PK200201 row, and
        // PL01PLAB.dbf, carrying the symbol, in the FKKat folder.
        ASSERT_TRUE(window.exportMonth(2002, 1, QDate(2002, 2, 5)));
        EXPECT_EQ(db::readDbaseFile(QDir(company).filePath(QStringLiteral("pl01pl.dbf"))).rows.size(),
            demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PK200201")).toInt());
        EXPECT_TRUE(QFile::exists(QDir(accounts.path()).filePath(QStringLiteral("PL01PLAB.dbf"))));
        EXPECT_TRUE(
            ui.messages.last().startsWith(QStringLiteral("Polecenia księgowania do FKtres3 zostały utworzone.")));
    }

    // The title shows the month zero-padded and the year, separated by a backslash.
    accounting::ui::TfmPolKS window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Polecenia księgowania z [01\\2002]"));
    ASSERT_EQ(window.documentCount(), 2);
    EXPECT_EQ(window.document()->text(), QStringLiteral("PL1"));
    // The document's Wn and Ma totals balance.
    EXPECT_EQ(window.totalWn()->text(), window.totalMa()->text());
    window.showDocument(5);  // past the last: stays on the last
    EXPECT_EQ(window.document()->text(), QStringLiteral("PL2"));
    window.showDocument(0);
    ASSERT_GT(window.positions()->rowCount(), 1);
    // find takes a position number as text. "2" selects row 1 of the zero-based grid.
    window.find(QStringLiteral("2"));
    EXPECT_EQ(window.positions()->currentRow(), 1);
    ui.messages.clear();
    // Text that is not a number is refused with a message.
    window.find(QStringLiteral("dwa"));
    EXPECT_EQ(ui.messages.value(0), QStringLiteral("Poszukiwana dana musi być liczbą całkowitą."));
    // The printout's first group has one row per position shown in the grid.
    EXPECT_EQ(window.printout().groups.first().rows.size(), window.positions()->rowCount());
    // exportText returns the path it wrote: "PQ", then year and month, then ".txt", in the FKKat
    // folder.
    const QString file = window.exportText();
    EXPECT_EQ(file, QDir(accounts.path()).filePath(QStringLiteral("PQ200201.txt")));
    EXPECT_TRUE(QFile::exists(file));

    // onModal sees each modal widget but records only TfmPKlista's row count. entries stays -1 if
    // that window never opens.
    ModalDriver driver;
    int entries = -1;
    driver.onModal = [&](QWidget* w) {
        if (auto* list = qobject_cast<accounting::ui::TfmPKlista*>(w))
            entries = list->grid()->rowCount();
    };
    window.positions()->selectRow(0);
    window.openEntries(0);
    EXPECT_GT(entries, 0);
}

}  // namespace
}  // namespace zelbor::test
