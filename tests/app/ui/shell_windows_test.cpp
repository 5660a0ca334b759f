/*
 * Tests the main window and the dialogs it opens. It checks menu entries from app::mainMenu mapped
 * to actions, refusals for users without rights, closing a period, switching company and user, the
 * calculator, the calendar and help. The file also tests several parts on their own: the period
 * dialogs, sign-in, company choice and creation, the users grid, the parameters window, RecordForm
 * conversions and the Polish locale. Most tests call the fixture's open() and use a ModalDriver
 * whose onModal callback receives each modal dialog and whose seen list collects their object
 * names. ScriptedInteraction records messages and supplies answers to questions.
 */
#include "app/company_creator.h"
#include "app/menu_catalog.h"
#include "app/ui/company_dialog.h"
#include "app/ui/parameters_window.h"
#include "app/ui/sign_in_dialog.h"
#include "app/ui/users_window.h"
#include "payroll/ui/calculator_window.h"
#include "ui/help_window.h"
#include "ui/period_dialogs.h"
#include "ui/record_form.h"
#include "ui_fixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Only renames the shared fixture for these tests.
class MainWindowTest : public MainWindowFixture
{
};

TEST_F(MainWindowTest, ShowsUserCompanyAndClosedPeriod)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Program płacowo-kadrowy"));
    QStringList texts;
    for (const auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Nowak Jan")));
    EXPECT_TRUE(texts.contains(QStringLiteral("(DEMO) Przedsiębiorstwo Handlowe \"Demo\" Sp. z o.o.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12/2001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pomoc - F1 ")));
    // the report menu table is created when the window becomes active
    window->activateWindow();
    QTest::qWait(50);
    QApplication::sendEvent(window.get(), new QEvent(QEvent::WindowActivate));
    EXPECT_TRUE(window->session().store().tableExists(QStringLiteral("Menu.db")));
}

TEST_F(MainWindowTest, EntriesOfLaterWorkAreDisabledWithAHint)
{
    open();
    // Each catalogue entry must have an action with the same caption; a visible entry that is
    // disabled must carry the shared not-ready hint as its tooltip.
    for (const auto& entry : app::mainMenu()) {
        QAction* action = window->action(entry.id);
        ASSERT_NE(action, nullptr) << entry.id.toStdString();
        EXPECT_EQ(action->text(), entry.caption);
        if (!entry.hidden && !action->isEnabled()) {
            EXPECT_EQ(action->toolTip(), shell::TfmPlacKadr::notReadyHint()) << entry.id.toStdString();
        }
    }
    EXPECT_TRUE(window->action(QStringLiteral("formularze_ips"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("kartoteki"))->isEnabled());
    // The record-cards entry is also bound to F4.
    EXPECT_EQ(window->action(QStringLiteral("kartoteki"))->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(window->action(QStringLiteral("zamknij_okres"))->isEnabled());
}

TEST_F(MainWindowTest, EveryEnabledEntryOpensAndClosesForTheHighestLevel)
{
    open();
    ModalDriver driver;
    for (const auto& entry : app::mainMenu()) {
        QAction* action = window->action(entry.id);
        if (!action->isEnabled())
            continue;
        // Two No answers decline any questions a command asks, so running it does not change the
        // company.
        ui.answers = {Answer::No, Answer::No};
        action->trigger();
        // Lets windows opened through the event queue appear before the next entry runs.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Help windows are top-level windows rather than modal dialogs, so they are closed
            // here by hand.
            if (qobject_cast<ui::HelpWindow*>(w))
                w->close();
        }
    }
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmZamknij")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmParam")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmUzytkow")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmWyborFirmy")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmOProgramie")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmSkladnik")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmSklZUS")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmSklPod")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmTabListy")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmListaPr")));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmOpSklad")));
    // nothing was changed by opening and closing
    EXPECT_EQ(window->session().settlementPeriod(), std::make_pair(12, 2001));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, UserWithoutRightsGetsTheRefusalAndNoWindow)
{
    // Opens with user 1, who lacks the rights to these two commands; each must give a refusal
    // message and open no dialog.
    open(1);
    ModalDriver driver;
    window->action(QStringLiteral("parametry"))->trigger();
    window->action(QStringLiteral("zamknij_okres"))->trigger();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages.at(0),
        QStringLiteral("Użytkownik: Nowak Jan\n nie posiada praw do uruchomienia komendy: \n"
                       "<Parametry firmy>."));
    EXPECT_TRUE(ui.messages.at(1).endsWith(QStringLiteral("<Zamknij okres>.")));
    EXPECT_TRUE(driver.seen.isEmpty());
}

TEST_F(MainWindowTest, ClosingThePeriodThroughItsWindow)
{
    open();
    ModalDriver driver;
    // Only the closing dialog is answered: its label must name 12/2001 and its button is pressed.
    driver.onModal = [](QWidget* w) {
        if (w->objectName() == QLatin1String("fmZamknij")) {
            EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("ZamykanyMiesiac")), nullptr);
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("ZamykanyMiesiac"))->text(),
                QStringLiteral("Zamykany miesiąc: 12/2001"));
            w->findChild<QPushButton*>(QStringLiteral("ZamknijMiesiac"))->click();
        }
    };
    window->action(QStringLiteral("zamknij_okres"))->trigger();
    // Closing December moves the period into the next year: 12/2001 becomes 1/2002, and the status
    // label follows.
    EXPECT_EQ(window->session().settlementPeriod(), std::make_pair(1, 2002));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Miesiąc został zamknięty."));
    QStringList texts;
    for (const auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("1/2002")));

    // cancelling changes nothing
    driver.onModal = nullptr;
    window->action(QStringLiteral("zamknij_okres"))->trigger();
    EXPECT_EQ(window->session().settlementPeriod(), std::make_pair(1, 2002));
}

TEST_F(MainWindowTest, SwitchesToANewCompanyAndSignsIn)
{
    open();
    // A company starting on 15.03.2002 is expected to show 2/2002 as its closed period after the
    // switch.
    app::ZalozFirme(home.directory(), ui, {QStringLiteral("NOWA"), QStringLiteral("Nowa firma"), QDate(2002, 3, 15)});
    ModalDriver driver;
    // Only the company choice is answered, so signing in to the new company as ADMIN must need no
    // password dialog.
    driver.onModal = [](QWidget* w) {
        if (auto* choice = qobject_cast<app::ui::TfmWyborFirmy*>(w)) {
            choice->selectCompany(QStringLiteral("NOWA"));
            choice->accept();
        }
    };
    window->action(QStringLiteral("zmien_firme"))->trigger();
    EXPECT_EQ(window->session().firma(), QStringLiteral("NOWA"));
    EXPECT_EQ(window->session().signedInUser().symbol, QStringLiteral("ADMIN"));
    QStringList texts;
    for (const auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("(NOWA) Nowa firma")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2/2002")));
}

TEST_F(MainWindowTest, ChangingTheUserAsksForAPassword)
{
    open();
    ModalDriver driver;
    // the first user has no password: the command ends at once
    window->action(QStringLiteral("zmien_uzytkownika"))->trigger();
    EXPECT_TRUE(driver.seen.isEmpty());

    // Once user 1 has a password, changing the user opens the sign-in dialog.
    window->session().store().exec(QStringLiteral("UPDATE UZYTKOWN SET Haslo = 'admin' WHERE IDUzytkownik = 1"));
    driver.onModal = [](QWidget* w) {
        if (auto* haslo = qobject_cast<app::ui::TfmHaslo*>(w)) {
            haslo->symbolEdit()->setText(QStringLiteral("KADRY"));
            haslo->passwordEdit()->setText(QStringLiteral("kadry1"));
            haslo->accept();
        }
    };
    window->action(QStringLiteral("zmien_uzytkownika"))->trigger();
    EXPECT_EQ(window->session().signedInUser().symbol, QStringLiteral("KADRY"));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Użytkownik: Kadrowa Krystyna zalogowany."));

    // a refused dialog keeps the user
    driver.onModal = nullptr;
    window->action(QStringLiteral("zmien_uzytkownika"))->trigger();
    EXPECT_EQ(window->session().signedInUser().symbol, QStringLiteral("KADRY"));
    // A dialog ending unaccepted gives this message and keeps KADRY signed in.
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nie podano prawidłowego hasła. Użytkownik nie został zmieniony."));
}

TEST_F(MainWindowTest, ActiveWindowsListDoesNotGrowWhenAskedTwice)
{
    open();
    ModalDriver driver;
    // The active-windows list is rebuilt in the help menu, so a second call must not add entries.
    window->listActiveWindows();
    const auto once = window->helpMenu()->actions().size();
    window->listActiveWindows();
    EXPECT_EQ(window->helpMenu()->actions().size(), once);
    QStringList titles;
    for (auto* a : window->helpMenu()->actions())
        titles << a->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Program płacowo-kadrowy")));
}

TEST_F(MainWindowTest, CalculatorKeepsItsVariablesBetweenShowings)
{
    open();
    const auto shortcuts = window->findChildren<QShortcut*>();
    // The F9 shortcut is found among the window's shortcuts and fired through its signal, without
    // a key press.
    const auto f9 = std::find_if(
        shortcuts.cbegin(), shortcuts.cend(), [](const QShortcut* s) { return s->key() == QKeySequence(Qt::Key_F9); });
    ASSERT_NE(f9, shortcuts.cend());
    Q_EMIT(*f9)->activated();
    EXPECT_TRUE(window->calculator()->isVisible());
    // A variable set before closing must still exist when the calculator is reopened from its menu
    // action: 12 * 2 gives 24.
    window->calculator()->calculate(QStringLiteral("zz=12"));
    window->calculator()->close();
    window->action(QStringLiteral("kalkulator"))->trigger();
    EXPECT_TRUE(window->calculator()->isVisible());
    EXPECT_EQ(window->calculator()->calculate(QStringLiteral("zz*2")), 24);
    EXPECT_NE(window->exportWindow(), nullptr);

    // Enter evaluates what was typed and leaves the calculator open
    auto* line = window->calculator()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->clear();
    QTest::keyClicks(line, QStringLiteral("zz+1"));
    // Enter evaluates "zz+1", so a label must show 13 while the calculator stays open.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(window->calculator()->isVisible());
    const auto labels = window->calculator()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* l) { return l->text().contains(u"13"); }));
}

TEST_F(MainWindowTest, TopMenusHaveTheirLetters)
{
    open();
    QStringList letters;
    for (QAction* menu : window->menuBar()->actions()) {
        const QString title = menu->text();
        const qsizetype amp = title.indexOf(u'&');
        ASSERT_GE(amp, 0) << title.toStdString();
        // Takes the letter after '&' in each top menu title; after removing duplicates the count
        // must still equal the menu count, so no two menus share a letter.
        letters << title.mid(amp + 1, 1).toLower();
    }
    letters.removeDuplicates();
    EXPECT_EQ(letters.size(), window->menuBar()->actions().size());
}

TEST_F(MainWindowTest, DoubleClickShowsAndHidesTheCalendar)
{
    open();
    EXPECT_FALSE(window->calendar()->isVisible());
    // Double-clicks 5 pixels from the left and 30 above the bottom of the window, which must show
    // the calendar.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(5, window->height() - 30));
    EXPECT_TRUE(window->calendar()->isVisible());
    EXPECT_EQ(window->calendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    window->toggleCalendar();
    EXPECT_FALSE(window->calendar()->isVisible());
}

TEST(PeriodDialogs, MonthTextsAndYearRanges)
{
    ui::TdlgWybierz month;
    // The month text is two digits, so 7 gives "07".
    month.setPeriod(7, 2002);
    EXPECT_EQ(month.MCtxt(), QStringLiteral("07"));
    EXPECT_EQ(month.ROKtxt(), QStringLiteral("2002"));
    month.setPeriod(12, 2002);
    EXPECT_EQ(month.MCtxt(), QStringLiteral("12"));
    month.setPeriod(1, QDate::currentDate().year() + 1);
    EXPECT_EQ(month.year(), QDate::currentDate().year() + 1);
    // The month dialog moves a year of 1990 up to 1998, while next year is accepted as given.
    month.setPeriod(1, 1990);
    EXPECT_EQ(month.year(), 1998);

    ui::TdlgWybierzR year;
    // The year-only dialog keeps both 1990 and 2999.
    year.setYear(1990);
    EXPECT_EQ(year.ROKtxt(), QStringLiteral("1990"));
    year.setYear(2999);
    EXPECT_EQ(year.year(), 2999);
    EXPECT_EQ(year.windowTitle(), QStringLiteral("Wybierz okres"));
}

TEST(SignInDialog, OkWaitsForAKnownSymbolAndPasswordsAreCaseSensitive)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    app::ui::TfmHaslo dialog(demo->store(), ui);
    dialog.show();
    // OK stays disabled until Enter confirms a known symbol; an unknown one gives a single
    // message.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.symbolEdit(), QStringLiteral("NIKT"));
    QTest::keyClick(dialog.symbolEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first(),
        QStringLiteral("Użytkownik o symbolu: NIKT nieznany.\nProszę wprowadzić prawidłowy symbol."));
    dialog.symbolEdit()->clear();
    QTest::keyClicks(dialog.symbolEdit(), QStringLiteral("KADRY"));
    QTest::keyClick(dialog.symbolEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Enter on a known symbol moves the focus to the masked password field.
    EXPECT_EQ(dialog.focusWidget(), dialog.passwordEdit());  // Enter moved on to the password
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);

    // the sign-in flow: a wrong password shows the dialog again
    demo->store().exec(QStringLiteral("UPDATE UZYTKOWN SET Haslo = 'x' WHERE IDUzytkownik = 1"));
    ModalDriver driver;
    int attempts = 0;
    driver.onModal = [&](QWidget* w) {
        auto* haslo = qobject_cast<app::ui::TfmHaslo*>(w);
        if (!haslo)
            return;
        haslo->symbolEdit()->setText(QStringLiteral("KADRY"));
        // The first try differs from the stored password only in case and must be refused; the
        // second succeeds, so there are two attempts.
        haslo->passwordEdit()->setText(++attempts == 1 ? QStringLiteral("KADRY1") : QStringLiteral("kadry1"));
        haslo->accept();
    };
    const auto user = app::ui::signInInteractively(demo->store(), ui, nullptr);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->symbol, QStringLiteral("KADRY"));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(ui.messages.contains(QStringLiteral("Podano nieprawidłowe hasło!")));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Użytkownik: Kadrowa Krystyna zalogowany."));

    // refusing the dialog signs nobody in
    driver.onModal = nullptr;
    // A dialog ending unaccepted returns no user.
    EXPECT_FALSE(app::ui::signInInteractively(demo->store(), ui, nullptr));
}

TEST(CompanyDialog, AtStartupItOffersNeitherNewCompanyNorHelp)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // The startup dialog offers neither a new-company nor a help button and preselects DEMO; the
    // one opened from the menu has both.
    app::ui::TfmWyborFirmy atStartup(home.directory(), ui, true);
    EXPECT_EQ(atStartup.findChild<QPushButton*>(QStringLiteral("NowaFirma")), nullptr);
    EXPECT_EQ(atStartup.findChild<QPushButton*>(QStringLiteral("Pomoc")), nullptr);
    EXPECT_EQ(atStartup.chosenCompany(), QStringLiteral("DEMO"));

    app::ui::TfmWyborFirmy fromMenu(home.directory(), ui, false);
    EXPECT_NE(fromMenu.findChild<QPushButton*>(QStringLiteral("NowaFirma")), nullptr);
    EXPECT_NE(fromMenu.findChild<QPushButton*>(QStringLiteral("Pomoc")), nullptr);

    app::ui::TfmDodFirma add(home.directory(), ui);
    add.symbolEdit()->setText(QStringLiteral("ZLA/NAZWA"));
    // A symbol containing '/' is refused.
    EXPECT_FALSE(add.create());
    add.symbolEdit()->setText(QStringLiteral("NOWA"));
    add.nameEdit()->setText(QStringLiteral("Nowa firma"));
    // The chosen period 3/2002 is stored as mcks 3 and rokks 2002 in the company list.
    add.setPeriod(3, 2002);
    EXPECT_TRUE(add.create());
    const auto companies = home.directory().companies();
    const auto nowa = std::find_if(companies.cbegin(), companies.cend(),
        [](const app::CompanyListRow& r) { return r.firma == QLatin1String("NOWA"); });
    ASSERT_NE(nowa, companies.cend());
    EXPECT_EQ(nowa->mcks, 3);
    EXPECT_EQ(nowa->rokks, 2002);

    // DEMO2026 chosen: its own first month proposed
    app::ui::TfmDodFirma today(home.directory(), ui);
    today.symbolEdit()->setText(QStringLiteral("DZIS"));
    today.nameEdit()->setText(QStringLiteral("Przepisy 2026"));
    today.templateBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to run the
    // template handler.
    Q_EMIT today.templateBox()->activated(1);
    EXPECT_TRUE(today.create());
    const auto after = home.directory().companies();
    const auto dzis = std::find_if(
        after.cbegin(), after.cend(), [](const app::CompanyListRow& r) { return r.firma == QLatin1String("DZIS"); });
    ASSERT_NE(dzis, after.cend());
    // The template's own period, 12/2025, is stored, and its DNIROB table is present in the new
    // company.
    EXPECT_EQ(dzis->mcks, 12);
    EXPECT_EQ(dzis->rokks, 2025);
    EXPECT_TRUE(app::CompanySession::open(home.directory(), QStringLiteral("DZIS"))
                    ->store()
                    .tableExists(QStringLiteral("DNIROB")));
}

TEST_F(MainWindowTest, UsersAreEditedInTheGrid)
{
    open();
    app::ui::TfmUzytkow users(window->session(), ui);
    auto* grid = users.grid();
    const int before = grid->rowCount();
    users.addUser();
    ASSERT_EQ(grid->rowCount(), before + 1);
    const int row = before;
    grid->item(row, app::ui::TfmUzytkow::ColSymbol)->setText(QStringLiteral("NOWY"));
    // A new row gets a nonzero id and priority 1.
    EXPECT_NE(grid->item(row, app::ui::TfmUzytkow::ColId)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid->item(row, app::ui::TfmUzytkow::ColPriorytet)->text(), QStringLiteral("1"));
    grid->item(row, app::ui::TfmUzytkow::ColPriorytet)->setText(QStringLiteral("3"));
    // Priority 3 is outside the range 0 to 2 named in the message, so it is refused and the stored
    // value stays 1.
    EXPECT_EQ(ui.messages.last(),
        QStringLiteral("Nieprawidłowo ustalony priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    EXPECT_EQ(window->session()
                  .store()
                  .scalar(QStringLiteral("SELECT Priorytet FROM UZYTKOWN WHERE Symbol = 'NOWY'"))
                  .toInt(),
        1);
    grid->setCurrentCell(row, app::ui::TfmUzytkow::ColSymbol);
    users.setPasswordOfCurrent(QStringLiteral("tajne"));
    // The password cell shows only that a password is set; signing in with that password must then
    // succeed.
    EXPECT_EQ(grid->item(row, app::ui::TfmUzytkow::ColHaslo)->text(), QStringLiteral("ustawione"));
    EXPECT_NO_THROW(app::signIn(window->session().store(), QStringLiteral("NOWY"), QStringLiteral("tajne")));
}

TEST_F(MainWindowTest, ParametersWindowLocksTheTemplateNamesAndStoresOnClose)
{
    open();
    app::ui::TfmParam params(window->session(), ui);
    auto* name = qobject_cast<QLineEdit*>(params.editor(QStringLiteral("NazwaFirmy")));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isReadOnly());
    // typed as a clerk types
    auto type = [](QWidget* editor, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    };
    type(params.editor(QStringLiteral("Tel")), QStringLiteral("022-5550000"));
    // Typed in the Polish form with a space and a comma, it must be stored as the number 70000.
    type(params.editor(QStringLiteral("OgraniczFUS")), QStringLiteral("70 000,00"));
    params.accept();
    auto& store = window->session().store();
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT Tel FROM PARAM WHERE Firma = 'DEMO'")).toString(),
        QStringLiteral("022-5550000"));
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT OgraniczFUS FROM PARAM WHERE Firma = 'DEMO'")).toDouble(), 70000);
    // The read-only company name keeps its stored text after accept.
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = 'DEMO'")).toString(),
        QStringLiteral("Przedsiębiorstwo Handlowe \"Demo\" Sp. z o.o."));

    app::ui::TfmParam again(window->session(), ui);
    // Month 13 and day 45 make the date invalid, so save() fails with a message about the date.
    type(again.editor(QStringLiteral("DataUR")), QStringLiteral("2002-13-45"));
    EXPECT_FALSE(again.save());
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("nie jest prawidłową datą")))
        << ui.messages.last().toStdString();
}

// A value never changes by being looked at: five decimals stay five
// decimals when the window is opened and closed, and they are shown whole.
TEST_F(MainWindowTest, ParametersWindowSavesOnlyWhatWasEdited)
{
    open();
    auto& store = window->session().store();
    store.exec(QStringLiteral("UPDATE PARAM SET WynSred = 1.23016 WHERE Firma = 'DEMO'"));
    // the stored values with their kinds (a number stays a number, empty stays empty)
    auto stored = [&] {
        QSqlQuery q = store.exec(QStringLiteral("SELECT WynSred, OgraniczFUS, MCks FROM PARAM WHERE Firma = 'DEMO'"));
        QStringList values;
        while (q.next()) {
            for (int i = 0; i < 3; ++i)
                values << QString::fromLatin1(q.value(i).typeName()) + QLatin1Char(':') + q.value(i).toString();
        }
        return values;
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 3);
    {
        app::ui::TfmParam params(window->session(), ui);
        EXPECT_EQ(
            qobject_cast<QLineEdit*>(params.editor(QStringLiteral("WynSred")))->text(), QStringLiteral("1,23016"));
        params.accept();
    }
    // Opening and accepting without edits must leave values and types exactly as before.
    EXPECT_EQ(stored(), before);
    // a closing month of 0 or 13 is refused
    for (const char* month : {"0", "13"}) {
        app::ui::TfmParam params(window->session(), ui);
        auto* line = qobject_cast<QLineEdit*>(params.editor(QStringLiteral("MCks")));
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, QString::fromLatin1(month));
        EXPECT_FALSE(params.save()) << month;
        EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("zamknięty okres"))) << month;
    }
}

// A record form gives back what it was shown, unread, until the clerk
// types: a rate of 1,23016 % is shown whole and stays 0.0123016.
TEST(RecordFormTest, LookingAtAValueNeverChangesIt)
{
    QWidget holder;
    auto* form = new QFormLayout(&holder);
    ui::RecordForm record;
    record.add(form, QStringLiteral("Procent"), QStringLiteral("PROC"), ui::RecordForm::Kind::Percent);
    record.add(form, QStringLiteral("Kwota"), QStringLiteral("Kwota"), ui::RecordForm::Kind::Number);
    record.add(form, QStringLiteral("Od"), QStringLiteral("OD"), ui::RecordForm::Kind::Date);
    const QVariantMap stored = {{QStringLiteral("PROC"), 0.0123016}, {QStringLiteral("Kwota"), 0.1 + 0.2},
        {QStringLiteral("OD"), QStringLiteral("2002-01-31")}};
    record.setRecord(stored);
    // A Percent field shows the stored fraction times 100: 0.0123016 is shown as 1,23016; the date
    // is shown day first.
    EXPECT_EQ(qobject_cast<QLineEdit*>(record.editor(QStringLiteral("PROC")))->text(), QStringLiteral("1,23016"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(record.editor(QStringLiteral("OD")))->text(), QStringLiteral("31.01.2002"));
    EXPECT_FALSE(record.isModified());
    // Until an edit, record() gives back the stored map exactly, including 0.1 + 0.2 unrounded.
    EXPECT_EQ(record.record(), stored);
    qobject_cast<QLineEdit*>(record.editor(QStringLiteral("PROC")))->setText(QStringLiteral("19"));
    EXPECT_TRUE(record.isModified());
    // Typing 19 in a Percent field yields the fraction 0.19.
    EXPECT_DOUBLE_EQ(record.value(QStringLiteral("PROC")).toDouble(), 0.19);
    // numbers in the Polish form, every decimal kept
    record.setRecord({{QStringLiteral("Kwota"), 4500.5}});
    // 4500.5 is shown with a space between thousands and a decimal comma, and reads back
    // unchanged.
    EXPECT_EQ(qobject_cast<QLineEdit*>(record.editor(QStringLiteral("Kwota")))->text(), QStringLiteral("4 500,5"));
    EXPECT_EQ(record.value(QStringLiteral("Kwota")).toDouble(), 4500.5);
}

// Qt's own texts and calendars speak Polish whatever the machine's locale.
TEST(PolishLocale, QtTextsAndCalendarsArePolish)
{
    // The default locale must be Polish whatever the machine's locale is, and calendars use its
    // month names.
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2002, 1, 31));
    EXPECT_EQ(calendar.locale().standaloneMonthName(1).toLower(), QStringLiteral("styczeń"));
    // the standard buttons come from Qt's Polish translation (qt6-translations-l10n)
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

TEST(HelpWindow, EveryMenuHelpTopicHasAPage)
{
    for (const auto& entry : app::mainMenu()) {
        // Entries with topic 0 or below have no help page to check.
        if (entry.helpTopic > 0) {
            EXPECT_TRUE(ui::hasHelpTopic(entry.helpTopic)) << entry.helpTopic;
        }
    }
    for (int topic : {1, 35, 36, 37, 38})
        EXPECT_TRUE(ui::hasHelpTopic(topic)) << topic;
    ui::HelpWindow help;
    help.showTopic(35);
    EXPECT_EQ(help.currentTitle(), QStringLiteral("Parametry firmy"));
    // Topic 0 shows the contents page.
    help.showTopic(0);
    EXPECT_EQ(help.currentTitle(), QStringLiteral("Spis treści"));
}

}  // namespace
}  // namespace zelbor::test
