/*
 * Drives the IPS forms print window over PIT demo data, with a scripted interaction that records
 * the messages shown and supplies answers. Each test opens a fresh window through open(), which
 * waits for the five demo records. The test then either connects the window to a socket with no
 * server behind it, so the preview falls back to the plain report preview, or hands it a
 * FakeServer whose recorded commands and payloads are checked. ModalDriver acts for the user in
 * modal dialogs, reading the preview or filling the definition editor.
 */
#include "app/menu_ids.h"
#include "app/ui/ui_fixture.h"
#include "ipsforms/fake_form_server.h"
#include "ipsforms/ips_demo_data.h"
#include "ipsforms/local_socket_transport.h"
#include "ipsforms/ui/definition_editor.h"
#include "ipsforms/ui/ips_print_window.h"
#include "reports/ui/report_preview.h"
#include "ui/menu_commands.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

namespace zelbor::test {
namespace {

using ipsforms::ui::TfmPowiazania;
using ipsforms::ui::TfmWydrForm;

class IpsWindow : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> session;

    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp when the preparation failed, so no test runs on a
        // half-built program directory.
        ASSERT_NO_FATAL_FAILURE(preparePitDemo(home));
        session = openCompany(home);
    }

    std::unique_ptr<TfmWydrForm> open()
    {
        auto window = std::make_unique<TfmWydrForm>(*session, home.directory(), false, ui);
        window->show();
        // The record list fills in later, so this polls for up to 3000 ms instead of checking at
        // once. EXPECT rather than ASSERT still returns the window when it never fills.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->recordList()->count() == 5; }, 3000));  // 200 ms later
        return window;
    }

    // Counts the checked items; the toggle test uses it to see how many records WszystkoNic left
    // ticked.
    static int ticked(const QListWidget* list)
    {
        int n = 0;
        for (int row = 0; row < list->count(); ++row)
            n += list->item(row)->checkState() == Qt::Checked ? 1 : 0;
        return n;
    }
};

TEST_F(IpsWindow, WithoutTheServerThePlainFormIsShown)
{
    auto window = open();
    // No server listens on this socket name, so the window's calls through this transport find no
    // IPS program.
    window->setTransport(std::make_unique<ipsforms::LocalSocketTransport>(QStringLiteral("zelbor-no-ips-server"), 300));
    EXPECT_EQ(window->definitionBox()->currentText(), QStringLiteral("1. PIT-11 pracowników"));
    EXPECT_EQ(window->recordList()->item(0)->text(), QStringLiteral("Kamińska Ewa"));  // sorted
    // Row -1 clears the current record, which makes Podglad refuse with a message instead of
    // opening a preview.
    window->recordList()->setCurrentRow(-1);
    window->Podglad();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Proszę wybrać rekord w spisie !"));

    ModalDriver driver;
    int pages = 0;
    // Runs for each modal dialog; only the report preview is read, and its page count is kept for
    // checking after Podglad returns.
    driver.onModal = [&](QWidget* w) {
        if (auto* preview = qobject_cast<reports::ui::ReportPreview*>(w))
            pages = preview->document().pageCount();
    };
    window->recordList()->setCurrentRow(0);
    window->Podglad();
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("PodgladWydruku")));
    // One chosen record gives a one-page preview.
    EXPECT_EQ(pages, 1);
    // After the failed connection the window's note tells the user the IPS forms program is
    // missing.
    EXPECT_TRUE(window->serverNote()->text().startsWith(QStringLiteral("Brak programu Formularze IPS")));
}

TEST_F(IpsWindow, TicksAndPrintsThroughTheServer)
{
    auto window = open();
    auto server = std::make_unique<FakeServer>();
    // The raw pointer is taken before ownership moves into the window; the test reads the fake's
    // commands and payloads through it.
    FakeServer* fake = server.get();
    window->setTransport(std::move(server));
    // Nothing is ticked yet, so printing is refused.
    window->Wydruk();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Proszę zaznaczyć rekordy do wydruku."));
    // With none ticked the toggle ticks all five; with all ticked it clears them.
    window->WszystkoNic();
    EXPECT_EQ(ticked(window->recordList()), 5);
    window->WszystkoNic();
    EXPECT_EQ(ticked(window->recordList()), 0);
    window->recordList()->item(0)->setCheckState(Qt::Checked);
    window->WszystkoNic();  // not more than half ticked: all of them
    EXPECT_EQ(ticked(window->recordList()), 5);

    window->Wydruk();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Wysłano do wydruku formularzy: 5."));
    EXPECT_EQ(fake->commands.count(13), 1);  // the printer asked for once
    EXPECT_EQ(fake->commands.count(8), 4);
    // Each form's data travels as name=value lines joined by CRLF, amounts with two decimals; this
    // one is Kowalski's.
    EXPECT_TRUE(
        fake->payloads.contains(QStringLiteral("pNazwisko=Kowalski\r\npImie=Jan\r\npPrzychod=6540.00\r\npRok=2002")));
    window->recordList()->setCurrentRow(0);
    window->Podglad();
    EXPECT_EQ(fake->commands.count(3), 1);
    // The preview payload holds the form symbol, then a name built from the symbol and the chosen
    // record's text, joined by CRLF.
    EXPECT_TRUE(fake->payloads.contains(QStringLiteral("PIT11\r\nPIT11_0_Kamińska Ewa\r\n3")));
    // After the server calls the window must be enabled again.
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(IpsWindow, NewDefinitionFromTheEditorAndRememberedOnClosing)
{
    auto window = open();
    ModalDriver driver;
    bool refused = false;
    // The editor opens modally; the handler first tries to accept it empty, then fills the name,
    // symbol, list field and link grid.
    driver.onModal = [&](QWidget* w) {
        auto* editor = qobject_cast<TfmPowiazania*>(w);
        if (!editor)
            return;
        // Akceptuj returns false and shows a message while the name is empty; accept() is called
        // only once it passes.
        refused = !editor->Akceptuj();  // no name yet
        editor->nameEdit()->setText(QStringLiteral("Kadry"));
        editor->symbolEdit()->setText(QStringLiteral("ZUA"));
        editor->listField(0)->setText(QStringLiteral("NAZWISKO"));
        QTableWidget* grid = editor->linkGrid();
        EXPECT_EQ(grid->rowCount(), TfmPowiazania::kLinkRows);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Nazwisko")));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("NAZWISKO")));
        grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Pusty")));  // no data field: skipped
        grid->setItem(2, 1, new QTableWidgetItem(QStringLiteral("IMIE")));  // no form field: not a link
        if (editor->Akceptuj())
            editor->accept();
    };
    window->Nowy();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(ui.messages.contains(QStringLiteral("Brak nazwy wydruku")));
    // The demo holds one definition; the new one becomes the second and the current one.
    EXPECT_EQ(window->definitionBox()->count(), 2);
    EXPECT_EQ(window->definitionBox()->currentText(), QStringLiteral("2. Kadry"));
    // Only row 0 has both a form field and a data field, so the stored links hold that single
    // pair.
    EXPECT_EQ(window->definition().links,
        (QList<std::pair<QString, QString>>{{QStringLiteral("Nazwisko"), QStringLiteral("NAZWISKO")}}));
    // The new definition's list field NAZWISKO refills the record list, which now shows surnames
    // alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->recordList()->count() == 5; }, 3000));
    EXPECT_EQ(window->recordList()->item(0)->text(), QStringLiteral("Kamińska"));
    // Closing the window stores the number of the definition in use, read back here from the
    // program directory.
    window->reject();
    EXPECT_EQ(ipsforms::lastDefinition(home.path()), 2);

    // the menu entries of Kadry and Zestawienia open the window
    ipsforms::ui::registerMenuCommands();
    EXPECT_TRUE(zelbor::ui::menuCommand(app::menu::kFormularzeIps));
    EXPECT_TRUE(zelbor::ui::menuCommand(app::menu::kFormularzeIpsPit));
}

}  // namespace
}  // namespace zelbor::test
