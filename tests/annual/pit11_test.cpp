/*
 * Checks the per-employee PIT declaration rows built from DEMO's January 2002 annual register, and
 * the box tables that the forms print from. Each fixture test opens a fresh demo session in a
 * temporary program directory. It then reads rows through PrzygotujDanePIT, or it changes KartaP
 * and PR2002 directly and reads them again. The tests cover the sums inside a row, which
 * declaration year a pay row counts in, the address and selection choices, the refusal for a year
 * without a table, and edits of yearly rows that may only change amounts. The PitForms tests need
 * no session: they check the box layout of three forms and the payer fields that pitFormValues
 * derives from company data alone.
 */
#include "annual/annual_copy.h"
#include "annual/pit11.h"
#include "annual/pit_forms.h"
#include "app/company_session.h"
#include "common/text_format.h"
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
    // With the defaults it returns every employee's row with the registered address; passing
    // selected = true limits the rows to employees marked with RozPrac, as the address test shows
    // with a single row.
    QList<QVariantMap> rows(DeclarationAddress address = DeclarationAddress::Registered, bool selected = false)
    {
        // The year is always 2002, the only year the demo register holds. 2003 is used only to
        // trigger the refusal.
        return annual::PrzygotujDanePIT(*demo, 2002, address, selected);
    }

    // Lets a test compare the built rows against raw SQL run on the same session's store.
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Members are initialised in declaration order, so home and ui already exist when
    // openDemoJanuary receives them; moving this line above them would pass references to
    // unconstructed objects.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

// The halves are the year table's sums; the derived values follow from them.
TEST_F(Pit11, SumsAndDerivedValues)
{
    const auto all = rows();
    // ASSERT stops the test here, because on an empty result the loop below would pass without
    // checking anything.
    ASSERT_FALSE(all.isEmpty());
    double brutto = 0.0;
    bool civilOnly = false;
    for (const QVariantMap& r : all) {
        // A field absent from the map gives an invalid QVariant, which reads as 0.0, so a missing
        // column makes the sums compare zeros instead of failing loudly.
        auto n = [&](const char* f) { return r.value(QString::fromLatin1(f)).toDouble(); };
        EXPECT_DOUBLE_EQ(n("DochOS"), n("BruttoOS") - n("KuOS"));
        EXPECT_DOUBLE_EQ(n("DochBO"), n("BruttoBO") - n("KuBO"));
        EXPECT_DOUBLE_EQ(n("BRUTTO"), n("BruttoOS") + n("BruttoBO"));
        EXPECT_DOUBLE_EQ(n("ZALICZKA"), n("ZaliczkaOS") + n("ZaliczkaBO"));
        EXPECT_DOUBLE_EQ(n("DOCH"), n("DochOS") + n("DochBO"));
        // DochOpBO2 adds back KuBO; for example DochOpBO 900 and KuBO 100 must give 1000.
        EXPECT_DOUBLE_EQ(n("DochOpBO2"), n("DochOpBO") + n("KuBO"));
        // The flag is OR-ed across rows, so one qualifying person anywhere in the result is
        // enough.
        civilOnly |= n("BruttoOS") == 0.0 && n("BruttoBO") > 0.0;
        brutto += n("BRUTTO");
    }
    // The filter on ROKpl matches the declaration-year rule of the next test; the 0.005 tolerance
    // absorbs rounding from summing doubles row by row.
    EXPECT_NEAR(brutto,
        scalar(QStringLiteral("SELECT TOTAL(BruttoOS) + TOTAL(BruttoBO) FROM PR2002 WHERE ROKpl = 2002")).toDouble(),
        0.005);
    EXPECT_TRUE(civilOnly);  // a person paid on civil contracts only: zeros in every OS column
}

// A second month in the register: December's pay declared in January
// counts in the year it is declared in, pay declared next year does not.
TEST_F(Pit11, TheDeclarationYearDecides)
{
    // Returns the row of IDPrac 1, or an empty map whose values read as 0, so a vanished row shows
    // up as a wrong amount rather than a crash.
    auto kowalski = [&] {
        for (const QVariantMap& r : rows()) {
            if (r.value(QStringLiteral("IDPrac")).toLongLong() == 1)
                return r;
        }
        return QVariantMap();
    };
    // Read before the inserts, so the expected value is relative to whatever the demo data already
    // holds.
    const double before = kowalski().value(QStringLiteral("BruttoOS")).toDouble();
    // Writes a raw PR2002 row with only the columns the rows read, each with KuOS 100. ROKks/MCks
    // carry the wage month and ROKpl the declaration year.
    auto add = [&](int wageYear, int wageMonth, int declaredYear, double brutto) {
        demo->store().insert(QStringLiteral("PR2002"),
            {{QStringLiteral("IDPRAC"), 1}, {QStringLiteral("IDLISTA"), 1}, {QStringLiteral("ROKks"), wageYear},
                {QStringLiteral("MCks"), wageMonth}, {QStringLiteral("ROKpl"), declaredYear},
                {QStringLiteral("MCpl"), 1}, {QStringLiteral("BruttoOS"), brutto}, {QStringLiteral("KuOS"), 100.0}});
    };
    add(2001, 12, 2002, 1000.0);  // December 2001 paid in January 2002
    // Both rows sit in the 2002 table, but only the first has ROKpl 2002. BruttoOS must therefore
    // rise by 1000, not 1500.
    add(2002, 12, 2003, 500.0);  // December 2002 paid in January 2003
    const QVariantMap after = kowalski();
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("BruttoOS")).toDouble(), before + 1000.0);
    // DochOS must still equal BruttoOS minus KuOS once the counted row's extra 100 of KuOS is
    // included.
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("DochOS")).toDouble(),
        after.value(QStringLiteral("BruttoOS")).toDouble() - after.value(QStringLiteral("KuOS")).toDouble());
}

TEST_F(Pit11, AddressSelectionTaxOfficeAndMissingYear)
{
    // Gives employee 1 a town in the MiejscowoscZM column and clears the tax office, so both the
    // address choice and the missing-office case are seen on one row.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET MiejscowoscZM = 'Sopot', IDUrzad = NULL WHERE IDPrac = 1"));
    // Marks employee 1 alone, so selected = true must narrow the result to that one row.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET RozPrac = CASE WHEN IDPrac = 1 THEN 1 ELSE 0 END"));
    const auto residence = rows(DeclarationAddress::Residence, true);
    ASSERT_EQ(residence.size(), 1);  // only the marked employee
    EXPECT_EQ(residence.first().value(QStringLiteral("Miejscowosc")).toString(), QStringLiteral("Sopot"));
    // A NULL IDUrzad leaves the office name empty, but it does not drop the person from the rows.
    EXPECT_TRUE(residence.first().value(QStringLiteral("Nazwa")).toString().isEmpty());  // no tax office, still listed
    // With the registered address the town from MiejscowoscZM must not appear.
    EXPECT_NE(rows().first().value(QStringLiteral("Miejscowosc")).toString(), QStringLiteral("Sopot"));

    // No 2003 pay table exists, so the call is refused with this exact message instead of
    // returning an empty list.
    EXPECT_EQ(refusalOf([&] { annual::PrzygotujDanePIT(*demo, 2003, DeclarationAddress::Registered, false); }),
        QStringLiteral("Brak tabeli wynagrodzeń z 2003 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz."));
}

// The yearly rows corrected: amounts only, all rows in one transaction.
TEST_F(Pit11, YearlyRowsAreCorrectedAmountsOnly)
{
    // Rows of employee 1 in 2002; IDPR is the key that saveYearlyPayRows addresses a row by.
    const auto before = annual::yearlyPayRows(*demo, 2002, 1);
    ASSERT_FALSE(before.isEmpty());
    const qint64 id = before.first().value(QStringLiteral("IDPR")).toLongLong();
    // Amounts arrive as text with a decimal comma; "111,11" must be stored as 111.11.
    annual::saveYearlyPayRows(*demo, 2002, {{id, {{QStringLiteral("KuOS"), QStringLiteral("111,11")}}}});
    EXPECT_DOUBLE_EQ(annual::yearlyPayRows(*demo, 2002, 1).first().value(QStringLiteral("KuOS")).toDouble(), 111.11);
    // Any key fields among the changes refuse the whole save, naming the field.
    EXPECT_EQ(refusalOf([&] {
        annual::saveYearlyPayRows(*demo, 2002,
            {{id, {{QStringLiteral("KuOS"), QStringLiteral("1")}, {QStringLiteral("IDPRAC"), QStringLiteral("2")}}}});
    }),
        QStringLiteral("Pola IDPRAC nie można tu poprawiać."));
    // KuOS "1" from the refused batch was not written either: either all changes of a save are
    // applied or none are.
    EXPECT_DOUBLE_EQ(annual::yearlyPayRows(*demo, 2002, 1).first().value(QStringLiteral("KuOS")).toDouble(), 111.11);
}

// The boxes of each form as data: numbered once per form, on the page,
// not overlapping, every value name filled for a row.
TEST(PitForms, BoxTablesAreConsistent)
{
    // Only the year is set and the rows map is empty, so every value name must come from the
    // context alone.
    annual::PitContext context;
    context.year = 2002;
    const QVariantMap values = annual::pitFormValues(context, {});
    for (annual::PitForm form : {annual::PitForm::Pit11, annual::PitForm::Pit8B, annual::PitForm::Pit4}) {
        QSet<int> numbers;
        const auto& boxes = annual::pitBoxes(form);
        for (const annual::PitBox& b : boxes) {
            // The streamed number identifies the duplicate box when the check fails.
            EXPECT_FALSE(numbers.contains(b.number)) << b.number;
            numbers.insert(b.number);
            // Each box is checked as 11 high. x + w may reach 200.01 to tolerate floating-point
            // width sums.
            EXPECT_TRUE(b.x >= 10 && b.x + b.w <= 200.01 && b.y >= 20 && b.y + 11 <= 287) << b.number;
            // PIT-4 is filled from a declaration month (its own test checks its values)
            EXPECT_TRUE(form == annual::PitForm::Pit4 || values.contains(QString::fromLatin1(b.value))) << b.value;
            for (const annual::PitBox& other : boxes) {
                if (&other == &b || other.page != b.page)
                    continue;
                // Two boxes on one page are apart when one lies wholly left of, right of, above or
                // below the other; the 0.01 slack lets neighbouring edges touch.
                const bool apart = b.x + b.w <= other.x + 0.01 || other.x + other.w <= b.x + 0.01 || b.y + 11 <= other.y
                    || other.y + 11 <= b.y;
                EXPECT_TRUE(apart) << b.number << " overlaps " << other.number;
            }
        }
    }
    // the box numbers the declarations are read by
    auto valueOf = [](annual::PitForm form, int number) {
        // Linear search by box number. When the number is absent it returns an empty string, so
        // the expectations below fail with a visible value.
        for (const annual::PitBox& b : annual::pitBoxes(form)) {
            if (b.number == number)
                return QString::fromLatin1(b.value);
        }
        return QString();
    };
    // These numbers are pinned because the declarations are read by box number; renumbering a box
    // must change them here.
    EXPECT_EQ(valueOf(annual::PitForm::Pit11, 36), QStringLiteral("BruttoOS"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit11, 75), QStringLiteral("ZALICZKA"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit11, 78), QStringLiteral("UBZDR"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit8B, 60), QStringLiteral("DochOpBO2"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit8B, 87), QStringLiteral("ZaliczkaBO"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit4, 66), QStringLiteral("zalBO"));
    EXPECT_EQ(valueOf(annual::PitForm::Pit4, 69), QStringLiteral("doZaplaty"));
}

TEST(PitForms, TextFormatsAndPayerKind)
{
    // A NIP that already has dashes is kept; ten bare digits are grouped 3-3-2-2.
    EXPECT_EQ(FormatujNIP(QStringLiteral("526-001-23-45")), QStringLiteral("526-001-23-45"));
    EXPECT_EQ(FormatujNIP(QStringLiteral("5260012345")), QStringLiteral("526-001-23-45"));
    // Five digits become 2-3 with a dash; dates turn from year-month-day into day-month-year, and
    // a null date into an empty string.
    EXPECT_EQ(FormatujKodPocztowy(QStringLiteral("02675")), QStringLiteral("02-675"));
    EXPECT_EQ(annual::pitDate(QStringLiteral("1958-03-14")), QStringLiteral("14-03-1958"));
    EXPECT_EQ(annual::pitDate(QVariant()), QString());

    annual::PitContext context;
    // With both OsobaPrawna and Budzet false the payer is treated as a natural person.
    context.company = {{QStringLiteral("NazwaFirmy"), QStringLiteral("Firma Sp. z o.o.")},
        {QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Imie1"), QStringLiteral("Jan")},
        {QStringLiteral("DataUR"), QStringLiteral("1960-05-01")}, {QStringLiteral("REGON"), QStringLiteral("123")},
        {QStringLiteral("OsobaPrawna"), false}, {QStringLiteral("Budzet"), false}};
    QVariantMap v = annual::pitFormValues(context, {});
    // Surname, first name, four spaces, then the birth date in form format.
    EXPECT_EQ(v.value(QStringLiteral("P.nazwa")).toString(), QStringLiteral("Nowak Jan    01-05-1960"));
    EXPECT_TRUE(v.value(QStringLiteral("P.REGON")).toString().isEmpty());  // a natural person: no REGON
    // Setting Budzet alone, with OsobaPrawna still false, switches to the company name and REGON
    // and ticks payer kind 1.
    context.company.insert(QStringLiteral("Budzet"), true);
    v = annual::pitFormValues(context, {});
    EXPECT_EQ(v.value(QStringLiteral("P.nazwa")).toString(), QStringLiteral("Firma Sp. z o.o."));
    EXPECT_EQ(v.value(QStringLiteral("P.REGON")).toString(), QStringLiteral("123"));
    EXPECT_TRUE(v.value(QStringLiteral("P.rodzaj")).toString().startsWith(QStringLiteral("[X] 1.")));
}

}  // namespace
}  // namespace zelbor::test
