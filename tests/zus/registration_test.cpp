/*
 * Tests choosing employees for ZUS registration documents and writing those documents. Candidates
 * are picked by employment state on a given day, and marked employees move from the candidate list
 * to the chosen list. A set is then written to the program directory, with one document per chosen
 * employee. Each test gets its own fixture, so it has its own temporary program directory and its
 * own session on the demo company.
 */
#include "app/company_session.h"
#include "common/char_conversion.h"
#include "db/store.h"
#include "test_support.h"
#include "zus/registration_documents.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using zus::EmployeeState;
using zus::RegistrationKind;

class Registration : public ::testing::Test
{
protected:
    // Keeps the list order, so comparing with a QStringList checks order as well as membership.
    QStringList names(const QList<zus::RegistrationEmployee>& employees) const
    {
        QStringList result;
        for (const auto& e : employees)
            result << e.name;
        return result;
    }

    // Reads the whole file and converts it from Windows-1250. If the file cannot be opened it
    // returns an empty string, so the content checks fail instead of the helper throwing.
    QString text(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? fromWindows1250(f.readAll()) : QString();
    }

    TemporaryProgramDirectory home;
    // Members are initialised in declaration order, so home exists before openCompany receives it.
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
};

// Employed on the day, dismissed on or before it (the day of dismissal
// counts as dismissed), or all; a marked employee moves to the chosen.
TEST_F(Registration, ListsByStateAndMark)
{
    // Dismissal falls on the test day itself, so that day decides whether the day of dismissal
    // counts as employed or dismissed.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZwol = '2002-01-31' WHERE IDPrac = 2"));
    const QDate day(2002, 1, 31);
    EXPECT_FALSE(
        names(zus::registrationCandidates(*demo, EmployeeState::Employed, day)).contains(QStringLiteral("Nowak Anna")));
    EXPECT_EQ(names(zus::registrationCandidates(*demo, EmployeeState::Dismissed, day)),
        QStringList{QStringLiteral("Nowak Anna")});
    // One day earlier the same employee is still employed.
    EXPECT_TRUE(names(zus::registrationCandidates(*demo, EmployeeState::Employed, day.addDays(-1)))
                    .contains(QStringLiteral("Nowak Anna")));
    // hired later than the day: not yet employed
    EXPECT_FALSE(names(zus::registrationCandidates(*demo, EmployeeState::Employed, QDate(2001, 5, 1)))
                     .contains(QStringLiteral("Lewandowski Tomasz")));
    // All ignores the day and lists every employee of the demo company.
    EXPECT_EQ(zus::registrationCandidates(*demo, EmployeeState::All, day).size(), 6);

    // A NULL mark counts as unmarked, so employee 3 stays among the candidates; only the two
    // marked below leave, and 6 - 2 = 4.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET WypPrzel = NULL WHERE IDPrac = 3"));  // empty: not marked
    zus::setRegistrationMark(*demo, 5, true);
    zus::setRegistrationMark(*demo, 1, true);
    // The chosen list is in surname order, not marking order: employee 5 was marked first but
    // Kowalski still follows Kamińska.
    EXPECT_EQ(names(zus::registrationSelected(*demo)),
        (QStringList{QStringLiteral("Kamińska Ewa"), QStringLiteral("Kowalski Jan")}));
    EXPECT_EQ(zus::registrationCandidates(*demo, EmployeeState::All, day).size(), 4);
    zus::setRegistrationMark(*demo, 5, false);
    EXPECT_EQ(names(zus::registrationSelected(*demo)), QStringList{QStringLiteral("Kowalski Jan")});
}

// One whole document per employee, in surname order, every section from
// the employee's row and the payer's data; with nobody, header and footer.
TEST_F(Registration, SetOfDocumentsOnePerEmployee)
{
    // Employees 1 and 5 go into ZUSZUA.kdu in the program directory.
    const auto result = zus::TworzZestawDokumentow(*demo, home.directory(), RegistrationKind::ZUA, {1, 5});
    EXPECT_EQ(result.path, QDir(home.path()).filePath(QStringLiteral("ZUSZUA.kdu")));
    EXPECT_EQ(result.documents, 2);
    const QString written = text(result.path);
    // Each employee's document opens with its own ZUSZUA.DP section, while the KEDU frame appears
    // once for the whole set.
    EXPECT_EQ(written.count(QStringLiteral("<ZUSZUA.DP>\r\n")), 2);
    EXPECT_EQ(written.count(QStringLiteral("<KEDU>\r\n")), 1);
    // Names are written in upper case and in surname order.
    EXPECT_LT(written.indexOf(QStringLiteral("KAMIńSKA")), written.indexOf(QStringLiteral("KOWALSKI")));
    EXPECT_TRUE(written.contains(QStringLiteral("\r\n01032001\r\n")));  // Kamińska's hiring date, DDMMRRRR
    EXPECT_EQ(written.count(QStringLiteral("PH DEMO")), 2);  // the payer in each document

    // With no employees, the file must equal KEDU.nag followed by KEDU.sto, byte for byte.
    const auto empty = zus::TworzZestawDokumentow(*demo, home.directory(), RegistrationKind::ZWUA, {});
    EXPECT_EQ(empty.documents, 0);
    QFile frames[] = {QFile(QDir(home.path()).filePath(QStringLiteral("KEDU.nag"))),
        QFile(QDir(home.path()).filePath(QStringLiteral("KEDU.sto")))};
    QByteArray expected;
    for (QFile& f : frames) {
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        expected += f.readAll();
    }
    QFile file(empty.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);

    // An unknown kind symbol is refused, and the message lists the four known kinds.
    EXPECT_EQ(refusalOf([] { zus::registrationKindOf(QStringLiteral("ZXA")); }),
        QStringLiteral("Nieznany dokument zgłoszeniowy: ZXA (ZUA, ZWUA, ZIUA, ZZA)."));
}

}  // namespace
}  // namespace zelbor::test
