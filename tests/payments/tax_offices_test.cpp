/*
 * Tests the tax-office breakdown of the payroll advance tax: office totals, the lists and
 * employees behind each office, and the three printouts built from the office rows. The fixture
 * opens the demo company's January, removes one employee's office so that a row without an office
 * exists, and reads the earliest payment month from the year table. Each test passes that month
 * through query(). The rows returned by taxOffices are fed back into taxOfficeLists,
 * taxOfficeEmployees and the transfer, details and summary printouts, so the tests check that
 * these agree in count and order.
 */
#include "app/company_session.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "payments/tax_offices.h"
#include "reports/list_report.h"
#include "test_support.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's January 2002 in the annual register; Kowalski has no tax office.
class TaxOffices : public ::testing::Test
{
protected:
    TaxOffices()
    {
        // This must run before any query. The first test expects exactly one list and one employee
        // under the row without an office.
        demo->store().exec(QStringLiteral("UPDATE KartaP SET IDUrzad = NULL WHERE IDPrac = 1"));
        // The summary title prints this month zero-padded, so month 1 shows as "[01/2002]".
        month = demo->store().scalar(QStringLiteral("SELECT MIN(MCpl) FROM ROK2002")).toInt();
    }

    // civil picks the lists whose Bezosob is set, matching the COALESCE(Bezosob, 0) = 1 filter in
    // the expected total.
    payments::TaxOfficeQuery query(bool civil) const { return {2002, month, civil}; }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Members are initialised in declaration order, so home and ui exist before openDemoJanuary
    // takes them.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
    int month = 0;
};

// The offices' tax adds up to the fund's tax; the employees without an
// office are a row of their own, with their lists and their tax.
TEST_F(TaxOffices, TaxIsSummedByOfficeWithARowForNoOffice)
{
    for (bool civil : {false, true}) {
        const auto offices = payments::taxOffices(*demo, query(civil));
        ASSERT_FALSE(offices.isEmpty());
        double total = 0;
        for (const QVariantMap& o : offices) {
            total += db::number(o, QStringLiteral("ZALICZKA"));
            double byLists = 0;
            for (const QVariantMap& l :
                payments::taxOfficeLists(*demo, query(civil), o.value(QStringLiteral("IdUrzad"))))
                byLists += db::number(l, QStringLiteral("ZALICZKA"));
            // The tolerance is half a hundredth, so sums that differ only by rounding to two
            // decimals still pass.
            EXPECT_NEAR(byLists, db::number(o, QStringLiteral("ZALICZKA")), 0.005);
        }
        const double expected = demo->store()
                                    .scalar(QStringLiteral("SELECT TOTAL(R.ZALICZKA) FROM ROK2002 R JOIN TabListy L "
                                                           "ON L.IDLista = R.IDLISTA WHERE COALESCE(L.Bezosob, 0) = ?"),
                                        {civil ? 1 : 0})
                                    .toDouble();
        EXPECT_NEAR(total, expected, 0.005) << civil;
    }

    const auto offices = payments::taxOffices(*demo, query(false));
    const QVariantMap& none = offices.first();  // no office sorts first
    EXPECT_TRUE(none.value(QStringLiteral("IdUrzad")).isNull());
    EXPECT_EQ(payments::taxOfficeName(none), QStringLiteral("<nieokreślony Urząd Skarbowy>"));
    // A null QVariant as the office id selects the group without an office.
    const auto lists = payments::taxOfficeLists(*demo, query(false), QVariant());
    ASSERT_EQ(lists.size(), 1);
    const auto employees = payments::taxOfficeEmployees(*demo, query(false), QVariant(), 1);
    ASSERT_EQ(employees.size(), 1);
    EXPECT_EQ(employees.first().value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kowalski"));

    // A year with no payroll table is refused with this message instead of returning an empty
    // result.
    EXPECT_EQ(refusalOf([&] {
        payments::taxOffices(*demo, {2003, 1, false});
    }),
        QStringLiteral("Brak tabeli wynagrodzeń z 2003 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz."));
}

// The printouts: an order per office for its tax, the detailed list with
// the unnamed office, the numbered summary with its title.
TEST_F(TaxOffices, PrintoutsCoverEveryOffice)
{
    const auto offices = payments::taxOffices(*demo, query(false));
    // The orders expect one page per office, in the same order as the rows, so the first page
    // carries the first office's tax.
    const auto orders = payments::taxOfficeTransfers(*demo, query(false), offices, QDate(2002, 2, 10));
    ASSERT_EQ(orders.pages.size(), offices.size());
    bool amountShown = false;
    const QString tax = formatAmount(db::number(offices.first(), QStringLiteral("ZALICZKA")));
    for (const auto& item : orders.pages.first().items)
        amountShown |= item.text == tax;
    EXPECT_TRUE(amountShown) << tax.toStdString();

    const auto details = payments::taxOfficeDetails(*demo, query(false), offices);
    ASSERT_EQ(details.groups.size(), offices.size());
    EXPECT_EQ(details.groups.first().header, QStringLiteral("<nieokreślony Urząd Skarbowy>"));

    const auto summary = payments::taxOfficeSummary(*demo, query(false), offices);
    EXPECT_EQ(summary.title,
        QStringLiteral("Zestawienie należnych zaliczek na podatek dochodowy wg US [%1/2002]")
            .arg(month, 2, 10, QLatin1Char('0')));
    ASSERT_EQ(summary.groups.first().rows.size(), offices.size());
    // Summary rows are numbered from "1." in the first column.
    EXPECT_EQ(summary.groups.first().rows.first().lines.first().first().toString(), QStringLiteral("1."));
}

}  // namespace
}  // namespace zelbor::test
