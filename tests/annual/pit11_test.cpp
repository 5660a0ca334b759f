#include "annual/annual_copy.h"
#include "annual/pit11.h"
#include "app/company_session.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using annual::DeclarationAddress;

// DEMO's January 2002 (list 1 employment, list 2 civil contracts) in the
// annual register.
class Pit11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (qint64 list : {1, 2}) {
            ui.answers = {Answer::No, Answer::Yes};
            payroll::GenerujListe(*demo, ui, {list, QDate(2002, 1, 31)});
            payroll::PodliczWszystko(*demo, ui, 2002, 1, list);
        }
        annual::AnnualCopy(*demo, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    }

    QList<QVariantMap> rows(DeclarationAddress address = DeclarationAddress::Registered, bool selected = false)
    {
        return annual::PrzygotujDanePIT(*demo, 2002, address, selected);
    }

    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
};

// The halves are the year table's sums; the derived values follow from them.
TEST_F(Pit11, SumsAndDerivedValues)
{
    const auto all = rows();
    ASSERT_FALSE(all.isEmpty());
    double brutto = 0.0;
    bool civilOnly = false;
    for (const QVariantMap& r : all) {
        auto n = [&](const char* f) { return r.value(QString::fromLatin1(f)).toDouble(); };
        EXPECT_DOUBLE_EQ(n("DochOS"), n("BruttoOS") - n("KuOS"));
        EXPECT_DOUBLE_EQ(n("DochBO"), n("BruttoBO") - n("KuBO"));
        EXPECT_DOUBLE_EQ(n("BRUTTO"), n("BruttoOS") + n("BruttoBO"));
        EXPECT_DOUBLE_EQ(n("ZALICZKA"), n("ZaliczkaOS") + n("ZaliczkaBO"));
        EXPECT_DOUBLE_EQ(n("DOCH"), n("DochOS") + n("DochBO"));
        EXPECT_DOUBLE_EQ(n("DochOpBO2"), n("DochOpBO") + n("KuBO"));
        civilOnly |= n("BruttoOS") == 0.0 && n("BruttoBO") > 0.0;
        brutto += n("BRUTTO");
    }
    EXPECT_NEAR(brutto,
        scalar(QStringLiteral("SELECT TOTAL(BruttoOS) + TOTAL(BruttoBO) FROM PR2002 WHERE ROKpl = 2002")).toDouble(),
        0.005);
    EXPECT_TRUE(civilOnly);  // a person paid on civil contracts only: zeros in every OS column
}

TEST_F(Pit11, AddressSelectionTaxOfficeAndMissingYear)
{
    demo->store().exec(QStringLiteral("UPDATE KartaP SET MiejscowoscZM = 'Sopot', IDUrzad = NULL WHERE IDPrac = 1"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET RozPrac = CASE WHEN IDPrac = 1 THEN 1 ELSE 0 END"));
    const auto residence = rows(DeclarationAddress::Residence, true);
    ASSERT_EQ(residence.size(), 1);  // only the marked employee
    EXPECT_EQ(residence.first().value(QStringLiteral("Miejscowosc")).toString(), QStringLiteral("Sopot"));
    EXPECT_TRUE(residence.first().value(QStringLiteral("Nazwa")).toString().isEmpty());  // no tax office, still listed
    EXPECT_NE(rows().first().value(QStringLiteral("Miejscowosc")).toString(), QStringLiteral("Sopot"));

    EXPECT_EQ(refusalOf([&] { annual::PrzygotujDanePIT(*demo, 2003, DeclarationAddress::Registered, false); }),
        QStringLiteral("Brak tabeli wynagrodzeń z 2003 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz."));
}

}  // namespace
}  // namespace zelbor::test
