/*
 * Tests the query for staff on a given day, its narrowing by dictionary keys and its report, and
 * also the window that shows them, all against the demo company opened for January. The fixture
 * rewrites dates and keys in KartaP so that employee 1 is dismissed on the test day, employee 2 is
 * hired the next day, employee 3 has no dictionary keys, and employee 4 sits under the second of
 * two branches named alike. One test calls staffOnDay, staffDictionaryKey and staffReport
 * directly. The other drives TfmStanZatr through its date box, mode buttons and branch combo box.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "personnel/staff_status.h"
#include "personnel/ui/staff_status_window.h"
#include "test_support.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using personnel::StaffDictionary;
using personnel::StaffMode;

// Keeps the IDPrac of each row in row order, so query results can be compared as plain id lists;
// no rows give an empty list.
QList<qint64> ids(const QList<QVariantMap>& rows)
{
    QList<qint64> result;
    for (const QVariantMap& r : rows)
        result << r.value(QStringLiteral("IDPrac")).toLongLong();
    return result;
}

// DEMO's employees on 31 January 2002: Kowalski dismissed that day, Nowak
// hired the day after, another one without any dictionary, two branches
// of one name.
class StaffStatus : public ::testing::Test
{
protected:
    // Members are initialized before this body runs, so demo is already open here. The first
    // update resets every card to hired in 1999 and not dismissed, so the per-id updates that
    // follow start from known dates whatever the demo data holds.
    StaffStatus()
    {
        auto& store = demo->store();
        store.exec(QStringLiteral("UPDATE KartaP SET DataZatr = '1999-01-01', DataZwol = NULL"));
        store.exec(QStringLiteral("UPDATE KartaP SET DataZwol = '2002-01-31' WHERE IDPrac = 1"));
        store.exec(QStringLiteral("UPDATE KartaP SET DataZatr = '2002-02-01' WHERE IDPrac = 2"));
        store.exec(
            QStringLiteral("UPDATE KartaP SET IdOddzial = NULL, IdWydzial = NULL, IdDzial = NULL, IdGrZaw = NULL "
                           "WHERE IDPrac = 3"));
        // Both branches carry the same name, and employee 4 is put under 92, the second key. A
        // lookup by name that yields 91 therefore narrows to nobody.
        store.exec(QStringLiteral("INSERT INTO TABODDZ (IdOddzial, Nazwa) VALUES (91, 'Filia'), (92, 'Filia')"));
        store.exec(QStringLiteral("UPDATE KartaP SET IdOddzial = 92 WHERE IDPrac = 4"));
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // A fresh company is opened for each test inside home, with ui receiving any messages or
    // questions.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{}, false, false, false});
    const QDate day{2002, 1, 31};
};

TEST_F(StaffStatus, ModesDayAndDictionaries)
{
    const auto employed = ids(personnel::staffOnDay(*demo, StaffMode::Employed, day));
    const auto dismissed = ids(personnel::staffOnDay(*demo, StaffMode::Dismissed, day));
    const auto all = personnel::staffOnDay(*demo, StaffMode::All, day);
    EXPECT_FALSE(employed.contains(1));  // dismissed on the day itself
    EXPECT_EQ(dismissed, QList<qint64>{1});
    EXPECT_FALSE(employed.contains(2));  // hired after the day
    EXPECT_FALSE(dismissed.contains(2));
    // All mode ignores the dates, so it returns every card in KartaP.
    EXPECT_EQ(all.size(), demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP")).toInt());
    for (const QVariantMap& r : all) {
        // Employee 3 lost all four keys but still appears in All mode; its four dictionary name
        // columns come back empty instead.
        if (r.value(QStringLiteral("IDPrac")).toLongLong() == 3) {
            for (const char* name : {"Oddzial", "Wydzial", "Dzial", "GrupaZaw"})
                EXPECT_TRUE(r.value(QString::fromLatin1(name)).toString().isEmpty()) << name;
        }
    }
    // two branches of one name: the name stands for the first
    EXPECT_EQ(personnel::staffDictionaryKey(*demo, StaffDictionary::Branch, QStringLiteral("Filia")), 91);
    // The narrowing is the branch key followed by three keys left empty. Branch 91 has no
    // employees.
    EXPECT_TRUE(personnel::staffOnDay(*demo, StaffMode::All, day, {91, {}, {}, {}}).isEmpty());
    EXPECT_EQ(ids(personnel::staffOnDay(*demo, StaffMode::All, day, {92, {}, {}, {}})), QList<qint64>{4});
    const auto report = personnel::staffReport(
        *demo, StaffMode::Employed, day, personnel::staffOnDay(*demo, StaffMode::Employed, day));
    // The title carries the day in DD-MM-YYYY form.
    EXPECT_EQ(report.title, QStringLiteral("Stan zatrudnienia na dzień 31-01-2002"));
    EXPECT_EQ(report.closingLines.value(0), QStringLiteral("liczba pracowników: %1").arg(employed.size()));
}

// TfmStanZatr: the count follows the mode and the narrowing; a double
// click opens the card of the row.
TEST_F(StaffStatus, WindowNarrowsAndOpensTheCard)
{
    // The window's grid, count label and printout all follow the current day, mode and dictionary
    // choices.
    personnel::ui::TfmStanZatr window(*demo, ui);
    window.day()->setDate(day);
    // The row count taken right after setting the day belongs to the starting mode, and the label
    // must report the same number.
    const int employed = window.grid()->rowCount();
    EXPECT_EQ(window.count()->text(), QStringLiteral("liczba pracowników: %1").arg(employed));
    window.dismissed()->click();
    EXPECT_EQ(window.grid()->rowCount(), 1);
    // Column 0 holds the surname. On 31 January only employee 1 is dismissed.
    EXPECT_EQ(window.grid()->item(0, 0)->text(), QStringLiteral("Kowalski"));
    window.everybody()->click();
    // In All mode the date plays no part, so the date box is disabled.
    EXPECT_FALSE(window.day()->isEnabled());
    QComboBox* branch = window.dictionary(StaffDictionary::Branch);
    EXPECT_EQ(branch->itemText(0), QStringLiteral("<wszystkie oddziały>"));
    // findText returns the first match, so this selects the "Filia" that comes first after the
    // entry at index 0 for all branches.
    branch->setCurrentIndex(branch->findText(QStringLiteral("Filia")));
    EXPECT_EQ(window.grid()->rowCount(), 0);  // the first "Filia" has nobody
    branch->setCurrentIndex(0);
    EXPECT_GT(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.printout().title, QStringLiteral("Wszyscy pracownicy"));

    // After row 0's card is opened, the driver's seen list must hold exactly fmKart.
    ModalDriver driver;
    window.openCard(0);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("fmKart")});
}

}  // namespace
}  // namespace zelbor::test
