/*
 * Drives the query windows against a demo company opened in a temporary program directory.
 * ScriptedInteraction records every message and question and supplies queued answers. ModalDriver
 * hands each modal window to an onModal callback while it is open, and its seen list records which
 * windows were opened. Each test builds a window, pokes its widgets or calls its actions, then
 * checks the grid, the files written and the recorded messages. Later blocks reopen the namespace
 * to add includes for the PIT, RTF, monthly list and layout windows.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "common/char_conversion.h"
#include "db/store.h"
#include "queries/query_text.h"
#include "queries/report_menu.h"
#include "queries/ui/queries_menu.h"
#include "queries/ui/report_base_window.h"
#include "queries/ui/report_viewer_window.h"
#include "queries/ui/save_result_dialog.h"
#include "queries/ui/workbench_window.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class QueryWindows : public ::testing::Test
{
protected:
    // Joins a file name to the root of the temporary program directory, where templates, saved
    // queries and query files are written.
    QString homeFile(const QString& name) const { return QDir(home.path()).filePath(name); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Members are initialised in declaration order, so home exists before openCompany uses it to
    // open the demo company.
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
};

TEST_F(QueryWindows, WorkbenchRunsFiltersAndWritesItsFiles)
{
    queries::ui::TfmSQL2 window(*demo, home.directory(), ui);
    // A new workbench starts with a default statement over a table the demo company does not have.
    EXPECT_EQ(window.queryText(), QStringLiteral("SELECT *\nFROM \"mggl.db\""));
    // A failing run returns false, puts a message through ui and leaves the grid empty instead of
    // throwing.
    EXPECT_FALSE(window.runQuery());  // no such table: said, grid empty
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Brak pliku: mggl"));
    EXPECT_EQ(window.grid()->rowCount(), 0);

    window.setQueryText(QStringLiteral("SELECT IDPrac, Nazwisko FROM \"KartaP.db\" ORDER BY IDPrac"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.grid()->rowCount(), 6);
    window.filterEdit()->setText(QStringLiteral("Nazwisko LIKE 'K%'"));
    // The filter is applied to rows already fetched: the six rows shrink to two with K names, and
    // the button label shows the state. A second toggle brings back all six.
    window.toggleFilter();
    EXPECT_EQ(window.filterButton()->text(), QStringLiteral("wyłącz filtr"));
    EXPECT_EQ(window.grid()->rowCount(), 2);
    window.toggleFilter();
    EXPECT_EQ(window.filterButton()->text(), QStringLiteral("filtruj"));
    EXPECT_EQ(window.grid()->rowCount(), 6);

    window.setQueryName(QStringLiteral("Lista płac"));
    const QString html = window.writeHtml();
    // The page goes under the company's html folder, and the file name comes from the query name,
    // lowercased with the space turned into an underscore: "Lista płac" becomes "lista_płac.html".
    EXPECT_EQ(html,
        QDir(home.directory().companyDirectory(QStringLiteral("DEMO")))
            .filePath(QStringLiteral("html/lista_płac.html")));
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is written in Windows-1250, so it is decoded before the heading is searched for.
    EXPECT_TRUE(fromWindows1250(page.readAll()).contains(QStringLiteral("<H4>Lista płac</H4>")));
    EXPECT_TRUE(window.writeXml().endsWith(QStringLiteral("/xml/lista_płac.xml")));

    // saved, and loaded back under the file's name
    ASSERT_TRUE(window.saveTo(homeFile(QStringLiteral("moje.SQL"))));
    // The text is cleared first so the check below proves that loadFrom restored it; the query
    // name becomes the file's base name without its extension.
    window.setQueryText(QString());
    ASSERT_TRUE(window.loadFrom(homeFile(QStringLiteral("moje.SQL"))));
    EXPECT_EQ(window.queryName(), QStringLiteral("moje"));
    EXPECT_TRUE(window.queryText().contains(QStringLiteral("KartaP.db")));
    // A missing file returns false and names the full path in the message.
    EXPECT_FALSE(window.loadFrom(homeFile(QStringLiteral("nie_ma.SQL"))));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Plik %1 nie istnieje!").arg(homeFile(QStringLiteral("nie_ma.SQL"))));
}

TEST_F(QueryWindows, SaveResultDialogWritesTheChosenFormat)
{
    queries::StatementResult result;
    result.columns = {QStringLiteral("A")};
    result.amounts = {false};
    result.rows = {{QStringLiteral("x")}};
    // The dialog works on a hand-built result of one non-amount column and one row, so the
    // expected file can be spelled out byte by byte.
    queries::ui::TfmZapiszWynik dialog(result, ui, home.path());
    dialog.choice()->setCurrentText(QStringLiteral("zapisz wynik zapytania do pliku (ASCII)"));
    dialog.fileEdit()->setText(homeFile(QStringLiteral("wynik.txt")));
    ASSERT_TRUE(dialog.execute());
    QFile f(homeFile(QStringLiteral("wynik.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The ASCII format writes the column names as one line and then each row, every line ending in
    // CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("A\r\nx\r\n"));
}

TEST_F(QueryWindows, ViewerWaitsForParametersAndRemembersThem)
{
    queries::saveQueryFile(
        homeFile(QStringLiteral("po_id.sql")), QStringLiteral("SELECT Nazwisko FROM KartaP WHERE IDPrac = %s"));
    // Registering the file adds a menu row for it and returns that row's id, used below to read
    // the row back from the store.
    const qint64 id = queries::addQueryFile(*demo, home.path(), homeFile(QStringLiteral("po_id.sql")));
    {
        // A statement with %s is not run on opening: the parameter panel is shown, a message asks
        // for values and the grid stays empty.
        queries::ui::TfmSQLpokaz viewer(*demo, home.directory(), ui, queries::menuRow(*demo, id));
        EXPECT_EQ(
            ui.messages.last(), QStringLiteral("SQL zawiera parametr(y). Proszę podać odpowiednie i wcisnąć odśwież."));
        EXPECT_FALSE(viewer.parameterPanel()->isHidden());
        EXPECT_EQ(viewer.grid()->rowCount(), 0);
        viewer.valueEdit(0)->setText(QStringLiteral("3"));
        viewer.nameEdit(0)->setText(QStringLiteral("Numer"));
        // pokaz substitutes the typed value, so IDPrac = 3 returns exactly one row.
        ASSERT_TRUE(viewer.pokaz());
        ASSERT_EQ(viewer.grid()->rowCount(), 1);
        EXPECT_EQ(viewer.grid()->item(0, 0)->text(), QStringLiteral("Wiśniewski"));
        // Closing with reject still leaves the typed value and name stored on the menu row, as the
        // reads after the scope show.
        viewer.reject();
    }
    const queries::MenuRow row = queries::menuRow(*demo, id);
    EXPECT_EQ(row.values.at(0), QStringLiteral("3"));
    EXPECT_EQ(row.names.at(0), QStringLiteral("Numer"));
    // A new viewer built from the stored row fills its edits from the remembered values.
    queries::ui::TfmSQLpokaz again(*demo, home.directory(), ui, row);
    EXPECT_EQ(again.valueEdit(0)->text(), QStringLiteral("3"));

    // a query without parameters runs at once, its panel hidden
    const auto plain = queries::menuRowOfFile(*demo, QStringLiteral("pracownicy_wg_dzialow.sql"));
    ASSERT_TRUE(plain);
    queries::ui::TfmSQLpokaz direct(*demo, home.directory(), ui, *plain);
    EXPECT_TRUE(direct.parameterPanel()->isHidden());
    EXPECT_EQ(direct.grid()->rowCount(), 6);
}

TEST_F(QueryWindows, ReportBaseShowsDefinitionsAndSavesOnlyEdits)
{
    // The report base lists the menu rows and shows the query file behind the current row.
    queries::ui::TfmMMenu window(*demo, home.directory(), ui);
    ASSERT_FALSE(window.rows().isEmpty());
    window.goTo(0);
    EXPECT_FALSE(window.definition()->toPlainText().isEmpty());
    // Saving is enabled only once the shown text differs from what was loaded.
    EXPECT_FALSE(window.saveDefinitionButton()->isEnabled());
    const QString file = queries::queryFilePath(home.path(), window.rows().at(0).plikSql);
    const QString before = queries::loadQueryFile(file);
    window.definition()->setPlainText(before + QStringLiteral("\n-- poprawione"));
    EXPECT_TRUE(window.saveDefinitionButton()->isEnabled());
    ASSERT_TRUE(window.saveDefinition());
    EXPECT_TRUE(queries::loadQueryFile(file).endsWith(QStringLiteral("-- poprawione")));

    // a group name typed in the grid is stored, the row keeps its place
    const qint64 id = window.rows().at(0).id;
    // Editing the group cell writes the new group to the store at once, without a save call.
    window.grid()->item(0, 0)->setText(QStringLiteral("Nowa grupa"));
    EXPECT_EQ(queries::menuRow(*demo, id).grupa, QStringLiteral("Nowa grupa"));

    // "Testuj SQL" runs the definition in the workbench
    ModalDriver driver;
    int rows = -1;
    // The row count is read inside the callback because the workbench exists only while it is
    // modal.
    driver.onModal = [&](QWidget* w) {
        if (auto* bench = qobject_cast<queries::ui::TfmSQL2*>(w))
            rows = bench->grid()->rowCount();
    };
    window.testSql();
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("TfmSQL2")));
    EXPECT_GT(rows, 0);

    // looking only writes no constants
    window.reject();
    // Closing a window that only browsed and edited definitions creates no place.ini in the
    // program directory.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("place.ini"))));
}

TEST_F(QueryWindows, TworzMenuListsTheUsersShownEntries)
{
    // The menu starts with three actions, counting the separator.
    QMenu menu;
    menu.addAction(QStringLiteral("Zapytania SQL"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Raporty i zestawienia SQL"));
    QWidget parent;
    queries::ui::TworzMenu(menu, *demo, home.directory(), ui, &parent);
    // Three existing actions, one added at index 3, then the demo's four user entries. The first
    // entry, at index 4, carries the query title as its text and the file name as its tooltip.
    ASSERT_EQ(menu.actions().size(), 3 + 1 + 4);
    EXPECT_EQ(menu.actions().at(4)->text(), QStringLiteral("Pracownicy według działów"));
    EXPECT_EQ(menu.actions().at(4)->toolTip(), QStringLiteral("pracownicy_wg_dzialow.sql"));
    // Every user entry is hidden; the second call must then drop what the first call added,
    // leaving only the three original actions.
    for (auto row : queries::userMenu(*demo)) {
        row.pokaz = false;
        queries::saveMenuRow(*demo, row);
    }
    queries::ui::TworzMenu(menu, *demo, home.directory(), ui, &parent);
    EXPECT_EQ(menu.actions().size(), 3);
}

}  // namespace
}  // namespace zelbor::test

#include "annual/ui/pit11_window.h"

namespace zelbor::test {
namespace {

TEST(PitWindowLink, BottomPanelOpensTheRowsStatementInTheWorkbench)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
    // Window links are registered before the PIT window is built, and the double-click below
    // relies on them to open the workbench.
    queries::ui::registerWindowLinks(home.directory());
    annual::ui::TfmPIT11 window(*demo, ui, 2002, home.path());
    ModalDriver driver;
    int rows = -1;
    QString title;
    driver.onModal = [&](QWidget* w) {
        if (auto* bench = qobject_cast<queries::ui::TfmSQL2*>(w)) {
            rows = bench->grid()->rowCount();
            title = bench->windowTitle();
        }
    };
    // Double-clicking the bottom panel opens the workbench modally with the row's statement,
    // titled after it; its row count must equal the PIT grid's.
    QTest::mouseDClick(window.bottomPanel(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Dane do Pit11 i Pit8b"));
    EXPECT_EQ(rows, window.grid()->rowCount());
    EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace zelbor::test

#include "reports/rtf_document.h"

namespace zelbor::test {
namespace {

// Gives an empty string when the file cannot be opened, so a missing output fails the text checks
// instead of throwing.
QString documentText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? reports::rtfPlainText(reports::readRtf(f.readAll())) : QString();
}

TEST_F(QueryWindows, RtfTemplateAndReportFromTheWorkbenchAndAGroup)
{
    queries::ui::TfmSQL2 bench(*demo, home.directory(), ui);
    // The computed amount column: IDPrac 1 gives 1.5 and IDPrac 2 gives 3.
    bench.setQueryText(QStringLiteral("SELECT Nazwisko, IDPrac * 1.5 AS Kwota FROM KartaP ORDER BY IDPrac"));
    bench.setQueryName(QStringLiteral("kwoty"));
    ASSERT_TRUE(bench.runQuery());
    // The template is written to the program directory under the query name with an rtf extension.
    const QString tpl = bench.writeTemplate();
    EXPECT_EQ(tpl, homeFile(QStringLiteral("kwoty.rtf")));
    EXPECT_EQ(documentText(tpl),
        QStringLiteral("Nazwisko\tKwota\t\n\\Scan(a)\\\n\\a:Nazwisko\\\t\\fnum(a:Kwota)\\\t\n\\endscan\\\n"));
    // asked before the template is replaced; No keeps it
    ui.answers = {Answer::No};
    // With kwoty.rtf already present, the queued No keeps the old file and writeTemplate returns
    // an empty path.
    EXPECT_TRUE(bench.writeTemplate().isEmpty());
    EXPECT_TRUE(ui.questions.last().startsWith(QStringLiteral("Szablon o nazwie: kwoty.rtf już istnieje.")));
    const QString out = bench.writeRtfReport();
    // The report goes to outfile.doc in the company directory, amounts printed with a comma: 1.5
    // as 1,50 and 3 as 3,00.
    EXPECT_TRUE(out.endsWith(QStringLiteral("/DEMO/outfile.doc")));
    EXPECT_TRUE(documentText(out).contains(QStringLiteral("Kowalski\t1,50\t\n\nNowak\t3,00\t")))
        << documentText(out).toStdString();

    queries::ui::TfmMMenu base(*demo, home.directory(), ui);
    base.goTo(0);  // a row of "Kadry"
    // Before the group's template exists, groupRtfReport does nothing and returns an empty path.
    EXPECT_TRUE(base.groupRtfReport().isEmpty());  // no template yet: nothing happens
    const QString groupTemplate = base.groupRtfTemplate();
    // The group template is named after the current row's group, and its rows are scanned as set
    // b.
    ASSERT_EQ(groupTemplate, homeFile(QStringLiteral("Kadry.rtf")));
    EXPECT_TRUE(documentText(groupTemplate).contains(QStringLiteral("\\Scan(b)\\")));
    const QString groupReport = base.groupRtfReport();
    const QString text = documentText(groupReport);
    // The filled report starts with the group name, followed by the company name line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kadry\nNazwa firmy: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wiśniewski")));
}

}  // namespace
}  // namespace zelbor::test

#include "payroll/ui/month_list_window.h"
#include "queries/ui/list_rtf_window.h"

namespace zelbor::test {
namespace {

TEST(ListRtfWindow, XOfTheMonthlyListOpensOwnTemplatesWhichWriteTheReport)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui);
    queries::ui::registerWindowLinks(home.directory());
    payroll::ui::TfmPlaceMC list(*demo, ui, 2002, 1);
    // The button is found by object name and must be enabled, since the demo opens a month with
    // lists.
    auto* x = list.findChild<QPushButton*>(QStringLiteral("WlasneWzorce"));
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(x->isEnabled());
    ModalDriver driver;
    QString out;
    // A failed ASSERT inside this lambda only returns from the lambda; the empty-out check after
    // the click catches that case.
    driver.onModal = [&](QWidget* w) {
        auto* own = qobject_cast<queries::ui::TfmxRap*>(w);
        if (!own)
            return;
        // Ticking the details box before writing the template decides which markers it contains.
        own->detailsBox()->setChecked(true);
        const QString tpl = QDir(home.path()).filePath(QStringLiteral("lista.rtf"));
        ASSERT_TRUE(own->writeTemplate(tpl));
        out = own->writeReport(tpl);
    };
    x->click();
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("TfmxRap")));
    ASSERT_FALSE(out.isEmpty());
    const QString text = documentText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski"))) << text.toStdString();
    // No unfilled \B: marker may remain in the report.
    EXPECT_FALSE(text.contains(QStringLiteral("\\B:"))) << text.toStdString();
}

}  // namespace
}  // namespace zelbor::test

#include "queries/ui/list_layout_window.h"

namespace zelbor::test {
namespace {

TEST(ListRtfWindow, LayoutDesignerAndPreview)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui);
    queries::ListRtfRequest list;
    list.year = 2002;
    list.month = 1;
    list.listId = 1;
    // The window can be built directly from a request naming the year, month and list, without the
    // monthly list window.
    queries::ui::TfmxRap own(*demo, home.directory(), ui, list);
    ModalDriver driver;
    driver.onModal = [&](QWidget* w) {
        if (auto* designer = qobject_cast<queries::ui::TfmWzorzecLP*>(w)) {
            designer->titleEdit()->setText(QStringLiteral("Lista z wzorca"));
            // Moves the first column one place down, so the second saved column is the one that
            // was first.
            designer->move(0, 1);
            EXPECT_TRUE(designer->save());
        }
    };
    own.design();
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("TfmWzorzecLP")));
    const queries::ListLayout saved = queries::loadListLayout(own.layoutPath());
    EXPECT_EQ(saved.title, QStringLiteral("Lista z wzorca"));
    EXPECT_EQ(saved.columns.at(1).field, QStringLiteral("PRACOWNI"));  // moved down one place
    driver.seen.clear();
    // A preview opens exactly one modal window and reports no problem through ui.
    own.preview();
    EXPECT_EQ(driver.seen.size(), 1);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zelbor::test
