/*
 * Tests three order windows on the DEMO January company: the catalogue TfmZlecRej, the month
 * register TfmZlecMC and the year register TfmZlecROK. Editors and cells are driven as a user
 * would, by typing keys or setting values, and the results are read back from the grid, the form
 * and the store. line() and choose() reach a record form's editor by field name. ModalDriver fills
 * and posts the catalogue that the month window opens for an unknown symbol.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "orders/order_catalogue.h"
#include "orders/ui/month_orders_window.h"
#include "orders/ui/order_catalogue_window.h"
#include "orders/ui/year_orders_window.h"
#include "test_support.h"
#include "ui/record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class OrdersWindows : public ::testing::Test
{
protected:
    QVariant scalar(const QString& sql) { return demo->store().scalar(sql); }

    static QLineEdit* line(zelbor::ui::RecordForm* form, const char* f)
    {
        // Gives null when the field's editor is not a line edit.
        return qobject_cast<QLineEdit*>(form->editor(QString::fromLatin1(f)));
    }
    static void choose(zelbor::ui::RecordForm* form, const char* f, const QVariant& value)
    {
        // Fails the test at once when the field has no combo box.
        auto* box = qobject_cast<QComboBox*>(form->editor(QString::fromLatin1(f)));
        ASSERT_NE(box, nullptr);
        // Selects by item data, not text; findData gives -1 when nothing matches, which clears the
        // choice.
        box->setCurrentIndex(box->findData(value));
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{}, false, false, false});
};

TEST_F(OrdersWindows, CatalogueFillsFromTheSymbolAndThePattern)
{
    orders::ui::TfmZlecRej window(*demo, ui);
    // The demo starts with no orders.
    EXPECT_EQ(window.count(), 0);
    window.insertOrder();
    // Typing the symbol fills A1 and Nazwa from it.
    QTest::keyClicks(line(window.form(), "Symbol"), QStringLiteral("MONT-1"));
    EXPECT_EQ(line(window.form(), "A1")->text(), QStringLiteral("MONT-1"));
    EXPECT_EQ(line(window.form(), "Nazwa")->text(), QStringLiteral("Zlecenie MONT-1"));
    choose(window.form(), "IDLista", 2);
    choose(window.form(), "IDSkladnik", 11);
    line(window.form(), "Stawka1")->setText(QStringLiteral("22,50"));
    // post stores the order and reports acceptance; the grid then shows it.
    ASSERT_TRUE(window.post());
    EXPECT_EQ(window.grid()->rowCount(), 1);

    window.insertOrder();
    QTest::keyClicks(line(window.form(), "Symbol"), QStringLiteral("MONT-2"));
    // Naming MONT-1 as the kind copies its list, component and rate into the new order.
    QTest::keyClicks(line(window.form(), "Rodzaj"), QStringLiteral("MONT-1"));
    EXPECT_EQ(window.form()->value(QStringLiteral("IDLista")).toLongLong(), 2);
    EXPECT_EQ(window.form()->value(QStringLiteral("Stawka1")).toDouble(), 22.5);
    ASSERT_TRUE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT IDSkladnik FROM Zlecenia WHERE Symbol = 'MONT-2'")).toLongLong(), 11);

    // a second order of a symbol is refused and nothing is stored
    window.insertOrder();
    // The same symbol in lower case is a duplicate.
    QTest::keyClicks(line(window.form(), "Symbol"), QStringLiteral("mont-1"));
    EXPECT_FALSE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Zlecenia")).toInt(), 2);
    // Drops the refused insert so no pending record is left.
    window.cancelEdit();
}

TEST_F(OrdersWindows, MonthRegisterTypesRowsAndMakesTemplates)
{
    // Opening the window for 01/2002 goes with the month table ZL200201, checked next.
    orders::ui::TfmZlecMC window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Rejestracja czasu pracy na zlecenia [01/2002]"));
    EXPECT_TRUE(demo->store().tableExists(QStringLiteral("ZL200201")));
    window.selectEmployee(5);
    EXPECT_EQ(window.employee()->currentText(), QStringLiteral("Kamińska Ewa"));

    // an unknown symbol opens the catalogue with a new order of it
    ModalDriver driver;
    // Only the catalogue is handled. It gets list 2, component 11, rate 20, factor 8, day symbol
    // MT and working days only, then it is posted.
    driver.onModal = [&](QWidget* w) {
        auto* catalogue = qobject_cast<orders::ui::TfmZlecRej*>(w);
        if (!catalogue)
            return;
        choose(catalogue->form(), "IDLista", 2);
        choose(catalogue->form(), "IDSkladnik", 11);
        line(catalogue->form(), "Stawka1")->setText(QStringLiteral("20"));
        line(catalogue->form(), "Stawka3")->setText(QStringLiteral("8"));
        line(catalogue->form(), "SymbolG")->setText(QStringLiteral("MT"));
        qobject_cast<QCheckBox*>(catalogue->form()->editor(QStringLiteral("StawkaInd")))->setChecked(true);
        catalogue->post();
    };
    window.insertRow();
    // MONT matches no order, so typing it opens the catalogue with a new order of that symbol.
    window.typeCell(0, window.columnOf(QStringLiteral("Symbol")), QStringLiteral("MONT"));
    EXPECT_TRUE(driver.seen.contains(QStringLiteral("fmZlecRej")));
    window.typeCell(0, window.columnOf(QStringLiteral("OdDx")), QStringLiteral("2"));
    window.typeCell(0, window.columnOf(QStringLiteral("DoDx")), QStringLiteral("8"));
    auto* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 1);
    // 2-8 January 2002: Wednesday to Tuesday, 5 working days of 8 hours
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("Ilosc")))->text(), QStringLiteral("40"));
    // 40 × 20, shown with a decimal comma and two places.
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("Wartosc")))->text(), QStringLiteral("800,00"));
    // Column "5" is 5 January, a Saturday; Saturday and Sunday cells get backgrounds of their own.
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("5")))->text(), QStringLiteral("So"));
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("5")))->background().color(), QColor(204, 255, 204));
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("6")))->background().color(), QColor(255, 204, 204));
    // The span starts on the 2nd, so that cell shows MT and the 1st shows "-".
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("2")))->text(), QStringLiteral("MT"));
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("1")))->text(), QStringLiteral("-"));
    ASSERT_EQ(window.summary()->rowCount(), 1);
    EXPECT_EQ(window.summary()->item(0, 0)->text(), QStringLiteral("Kamińska"));

    // a bad day is refused, the row keeps its quantity
    window.typeCell(0, window.columnOf(QStringLiteral("DoDx")), QStringLiteral("32"));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nieprwidłowa data!"));
    EXPECT_EQ(grid->item(0, window.columnOf(QStringLiteral("Ilosc")))->text(), QStringLiteral("40"));

    // the search goes on from the current employee and says when it ends
    window.search()->setText(QStringLiteral("kam"));
    // The search starts from the current employee; the second call finds no one else, reports the
    // end and goes back to index 0.
    window.findNext();
    EXPECT_EQ(window.employee()->currentText(), QStringLiteral("Kamińska Ewa"));
    window.findNext();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Zakończono przeszukiwanie danych."));
    EXPECT_EQ(window.employee()->currentIndex(), 0);

    // Yes answers the confirmation that makeTemplates asks for.
    ui.answers = {Answer::Yes};
    window.makeTemplates();
    EXPECT_EQ(window.status()->text(), QStringLiteral("Listy zostały przygotowane"));
    // The single month row gives one SKLADP entry on list 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SKLADP WHERE IDLISTA = 2")).toInt(), 1);

    // Copies January into the year table that the year window reads.
    window.copyToYear();
    orders::ui::TfmZlecROK year(*demo, ui, 2002);
    year.search()->setText(QStringLiteral("kamińska"));
    // Searching the lower-case surname selects her, and the grid shows her one row with the symbol
    // in the first column.
    year.findNext();
    ASSERT_EQ(year.grid()->rowCount(), 1);
    EXPECT_EQ(year.grid()->item(0, 0)->text(), QStringLiteral("MONT"));
}

}  // namespace
}  // namespace zelbor::test
