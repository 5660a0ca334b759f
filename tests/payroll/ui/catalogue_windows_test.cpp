/*
 * Drives the payroll catalogue windows against a demo company opened in a temporary program
 * directory. The windows cover components, picking ZUS codes, a component's description, ZUS sets,
 * tax types and group descriptions. ScriptedInteraction supplies the answers to questions and
 * records every message shown. Each test edits through a window's record form or grid, stores the
 * edit, then reads the stored row back with SQL through scalar. That way both the display format
 * and the stored value are checked.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "payroll/ui/component_description_window.h"
#include "payroll/ui/component_window.h"
#include "payroll/ui/group_descriptions_window.h"
#include "payroll/ui/tax_types_window.h"
#include "payroll/ui/zus_sets_window.h"
#include "personnel/ui/zus_codes_window.h"
#include "test_support.h"
#include "ui/record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class CatalogueWindows : public ::testing::Test
{
protected:
    // The members are built in declaration order: home must exist before openCompany(home) opens
    // the demo company inside it.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);

    // Returns the first column of the first row of the query run on the demo company's store.
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }

    // The form's editor for the named field, cast to a line edit; qobject_cast yields nullptr when
    // that editor is of another widget type.
    static QLineEdit* line(ui::RecordForm* form, const char* field)
    {
        return qobject_cast<QLineEdit*>(form->editor(QString::fromLatin1(field)));
    }
    static QComboBox* combo(ui::RecordForm* form, const char* field)
    {
        return qobject_cast<QComboBox*>(form->editor(QString::fromLatin1(field)));
    }
};

TEST_F(CatalogueWindows, ComponentsAreBrowsedEditedAddedAndProtected)
{
    payroll::ui::TfmSkladnik window(*demo, ui);
    // The demo company has 17 components, all shown in the grid, and the window has six tabs.
    EXPECT_EQ(window.tabs()->count(), 6);
    EXPECT_EQ(window.count(), 17);
    EXPECT_EQ(window.grid()->rowCount(), 17);

    window.findBySymbol(QStringLiteral("ZAS"));
    EXPECT_EQ(line(window.form(), "Nazwa")->text(), QStringLiteral("Wynagrodzenie zasadnicze"));
    EXPECT_EQ(combo(window.form(), "ZnR")->currentText(), QStringLiteral("składnik zwiększa wynagrodzenie"));
    EXPECT_EQ(combo(window.form(), "SKL1")->currentText(), QStringLiteral("Stała (a) - płaca zasadnicza"));
    // The new name reaches the table only through post; the SELECT then confirms the stored value.
    line(window.form(), "Nazwa")->setText(QStringLiteral("Płaca zasadnicza"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nazwa FROM SKLADNIK WHERE Symbol = 'ZAS'")).toString(),
        QStringLiteral("Płaca zasadnicza"));

    // a new type brings its factors along, the health factor stays
    auto* type = combo(window.form(), "TypSkl");
    // Choosing type P sets ZnR to -1 and leaves ZnU at 1; cancelEdit drops the unsaved change, so
    // ZnR reads 1 again.
    type->setCurrentIndex(type->findData(QStringLiteral("P")));
    EXPECT_EQ(window.form()->value(QStringLiteral("ZnR")).toDouble(), -1);
    EXPECT_EQ(window.form()->value(QStringLiteral("ZnU")).toDouble(), 1);
    window.cancelEdit();
    EXPECT_EQ(window.form()->value(QStringLiteral("ZnR")).toDouble(), 1);

    // A new component starts with STALA 1.
    window.insertComponent();
    EXPECT_EQ(line(window.form(), "STALA")->text(), QStringLiteral("1"));
    line(window.form(), "Symbol")->setText(QStringLiteral("PREMK"));
    line(window.form(), "Nazwa")->setText(QStringLiteral("Premia kwartalna"));
    // The percent is typed with a decimal comma and stored as a fraction: 12,5 is kept as 0.125.
    line(window.form(), "PROC")->setText(QStringLiteral("12,5"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(window.count(), 18);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PROC FROM SKLADNIK WHERE Symbol = 'PREMK'")).toDouble(), 0.125);

    window.findBySymbol(QStringLiteral("ZAS"));
    // The confirmation is answered Yes, yet ZAS is refused because monthly templates already use
    // it, and the count stays at 18.
    ui.answers = {Answer::Yes};
    window.deleteComponent();
    EXPECT_EQ(ui.messages.last(),
        QStringLiteral("Nie można usunąć składnika, który wykorzystano już we wzorcach miesięcznych list płac."));
    EXPECT_EQ(window.count(), 18);
}

TEST_F(CatalogueWindows, ComponentCodesComeFromTheZusCodeWindow)
{
    payroll::ui::TfmSkladnik window(*demo, ui);
    // Positions the window on the first component before its code is picked.
    window.go(0);
    QList<int> groups;
    ModalDriver driver;
    // pickZusCode opens the ZUS code window modally. The driver's callback receives it, notes
    // whether its grid has rows, picks the first row and accepts. The picked three-character code
    // must then reach the form and, after post, the table.
    driver.onModal = [&](QWidget* w) {
        auto* codes = qobject_cast<personnel::ui::TfmKodyZUS*>(w);
        ASSERT_NE(codes, nullptr);
        groups << (codes->grid()->rowCount() > 0 ? 1 : 0);
        codes->pick(0);
        codes->accept();
    };
    window.pickZusCode(QStringLiteral("KodSwPrz"));
    ASSERT_EQ(groups, QList<int>{1});  // list 14 has codes
    const QString code = window.form()->value(QStringLiteral("KodSwPrz")).toString();
    EXPECT_EQ(code.size(), 3);
    ASSERT_TRUE(window.post());
    EXPECT_EQ(demo->store()
                  .scalar(QStringLiteral("SELECT KodSwPrz FROM SKLADNIK WHERE IDSkladnik = ?"),
                      {window.form()->value(QStringLiteral("IDSkladnik"))})
                  .toString(),
        code);
}

TEST_F(CatalogueWindows, DescriptionIsSavedAndLoadedAsText)
{
    // The description of component 9. The suggested file name is the root's text plus .txt. The
    // save, clear and load sequence checks that loading alone rebuilds the tree's three branches,
    // the third holding the burdens.
    payroll::ui::TfmOpisSkladnika window(*demo, ui, 9);
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window.tree()->topLevelItem(0)->text(0), QStringLiteral("Zasiłek chorobowy"));
    EXPECT_EQ(window.suggestedFileName(), QStringLiteral("Zasiłek chorobowy.txt"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opis.txt"));
    ASSERT_TRUE(window.saveTo(path));
    window.tree()->clear();
    ASSERT_TRUE(window.loadFrom(path));
    const QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 3);
    const QTreeWidgetItem* burdens = root->child(2);
    ASSERT_NE(burdens, nullptr);
    ASSERT_GE(burdens->childCount(), 1);
    EXPECT_EQ(burdens->child(0)->text(0), QStringLiteral("Składnik refundowany z ZUS"));
}

TEST_F(CatalogueWindows, ZusSetItemsTakeRatesInPercent)
{
    payroll::ui::TfmSklZUS window(*demo, ui);
    window.locate(QStringLiteral("ZUS"));
    EXPECT_EQ(window.currentSet(), QStringLiteral("ZUS"));
    EXPECT_EQ(window.itemCount(), 8);
    // ZUS rates are shown in percent and stored as fractions: typing 19,52 stores 0.1952, and
    // after post the field still shows 19,52.
    EXPECT_EQ(line(window.itemForm(), "Proc1")->text(), QStringLiteral("9,76"));
    EXPECT_EQ(window.payerButton()->text(), QStringLiteral("Składnik opłacany przez pracownika"));
    line(window.itemForm(), "Proc1")->setText(QStringLiteral("19,52"));
    ASSERT_TRUE(window.postItem());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Proc1 FROM SKLZUS WHERE Opis = 'Ubezpieczenie emerytalne - pracownik'"))
                  .toDouble(),
        0.1952);
    EXPECT_EQ(line(window.itemForm(), "Proc1")->text(), QStringLiteral("19,52"));

    // the payer button toggles and stores at once
    window.togglePayer();
    // No post follows the toggle, yet the stored PlaciPracownik is already 0.
    EXPECT_EQ(window.payerButton()->text(), QStringLiteral("Składnik opłacany przez pracodawcę"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT PlaciPracownik FROM SKLZUS WHERE Opis = 'Ubezpieczenie emerytalne - pracownik'"))
            .toInt(),
        0);

    // the cap: ticking copies the company's annual cap
    window.goItem(2);
    auto* cap = qobject_cast<QCheckBox*>(window.itemForm()->editor(QStringLiteral("Ogranicz")));
    ASSERT_NE(cap, nullptr);
    cap->setChecked(true);
    // Ticking the cap on the third item fills ZaokPod with the company's annual cap of 64620;
    // unticking clears it to 0.
    EXPECT_EQ(window.itemForm()->value(QStringLiteral("ZaokPod")).toDouble(), 64620);
    cap->setChecked(false);
    EXPECT_EQ(window.itemForm()->value(QStringLiteral("ZaokPod")).toDouble(), 0);

    // The list view brings up the duplicate button and a grid of all 8 items; duplicating adds a
    // ninth.
    window.toggleList();
    EXPECT_TRUE(window.duplicateButton()->isVisibleTo(&window));
    EXPECT_EQ(window.itemGrid()->rowCount(), 8);
    window.duplicateItem();
    EXPECT_EQ(window.itemCount(), 9);

    // basic sets stay; new sets are numbered
    window.deleteSet();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nie można usuwać zestawów podstawowych ZUS. Zestawu nie usunięto."));
    // A new set gets the next numbered symbol, ZUS-7, with the symbol field open for editing.
    window.newSet();
    EXPECT_EQ(window.currentSet(), QStringLiteral("ZUS-7"));
    EXPECT_FALSE(window.symbolEdit()->isReadOnly());
    window.symbolEdit()->clear();
    // An empty symbol is refused with a message, and the set is not stored.
    EXPECT_FALSE(window.saveSet());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Proszę określić symbol zestawu składników ZUS"));
    window.symbolEdit()->setText(QStringLiteral("ZUSMOJ"));
    EXPECT_TRUE(window.saveSet());
    EXPECT_EQ(window.currentSet(), QStringLiteral("ZUSMOJ"));
    // The copy takes the next number, ZUS-8, although the ZUS-7 set was renamed ZUSMOJ; a Yes
    // answer then lets deleteSet remove its SYMZUS row.
    window.copySet();
    EXPECT_EQ(window.currentSet(), QStringLiteral("ZUS-8"));
    ui.answers = {Answer::Yes};
    window.deleteSet();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL = 'ZUS-8'")).toInt(), 0);
}

TEST_F(CatalogueWindows, TaxTypesAreEditedOneAtATime)
{
    payroll::ui::TfmSklPod window(*demo, ui);
    EXPECT_EQ(window.count(), 3);
    window.locate(QStringLiteral("R20"));
    EXPECT_EQ(line(window.form(), "Symbol")->text(), QStringLiteral("R20"));
    // Unlike the component's PROC, this rate is typed as a fraction: 0,25 is stored as 0.25.
    line(window.form(), "ProcKosztRycz")->setText(QStringLiteral("0,25"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProcKosztRycz FROM SKLPOD WHERE Symbol = 'R20'")).toDouble(), 0.25);
    // the options of today's rules stay empty until the clerk sets them
    EXPECT_TRUE(scalar(QStringLiteral("SELECT UbZOgr FROM SKLPOD WHERE Symbol = 'R20'")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ProcUbZOdl FROM SKLPOD WHERE Symbol = 'R20'")).isNull());
    QComboBox* limited = combo(window.form(), "UbZOgr");
    // Choosing nie stores 0, no longer NULL, as the checks after post show.
    limited->setCurrentIndex(limited->findText(QStringLiteral("nie")));
    line(window.form(), "ProcUbZOdl")->setText(QStringLiteral("0"));
    qobject_cast<QCheckBox*>(window.form()->editor(QStringLiteral("ProgWMc")))->setChecked(true);
    // The space grouping the thousands is accepted: 85 528 is stored as 85528.
    line(window.form(), "UlgaMlLimit")->setText(QStringLiteral("85 528"));
    line(window.form(), "UlgaMlWiek")->setText(QStringLiteral("26"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT UlgaMlLimit FROM SKLPOD WHERE Symbol = 'R20'")).toDouble(), 85528.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UlgaMlWiek FROM SKLPOD WHERE Symbol = 'R20'")).toInt(), 26);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UbZOgr FROM SKLPOD WHERE Symbol = 'R20'")).toInt(), 0);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT UbZOgr FROM SKLPOD WHERE Symbol = 'R20'")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProcUbZOdl FROM SKLPOD WHERE Symbol = 'R20'")).toDouble(), 0.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ProgWMc FROM SKLPOD WHERE Symbol = 'R20'")).toInt(), 1);
    // R20 is one of the basic tax types, so deletion is refused with a message.
    window.deleteTaxType();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nie można usuwać podstawowych podatków z tabeli."));

    // A new type needs only a symbol and a description to be stored; it can then be deleted,
    // taking the count back to 3.
    window.insertTaxType();
    line(window.form(), "Symbol")->setText(QStringLiteral("RADA"));
    line(window.form(), "Opis")->setText(QStringLiteral("Rada nadzorcza"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(window.count(), 4);
    window.locate(QStringLiteral("RADA"));
    window.deleteTaxType();
    EXPECT_EQ(window.count(), 3);
}

TEST_F(CatalogueWindows, GroupDescriptionsAreEditedInTheGrid)
{
    payroll::ui::TfmGrOpis window(*demo, ui);
    const int rows = window.grid()->rowCount();
    // The new row is appended at index rows. Editing its cells stores it in GrOpis with no
    // separate post, and deleteCurrent removes it from the table.
    window.addRow();
    window.grid()->item(rows, 0)->setText(QStringLiteral("F"));
    window.grid()->item(rows, 1)->setText(QStringLiteral("Fundusze socjalne"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OpisGurpy FROM GrOpis WHERE ObliczWG = 'F'")).toString(),
        QStringLiteral("Fundusze socjalne"));
    window.grid()->setCurrentCell(rows, 0);
    window.deleteCurrent();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GrOpis WHERE ObliczWG = 'F'")).toInt(), 0);
}

}  // namespace
}  // namespace zelbor::test
