/*
 * Drives the archive window TfmArchiwizacja and the change-history window TfmHistoriaZmian on the
 * company that MainWindowFixture opens. The stalA and setStalA helpers read and write StalA of
 * employee 1 through the session's store, so a test can change data after a backup and see whether
 * a restore brings it back. The tests cover a backup and restore from the window, the validation
 * of the keep-days field and the filtering and export of the change history.
 */
#include "app/company_backup.h"
#include "app/ui/archive_window.h"
#include "app/ui/change_history_window.h"
#include "ui_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Adds direct access to one stored value as a marker for backup and restore.
class ArchiveWindows : public MainWindowFixture
{
protected:
    double stalA() const
    {
        return window->session().store().scalar(QStringLiteral("SELECT StalA FROM KartaP WHERE IDPrac = 1")).toDouble();
    }
    void setStalA(double value)
    {
        window->session().store().exec(QStringLiteral("UPDATE KartaP SET StalA = ? WHERE IDPrac = 1"), {value});
    }
};

TEST_F(ArchiveWindows, ACopyTakenAndRestoredFromTheWindow)
{
    open();
    app::ui::TfmArchiwizacja archive(window->session(), home.directory(), ui);
    // A fresh program directory starts with no copies and a keep-days default of 30.
    EXPECT_EQ(archive.grid()->rowCount(), 0);
    EXPECT_EQ(archive.keepDays()->text(), QStringLiteral("30"));
    const double before = stalA();
    archive.backupNow();
    ASSERT_EQ(archive.grid()->rowCount(), 1);
    EXPECT_EQ(archive.grid()->item(0, app::ui::TfmArchiwizacja::ColPowod)->text(), QStringLiteral("na żądanie"));
    // The value is changed after the copy, so a successful restore is visible as the old value
    // returning.
    setStalA(before + 1000);

    // The scripted Yes answers the restore's confirmation question.
    ui.answers = {Answer::Yes};
    archive.restoreCurrent();
    EXPECT_DOUBLE_EQ(stalA(), before);
    EXPECT_EQ(archive.grid()->rowCount(), 2);  // and the state before the restore
    EXPECT_TRUE(ui.messages.last().startsWith(QStringLiteral("Dane firmy DEMO odtworzono z kopii")));

    archive.grid()->selectRow(1);
    archive.newSymbol()->setText(QStringLiteral("KOPIA"));
    // Restores the selected copy as a new company under the symbol typed in the field, leaving the
    // current one as it is.
    archive.restoreCurrentAsNew();
    EXPECT_TRUE(home.directory().companyExists(QStringLiteral("KOPIA")));
}

TEST_F(ArchiveWindows, KeepingDaysGoThroughTheInputRule)
{
    open();
    app::ui::TfmArchiwizacja archive(window->session(), home.directory(), ui);
    // Non-numeric text is refused with a message quoting it; the stored setting stays 30 and the
    // field is reset to it.
    archive.keepDays()->setText(QStringLiteral("abc"));
    archive.saveKeepDays();
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("abc"))) << ui.messages.last().toStdString();
    EXPECT_EQ(app::keepDaysOf(window->session()), 30);
    EXPECT_EQ(archive.keepDays()->text(), QStringLiteral("30"));
    archive.keepDays()->setText(QStringLiteral("7"));
    archive.saveKeepDays();
    EXPECT_EQ(app::keepDaysOf(window->session()), 7);
    // Zero is accepted and stored as it is.
    archive.keepDays()->setText(QStringLiteral("0"));
    archive.saveKeepDays();
    EXPECT_EQ(app::keepDaysOf(window->session()), 0);
}

TEST_F(ArchiveWindows, HistoryShowsFiltersAndExportsTheChanges)
{
    open();
    // Two changes in different tables; the later one, to SKLADNIK, is expected in the first grid
    // row.
    setStalA(1234);
    window->session().store().exec(QStringLiteral("UPDATE SKLADNIK SET Nazwa = 'Zmieniony' WHERE IDSkladnik = 1"));
    app::ui::TfmHistoriaZmian history(window->session(), ui);
    ASSERT_GE(history.grid()->rowCount(), 2);
    EXPECT_EQ(history.grid()->item(0, app::ui::TfmHistoriaZmian::ColTabela)->text(), QStringLiteral("SKLADNIK"));
    EXPECT_EQ(history.grid()->item(0, app::ui::TfmHistoriaZmian::ColUzytkownik)->text(), QStringLiteral("U"));

    // The filter is typed in lower case yet must match KartaP, leaving exactly the one StalA
    // change.
    history.table()->setText(QStringLiteral("kartap"));
    history.showRows();
    ASSERT_EQ(history.grid()->rowCount(), 1);
    EXPECT_EQ(history.grid()->item(0, app::ui::TfmHistoriaZmian::ColOperacja)->text(), QStringLiteral("Zmiana"));
    EXPECT_TRUE(history.details()->toPlainText().contains(QStringLiteral("StalA: ")));
    EXPECT_TRUE(history.details()->toPlainText().contains(QStringLiteral("→ 1234")));

    // An impossible date is reported by naming the date field; a future start date then leaves no
    // rows.
    history.from()->setText(QStringLiteral("31.02.2026"));
    history.showRows();
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("Od dnia"))) << ui.messages.last().toStdString();
    history.from()->setText(QStringLiteral("2099-01-01"));
    history.showRows();
    EXPECT_EQ(history.grid()->rowCount(), 0);

    // Both filters are cleared first so the export holds every change, written as tab-separated
    // text.
    history.from()->clear();
    history.table()->clear();
    history.showRows();
    const QString file = home.path() + QStringLiteral("/historia.txt");
    history.exportTo(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(QStringLiteral("SKLADNIK\tZmiana")));
}

}  // namespace
}  // namespace zelbor::test
