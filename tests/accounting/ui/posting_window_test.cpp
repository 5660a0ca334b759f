#include "accounting/ui/posting_window.h"
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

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
    demo->store().exec(QStringLiteral("UPDATE TabListy SET A1 = '01', A2 = 'K' WHERE IdLista = 2"));

    accounting::ui::TfmDekretuj window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dekretowanie list płac"));
    ASSERT_EQ(window.list()->count(), 2);
    window.list()->setCurrentIndex(1);
    window.postCurrent();
    EXPECT_EQ(window.list()->currentIndex(), 1);
    EXPECT_EQ(window.analytics1()->text(), QStringLiteral("01"));  // the header took its definition's
    EXPECT_TRUE(window.report()->item(0)->text().startsWith(QStringLiteral("Lista płac: [")));
    EXPECT_EQ(window.report()->item(window.report()->count() - 1)->text(),
        QStringLiteral("------------------------------------ koniec"));

    const int lines = window.report()->count();
    window.postAll();
    EXPECT_EQ(window.list()->currentIndex(), 0);
    EXPECT_GT(window.report()->count(), lines);

    EXPECT_FALSE(window.showsEntries());
    window.switchView();
    EXPECT_TRUE(window.showsEntries());
    EXPECT_EQ(
        window.entries()->rowCount(), demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201")).toInt());
    window.switchView();
    EXPECT_FALSE(window.showsEntries());

    window.postHeaders();
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Listy płac miesiąca 1/2002 - zostały podekretowane")));
}

}  // namespace
}  // namespace zelbor::test
