/*
 * Opens DEMO signed in as its first user without a password and shows the main window. Checks that
 * its labels give the user, the company and the closed period. Then finds the "Koniec" action in
 * the menus and expects triggering it to hide the window.
 */
#include "app/company_session.h"
#include "app/ui/main_window.h"
#include "test_support.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

TEST(MainWindow, ShowsUserCompanyAndClosedPeriod)
{
    TemporaryProgramDirectory home;
    auto session = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    session->setUser(*app::firstUserWithoutPassword(session->store()));
    ui::MainWindow window(home.directory(), std::move(session));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Program płacowo-kadrowy"));
    QStringList texts;
    for (const auto* label : window.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Administrator Systemu")));
    EXPECT_TRUE(texts.contains(QStringLiteral("(DEMO) Przedsiębiorstwo Handlowe \"Demo\" Sp. z o.o.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12/2001")));

    // "Koniec" closes the window
    QAction* quit = nullptr;
    // Every menu under the menu bar is searched, and the last action with that text wins.
    for (auto* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (auto* action : menu->actions()) {
            if (action->text() == QLatin1String("Koniec"))
                quit = action;
        }
    }
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace zelbor::test
