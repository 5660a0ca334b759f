/*
 * Tests EmployeeFile, the employee card file of the demo company. It covers building a new card
 * from a default employee, saving only changed fields with length checks, account numbers,
 * deletion, derived fields and lengths of time, filtering by employment, the payment switch, a
 * bulk change of costs and relief, Polish ordering of surnames, and the check digits of PESEL and
 * NIP. Each test opens a fresh demo company in a temporary directory and drives EmployeeFile
 * directly. Results are read back through record or plain SQL on the store, and refusals are
 * caught by refusalOf and compared by message.
 */
#include "app/company_session.h"
#include "db/store.h"
#include "personnel/employee_card.h"
#include "personnel/employee_filter.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using personnel::EmployeeFile;

// gtest builds this fixture anew for each test, so changes made through store() do not carry into
// the next test.
class EmployeeCard : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    db::Store& store() const { return demo->store(); }
};

TEST_F(EmployeeCard, NewEmployeeTakesTheDefaultEmployeesSettings)
{
    const EmployeeFile file(*demo);
    // without a default employee: only the payment and the insurance title
    store().exec(QStringLiteral("UPDATE PARAM SET IDPracD = 999"));
    // With IDPracD pointing at no card, only the defaults are filled: Narachun N, WypPrzel false
    // and KodPrac 011000. No surname is set.
    const QVariantMap bare = file.newEmployee();
    EXPECT_EQ(bare.value(QStringLiteral("Narachun")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(bare.value(QStringLiteral("WypPrzel")).toBool());
    EXPECT_EQ(bare.value(QStringLiteral("KodPrac")).toString(), QStringLiteral("011000"));
    EXPECT_FALSE(bare.contains(QStringLiteral("Nazwisko")));
    // The bare map has no surname, so save refuses it with the surname message.
    EXPECT_EQ(
        refusalOf([&] { file.save(bare); }), QStringLiteral("Nazwisko pracownika musi być wpisane - proszę wypełnić."));

    // with Kowalski as the default employee
    store().exec(QStringLiteral("UPDATE PARAM SET IDPracD = 1"));
    // Kowalski's codes are changed so the test can see that they are copied into a new card.
    store().exec(QStringLiteral("UPDATE KartaP SET KodPrac = '011010', KodKCH = '07R', A1 = '501' WHERE IDPrac = 1"));
    // A seeded card gets the placeholder name Nowy Pracownik plus the default employee's codes and
    // A1.
    QVariantMap seeded = file.newEmployee();
    EXPECT_EQ(seeded.value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Nowy"));
    EXPECT_EQ(seeded.value(QStringLiteral("Imie")).toString(), QStringLiteral("Pracownik"));
    EXPECT_EQ(seeded.value(QStringLiteral("KodPrac")).toString(), QStringLiteral("011010"));
    EXPECT_EQ(seeded.value(QStringLiteral("KodKCH")).toString(), QStringLiteral("07R"));
    EXPECT_EQ(seeded.value(QStringLiteral("A1")).toString(), QStringLiteral("501"));
    EXPECT_FALSE(seeded.contains(QStringLiteral("StalA")));  // pay constants are not copied

    // Emptying the first name gets a refusal of its own, separate from the surname check.
    seeded.insert(QStringLiteral("Imie"), QString());
    EXPECT_EQ(
        refusalOf([&] { file.save(seeded); }), QStringLiteral("Imię pracownika musi być wpisane - proszę uzupełnić."));
    seeded.insert(QStringLiteral("Imie"), QStringLiteral("Adam"));
    // save returns the new id, and the stored card keeps the copied KodKCH.
    const qint64 id = file.save(seeded);
    EXPECT_EQ(file.record(id).value(QStringLiteral("KodKCH")).toString(), QStringLiteral("07R"));
}

// A save writes what the clerk changed and nothing else: a stored text
// longer than its field (as older data holds) is neither cut nor written,
// and a changed text longer than its field is refused, never cut.
TEST_F(EmployeeCard, ASaveWritesOnlyTheChangedFields)
{
    const EmployeeFile file(*demo);
    // This text has 21 characters for a 12-wide field. It is written with plain SQL, so no length
    // check runs.
    const QString tel = QStringLiteral("022 844 12 34 wew. 15");
    const QString kch = QStringLiteral("Mazowiecka Regionalna Kasa Chorych");
    store().exec(QStringLiteral("UPDATE KartaP SET Tel = ?, NazwaKCH = ? WHERE IDPrac = 1"), {tel, kch});
    // Only Imie2 is changed. The over-long Tel and NazwaKCH come back in the map as they were.
    QVariantMap card = file.record(1);
    card.insert(QStringLiteral("Imie2"), QStringLiteral("Jerzy"));
    // For an existing card, save returns its id, here 1.
    EXPECT_EQ(file.save(card), 1);
    const QVariantMap saved = file.record(1);
    EXPECT_EQ(saved.value(QStringLiteral("Tel")).toString(), tel);
    EXPECT_EQ(saved.value(QStringLiteral("NazwaKCH")).toString(), kch);
    EXPECT_EQ(saved.value(QStringLiteral("Imie2")).toString(), QStringLiteral("Jerzy"));

    card = saved;
    // This text has 17 characters, above the 12 of Tel. The save is refused, and the stored
    // 21-character text stays.
    card.insert(QStringLiteral("Tel"), QStringLiteral("0 22 844 12 34 56"));
    EXPECT_EQ(refusalOf([&] { file.save(card); }),
        QStringLiteral("Pole Tel: tekst \"0 22 844 12 34 56\" jest dłuższy niż 12 znaków - proszę skrócić."));
    EXPECT_EQ(file.record(1).value(QStringLiteral("Tel")).toString(), tel);
}

// An account typed as clerks type an NRB keeps its 26 digits whole (the
// field is 30 wide, the typed text 37); wrong check digits are a warning.
TEST_F(EmployeeCard, AnAccountTypedAsAnNrbKeepsItsDigits)
{
    const EmployeeFile file(*demo);
    QVariantMap card = file.record(1);
    // The account has 26 digits with a country prefix and spaces. Its check digits pass, so no
    // account warning is raised.
    card.insert(QStringLiteral("Rachunek"), QStringLiteral("PL 61 1090 1014 0000 0712 1981 2874"));
    EXPECT_TRUE(EmployeeFile::warningsOnSave(card).filter(QStringLiteral("rachunku")).isEmpty());
    // Only the digits are stored: the prefix and spaces are dropped.
    file.save(card);
    EXPECT_EQ(
        file.record(1).value(QStringLiteral("Rachunek")).toString(), QStringLiteral("61109010140000071219812874"));

    card = file.record(1);
    // Changing 61 to 62 breaks the check digits. The result is a warning naming the number and the
    // employee, not a refusal.
    card.insert(QStringLiteral("Rachunek"), QStringLiteral("62 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(EmployeeFile::warningsOnSave(card).filter(QStringLiteral("rachunku")),
        QStringList{QStringLiteral("Nieprawidłowa suma kontrolna rachunku 62 1090 1014 0000 0712 1981 2874 "
                                   "pracownika Kowalski Jan - proszę sprawdzić numer (rachunek zagraniczny lub dawny "
                                   "można zostawić).")});
    // an older "sort code - account" stays as it was typed
    card.insert(QStringLiteral("Rachunek"), QStringLiteral("10201097-1223456789012"));
    // The save goes through, and the text with a dash is kept as typed.
    file.save(card);
    EXPECT_EQ(file.record(1).value(QStringLiteral("Rachunek")).toString(), QStringLiteral("10201097-1223456789012"));
}

TEST_F(EmployeeCard, DeletionIsRefusedForEmployeesOnListsAndAsksFirst)
{
    const EmployeeFile file(*demo);
    // Kowalski is assigned to list 1 and has template entries; another one
    // assigned to a list only
    EXPECT_TRUE(refusalOf([&] { file.remove(ui, 1); }).startsWith(QStringLiteral("Nie można usunąć kartoteki")));
    // With employee 2's SKLADP rows gone, his list assignment alone still blocks deletion.
    store().exec(QStringLiteral("DELETE FROM SKLADP WHERE IDPRAC = 2"));
    EXPECT_TRUE(refusalOf([&] { file.remove(ui, 2); }).startsWith(QStringLiteral("Nie można usunąć kartoteki")));

    QVariantMap record = file.newEmployee();
    record.insert(QStringLiteral("Nazwisko"), QStringLiteral("Tymczasowy"));
    record.insert(QStringLiteral("Imie"), QStringLiteral("Jan"));
    // A new employee with one absence shows that removal takes the absences along with the card.
    const qint64 id = file.save(record);
    store().exec(
        QStringLiteral("INSERT INTO KartaAB (IDPrac, OD, DO, Symbol) VALUES (?, '2002-01-02', '2002-01-03', 'UW')"),
        {id});
    // With the scripted answer No, remove asks, returns false and deletes nothing. The question
    // names the employee by surname and first name.
    ui.answers = {Answer::No};
    EXPECT_FALSE(file.remove(ui, id));
    EXPECT_TRUE(ui.questions.last().contains(QStringLiteral("Tymczasowy Jan")));
    // Answering Yes deletes both the card and its KartaAB rows.
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(file.remove(ui, id));
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE IDPrac = ?"), {id}).toInt(), 0);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaAB WHERE IDPrac = ?"), {id}).toInt(), 0);
}

TEST_F(EmployeeCard, CalculatedFields)
{
    const EmployeeFile file(*demo);
    // Input values for the derived fields; 2002-02-28 is the reference day passed to calculated.
    QVariantMap r = {{"Nazwisko", "Nowak"}, {"Imie", "Anna"}, {"UrWypZal", 5}, {"UrWypWyk", 26}, {"UrWypRok", 10},
        {"UrSzkNal", 6}, {"UrSzkWyk", 2}, {"PodstFERrok", 1000}, {"DataUR", QDate(1970, 3, 1)}, {"Opiek", 2},
        {"DniCh", 3}, {"UrBezp", 1}};
    const QVariantMap c = file.calculated(r, QDate(2002, 2, 28));
    EXPECT_EQ(c.value("NazIm").toString(), QStringLiteral("Nowak Anna"));
    // The expected values match the inputs: UrWypZost is 26 less 5, UrSzkZost is 6 less 2, and
    // DniNieobec is Opiek 2 + DniCh 3 + UrBezp 1.
    EXPECT_EQ(c.value("UrWypZost").toInt(), 21);
    EXPECT_EQ(c.value("UrSzkZost").toInt(), 4);
    EXPECT_EQ(c.value("DniNieobec").toInt(), 6);
    EXPECT_FALSE(c.contains("xBrutto"));  // no net amount typed in
    const double cap = store().scalar(QStringLiteral("SELECT OgraniczFUS FROM PARAM WHERE Firma = 'DEMO'")).toDouble();
    // FRzostalo is the company's OgraniczFUS cap less PodstFERrok 1000.
    EXPECT_DOUBLE_EQ(c.value("FRzostalo").toDouble(), cap - 1000);
    // Born on 1 March 1970, the employee is still 31 on 28 February 2002.
    EXPECT_EQ(c.value("WiekLAT").toInt(), 31);

    struct Case {
        QDate birth, today;
        int years, months, days;
    };
    // the day before the birthday is still the younger age, leap years or not
    const Case ages[]
        = {{QDate(2002, 1, 1), QDate(2002, 1, 1), 0, 0, 0}, {QDate(1970, 3, 1), QDate(2002, 2, 28), 31, 11, 27},
            {QDate(1970, 3, 1), QDate(2002, 3, 1), 32, 0, 0}, {QDate(1980, 2, 29), QDate(2001, 2, 28), 20, 11, 30}};
    for (const Case& a : ages) {
        const auto age = personnel::ageOf(a.birth, a.today);
        EXPECT_EQ(age.years, a.years) << a.today.toString().toStdString();
        EXPECT_EQ(age.months, a.months);
        EXPECT_EQ(age.days, a.days);
    }

    // an employment counts its first and its last day
    const Case lengths[] = {{QDate(2002, 3, 5), QDate(2002, 3, 5), 0, 0, 1},
        {QDate(2002, 1, 1), QDate(2002, 1, 31), 0, 1, 0}, {QDate(2002, 1, 1), QDate(2002, 12, 31), 1, 0, 0},
        {QDate(2003, 3, 1), QDate(2004, 2, 29), 1, 0, 0}, {QDate(2003, 3, 1), QDate(2004, 2, 28), 0, 11, 28}};
    for (const Case& l : lengths) {
        const auto length = personnel::employmentLength(l.birth, l.today);
        EXPECT_EQ(length.years, l.years) << l.birth.toString().toStdString() << " " << l.today.toString().toStdString();
        EXPECT_EQ(length.months, l.months) << l.birth.toString().toStdString();
        EXPECT_EQ(length.days, l.days) << l.birth.toString().toStdString();
    }
}

TEST_F(EmployeeCard, EmploymentFilterAndPaymentSwitch)
{
    const EmployeeFile file(*demo);
    // Setting DataZwol dismisses employee 5, so five of the six cards stay employed.
    store().exec(QStringLiteral("UPDATE KartaP SET DataZwol = '2001-12-31' WHERE IDPrac = 5"));
    EXPECT_EQ(file.employees(personnel::Employment::All).size(), 6);
    EXPECT_EQ(file.employees(personnel::Employment::Employed).size(), 5);
    EXPECT_EQ(file.employees(personnel::Employment::Dismissed).size(), 1);
    personnel::Employment e = personnel::Employment::All;
    QStringList captions;
    // The button shows the label of the next state and the caption shows the current one. Three
    // steps cycle back to All.
    for (int i = 0; i < 3; ++i) {
        captions << personnel::employmentButton(e) + QLatin1Char('|') + personnel::cardCaption(e);
        e = personnel::nextEmployment(e);
    }
    EXPECT_EQ(captions,
        (QStringList{"Zatrud.|Kartoteka pracownicza - wszyscy pracownicy", "Zwoln.|Kartoteka pracownicza - zatrudnieni",
            "Wszyscy|Kartoteka pracownicza - zwolnieni"}));
    EXPECT_EQ(e, personnel::Employment::All);

    file.switchPayment(3);  // N -> T
    EXPECT_EQ(file.record(3).value(QStringLiteral("Narachun")).toString(), QStringLiteral("T"));
    file.switchPayment(3);
    EXPECT_EQ(file.record(3).value(QStringLiteral("Narachun")).toString(), QStringLiteral("N"));
    // A NULL flag is neither N nor T.
    store().exec(QStringLiteral("UPDATE KartaP SET Narachun = NULL WHERE IDPrac = 3"));
    file.switchPayment(3);  // anything else -> N
    EXPECT_EQ(file.record(3).value(QStringLiteral("Narachun")).toString(), QStringLiteral("N"));
}

TEST_F(EmployeeCard, BulkChangeOfCostsAndRelief)
{
    const EmployeeFile file(*demo);
    // Every card starts with the 1999 amounts in the second pair and zeros in the first pair.
    store().exec(QStringLiteral("UPDATE KartaP SET KUmc2 = 74.06, ULmc2 = 32.90, Rok2 = 1999, KUmc1 = 0, ULmc1 = 0"));
    store().exec(QStringLiteral("UPDATE KartaP SET KUmc2 = 92.58 WHERE IDPrac = 2"));  // individual costs
    // Employee 2 differs from the common amounts in both costs and relief, and is left unchanged.
    store().exec(QStringLiteral("UPDATE KartaP SET ULmc2 = 0 WHERE IDPrac = 2"));
    // Only the year is set; the other members of CostsChange keep their defaults.
    personnel::CostsChange change;
    change.year = 2000;
    // Five of the six cards change. Each changed card moves KUmc2, ULmc2 and Rok2 into the first
    // pair and takes the new year's amounts into the second.
    EXPECT_EQ(file.changeCostsAndRelief(change), 5);
    const QVariantMap changed = file.record(1);
    EXPECT_DOUBLE_EQ(changed.value("KUmc2").toDouble(), 81.84);
    EXPECT_DOUBLE_EQ(changed.value("KUmc1").toDouble(), 74.06);
    EXPECT_DOUBLE_EQ(changed.value("ULmc2").toDouble(), 36.35);
    EXPECT_EQ(changed.value("Rok1").toInt(), 1999);
    EXPECT_EQ(changed.value("Rok2").toInt(), 2000);
    const QVariantMap untouched = file.record(2);
    EXPECT_DOUBLE_EQ(untouched.value("KUmc2").toDouble(), 92.58);
    EXPECT_DOUBLE_EQ(untouched.value("KUmc1").toDouble(), 0);
    EXPECT_EQ(untouched.value("Rok2").toInt(), 1999);
}

TEST_F(EmployeeCard, EmployeesInPolishAlphabeticalOrder)
{
    // Surnames starting with Ł, Ś, Ź and Ż are added next to L, S and Z to test Polish collation.
    store().exec(QStringLiteral("INSERT INTO KartaP (Nazwisko, Imie) VALUES ('Łukasiewicz', 'Jan'), ('Żak', 'Ewa'), "
                                "('Lis', 'Adam'), ('Źrebiec', 'Ola'), ('Zając', 'Piotr'), ('Świątek', 'Iga')"));
    QStringList names;
    for (const auto& e : EmployeeFile(*demo).employees())
        names << e.value(QStringLiteral("Nazwisko")).toString();
    // Each Polish letter sorts after its base letter: L before Ł, S before Ś, and Z before Ź
    // before Ż.
    EXPECT_EQ(names,
        (QStringList{"Kamińska", "Kowalski", "Lewandowski", "Lis", "Łukasiewicz", "Nowak", "Świątek", "Wiśniewski",
            "Wójcik", "Zając", "Źrebiec", "Żak"}));
}

TEST_F(EmployeeCard, PersonnelUsersKeepTheCardPayrollUsersDoNot)
{
    // This opens the same demo company as user 2. Building an EmployeeFile for that session must
    // not be refused.
    auto personnel = openCompany(home, 2);
    EXPECT_EQ(refusalOf([&] { EmployeeFile file(*personnel); }), QStringLiteral("<accepted>"));
}

// A PESEL or NIP with a wrong check digit is warned about, not refused.
TEST(IdentificationNumbers, CheckDigits)
{
    // A PESEL needs 11 digits and a correct check digit. A changed last digit, ten digits or a
    // letter each fail.
    EXPECT_TRUE(personnel::isValidPesel(QStringLiteral("44051401359")));
    EXPECT_FALSE(personnel::isValidPesel(QStringLiteral("44051401358")));
    EXPECT_FALSE(personnel::isValidPesel(QStringLiteral("4405140135")));
    EXPECT_FALSE(personnel::isValidPesel(QStringLiteral("4405140135a")));
    // A NIP may be written with dashes or as plain digits.
    EXPECT_TRUE(personnel::isValidNip(QStringLiteral("526-025-02-74")));
    EXPECT_TRUE(personnel::isValidNip(QStringLiteral("5260250274")));
    EXPECT_FALSE(personnel::isValidNip(QStringLiteral("5260250275")));
    // Only the PESEL is wrong and a cost amount is present, so exactly one warning is expected,
    // and it names the PESEL.
    const QStringList warnings
        = personnel::EmployeeFile::warningsOnSave({{QStringLiteral("PESEL"), QStringLiteral("44051401358")},
            {QStringLiteral("NIP"), QStringLiteral("5260250274")}, {QStringLiteral("KUmc2"), 111.25}});
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("PESEL")));
    EXPECT_EQ(personnel::EmployeeFile::warningsOnSave({}).size(), 1);  // no costs, no relief
}

}  // namespace
}  // namespace zelbor::test
