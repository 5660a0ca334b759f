/*
 * Tests how payroll entries are posted to accounts. postEntry's rule for one entry is checked case
 * by case in a table: its Wn and Ma accounts, its analytics and its gaps. ListPosting's passes
 * over DEMO's January lists are checked through their reports and through the rows they leave in
 * PL200201 and PA200201. component builds the PostingSource that the rule cases vary. The fixture
 * opens the demo company for each test. The ListPosting tests change catalogue and list rows
 * through the store before posting, so the order of the exec and DekretujListe calls is what each
 * check relies on.
 */
#include "accounting/list_posting.h"
#include "accounting/posting_rules.h"
#include "app/company_session.h"
#include "db/record.h"
#include "db/store.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using accounting::EntryKind;
using accounting::PostingEmployee;
using accounting::PostingSource;

// Builds a found catalogue row named "Płaca" with the given side and A1. The fixed-contra flag and
// the contra account default to off and empty, so the employee's A1 fills the opposite side unless
// a case sets them.
PostingSource component(const QString& side, const QString& a1, bool fixedContra = false, const QString& contra = {})
{
    PostingSource s;
    s.found = true;
    s.name = QStringLiteral("Płaca");
    s.side = side;
    s.a1 = a1;
    s.fixedContra = fixedContra;
    s.contra = contra;
    return s;
}

// The rule of one entry: own side, contra side, analytics and the gaps.
TEST(PostingRules, SidesContraAccountsAndGaps)
{
    // The cases expect "231-1" opposite the component's side and expect "07" in A2pr whenever
    // analytics are asked for.
    const PostingEmployee kowalski{QStringLiteral("231-1"), QStringLiteral("07"), QStringLiteral("Kowalski")};
    // One row of the table: the inputs to postEntry and the wn, ma, a2pr and gap count expected
    // from them.
    struct Case {
        const char* what;
        PostingSource source;
        PostingEmployee employee;
        // Passed as postEntry's fourth argument: the list asks for analytics, which only fills
        // A2pr.
        bool listKontoPanal;
        QString wn, ma, a2pr;
        int gaps;
    };
    // kontoPanal on the component itself appends the employee's analytics to the account, so "404"
    // becomes "40407", unlike the list-level flag.
    PostingSource withAnalytics = component(QStringLiteral("Wn"), QStringLiteral("404"));
    withAnalytics.kontoPanal = true;
    // The last two cases count gaps. An employee without A1 leaves Ma empty and gives one gap. A
    // default, not-found PostingSource with no employee account leaves both sides empty and gives
    // two.
    const Case cases[] = {
        {"empty side is Wn, employee's A1 opposite", component(QString(), QStringLiteral("404")), kowalski, false,
            QStringLiteral("404"), QStringLiteral("231-1"), QString(), 0},
        {"Ma side, employee's A1 on Wn", component(QStringLiteral("Ma"), QStringLiteral("229")), kowalski, false,
            QStringLiteral("231-1"), QStringLiteral("229"), QString(), 0},
        {"fixed contra account", component(QStringLiteral("Wn"), QStringLiteral("404"), true, QStringLiteral("231")),
            kowalski, false, QStringLiteral("404"), QStringLiteral("231"), QString(), 0},
        {"list's analytics only: A2pr, not in the account", component(QStringLiteral("Wn"), QStringLiteral("404")),
            kowalski, true, QStringLiteral("404"), QStringLiteral("231-1"), QStringLiteral("07"), 0},
        {"component's analytics: appended", withAnalytics, kowalski, false, QStringLiteral("40407"),
            QStringLiteral("231-1"), QStringLiteral("07"), 0},
        {"employee without A1", component(QStringLiteral("Wn"), QStringLiteral("404")),
            PostingEmployee{QString(), QString(), QStringLiteral("Nowak")}, false, QStringLiteral("404"), QString(),
            QString(), 1},
        {"no catalogue row, no employee account", PostingSource{},
            PostingEmployee{QString(), QString(), QStringLiteral("Nowak")}, false, QString(), QString(), QString(), 2},
    };
    // Each case runs as a Component entry with the fifth argument false. Every such entry is
    // expected to come out with czyUbZdr set to false.
    for (const Case& c : cases) {
        const auto e = accounting::postEntry(EntryKind::Component, c.source, c.employee, c.listKontoPanal, false);
        EXPECT_EQ(e.wn, c.wn) << c.what;
        EXPECT_EQ(e.ma, c.ma) << c.what;
        EXPECT_EQ(e.a2pr, c.a2pr) << c.what;
        EXPECT_EQ(e.gaps.size(), c.gaps) << c.what;
        EXPECT_EQ(e.czyUbZdr, std::optional<bool>(false)) << c.what;
    }
    // Repeats the "employee without A1" case to check the gap's wording: it names the employee,
    // the component and the empty Ma side.
    const auto gap = accounting::postEntry(EntryKind::Component, component(QStringLiteral("Wn"), QStringLiteral("404")),
        PostingEmployee{QString(), QString(), QStringLiteral("Nowak")}, false, false);
    EXPECT_EQ(
        gap.gaps.value(0), QStringLiteral("Pracownik: [Nowak], składnik: [Płaca], strona Ma - brak symbolu konta."));

    // the tax item's health part goes to its own account; insurance follows PlaciPracownik
    PostingSource tax = component(QStringLiteral("Ma"), QStringLiteral("225"), true, QStringLiteral("231"));
    // a1uz is the health account. With the fifth argument true, a Tax entry takes it as both its
    // Ma and its a1skl. With false, it keeps the component's own "225".
    tax.a1uz = QStringLiteral("229-4");
    const auto health = accounting::postEntry(EntryKind::Tax, tax, kowalski, false, true);
    EXPECT_EQ(health.ma, QStringLiteral("229-4"));
    EXPECT_EQ(health.a1skl, QStringLiteral("229-4"));
    EXPECT_FALSE(health.czyUbZdr.has_value());  // kept as the computation set it
    EXPECT_EQ(accounting::postEntry(EntryKind::Tax, tax, kowalski, false, false).ma, QStringLiteral("225"));
    // An employer-paid insurance entry with storno and a work order set: pracownik follows
    // employeePays, wyplacane comes out true, and the work order is not carried into poleNag.
    PostingSource employer = component(QStringLiteral("Ma"), QStringLiteral("229-1"), true, QStringLiteral("405"));
    employer.employeePays = false;
    employer.storno = true;
    employer.workOrder = QStringLiteral("Z1");
    const auto insurance = accounting::postEntry(EntryKind::Insurance, employer, kowalski, false, false);
    EXPECT_FALSE(insurance.pracownik);
    EXPECT_TRUE(insurance.wyplacane);
    EXPECT_TRUE(insurance.poleNag.isEmpty());  // work orders belong to ordinary components
}

// DEMO's January lists: every entry of the list gets both accounts, the
// report follows the three passes, the header takes its analytics.
class ListPosting : public ::testing::Test
{
protected:
    // Runs a single-value query on the demo company's store.
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Opens DEMO for January 2002 with lists 1 and 2, inside this test's own temporary program
    // directory, answering questions through the scripted interaction.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
};

TEST_F(ListPosting, EveryEntryOfTheListIsPosted)
{
    // List 1's definition gets analytics first, so that after posting its header row in PA200201
    // can be read back as "L1Z".
    demo->store().exec(QStringLiteral("UPDATE TabListy SET A1 = 'L1', A2 = 'Z' WHERE IdLista = 1"));
    // Year 2002 and month 1 select the tables PL200201 and PA200201.
    accounting::ListPosting posting(*demo, ui, 2002, 1);
    const QStringList report = posting.DekretujListe(1);
    // The indexed checks below need the header, the dashed line and the count line, so at least 10
    // lines are required.
    ASSERT_GE(report.size(), 10);
    EXPECT_TRUE(report.at(0).startsWith(QStringLiteral("Lista płac: [")));
    EXPECT_EQ(report.at(1), QString(50, u'-'));
    // Counts the component entries as the rows whose type is neither 'X' nor 'Y'. COALESCE keeps
    // rows with a NULL TypSkl in the count, since NOT IN on NULL would drop them.
    const int components = scalar(
        QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND COALESCE(TypSkl, '') NOT IN ('X', 'Y')"))
                               .toInt();
    EXPECT_EQ(report.at(2), QStringLiteral("Składniki płacowe: %1 pozycji.").arg(components));
    // The pass ends on its last position, so the closing line repeats the same count.
    EXPECT_TRUE(report.contains(QStringLiteral("Zakończono na pozycji: %1").arg(components)));
    EXPECT_EQ(report.last(), QStringLiteral("------------------------------------ koniec"));
    // No line may report a missing account, and no entry of list 1 may be left with an empty Wn or
    // Ma.
    for (const QString& line : report)
        EXPECT_FALSE(line.contains(QStringLiteral("brak symbolu konta"))) << line.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND (COALESCE(Wn, '') = '' "
                                    "OR COALESCE(Ma, '') = '')"))
                  .toInt(),
        0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT A1 || A2 FROM PA200201 WHERE IdLista = 1")).toString(), QStringLiteral("L1Z"));

    // a catalogue row without accounts: one report line per entry, the entry saved with the empty side
    demo->store().exec(QStringLiteral("UPDATE SKLADNIK SET A1 = NULL, A2 = NULL, KontoPanal = 0 WHERE IDSkladnik = 1"));
    // Posts list 1 again after its component 1 lost its accounts. Each of that component's entries
    // should give exactly one "brak symbolu konta" line.
    const QStringList again = posting.DekretujListe(1);
    const int zas = scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND IDSKLADNIK = 1 AND "
                                          "COALESCE(TypSkl, '') NOT IN ('X', 'Y')"))
                        .toInt();
    // The line-count check only proves something if list 1 has entries of component 1.
    EXPECT_GT(zas, 0);
    EXPECT_EQ(again.filter(QStringLiteral("brak symbolu konta")).size(), zas);
}

TEST_F(ListPosting, AllListsAndHeadersOnly)
{
    accounting::ListPosting posting(*demo, ui, 2002, 1);
    // The month has exactly two lists, and DekretujWszystko gives one list header and one tax pass
    // for each.
    ASSERT_EQ(posting.lists().size(), 2);
    const QStringList report = posting.DekretujWszystko();
    EXPECT_EQ(report.filter(QStringLiteral("Lista płac: [")).size(), 2);
    EXPECT_EQ(report.filter(QStringLiteral("Składniki podatku: ")).size(), 2);
    // After every list definition gets A1 'X9', DekretujListy posts only the headers and returns
    // its message. Both PA200201 rows then take 'X9'.
    demo->store().exec(QStringLiteral("UPDATE TabListy SET A1 = 'X9'"));
    EXPECT_EQ(posting.DekretujListy(),
        QStringLiteral(
            "Listy płac miesiąca 1/2002 - zostały podekretowane, zgodnie z analityką określoną w tabeli list "
            "płac."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PA200201 WHERE A1 = 'X9'")).toInt(), 2);
    // a list without tax items still reports the pass, with nothing in it
    demo->store().exec(QStringLiteral("DELETE FROM PL200201 WHERE IDLISTA = 2 AND TypSkl = 'X'"));
    // Once list 2's 'X' rows are deleted, its tax pass still appears, reporting 0 positions and
    // ending on position 0.
    const QStringList second = posting.DekretujListe(2);
    const qsizetype tax = second.indexOf(QStringLiteral("Składniki podatku: 0 pozycji."));
    ASSERT_GE(tax, 0);
    EXPECT_EQ(second.at(tax + 1), QStringLiteral("Zakończono na pozycji: 0"));
    // The constructor refuses a month without lists. July 2002 gives the message with the month
    // zero-padded.
    EXPECT_EQ(refusalOf([&] { accounting::ListPosting(*demo, ui, 2002, 7); }),
        QStringLiteral("Brak list płac z miesiąca 07/2002."));
}

}  // namespace
}  // namespace zelbor::test
