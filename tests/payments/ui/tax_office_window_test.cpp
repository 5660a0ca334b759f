#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "payments/ui/tax_office_window.h"
#include "test_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// TfmUrzadMC on DEMO's January 2002 in the annual register: Kowalski has no
// tax office. The offices of each fund, the lists and employees of the
// current office, the printouts for all or the current office.
TEST(TaxOfficeWindow, ShowsTheOfficesListsAndEmployees)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
    demo->store().exec(QStringLiteral("UPDATE KartaP SET IDUrzad = NULL WHERE IDPrac = 1"));
    const int month = demo->store().scalar(QStringLiteral("SELECT MIN(MCpl) FROM ROK2002")).toInt();

    payments::ui::TfmUrzadMC window(*demo, ui, 2002, month);
    EXPECT_TRUE(window.civil()->isChecked());
    EXPECT_GT(window.offices()->rowCount(), 0);
    window.civil()->setChecked(false);
    ASSERT_GT(window.offices()->rowCount(), 1);
    EXPECT_EQ(window.offices()->item(0, 0)->text(), QStringLiteral("<nieokreślony Urząd Skarbowy>"));
    ASSERT_EQ(window.lists()->rowCount(), 1);
    ASSERT_EQ(window.employees()->rowCount(), 1);
    EXPECT_EQ(window.employees()->item(0, 0)->text(), QStringLiteral("Kowalski Jan"));

    const int offices = window.offices()->rowCount();
    EXPECT_EQ(window.transfers().pages.size(), offices);
    window.onlyCurrent()->setChecked(true);
    EXPECT_EQ(window.transfers().pages.size(), 1);
    EXPECT_EQ(window.summary().groups.first().rows.size(), 1);

    ModalDriver driver;
    for (const char* caption : {"Drukuj przelewy", "Drukuj listę szczegółową", "Drukuj zestawienie"}) {
        for (auto* b : window.findChildren<QPushButton*>()) {
            if (b->text() == QString::fromUtf8(caption))
                b->click();
        }
    }
    EXPECT_EQ(driver.seen.size(), 3);  // three previews
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zelbor::test
