/*
 * Checks initialSettlementPeriod and ZalozFirme, which builds a company from the DEMO template: a
 * new folder in the program home, a PARAM row in the program database, and a settlement period
 * derived from the given date. The CompanyCreation fixture gives each test a fresh
 * TemporaryProgramDirectory and a ScriptedInteraction that records messages. Its refusalOf helper
 * takes a snapshot of the home folder and the company list before the call. When ZalozFirme
 * throws, it asserts both are unchanged, so every refusal test also proves nothing was left
 * half-made.
 */
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

TEST(InitialSettlementPeriod, IsTheMonthThirtyOneDaysBeforeToday)
{
    // Each expected pair is the month holding the date 31 days earlier: 15 March 2001 gives 12
    // February, 10 January 2001 crosses the year to 10 December 2000, and 31 March 2001 lands on
    // 28 February, not in March.
    EXPECT_EQ(app::initialSettlementPeriod(QDate(2001, 3, 15)), std::make_pair(2, 2001));
    EXPECT_EQ(app::initialSettlementPeriod(QDate(2001, 1, 10)), std::make_pair(12, 2000));
    EXPECT_EQ(app::initialSettlementPeriod(QDate(2001, 3, 31)), std::make_pair(2, 2001));
}

class CompanyCreation : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;

    const app::ProgramDirectory& directory() const { return home.directory(); }

    QStringList homeEntries() const
    {
        // Hidden entries are listed too, so a leftover dot-file is caught, and sorting by name
        // lets two snapshots compare equal as lists.
        return QDir(directory().home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QString refusalOf(const app::NewCompany& company)
    {
        const QStringList before = homeEntries();
        const auto companiesBefore = directory().companies().size();
        try {
            app::ZalozFirme(directory(), ui, company);
        } catch (const Error& e) {
            EXPECT_EQ(homeEntries(), before) << "a refused company left files behind";
            EXPECT_EQ(directory().companies().size(), companiesBefore) << "a refused company left a row behind";
            return e.message();
        }
        // Reached only when ZalozFirme returned normally; the empty string returned here also
        // makes any caller's isEmpty check fail.
        ADD_FAILURE() << "not refused: " << company.firma.toStdString();
        return {};
    }
};

TEST_F(CompanyCreation, CopiesTheTemplateIntoANewFolderAndRow)
{
    app::ZalozFirme(
        directory(), ui, {QStringLiteral("NOWA"), QStringLiteral("Nowa Firma Sp. z o.o."), QDate(2001, 3, 15)});

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first(),
        QStringLiteral("Katalog, oraz podstawowe tabele dla nowej firmy zostały utworzone. "
                       "Proszę uzupełnić dane w 'Inne -> Parametry firmy'."));
    EXPECT_TRUE(directory().companyDataExists(QStringLiteral("NOWA")));
    auto session = app::CompanySession::open(directory(), QStringLiteral("NOWA"));
    EXPECT_EQ(session->settlementPeriod(), std::make_pair(2, 2001));
    // The new company has as many KartaP rows as DEMO, showing the template's data was copied, not
    // just its tables.
    EXPECT_EQ(session->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP")).toInt(),
        app::CompanySession::open(directory(), QStringLiteral("DEMO"))
            ->store()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP"))
            .toInt());
    EXPECT_EQ(session->store().scalar(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = 'NOWA'")).toString(),
        QStringLiteral("Nowa Firma Sp. z o.o."));
    // The new company folder must be readable by other users.
    EXPECT_TRUE(QFile::permissions(directory().companyDirectory(QStringLiteral("NOWA"))) & QFileDevice::ReadOther);
}

TEST_F(CompanyCreation, DuplicateSymbolIsRefusedEvenWithoutItsFolder)
{
    auto program = directory().openProgram(db::Access::ReadWrite);
    program->insert(QStringLiteral("PARAM"), {{QStringLiteral("Firma"), QStringLiteral("STARA")}});
    program.reset();
    const QString message = refusalOf({QStringLiteral("STARA"), QStringLiteral("Druga"), QDate(2002, 5, 5)});
    // The message names the requested symbol and name, although the planted row set only the Firma
    // column and has no folder behind it.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Firma o podanym symbolu już istnieje: \nSTARA - Druga\n")));
    // A lower-case symbol is still refused while DEMO exists.
    EXPECT_FALSE(refusalOf({QStringLiteral("demo"), QStringLiteral("Inna"), QDate(2002, 5, 5)}).isEmpty());
}

TEST_F(CompanyCreation, LeftoverFolderIsRefused)
{
    QDir(directory().home()).mkdir(QStringLiteral("Stary"));
    const QString message = refusalOf({QStringLiteral("STARY"), QStringLiteral("Firma"), QDate(2002, 5, 5)});
    // The leftover folder is called Stary, yet the message names STARY, the symbol in upper case.
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Katalog ") + directory().home() + QStringLiteral("/STARY, już istnieje.")))
        << message.toStdString();
}

TEST_F(CompanyCreation, SymbolsThatAreNoPlainFolderNameAreRefused)
{
    // The last symbol has 27 characters, beyond the 25 that checkCompanySymbol still accepts.
    for (const char* symbol : {"../poza", "a/b", "a.b", "..", "", "z spacją", "BARDZO_DLUGI_SYMBOL_FIRMY_X"}) {
        const QString message = refusalOf({QString::fromUtf8(symbol), QStringLiteral("X"), QDate(2002, 5, 5)});
        EXPECT_TRUE(message.startsWith(QStringLiteral("Symbol firmy"))) << symbol;
    }
    // The path-like symbol must not have made a folder outside the home.
    EXPECT_FALSE(QDir(directory().home() + QStringLiteral("/../poza")).exists());
}

TEST_F(CompanyCreation, FailureHalfwayLeavesNothingBehind)
{
    // A plain file where the folder should go: copying succeeds, moving the
    // folder into place fails, and the row must go too.
    QFile blocker(directory().home() + QStringLiteral("/ZAJETA"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString message = refusalOf({QStringLiteral("ZAJETA"), QStringLiteral("Firma"), QDate(2002, 5, 5)});
    EXPECT_TRUE(message.contains(QStringLiteral("wejścia-wyjścia")));
}

TEST_F(CompanyCreation, MissingTemplateCreatesNothing)
{
    ZELBOR_SQLITE_ONLY("wzorcem na serwerze jest schemat DEMO, nie jego katalog");
    // Without DEMO's folder there is no template to copy, so the refusal must come before any
    // folder or row is made, which refusalOf checks.
    ASSERT_TRUE(QDir(directory().companyDirectory(QStringLiteral("DEMO"))).removeRecursively());
    const QString message = refusalOf({QStringLiteral("NOWA"), QStringLiteral("Firma"), QDate(2002, 5, 5)});
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nie odnaleziono: "))) << message.toStdString();
}

TEST_F(CompanyCreation, CompanyXxxOpensReadOnly)
{
    // Given as xXx and opened as XXX: the symbol is stored in upper case, and this company's
    // session is read-only even though it holds the copied rows.
    app::ZalozFirme(directory(), ui, {QStringLiteral("xXx"), QStringLiteral("Archiwum"), QDate(2002, 5, 5)});
    auto session = app::CompanySession::open(directory(), QStringLiteral("XXX"));
    EXPECT_TRUE(session->isReadOnly());
    EXPECT_GE(session->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP")).toInt(), 1);
    // Qualified with test:: because the fixture's own refusalOf member hides the namespace-level
    // one inside the test body.
    EXPECT_EQ(test::refusalOf([&] { session->store().exec(QStringLiteral("DELETE FROM KartaP")); }),
        QStringLiteral("Dane tej firmy są otwarte tylko do odczytu - zmiany nie zostały zapisane."));
    EXPECT_EQ(test::refusalOf([&] { session->store().exec(QStringLiteral("UPDATE PARAM SET NazwaFirmy = 'x'")); }),
        QStringLiteral("Dane tej firmy są otwarte tylko do odczytu - zmiany nie zostały zapisane."));
    // Only that company is read-only; the template DEMO still opens for writing.
    EXPECT_FALSE(app::CompanySession::open(directory(), QStringLiteral("DEMO"))->isReadOnly());
}

}  // namespace
}  // namespace zelbor::test
