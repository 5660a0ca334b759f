/*
 * Drives the command-line program in-process through cli::run and cli::runKeduExport, and once as
 * a separate process, and checks exit codes, standard output and standard error against the demo
 * company's data. The Cli fixture owns a TemporaryProgramDirectory and puts "--home <its path>" in
 * front of every argument list, so commands read and change only that directory. The tests assume
 * the DEMO company already exists there. Many tests build state with earlier commands (generate,
 * compute, close-period, copy-annual) before checking later ones, so the order of calls inside a
 * test matters. Printouts are checked by turning the written PDF back into text with pdftotext,
 * and charts by the width of the written PNG.
 */
#include "app/program_directory.h"
#include "cli/cli_app.h"
#include "cli/cli_interaction.h"
#include "cli/kedu_export_run.h"
#include "cli/summary_commands.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/dbase_file.h"
#include "db/store.h"
#include "summaries/ui/chart_window.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// What one command left behind: its exit code, and the whole text it wrote to standard output
// (out) and to standard error (err).
struct Result {
    int code;
    QString out;
    QString err;
};

// The text of a PDF file; the test fails when pdftotext (poppler-utils,
// installed by the scripts) is missing.
QString pdfText(const QString& file)
{
    // findExecutable searches the PATH and returns an empty string when the tool is not there.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // ADD_FAILURE records a non-fatal failure and the test goes on. The empty text it returns
    // makes the caller's contains checks fail as well, rather than stopping the test.
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
        return QStringLiteral("");
    }
    QProcess p;
    // Giving "-" as the output file makes pdftotext write the extracted text to standard output,
    // which is read below.
    p.start(pdftotext, {file, QStringLiteral("-")});
    // Waits at most 30 seconds; whatever standard output holds by then is what the caller gets.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture shared by the in-process tests. gtest builds a new object for every TEST_F, so each test
// gets its own program home and sees none of another test's changes.
class Cli : public ::testing::Test
{
protected:
    // The program home. Every command run through run() works inside it, and tests also reach the
    // company files directly through it (openCompany, directory()).
    TemporaryProgramDirectory home;

    // Takes args by value, so the caller's list stays untouched when the home option is added.
    Result run(QStringList args)
    {
        // The two prepends run in reverse order, so the list finally starts with "--home", then
        // the path, then the caller's arguments.
        args.prepend(home.path());
        args.prepend(QStringLiteral("--home"));
        QString out;
        QString err;
        // Each stream writes into its string, so whatever cli::run prints ends up in the returned
        // Result and not on the console.
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The exit code is one of the cli constants the tests compare against: kDone, kUsage,
        // kFailed or kUnanswered.
        const int code = cli::run(args, outStream, errStream);
        return {code, out, err};
    }
};

// companies prints a tab-separated header, then one row per company, and needs no --company.
// tables needs one and prints one table name per line.
TEST_F(Cli, ListsCompaniesAndTables)
{
    const Result companies = run({QStringLiteral("companies")});
    EXPECT_EQ(companies.code, cli::kDone);
    // The header names the columns symbol, name, closing month and closing year. The DEMO row must
    // come right after it, so DEMO must be the first company listed.
    EXPECT_TRUE(companies.out.startsWith(QStringLiteral("Firma\tNazwaFirmy\tMCks\tROKks\nDEMO\t")))
        << companies.out.toStdString();

    const Result tables = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("tables")});
    EXPECT_EQ(tables.code, cli::kDone);
    // SkipEmptyParts drops the empty piece after the final newline, so names holds table names
    // only.
    const QStringList names = tables.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(names.contains(QStringLiteral("KartaP")));
    EXPECT_TRUE(names.contains(QStringLiteral("TabListy")));
}

// The quoted "KartaP.db" form of the table name is accepted. The output is a header of column
// names, then one tab-separated line per row.
TEST_F(Cli, SqlPrintsAHeaderAndTabSeparatedRows)
{
    const Result r = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("sql"),
        QStringLiteral(
            "SELECT Nazwisko, StalA, ProcA, Imie2, DataUR FROM \"KartaP.db\" WHERE IDPrac IN (1, 3) ORDER BY IDPrac")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    // Numbers come out in their shortest form (4500, 0.1, 0), a missing value as an empty field
    // between two tabs, and dates as year-month-day.
    EXPECT_EQ(r.out,
        QStringLiteral("Nazwisko\tStalA\tProcA\tImie2\tDataUR\n"
                       "Kowalski\t4500\t0.1\tMarian\t1958-03-14\n"
                       "Wiśniewski\t1800\t0\t\t1972-11-05\n"));
}

// help, --help, help COMMAND and --version answer on standard output; a
// mistake is told in one line with where the usage is, not the whole list.
TEST_F(Cli, HelpVersionAndOneLineMistakes)
{
    // All three spellings of help must print the full command list on standard output with the
    // done code.
    for (const QStringList& asked : {QStringList{QStringLiteral("help")}, QStringList{QStringLiteral("--help")},
             QStringList{QStringLiteral("-h")}}) {
        const Result help = run(asked);
        EXPECT_EQ(help.code, cli::kDone) << asked.join(u' ').toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("Polecenia:\n")));
        EXPECT_TRUE(help.out.contains(QStringLiteral("  sql ZAPYTANIE\n")));
    }
    // help with a command name prints only that command's one-line usage, not the whole list.
    const Result one = run({QStringLiteral("help"), QStringLiteral("copy-annual")});
    EXPECT_EQ(one.code, cli::kDone);
    EXPECT_EQ(one.out, QStringLiteral("Użycie: zelbor-cli copy-annual RRRR-MM [--without-month | --kasa-only]\n"));
    const Result version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.code, cli::kDone);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("zelbor-cli "))) << version.out.toStdString();

    // An unknown command gives kUsage and a two-line note on standard error pointing at help, and
    // nothing at all on standard output.
    const Result mistake = run({QStringLiteral("nosuchcommand")});
    EXPECT_EQ(mistake.code, cli::kUsage);
    EXPECT_EQ(mistake.err,
        QStringLiteral("Nieznane polecenie: nosuchcommand.\nLista poleceń: zelbor-cli help; opis polecenia: zelbor-cli "
                       "help POLECENIE\n"));
    EXPECT_TRUE(mistake.out.isEmpty());
    // Asking for help on a command that does not exist is also a usage mistake, not a success.
    EXPECT_EQ(run({QStringLiteral("help"), QStringLiteral("nosuchcommand")}).code, cli::kUsage);
}

TEST_F(Cli, ExitCodesFollowTheContract)
{
    // Usage mistakes: no command at all, company-create missing its name, tables without
    // --company, and an --answer value other than the accepted ones.
    EXPECT_EQ(run({}).code, cli::kUsage);
    EXPECT_EQ(run({QStringLiteral("nosuchcommand")}).code, cli::kUsage);
    EXPECT_EQ(run({QStringLiteral("company-create"), QStringLiteral("X")}).code, cli::kUsage);
    EXPECT_EQ(run({QStringLiteral("tables")}).code, cli::kUsage);
    EXPECT_EQ(run({QStringLiteral("--answer"), QStringLiteral("maybe"), QStringLiteral("init")}).code, cli::kUsage);

    // A statement that reaches the database and fails there is kFailed, not kUsage, and the
    // message names the missing table.
    const Result badSql = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("sql"),
        QStringLiteral("SELECT * FROM NoSuchTable")});
    EXPECT_EQ(badSql.code, cli::kFailed);
    EXPECT_TRUE(badSql.err.contains(QLatin1String("NoSuchTable")));

    // Only one statement per call is accepted. The count that follows still being 6 shows the
    // DELETE before the semicolon never ran.
    const Result twoStatements = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("sql"),
        QStringLiteral("DELETE FROM KartaP; SELECT 1")});
    EXPECT_EQ(twoStatements.code, cli::kFailed);
    const Result count = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("sql"),
        QStringLiteral("SELECT COUNT(*) AS n FROM KartaP")});
    EXPECT_EQ(count.out, QStringLiteral("n\n6\n"));
}

// --today sets the day the new company's first period is derived from. With a day in March the new
// company closes month 2 of that year, the month before the given day.
TEST_F(Cli, CreatesCompaniesWithTheirChecks)
{
    const Result created = run({QStringLiteral("--today"), QStringLiteral("2001-03-15"),
        QStringLiteral("company-create"), QStringLiteral("NOWA"), QStringLiteral("Nowa firma")});
    EXPECT_EQ(created.code, cli::kDone) << created.err.toStdString();
    EXPECT_TRUE(created.err.contains(QStringLiteral("zostały utworzone")));
    EXPECT_TRUE(run({QStringLiteral("companies")}).out.contains(QStringLiteral("NOWA\tNowa firma\t2\t2001\n")));

    // Creating a company under a symbol that is taken is kFailed and leaves the first company as
    // it was. A symbol made of path parts such as "../x" is refused too.
    const Result again = run({QStringLiteral("company-create"), QStringLiteral("NOWA"), QStringLiteral("Druga")});
    EXPECT_EQ(again.code, cli::kFailed);
    EXPECT_TRUE(again.err.startsWith(QStringLiteral("Firma o podanym symbolu już istnieje")));
    EXPECT_EQ(
        run({QStringLiteral("company-create"), QStringLiteral("../x"), QStringLiteral("Zła")}).code, cli::kFailed);

    // today's rules: built from DEMO2026, starting after December 2025
    const Result today = run({QStringLiteral("company-create"), QStringLiteral("DZIS"), QStringLiteral("Dziś"),
        QStringLiteral("--template"), QStringLiteral("demo2026")});
    EXPECT_EQ(today.code, cli::kDone) << today.err.toStdString();
    EXPECT_TRUE(run({QStringLiteral("companies")}).out.contains(QStringLiteral("DZIS\tDziś\t12\t2025\n")));
    // The tax scale row PD copied from the template gives 0.12 as Proc1.
    EXPECT_EQ(run({QStringLiteral("--company"), QStringLiteral("DZIS"), QStringLiteral("sql"),
                      QStringLiteral("SELECT Proc1, UbZOgr, ProgWMc FROM SKLPOD WHERE Symbol = 'PD'")})
                  .out,
        QStringLiteral("Proc1\tUbZOgr\tProgWMc\n0.12\t0\t1\n"));
    // the company's figures for the gross from the net: 6 000 zł less a few grosze of roundings
    EXPECT_EQ(run({QStringLiteral("--company"), QStringLiteral("DZIS"), QStringLiteral("gross-from-net"),
                      QStringLiteral("4420,43")})
                  .out,
        QStringLiteral("6000.42\n"));
    // An unknown template fails, and the companies list afterwards proves no half-made INNA
    // company was left behind.
    const Result unknown = run({QStringLiteral("company-create"), QStringLiteral("INNA"), QStringLiteral("Inna"),
        QStringLiteral("--template"), QStringLiteral("DEMO1999")});
    EXPECT_EQ(unknown.code, cli::kFailed);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("Nieznana firma wzorcowa: DEMO1999")));
    EXPECT_FALSE(run({QStringLiteral("companies")}).out.contains(QStringLiteral("INNA")));
}

// An address the program cannot reach is refused and not written.
TEST_F(Cli, StoreKeepsOnlyAnAddressItReaches)
{
    // store with no address prints the address now kept. That output is taken before and after the
    // refused address to prove nothing was written.
    const QString before = run({QStringLiteral("store")}).out;
    // The message must say the server does not answer and that the address was not saved.
    const Result refused = run({QStringLiteral("store"), QStringLiteral("postgres://jan@127.0.0.1:1/place")});
    EXPECT_EQ(refused.code, cli::kFailed);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("nie odpowiada"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Adres nie został zapisany."))) << refused.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("store")}).out, before);
}

// Works in a new DZIS company made from DEMO2026, so the assignments do not touch DEMO.
TEST_F(Cli, AssignsEmployeesToAListWithTheirTemplate)
{
    ASSERT_EQ(run({QStringLiteral("company-create"), QStringLiteral("DZIS"), QStringLiteral("Dziś"),
                      QStringLiteral("--template"), QStringLiteral("DEMO2026")})
                  .code,
        cli::kDone);
    // The lambda shares its name with the cli namespace. A name followed by :: is looked up only
    // among namespaces and types, so cli::kDone further down still means the namespace constant.
    auto cli = [&](QStringList args) {
        args.prepend(QStringLiteral("DZIS"));
        args.prepend(QStringLiteral("--company"));
        return run(args);
    };
    auto sql = [&](const QString& statement) { return cli({QStringLiteral("sql"), statement}).out; };
    // The employee-to-list pairs, ordered so that two snapshots can be compared as plain text.
    const QString onLists = QStringLiteral("SELECT IDLISTA, IDPRAC FROM ListPrac ORDER BY IDLISTA, IDPRAC");
    const QString before = sql(onLists);

    // Kowalski onto the mandate list with a fixed amount and a percentage
    const Result assigned = cli({QStringLiteral("assign"), QStringLiteral("2"), QStringLiteral("--employees"),
        QStringLiteral("1"), QStringLiteral("--template"), QStringLiteral("ZLE=1500,50"), QStringLiteral("PPP=1,5%"),
        QStringLiteral("NAG")});
    ASSERT_EQ(assigned.code, cli::kDone) << assigned.err.toStdString();
    EXPECT_EQ(assigned.out, QStringLiteral("Przypisano do listy 2 pracowników: 1, pozycji wzorca: 3.\n"));
    EXPECT_EQ(
        sql(QStringLiteral("SELECT S.Symbol, P.ILOSC, P.STAWIND, P.ILEIND, P.PROCIND FROM SKLADP P JOIN SKLADNIK "
                           "S ON S.IDSkladnik = P.IDSKLADNIK WHERE P.IDLISTA = 2 AND P.IDPRAC = 1 ORDER BY P.LP")),
        QStringLiteral("Symbol\tILOSC\tSTAWIND\tILEIND\tPROCIND\nZLE\t0\t1500.5\t1\t\nPPP\t\t\t\t0.015\n"
                       "NAG\t\t\t\t\n"));

    // refused whole, nothing changed: on the list already, unknown people,
    // unknown components, no employees
    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{QStringLiteral("assign"), QStringLiteral("1"), QStringLiteral("--employees"), QStringLiteral("5,1")},
            "Pracownik 1 jest już na liście 1."},
        {{QStringLiteral("assign"), QStringLiteral("1"), QStringLiteral("--employees"), QStringLiteral("99")},
            "Nie ma pracownika o numerze 99."},
        {{QStringLiteral("assign"), QStringLiteral("1"), QStringLiteral("--employees"), QStringLiteral("5"),
             QStringLiteral("--template"), QStringLiteral("XYZ=1")},
            "Nie ma składnika płacowego o symbolu XYZ."},
        {{QStringLiteral("assign"), QStringLiteral("7"), QStringLiteral("--employees"), QStringLiteral("5")},
            "Nie ma listy płac o numerze 7."},
        {{QStringLiteral("unassign"), QStringLiteral("1"), QStringLiteral("--employees"), QStringLiteral("5")},
            "Pracownika 5 nie ma na liście 1."},
    };
    // Snapshot after the successful assignment, so each refused case is checked against the state
    // it started from.
    const QString assignedNow = sql(onLists);
    for (const auto& r : refused) {
        const Result result = cli(r.args);
        EXPECT_EQ(result.code, cli::kFailed) << r.message;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(r.message))) << result.err.toStdString();
        EXPECT_EQ(sql(onLists), assignedNow) << r.message;
    }
    // A template amount that is not a number is a usage mistake, not a failed command.
    EXPECT_EQ(cli({QStringLiteral("assign"), QStringLiteral("1"), QStringLiteral("--employees"), QStringLiteral("5"),
                      QStringLiteral("--template"), QStringLiteral("ZAS=abc")})
                  .code,
        cli::kUsage);
    // assign without --employees is also a usage mistake.
    EXPECT_EQ(cli({QStringLiteral("assign"), QStringLiteral("1")}).code, cli::kUsage);

    // Taking employee 1 off list 2 must bring the pairs back to the very first snapshot, before
    // anything was assigned.
    const Result taken
        = cli({QStringLiteral("unassign"), QStringLiteral("2"), QStringLiteral("--employees"), QStringLiteral("1")});
    EXPECT_EQ(taken.code, cli::kDone) << taken.err.toStdString();
    EXPECT_EQ(taken.out, QStringLiteral("Usunięto z listy 2 pracowników: 1.\n"));
    EXPECT_EQ(sql(onLists), before);
}

TEST_F(Cli, SignInAndRightsAreEnforced)
{
    // Despite its name, this holds only the company option. Each call appends the user options and
    // the command.
    const QStringList sql = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    const QString statement = QStringLiteral("SELECT 1");

    // The KADRY user signs in correctly but lacks the right to run SQL statements. The refusal
    // names the user and the command in angle brackets.
    Result personnel = run(sql
        + QStringList{QStringLiteral("--user"), QStringLiteral("KADRY"), QStringLiteral("--password"),
            QStringLiteral("kadry1"), QStringLiteral("sql"), statement});
    EXPECT_EQ(personnel.code, cli::kFailed);
    EXPECT_EQ(personnel.err,
        QStringLiteral("Użytkownik: Kadrowa Krystyna\n nie posiada praw do uruchomienia komendy: \n"
                       "<Zapytania SQL>.\n"));
    // tables stands for no restricted command
    EXPECT_EQ(run(sql
                  + QStringList{QStringLiteral("--user"), QStringLiteral("KADRY"), QStringLiteral("--password"),
                      QStringLiteral("kadry1"), QStringLiteral("tables")})
                  .code,
        cli::kDone);

    // A wrong password fails before the command runs, whatever the command.
    Result wrong = run(sql
        + QStringList{QStringLiteral("--user"), QStringLiteral("KADRY"), QStringLiteral("--password"),
            QStringLiteral("zle"), QStringLiteral("tables")});
    EXPECT_EQ(wrong.code, cli::kFailed);
    EXPECT_EQ(wrong.err, QStringLiteral("Podano nieprawidłowe hasło!\n"));

    // An unknown user symbol fails too, with the symbol in the message.
    Result unknown = run(sql + QStringList{QStringLiteral("--user"), QStringLiteral("NIKT"), QStringLiteral("tables")});
    EXPECT_EQ(unknown.code, cli::kFailed);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("Użytkownik o symbolu: NIKT nieznany.")));

    // once the first user has a password, no command runs without one
    // (users are changed by their own window, never by a typed statement)
    openCompany(home)->store().exec(QStringLiteral("UPDATE UZYTKOWN SET Haslo = 'sekret' WHERE IDUzytkownik = 1"));
    // From now on a call with no user and password ends with the "no valid password" message.
    Result none = run(sql + QStringList{QStringLiteral("tables")});
    EXPECT_EQ(none.code, cli::kFailed);
    EXPECT_EQ(none.err, QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę.\n"));
    EXPECT_EQ(run(sql
                  + QStringList{QStringLiteral("--user"), QStringLiteral("ADMIN"), QStringLiteral("--password"),
                      QStringLiteral("sekret"), QStringLiteral("tables")})
                  .code,
        cli::kDone);
}

TEST_F(Cli, ClosesThePeriodWithoutAQuestion)
{
    // close-period asks nothing and reports the period now closed.
    const Result r = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("close-period")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Miesiąc został zamknięty.\nZamknięty okres: 1/2002\n"));
    // The PLACE user lacks the close-period right, so this call must fail. The companies list
    // still showing closing month 1 proves it changed nothing.
    const Result refused
        = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--user"), QStringLiteral("PLACE"),
            QStringLiteral("--password"), QStringLiteral("place1"), QStringLiteral("close-period")});
    EXPECT_EQ(refused.code, cli::kFailed);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("<Zamknij okres>.")));
    EXPECT_TRUE(run({QStringLiteral("companies")}).out.contains(QStringLiteral("\t1\t2002\n")));
}

TEST_F(Cli, EvaluatesFormulas)
{
    // Each argument after the formula is a NAME=value pair bound before evaluation: with x=21, x*8
    // gives 168.
    Result r = run({QStringLiteral("eval"), QStringLiteral("x*8"), QStringLiteral("x=21")});
    EXPECT_EQ(r.code, cli::kDone);
    EXPECT_EQ(r.out, QStringLiteral("168\n"));
    // Decimal commas are read, so 1,5*2 is 3. Division is not integer division, so 10/4 prints
    // 2.5.
    EXPECT_EQ(run({QStringLiteral("eval"), QStringLiteral("1,5*2")}).out, QStringLiteral("3\n"));
    EXPECT_EQ(run({QStringLiteral("eval"), QStringLiteral("10/4")}).out, QStringLiteral("2.5\n"));
    r = run({QStringLiteral("eval"), QStringLiteral("(1+2")});
    EXPECT_EQ(r.code, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("Niezgodna ilość nawiasów\n"));
    // A second argument that is not a NAME=value pair makes evaluation fail. A missing formula is
    // a usage mistake.
    EXPECT_EQ(run({QStringLiteral("eval"), QStringLiteral("x"), QStringLiteral("x")}).code, cli::kFailed);
    EXPECT_EQ(run({QStringLiteral("eval")}).code, cli::kUsage);
}

TEST_F(Cli, DoubleDashEndsTheOptions)
{
    // After "--" the formula "-2^2" is no longer taken for an option. The expected 4 shows the
    // minus binds to the 2 before the power is taken: (-2)^2.
    const Result r = run({QStringLiteral("eval"), QStringLiteral("--"), QStringLiteral("-2^2")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("4\n"));
}

TEST_F(Cli, GeneratesAndComputesAMonthsLists)
{
    // --answer yes answers every question the commands ask, so generation and computation run
    // without stopping.
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("yes")};
    // generation computes the new list as the program does
    const Result generated = run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")});
    ASSERT_EQ(generated.code, cli::kDone) << generated.err.toStdString();
    EXPECT_TRUE(generated.out.endsWith(QStringLiteral("Lista została podliczona.\n")));
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("2")}).code, cli::kDone);
    // compute names the period as year-month and "all" for every list of that month. Both
    // generated lists must appear.
    const Result r
        = run(demo + QStringList{QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("all")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Lista 1 za 01/2002\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Lista 2 za 01/2002\n")));
    // Kowalski, 6 540,00 gross: contributions 9,76 + 6,5 + 2,45 %, health 7,75 %,
    // advance 0,19 x 5 214 - 43,18 - 412,02 to 10 grosze
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\t6540.00\t0.00\t1223.63\t412.02\t535.50\t25.00\t0.00\t4343.85\n")))
        << r.out.toStdString();

    // the cash payments statement of the computed list, as a PDF
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kasa.pdf"));
    // The cash statement takes the list number after the month. --order symbol sets the row order.
    const Result printed = run(demo
        + QStringList{QStringLiteral("print"), QStringLiteral("cash-list"), QStringLiteral("2002-01"),
            QStringLiteral("1"), QStringLiteral("--pdf"), file, QStringLiteral("--order"), QStringLiteral("symbol")});
    EXPECT_EQ(printed.code, cli::kDone) << printed.err.toStdString();
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie wynagrodzeń wypłacanych z kasy")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wiśniewski")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kowalski")));  // paid by transfer
    const QString listFile = dir.filePath(QStringLiteral("lista.pdf"));
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("list"), QStringLiteral("2002-01"),
                      QStringLiteral("1"), QStringLiteral("--pdf"), listFile})
                  .code,
        cli::kDone);
    const QString listText = pdfText(listFile);
    EXPECT_TRUE(listText.contains(QStringLiteral("Lista płac - umowy o pracę [01/2002]")));
    EXPECT_TRUE(listText.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(listText.contains(QStringLiteral("4 343,85")));
    EXPECT_TRUE(listText.contains(QStringLiteral("Sporządził(a)")));
    // Without the list number the cash statement is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("cash-list"), QStringLiteral("2002-01"),
                      QStringLiteral("--pdf"), file})
                  .code,
        cli::kUsage);

    // the payslip of one employee ("wybranego")
    const QString slipFile = dir.filePath(QStringLiteral("odcinki.pdf"));
    // --employee limits the payslips to one person, so no other employee's name appears in the
    // text.
    const Result slip = run(demo
        + QStringList{QStringLiteral("print"), QStringLiteral("payslips"), QStringLiteral("2002-01"),
            QStringLiteral("1"), QStringLiteral("--pdf"), slipFile, QStringLiteral("--employee"), QStringLiteral("1")});
    EXPECT_EQ(slip.code, cli::kDone) << slip.err.toStdString();
    const QString slipText = pdfText(slipFile);
    EXPECT_TRUE(slipText.contains(QStringLiteral("Odcinki dla pracowników")));
    EXPECT_TRUE(slipText.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(slipText.contains(QStringLiteral("do wypłaty: 4 343,85")));
    EXPECT_TRUE(slipText.contains(QStringLiteral("Ubezpieczenie zdrowotne")));
    EXPECT_FALSE(slipText.contains(QStringLiteral("Nowak")));
    const QString summaryFile = dir.filePath(QStringLiteral("odcinki_podsumowania.pdf"));
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("payslips-summary"), QStringLiteral("2002-01"),
                      QStringLiteral("1"), QStringLiteral("--pdf"), summaryFile, QStringLiteral("--order"),
                      QStringLiteral("symbol")})
                  .code,
        cli::kDone);
    const QString summaryText = pdfText(summaryFile);
    EXPECT_TRUE(summaryText.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(summaryText.contains(QStringLiteral("Nowak")));
    EXPECT_TRUE(summaryText.contains(QStringLiteral("Z. Wynagrodzenie zasadnicze")));
    // --employee with no number after it is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("payslips"), QStringLiteral("2002-01"),
                      QStringLiteral("1"), QStringLiteral("--pdf"), slipFile, QStringLiteral("--employee")})
                  .code,
        cli::kUsage);

    // The next month has no lists yet, so computing it fails. Month 13 is refused as a usage
    // mistake before anything is looked up.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("compute"), QStringLiteral("2002-02"), QStringLiteral("all")}).code,
        cli::kFailed);
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("compute"), QStringLiteral("2002-13"), QStringLiteral("1")}).code,
        cli::kUsage);
}

TEST_F(Cli, RunsJanuaryIntoTheAnnualRegisterAndOnToFebruary)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("yes")};
    // Runs one command and expects success, printing the command and its error text when it fails.
    // The lambda returns the Result so its output can be checked.
    auto ok = [&](const QStringList& command) {
        Result r = run(demo + command);
        EXPECT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r;
    };
    ok({QStringLiteral("generate"), QStringLiteral("1")});
    ok({QStringLiteral("generate"), QStringLiteral("2")});
    // The period is closed before its data is copied into the annual register ROK2002. The count
    // then shows six rows copied.
    ok({QStringLiteral("close-period")});
    const Result copied = ok({QStringLiteral("copy-annual"), QStringLiteral("2002-01")});
    EXPECT_EQ(copied.out, QStringLiteral("Przepisywanie danych z okresu [2002/01]\nzostało zakończone.\n"));
    EXPECT_TRUE(ok({QStringLiteral("sql"), QStringLiteral("SELECT COUNT(*) FROM ROK2002")}).out.endsWith(u"6\n"));
    // the lowered health contributions of the list's wage period, from the annual register
    ok({QStringLiteral("sql"), QStringLiteral("UPDATE ROK2002 SET UbZDR = 100 WHERE IDPRAC = 2")});
    QTemporaryDir dir;
    const QString reduced = dir.filePath(QStringLiteral("obnizone.pdf"));
    ok({QStringLiteral("print"), QStringLiteral("reduced-health"), QStringLiteral("2002-01"), QStringLiteral("1"),
        QStringLiteral("--pdf"), reduced});
    const QString reducedText = pdfText(reduced);
    EXPECT_TRUE(reducedText.contains(QStringLiteral("Zestawienie obniżonych składek ub. zdr.")));
    EXPECT_TRUE(reducedText.contains(QStringLiteral("Nowak")));
    EXPECT_TRUE(reducedText.contains(QStringLiteral("254,02")));
    EXPECT_FALSE(reducedText.contains(QStringLiteral("Kowalski")));
    const QString extended = dir.filePath(QStringLiteral("rozszerzona.pdf"));
    ok({QStringLiteral("print"), QStringLiteral("extended-list"), QStringLiteral("2002-01"), QStringLiteral("1"),
        QStringLiteral("--pdf"), extended});
    const QString extendedText = pdfText(extended);
    EXPECT_TRUE(extendedText.contains(QStringLiteral("Lista płac - umowy o pracę [01/2002]")));
    EXPECT_TRUE(extendedText.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(extendedText.contains(QStringLiteral("4 343,85")));

    // February follows the settled January
    ok({QStringLiteral("generate"), QStringLiteral("1")});
    const Result february = ok({QStringLiteral("compute"), QStringLiteral("2002-02"), QStringLiteral("1")});
    EXPECT_TRUE(february.out.contains(QStringLiteral("Lista 1 za 02/2002\n")));

    // --kasa-only and --without-month exclude each other (the usage line shows them as
    // alternatives), so giving both is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2002-01"), QStringLiteral("--kasa-only"),
                      QStringLiteral("--without-month")})
                  .code,
        cli::kUsage);
    // Copying a period that has no lists fails.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2003-05")}).code, cli::kFailed);
}

TEST_F(Cli, WritesTheBankListAndTheTransferFile)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("yes")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bank.pdf"));
    // The bank statement takes the list through --list rather than as a plain argument.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("bank-list"), QStringLiteral("2002-01"),
                      QStringLiteral("--pdf"), pdf, QStringLiteral("--list"), QStringLiteral("1")})
                  .code,
        cli::kDone);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie wynagrodzeń wypłacanych z banku")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(text.contains(QStringLiteral("Słownie zł:")));

    const QString file = dir.filePath(QStringLiteral("przelewy.pl1"));
    // The transfer file in the Elixir format: --date gives the payment day and --out the file.
    const Result r = run(demo
        + QStringList{QStringLiteral("bank-file"), QStringLiteral("2002-01"), QStringLiteral("--format"),
            QStringLiteral("elixir"), QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--date"),
            QStringLiteral("2002-01-31"), QStringLiteral("--out"), file});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // One CRLF-ended record per employee paid by transfer, so three.
    EXPECT_EQ(bytes.count("\r\n"), 3);  // Kowalski, Nowak and Wójcik
    // The payment day appears as 20020131 and the amount in grosze: 4343.85 becomes 434385.
    EXPECT_TRUE(bytes.contains("110,20020131,434385,"));

    // A format other than the supported ones is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("bank-file"), QStringLiteral("2002-01"), QStringLiteral("--format"),
                      QStringLiteral("mt940"), QStringLiteral("--out"), file})
                  .code,
        cli::kUsage);

    // the same list again: refused unless --again, and nothing written
    auto bankFile = [&](const QString& out, const QStringList& extra = {}) {
        return run(demo
            + QStringList{QStringLiteral("bank-file"), QStringLiteral("2002-01"), QStringLiteral("--format"),
                QStringLiteral("elixir"), QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--out"), out}
            + extra);
    };
    // The list was written out once already, so a second file is refused, the message points at
    // --again, and the file is not created.
    const Result again = bankFile(dir.filePath(QStringLiteral("znowu.pl1")));
    EXPECT_EQ(again.code, cli::kFailed);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--again"))) << again.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("znowu.pl1"))));
    EXPECT_EQ(bankFile(dir.filePath(QStringLiteral("znowu.pl1")), {QStringLiteral("--again")}).code, cli::kDone);

    // a list changed after its computation is neither printed nor paid
    // without --force
    ASSERT_EQ(run(demo
                  + QStringList{QStringLiteral("sql"),
                      QStringLiteral("INSERT INTO PRZELICZ (ROK, MC, IdLista) VALUES (2002, 1, 1)")})
                  .code,
        cli::kDone);
    // The marked list can no longer be printed. The message asks for the data to be recomputed and
    // no PDF is left behind.
    const Result stale = run(demo
        + QStringList{QStringLiteral("print"), QStringLiteral("list"), QStringLiteral("2002-01"), QStringLiteral("1"),
            QStringLiteral("--pdf"), dir.filePath(QStringLiteral("lista.pdf"))});
    EXPECT_EQ(stale.code, cli::kFailed);
    EXPECT_TRUE(stale.err.contains(QStringLiteral("trzeba przeliczyć dane"))) << stale.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lista.pdf"))));
    // --again does not override the recompute check for the transfer file; only --force lets the
    // printout through.
    EXPECT_EQ(bankFile(dir.filePath(QStringLiteral("trzeci.pl1")), {QStringLiteral("--again")}).code, cli::kFailed);
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("list"), QStringLiteral("2002-01"),
                      QStringLiteral("1"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("lista.pdf")),
                      QStringLiteral("--force")})
                  .code,
        cli::kDone);
}

TEST_F(Cli, KeepsThePersonnelFile)
{
    // --today fixes the day used by commands that depend on it, so the results do not change with
    // the real date.
    const QStringList demo = {
        QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--today"), QStringLiteral("2002-03-01")};
    auto ok = [&](const QStringList& command) {
        Result r = run(demo + command);
        EXPECT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r;
    };
    // employee-save new prints the key of the new record, which the later commands use as id.
    const Result added = ok({QStringLiteral("employee-save"), QStringLiteral("new"), QStringLiteral("Nazwisko=Zając"),
        QStringLiteral("Imie=Piotr"), QStringLiteral("PRACOWNI=7")});
    const QString id = added.out.trimmed();
    // The filter value 'Z*' is a pattern: it matches every surname that begins with Z.
    EXPECT_TRUE(ok({QStringLiteral("employees"), QStringLiteral("--filter"), QStringLiteral("Nazwisko='Z*'")})
                    .out.contains(QStringLiteral("Zając")));
    // the branch's symbol follows its key, as in the card window; an unknown key is refused
    ok({QStringLiteral("employee-save"), id, QStringLiteral("IdOddzial=2")});
    EXPECT_TRUE(ok({QStringLiteral("sql"), QStringLiteral("SELECT SOddzial FROM KartaP WHERE IDPrac = ") + id})
                    .out.endsWith(QStringLiteral("KRA\n")));
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("employee-save"), id, QStringLiteral("IdOddzial=99")}).code,
        cli::kFailed);
    // An empty value clears both fields. COALESCE prints "-" for the missing symbol.
    ok({QStringLiteral("employee-save"), id, QStringLiteral("IdOddzial=")});
    EXPECT_TRUE(
        ok({QStringLiteral("sql"), QStringLiteral("SELECT COALESCE(SOddzial, '-') FROM KartaP WHERE IDPrac = ") + id})
            .out.endsWith(QStringLiteral("-\n")));
    // A new record with an empty surname is refused.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("employee-save"), QStringLiteral("new"), QStringLiteral("Nazwisko="),
                      QStringLiteral("Imie=X")})
                  .code,
        cli::kFailed);  // no surname
    // a new employee starts with the default employee's costs and relief
    EXPECT_TRUE(ok({QStringLiteral("sql"), QStringLiteral("SELECT KUmc2, ULmc2 FROM KartaP WHERE IDPrac = ") + id})
                    .out.endsWith(QStringLiteral("102.25\t43.18\n")));
    // A filter whose value is empty is refused.
    EXPECT_EQ(
        run(demo + QStringList{QStringLiteral("employees"), QStringLiteral("--filter"), QStringLiteral("Nazwisko=")})
            .code,
        cli::kFailed);

    // A holiday (UW) from Monday to Friday counts five days into the year's holiday total
    // UrWypRok.
    ok({QStringLiteral("absence-add"), id, QStringLiteral("UW"), QStringLiteral("2002-02-04"),
        QStringLiteral("2002-02-08")});
    EXPECT_TRUE(ok({QStringLiteral("sql"), QStringLiteral("SELECT UrWypRok FROM KartaP WHERE IDPrac = ") + id})
                    .out.endsWith(u"5\n"));
    // working-time set writes one month's time fields for one employee. Cp1 is later copied to
    // IleA.
    ok({QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("set"), id,
        QStringLiteral("Cp1=160")});
    // Cp3 copied to IleD once it is given a target constant
    ok({QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("set"), id,
        QStringLiteral("Cp3=2,5")});
    // target links field Cp3 to the card field IleD. The field name is matched without regard to
    // case ("cp3"). fields then lists the pair.
    ok({QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("target"), QStringLiteral("cp3"),
        QStringLiteral("IleD")});
    EXPECT_TRUE(ok({QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("fields")})
                    .out.contains(QStringLiteral("Cp3\tIleD\t")));
    // A target field the card does not have is refused.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("target"),
                      QStringLiteral("Cp3"), QStringLiteral("NieMa")})
                  .code,
        cli::kFailed);
    // copy writes the month's fields into their targets: IleA becomes 160 and IleD 2.5 (from
    // "2,5").
    ok({QStringLiteral("working-time"), QStringLiteral("2002-02"), QStringLiteral("copy")});
    EXPECT_TRUE(ok({QStringLiteral("sql"), QStringLiteral("SELECT IleA, IleD FROM KartaP WHERE IDPrac = ") + id})
                    .out.endsWith(u"160\t2.5\n"));
    EXPECT_TRUE(ok({QStringLiteral("zus-codes"), QStringLiteral("14")}).out.contains(QStringLiteral("331")));

    // Adds column 2 to the employee printout before it is printed with a title and a filter.
    ok({QStringLiteral("printout-columns"), QStringLiteral("add"), QStringLiteral("2")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pracownicy.pdf"));
    ok({QStringLiteral("print"), QStringLiteral("employees"), QStringLiteral("--pdf"), pdf, QStringLiteral("--title"),
        QStringLiteral("Lista Z"), QStringLiteral("--filter"), QStringLiteral("Nazwisko='Z*'")});
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Lista Z")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zając")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kowalski")));

    // Deleting asks a question. With no --answer the command stops with kUnanswered and deletes
    // nothing, so the same employee can then be deleted with yes.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("employee-delete"), id}).code, cli::kUnanswered);
    EXPECT_EQ(
        run(demo
            + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("employee-delete"), id})
            .code,
        cli::kDone);
    // Employee 1 is on a payroll list, so deleting them fails even with yes.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("employee-delete"),
                      QStringLiteral("1")})
                  .code,
        cli::kFailed);  // on a list
}

TEST_F(Cli, GrossFromNet)
{
    struct Case {
        QStringList arguments;
        const char* gross;
    };
    // 1000 net gives 1447.38 gross with the defaults and 1189.69 with --rate 0. With costs and
    // relief zeroed, factor 1 and rate 0.5, the expected 2001.00 is exactly twice 1000.5.
    const Case cases[] = {
        {{QStringLiteral("1000")}, "1447.38\n"},
        {{QStringLiteral("1000"), QStringLiteral("--rate"), QStringLiteral("0")}, "1189.69\n"},  // w x (N - U)
        {{QStringLiteral("1000,5"), QStringLiteral("--ku"), QStringLiteral("0"), QStringLiteral("--ul"),
             QStringLiteral("0"), QStringLiteral("--factor"), QStringLiteral("1"), QStringLiteral("--rate"),
             QStringLiteral("0.5")},
            "2001.00\n"},
    };
    for (const Case& c : cases) {
        const Result r = run(QStringList{QStringLiteral("gross-from-net")} + c.arguments);
        EXPECT_EQ(r.code, cli::kDone);
        EXPECT_EQ(r.out, QString::fromLatin1(c.gross)) << c.arguments.join(u' ').toStdString();
    }
    // An option with no value and a net that is not a number are both usage mistakes.
    EXPECT_EQ(
        run({QStringLiteral("gross-from-net"), QStringLiteral("1000"), QStringLiteral("--ku")}).code, cli::kUsage);
    EXPECT_EQ(run({QStringLiteral("gross-from-net"), QStringLiteral("abc")}).code, cli::kUsage);
}

TEST_F(Cli, WritesPrintoutsAsPdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("skladniki.pdf"));
    const Result r = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("print"),
        QStringLiteral("components"), QStringLiteral("--pdf"), file});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    // An unknown report name is a usage mistake.
    EXPECT_EQ(run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("print"), QStringLiteral("nic"),
                      QStringLiteral("--pdf"), file})
                  .code,
        cli::kUsage);
    // A user without the right to the components printout is refused, and the PDF is never
    // created.
    const Result refused = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--user"),
        QStringLiteral("KADRY"), QStringLiteral("--password"), QStringLiteral("kadry1"), QStringLiteral("print"),
        QStringLiteral("components"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf"))});
    EXPECT_EQ(refused.code, cli::kFailed);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// Ordinary mistakes are refused with a message and change nothing.
TEST_F(Cli, OrdinaryMistakesAreRefusedAndChangeNothing)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    // Employee 1's text fields, a number and a date. Compared before and after the bad cases to
    // prove none of them wrote.
    auto kowalski = [&] {
        return run(demo
            + QStringList{QStringLiteral("sql"),
                QStringLiteral("SELECT Nazwisko, Narachun, StalA, DataZatr FROM KartaP WHERE IDPrac = 1")})
            .out;
    };
    const QString before = kowalski();
    // Employee count, compared afterwards to prove no refused employee-save new added a record.
    const QString employees
        = run(demo + QStringList{QStringLiteral("sql"), QStringLiteral("SELECT COUNT(*) FROM KartaP")}).out;
    struct Case {
        QStringList command;
        int code;
        const char* message;  // a part of what stderr says
    };
    // Each case gives its expected exit code and a part of the standard error text. The check
    // ignores case.
    const Case cases[] = {
        // a new record never takes an existing key, keys are not typed
        {{QStringLiteral("employee-save"), QStringLiteral("new"), QStringLiteral("Nazwisko=Obcy"),
             QStringLiteral("Imie=Jan"), QStringLiteral("IDPrac=1")},
            cli::kFailed, "IDPrac"},
        {{QStringLiteral("employee-save"), QStringLiteral("999"), QStringLiteral("Nazwisko=Nikt")}, cli::kFailed,
            "999"},
        // numbers and dates through the one input rule
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("StalA=abc")}, cli::kFailed, "StalA"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("StalA=nan")}, cli::kFailed, "StalA"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("StalA=inf")}, cli::kFailed, "StalA"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("StalA=1e308")}, cli::kFailed, "StalA"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("DataZatr=2002-02-30")}, cli::kFailed,
            "DataZatr"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("DataZatr=0000-00-00")}, cli::kFailed,
            "DataZatr"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("DataZatr=hello")}, cli::kFailed,
            "DataZatr"},
        // text too long for its field, control characters
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("Nazwisko=") + QString(32, u'x')},
            cli::kFailed, "najwyżej 31"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("Imie=") + QString(23, u'x')},
            cli::kFailed, "najwyżej 22"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("PESEL=123456789012")}, cli::kFailed,
            "najwyżej 11"},
        {{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("Nazwisko=Ko\twalski")}, cli::kFailed,
            "sterujący"},
        {{QStringLiteral("company-create"), QStringLiteral("DLUGA"), QString(81, u'n')}, cli::kFailed, "najwyżej 80"},
        {{QStringLiteral("company-create"), QStringLiteral("TAB"), QStringLiteral("Firma\tB")}, cli::kFailed,
            "sterujący"},
        // absences
        {{QStringLiteral("absence-add"), QStringLiteral("1"), QStringLiteral("XX"), QStringLiteral("2002-01-07")},
            cli::kFailed, "rodzaj"},
        {{QStringLiteral("absence-add"), QStringLiteral("999"), QStringLiteral("UW"), QStringLiteral("2002-01-07")},
            cli::kFailed, "999"},
        {{QStringLiteral("absence-add"), QStringLiteral("1"), QStringLiteral("UW"), QStringLiteral("1800-01-01"),
             QStringLiteral("9999-12-31")},
            cli::kUsage, "data"},
        {{QStringLiteral("absences-recount"), QStringLiteral("99999")}, cli::kUsage, "rok"},
        // the calculators
        {{QStringLiteral("gross-from-net"), QStringLiteral("nan")}, cli::kUsage, "liczba"},
        {{QStringLiteral("gross-from-net"), QStringLiteral("inf")}, cli::kUsage, "liczba"},
        {{QStringLiteral("gross-from-net"), QStringLiteral("-1000")}, cli::kFailed, "netto"},
        {{QStringLiteral("eval"), QStringLiteral("X*2"), QStringLiteral("X=1e308")}, cli::kFailed, "skończoną"},
        // a printout that cannot be written is a failure
        {{QStringLiteral("print"), QStringLiteral("components"), QStringLiteral("--pdf"), QStringLiteral("/dev/full")},
            cli::kFailed, "brak miejsca"},
    };
    for (const Case& c : cases) {
        const Result r = run(demo + c.command);
        EXPECT_EQ(r.code, c.code) << c.command.join(u' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message), Qt::CaseInsensitive))
            << c.command.join(u' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_EQ(kowalski(), before);
    EXPECT_EQ(
        run(demo + QStringList{QStringLiteral("sql"), QStringLiteral("SELECT COUNT(*) FROM KartaP")}).out, employees);
    // Two lines, the header and DEMO, show that neither refused company-create made a company.
    EXPECT_EQ(run({QStringLiteral("companies")}).out.count(u'\n'), 2);  // the header and DEMO

    // the Polish forms are read
    const Result polish = run(demo
        + QStringList{QStringLiteral("employee-save"), QStringLiteral("1"), QStringLiteral("StalA=2 100,50"),
            QStringLiteral("DataZatr=01.02.2002")});
    EXPECT_EQ(polish.code, cli::kDone) << polish.err.toStdString();
    EXPECT_TRUE(kowalski().endsWith(QStringLiteral("\t2100.5\t2002-02-01\n"))) << kowalski().toStdString();
}

// Every catalogue window's operations from the command line, with the
// same checks, rights and questions.
TEST_F(Cli, CataloguesAreScriptable)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    // ok expects success and returns standard output. refused below expects anything but success
    // and returns standard error.
    auto ok = [&](const QStringList& command) {
        Result r = run(demo + command);
        EXPECT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r.out;
    };
    auto refused = [&](const QStringList& command) {
        const Result r = run(demo + command);
        EXPECT_NE(r.code, cli::kDone) << command.join(u' ').toStdString();
        return r.err;
    };
    // components
    EXPECT_TRUE(ok({QStringLiteral("components"), QStringLiteral("list")}).contains(QStringLiteral("Wynagrodzenie")));
    // components new prints the new component's key, which set, show and delete use.
    const QString id = ok({QStringLiteral("components"), QStringLiteral("new"), QStringLiteral("Symbol=NOW"),
                              QStringLiteral("Nazwa=Nagroda")})
                           .trimmed();
    ok({QStringLiteral("components"), QStringLiteral("set"), id, QStringLiteral("Nazwa=Nagroda roczna")});
    EXPECT_TRUE(
        ok({QStringLiteral("components"), QStringLiteral("show"), id}).contains(QStringLiteral("Nagroda roczna")));
    // A key field cannot be set. The message names it as the key.
    EXPECT_TRUE(refused({QStringLiteral("components"), QStringLiteral("set"), id, QStringLiteral("IDSkladnik=1")})
                    .contains(QStringLiteral("kluczem")));
    // Deleting asks a question, so it stops with kUnanswered until --answer yes is given.
    EXPECT_EQ(
        run(demo + QStringList{QStringLiteral("components"), QStringLiteral("delete"), id}).code, cli::kUnanswered);
    ok({QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("components"), QStringLiteral("delete"), id});
    // list definitions, tax types, ZUS sets
    EXPECT_TRUE(ok({QStringLiteral("lists"), QStringLiteral("list")}).contains(QStringLiteral("Umowy zlecenia")));
    EXPECT_TRUE(ok({QStringLiteral("tax-types"), QStringLiteral("list")}).contains(QStringLiteral("R20")));
    // Deleting tax type 1 is refused with some message.
    EXPECT_FALSE(refused({QStringLiteral("tax-types"), QStringLiteral("delete"), QStringLiteral("1")}).isEmpty());
    EXPECT_TRUE(ok({QStringLiteral("zus-sets"), QStringLiteral("show"), QStringLiteral("ZUS")}).contains(u'\t'));
    ok({QStringLiteral("zus-sets"), QStringLiteral("set"), QStringLiteral("ZUS"),
        QStringLiteral("Opis=Umowa o pracę")});
    // users: the password from standard input only, never as a field
    EXPECT_TRUE(
        refused({QStringLiteral("users"), QStringLiteral("set"), QStringLiteral("2"), QStringLiteral("Haslo=x")})
            .contains(QStringLiteral("users password")));
    EXPECT_TRUE(ok({QStringLiteral("users"), QStringLiteral("list")}).contains(QStringLiteral("KADRY")));
    // parameters: an impossible closing month is refused
    EXPECT_TRUE(refused({QStringLiteral("params"), QStringLiteral("set"), QStringLiteral("MCks=13")})
                    .contains(QStringLiteral("okres")));
    // "1,23016" is read with its decimal comma and listed back as 1.23016.
    ok({QStringLiteral("params"), QStringLiteral("set"), QStringLiteral("WynSred=1,23016")});
    EXPECT_TRUE(ok({QStringLiteral("params"), QStringLiteral("list")}).contains(QStringLiteral("WynSred\t1.23016")));
    // rights: the personnel clerk may not touch the components
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("--user"), QStringLiteral("KADRY"), QStringLiteral("--password"),
                      QStringLiteral("kadry1"), QStringLiteral("components"), QStringLiteral("list")})
                  .code,
        cli::kFailed);
}

// Uses CliInteraction directly, without cli::run.
TEST(CliInteraction, UnansweredQuestionStopsWithoutAnAnswer)
{
    QString err;
    QTextStream stream(&err);
    // No answer given: ask must write the question to the stream and throw instead of returning.
    // FAIL() is reached only if it returns.
    cli::CliInteraction silent(stream, std::nullopt);
    try {
        silent.ask(QStringLiteral("Czy usunąć?"), QuestionButtons::YesNo);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Unanswered);
    }
    EXPECT_TRUE(err.startsWith(QStringLiteral("Czy usunąć?\n")));

    // With an answer given up front, ask returns it at once.
    cli::CliInteraction answered(stream, Answer::No);
    EXPECT_EQ(answered.ask(QStringLiteral("Czy usunąć?"), QuestionButtons::YesNo), Answer::No);
}

// kedu: the window's summary on the output, the files in the folder asked
// for; a set with --set; a wrong document or a year without its table fails.
TEST_F(Cli, WritesTheMonthsKeduDocuments)
{
    // --answer no is given so that any question asked on the way is answered without stopping.
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2002-01")}).code, cli::kDone);
    QTemporaryDir out;
    // --docs chooses which ZUS documents to write, --date the date put into them, and --out-dir
    // the folder the files go into.
    const QStringList kedu = demo
        + QStringList{QStringLiteral("kedu"), QStringLiteral("2002-01"), QStringLiteral("--docs"),
            QStringLiteral("DRA,RCA,RZA"), QStringLiteral("--date"), QStringLiteral("2002-02-10"),
            QStringLiteral("--out-dir"), out.path()};
    const Result single = run(kedu);
    ASSERT_EQ(single.code, cli::kDone) << single.err.toStdString();
    // The summary lists each document. RZA is named but reported as not created for lack of data,
    // and it is not an error.
    EXPECT_TRUE(single.out.startsWith(
        QStringLiteral("Wyeksportowano następujące dokumenty:\n  - deklarację ZUSDRA\n  - raport miesięczny ZUSRCA (5 "
                       "rek.)\n  - raport ZUSRZA nie został utworzony - brak danych\n")))
        << single.out.toStdString();
    // The file names start with the period and name the document and the company.
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("20020101ZUSDRA dla DEMO.kdu"))));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("20020101ZUSRCA dla DEMO.kdu"))));

    // --set writes the documents as one set file. Its path appears in the output.
    const Result set = run(kedu + QStringList{QStringLiteral("--set"), QStringLiteral("--overwrite")});
    ASSERT_EQ(set.code, cli::kDone) << set.err.toStdString();
    EXPECT_TRUE(set.out.contains(out.filePath(QStringLiteral("20020101Deklaracja za 2002-01.kdu"))));

    // An unknown document code is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("kedu"), QStringLiteral("2002-01"), QStringLiteral("--docs"),
                      QStringLiteral("DRX")})
                  .code,
        cli::kUsage);
    // A year with no annual wage table fails with the wrong-period message.
    const Result noYear = run(demo
        + QStringList{QStringLiteral("kedu"), QStringLiteral("2003-01"), QStringLiteral("--docs"),
            QStringLiteral("RCA"), QStringLiteral("--out-dir"), out.path()});
    EXPECT_EQ(noYear.code, cli::kFailed);
    EXPECT_TRUE(noYear.err.contains(QStringLiteral("Wystąpił błąd. Prawdopodobnie źle wpisano rok i miesiąc.")));
}

// kedu_export without its window: the file named by the period as typed,
// the contract kind chosen, each company with its own templates and data.
TEST_F(Cli, KeduExportWritesOneDocumentOfACompany)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2002-01")}).code, cli::kDone);
    // Calls runKeduExport with its own streams, not through run(), so the --home option is passed
    // here by hand. form is the document template, ZUSRCA unless given.
    auto exportRun = [&](const QString& firma, const QString& month, const QStringList& extra = {},
                         const QString& form = QStringLiteral("ZUSRCA")) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int code
            = cli::runKeduExport(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--company"), firma,
                                     QStringLiteral("--year"), QStringLiteral("2002"), QStringLiteral("--month"), month,
                                     QStringLiteral("--template"), form}
                    + extra,
                outStream, errStream);
        return Result{code, out, err};
    };
    // the declaration carries the month's totals: the health contributions of list 1
    const Result declaration = exportRun(QStringLiteral("DEMO"), QStringLiteral("01"), {}, QStringLiteral("ZUSDRA"));
    ASSERT_EQ(declaration.code, cli::kDone) << declaration.err.toStdString();
    // The expected figure is read straight from the company database, opened read-only: the
    // month's health contributions in ROK2002.
    const double health = home.directory()
                              .openCompany(QStringLiteral("DEMO"), db::Access::ReadOnly)
                              ->scalar(QStringLiteral("SELECT SUM(UbZDR) FROM ROK2002 WHERE MCpl = 1"))
                              .toDouble();
    // Section VI carries that total in grosze, padded with zeros to 10 digits: 1234.56 would be
    // written as 0000123456.
    EXPECT_TRUE(declaration.out.contains(
        QStringLiteral("<VI>\n%1\n</VI>").arg(qRound64(health * 100), 10, 10, QLatin1Char('0'))))
        << declaration.out.toStdString();
    // The month is typed as "1". The file name is built from the period as typed,
    // 20021ZUSRCA20021.kdu, while "01" gives 200201ZUSRCA200201.kdu further down.
    const Result typedShort = exportRun(QStringLiteral("DEMO"), QStringLiteral("1"));
    ASSERT_EQ(typedShort.code, cli::kDone) << typedShort.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("20021ZUSRCA20021.kdu"))));
    // Five <III> sections for the insured, and the whole document is enclosed in <KEDU> tags.
    EXPECT_EQ(typedShort.out.count(QStringLiteral("<III>\n")), 5);
    EXPECT_TRUE(typedShort.out.startsWith(QStringLiteral("<KEDU>\n")));
    EXPECT_TRUE(typedShort.out.endsWith(QStringLiteral("</KEDU>\n")));

    // no civil-contract pay this month: company sections only
    const Result civil = exportRun(QStringLiteral("DEMO"), QStringLiteral("01"), {QStringLiteral("--civil")});
    ASSERT_EQ(civil.code, cli::kDone) << civil.err.toStdString();
    EXPECT_FALSE(civil.out.contains(QStringLiteral("<III>")));
    EXPECT_TRUE(civil.out.contains(QStringLiteral("<II>")));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("200201ZUSRCA200201.kdu"))));

    // another company (made from the template): its own payer data
    ASSERT_EQ(
        run({QStringLiteral("company-create"), QStringLiteral("INNA"), QStringLiteral("Inna firma")}).code, cli::kDone);
    ASSERT_EQ(run({QStringLiteral("--company"), QStringLiteral("INNA"), QStringLiteral("params"), QStringLiteral("set"),
                      QStringLiteral("NazwaSkr=Inna")})
                  .code,
        cli::kDone);
    const Result other = exportRun(QStringLiteral("INNA"), QStringLiteral("01"));
    ASSERT_EQ(other.code, cli::kDone) << other.err.toStdString();  // a copy of DEMO, year table and all
    EXPECT_TRUE(other.out.contains(QStringLiteral("\nINNA                           \n")));
    EXPECT_FALSE(other.out.contains(QStringLiteral("PH DEMO")));
    EXPECT_TRUE(exportRun(QStringLiteral("DEMO"), QStringLiteral("01")).out.contains(QStringLiteral("PH DEMO")));

    // Month 13 reaches the export and fails there. A call with no --company is a usage mistake
    // with its own message.
    EXPECT_EQ(exportRun(QStringLiteral("DEMO"), QStringLiteral("13")).code, cli::kFailed);
    QString err;
    QTextStream errStream(&err);
    QString out;
    QTextStream outStream(&out);
    EXPECT_EQ(cli::runKeduExport({QStringLiteral("--home"), home.path()}, outStream, errStream), cli::kUsage);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Brak --company.")));
}

TEST_F(Cli, WritesRegistrationDocuments)
{
    QTemporaryDir out;
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("kedu-register")};
    // ZWUA for employees 1 and 2 gives two documents in one file ZUSZWUA.kdu in the chosen folder.
    const Result written = run(demo
        + QStringList{QStringLiteral("ZWUA"), QStringLiteral("--employees"), QStringLiteral("1,2"),
            QStringLiteral("--out-dir"), out.path()});
    ASSERT_EQ(written.code, cli::kDone) << written.err.toStdString();
    EXPECT_EQ(
        written.out, QStringLiteral("dokumentów: 2\nplik: %1\n").arg(out.filePath(QStringLiteral("ZUSZWUA.kdu"))));
    // An unknown document code fails. A document with no --employees is a usage mistake.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("ZXA"), QStringLiteral("--employees"), QStringLiteral("1")}).code,
        cli::kFailed);
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("ZUA")}).code, cli::kUsage);
}

// pit: the year's declaration rows from the annual register, or the
// "Zestawienie" as PDF; a year without its wage table fails.
TEST_F(Cli, PrintsTheYearsPitRows)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2002-01")}).code, cli::kDone);
    // pit prints the year's rows from the annual register. The year must have been copied into it
    // first.
    const Result rows = run(demo + QStringList{QStringLiteral("pit"), QStringLiteral("2002")});
    ASSERT_EQ(rows.code, cli::kDone) << rows.err.toStdString();
    const QStringList lines = rows.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 6);  // the header and the five employees of list 1
    // Employee 1's row: gross 6540.00, costs 102.25, income 6437.75 = 6540.00 − 102.25.
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("1\tKowalski\tJan\t6540.00\t102.25\t6437.75\t")))
        << lines.at(2).toStdString();
    QTemporaryDir dir;
    // a printout of the year into a PDF of its own; its text
    auto printed = [&](const QString& report, const QStringList& options = {}) {
        const QString pdf = dir.filePath(report + QStringLiteral(".pdf"));
        const Result r = run(demo
            + QStringList{QStringLiteral("print"), report, QStringLiteral("2002"), QStringLiteral("--pdf"), pdf}
            + options);
        EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
        return pdfText(pdf);
    };
    const QString text = printed(QStringLiteral("pit-summary"));
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie dochodów za 2002 rok")));
    EXPECT_TRUE(text.contains(QStringLiteral("16 990,88")));

    // the forms of one employee: PIT-11 with the employment row, PIT-8B with the civil one
    const QString form = printed(QStringLiteral("pit11"),
        {QStringLiteral("--employee"), QStringLiteral("1"), QStringLiteral("--to"), QStringLiteral("2002-06-30")});
    EXPECT_TRUE(form.contains(QStringLiteral("30-06-2002")));  // box 5
    EXPECT_TRUE(form.contains(QStringLiteral("PIT-11 INFORMACJA O DOCHODACH")));
    EXPECT_TRUE(form.contains(QStringLiteral("Kowalski")));
    EXPECT_TRUE(form.contains(QStringLiteral("6 540,00")));  // box 36 and 72
    EXPECT_TRUE(form.contains(QStringLiteral("6 437,75")));
    EXPECT_TRUE(form.contains(QStringLiteral("01-01-2002")));
    EXPECT_FALSE(form.contains(QStringLiteral("Nowak")));
    EXPECT_TRUE(printed(QStringLiteral("pit8b")).contains(QStringLiteral("PIT-8B INFORMACJA")));

    // the declaration month's PIT-4, the tax offices' summary, the pay record
    auto printedMonth = [&](const QString& report, const QStringList& options = {}) {
        const QString pdf = dir.filePath(report + QStringLiteral(".pdf"));
        const Result r = run(demo
            + QStringList{QStringLiteral("print"), report, QStringLiteral("2002-01"), QStringLiteral("--pdf"), pdf}
            + options);
        EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
        return pdfText(pdf);
    };
    const QString pit4 = printedMonth(QStringLiteral("pit4"));
    EXPECT_TRUE(pit4.contains(QStringLiteral("PIT-4 DEKLARACJA"))) << pit4.toStdString();
    EXPECT_TRUE(pit4.contains(QStringLiteral("Kwota do zapłaty słownie")));
    // --fund os chooses employment-contract pay. Without it the civil-contract fund is used, and
    // this month has no civil list, so that call fails.
    const QString offices
        = printedMonth(QStringLiteral("tax-offices"), {QStringLiteral("--fund"), QStringLiteral("os")});
    EXPECT_TRUE(offices.contains(QStringLiteral("Zestawienie należnych zaliczek na podatek dochodowy wg US [01/2002]")))
        << offices.toStdString();
    EXPECT_TRUE(printedMonth(QStringLiteral("tax-office-transfers"), {QStringLiteral("--fund"), QStringLiteral("os")})
                    .contains(QStringLiteral("POLECENIE PRZELEWU")));
    const Result noCivil = run(demo
        + QStringList{QStringLiteral("print"), QStringLiteral("tax-offices"), QStringLiteral("2002-01"),
            QStringLiteral("--pdf"), dir.filePath(QStringLiteral("civil.pdf"))});
    EXPECT_EQ(noCivil.code, cli::kFailed);  // no civil-contract list in the month
    EXPECT_TRUE(noCivil.err.contains(QStringLiteral("fundusz bezosobowy"))) << noCivil.err.toStdString();
    const QString record = printed(QStringLiteral("pay-record"), {QStringLiteral("--employee"), QStringLiteral("1")});
    EXPECT_TRUE(record.contains(QStringLiteral("Kartoteka wynagrodzeń za 2002 rok")));
    EXPECT_TRUE(record.contains(QStringLiteral("Kowalski Jan")));
    EXPECT_TRUE(record.contains(QStringLiteral("6 540,00")));
    // --months 1-3 limits the summary to those months, and the title says so.
    EXPECT_TRUE(printed(QStringLiteral("year-components"), {QStringLiteral("--months"), QStringLiteral("1-3")})
                    .contains(QStringLiteral(
                        "Podsumowanie list płac ujętych w deklaracjach roku 2002, za miesiące od 1 do 3")));
    // "wszystko" is not an accepted fund, so this is a usage mistake.
    EXPECT_EQ(run(demo
                  + QStringList{QStringLiteral("print"), QStringLiteral("pit4"), QStringLiteral("2002-01"),
                      QStringLiteral("--fund"), QStringLiteral("wszystko"), QStringLiteral("--pdf"),
                      dir.filePath(QStringLiteral("x.pdf"))})
                  .code,
        cli::kUsage);

    // the export for the PIT programs: DanePIT.DBF with a record per person
    const Result exported = run(demo
        + QStringList{QStringLiteral("pit"), QStringLiteral("2002"), QStringLiteral("--export"), dir.path(),
            QStringLiteral("--from"), QStringLiteral("2002-01-01"), QStringLiteral("--to"),
            QStringLiteral("2002-12-31")});
    ASSERT_EQ(exported.code, cli::kDone) << exported.err.toStdString();
    const db::DbaseTable dbf = db::readDbaseFile(dir.filePath(QStringLiteral("DanePIT.DBF")));
    ASSERT_EQ(dbf.rows.size(), 5);
    EXPECT_EQ(dbf.rows.at(1).value(QStringLiteral("NAZWISKO")).toString(), QStringLiteral("Kowalski"));
    EXPECT_DOUBLE_EQ(dbf.rows.at(1).value(QStringLiteral("BRUTTO")).toDouble(), 6540.0);
    EXPECT_EQ(dbf.rows.at(1).value(QStringLiteral("FDOX")).toString(), QStringLiteral("31-12-2002"));
    // A year without its wage table fails with a message naming the year.
    const Result missing = run(demo + QStringList{QStringLiteral("pit"), QStringLiteral("2003")});
    EXPECT_EQ(missing.code, cli::kFailed);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Brak tabeli wynagrodzeń z 2003 roku.")));
}

TEST(CliProgram, RunsAsAProcessWithItsExitCodes)
{
    // The path of the built program comes from the ZELBOR_CLI environment variable. Without it the
    // test is skipped, not failed.
    const QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_CLI"));
    if (cli.isEmpty())
        GTEST_SKIP() << "ZELBOR_CLI not set";
    QTemporaryDir dir;
    // Runs the program as its own process in a fresh folder, returning the exit code and the
    // standard output. The folder starts empty, so init comes first.
    auto runCli = [&](const QStringList& args) {
        QProcess p;
        p.start(cli, QStringList{QStringLiteral("--home"), dir.path()} + args);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()));
    };
    EXPECT_EQ(runCli({QStringLiteral("init")}).first, 0);
    const auto [code, out] = runCli({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("sql"),
        QStringLiteral("SELECT Symbol FROM SKLPOD ORDER BY Symbol")});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, QStringLiteral("Symbol\nPD\nR20\nR50\n"));
    // As a process, an unknown command exits with 2 and an unknown company with 1, while success
    // exits with 0.
    EXPECT_EQ(runCli({QStringLiteral("bogus")}).first, 2);
    EXPECT_EQ(runCli({QStringLiteral("--company"), QStringLiteral("NIEMA"), QStringLiteral("tables")}).first, 1);
}

// post: the report of every list, one list, the headers; a list of
// another month refused.
TEST_F(Cli, PostsTheMonthsLists)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    // Without a list number post reports every list of the month. No line may lack its account
    // symbol.
    const Result all = run(demo + QStringList{QStringLiteral("post"), QStringLiteral("2002-01")});
    ASSERT_EQ(all.code, cli::kDone) << all.err.toStdString();
    EXPECT_TRUE(all.out.startsWith(QStringLiteral("Lista płac: [")));
    EXPECT_TRUE(all.out.contains(QStringLiteral("------------------------------------ koniec")));
    EXPECT_FALSE(all.out.contains(QStringLiteral("brak symbolu konta"))) << all.out.toStdString();
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("post"), QStringLiteral("2002-01"), QStringLiteral("1")}).code,
        cli::kDone);
    const Result headers
        = run(demo + QStringList{QStringLiteral("post"), QStringLiteral("2002-01"), QStringLiteral("headers")});
    EXPECT_TRUE(headers.out.startsWith(QStringLiteral("Listy płac miesiąca 1/2002")));
    // List 9 does not belong to the month, and the message says so.
    const Result other
        = run(demo + QStringList{QStringLiteral("post"), QStringLiteral("2002-01"), QStringLiteral("9")});
    EXPECT_NE(other.code, cli::kDone);
    EXPECT_TRUE(other.err.contains(QStringLiteral("Lista nr 9 nie należy do miesiąca 01/2002.")))
        << other.err.toStdString();

    // the posting orders: exported into the company's own file, listed,
    // written as text; a folder without the company's file is refused
    QTemporaryDir dir;
    // posting-export writes into an existing file of the company. A folder without that file is
    // refused.
    const Result elsewhere = run(demo
        + QStringList{QStringLiteral("posting-export"), QStringLiteral("2002-01"), QStringLiteral("--format"),
            QStringLiteral("kg"), QStringLiteral("--out-dir"), dir.path()});
    EXPECT_NE(elsewhere.code, cli::kDone);
    EXPECT_TRUE(elsewhere.err.contains(QStringLiteral("Brak pliku"))) << elsewhere.err.toStdString();
    // Without --out-dir the company's own folder is used, and the output names the file written
    // there.
    const Result exported = run(demo
        + QStringList{QStringLiteral("posting-export"), QStringLiteral("2002-01"), QStringLiteral("--format"),
            QStringLiteral("kg")});
    ASSERT_EQ(exported.code, cli::kDone) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(
        QDir(home.directory().companyDirectory(QStringLiteral("DEMO"))).filePath(QStringLiteral("pl01kg.dbf"))))
        << exported.out.toStdString();
    const Result listed = run(demo + QStringList{QStringLiteral("postings"), QStringLiteral("2002-01")});
    ASSERT_EQ(listed.code, cli::kDone) << listed.err.toStdString();
    const QStringList rows = listed.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows.first(), QStringLiteral("Dowód\tPoz.\tKonto Wn\tKonto Ma\tKwota\tTreść"));
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("PL1\t1\t")));
    // posting-text writes the month's postings as text. The file starts with CRLF and then the
    // first posting's mark.
    const QString text = dir.filePath(QStringLiteral("PQ200201.txt"));
    ASSERT_EQ(
        run(demo
            + QStringList{QStringLiteral("posting-text"), QStringLiteral("2002-01"), QStringLiteral("--out"), text})
            .code,
        cli::kDone);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\r\nPL "));
}

// staff: the employees on a day, the dismissed, everybody.
TEST_F(Cli, ListsTheStaffOnADay)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    // Gives employee 1 a dismissal date equal to the day asked for below.
    ASSERT_EQ(run(demo
                  + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("sql"),
                      QStringLiteral("UPDATE KartaP SET DataZwol = '2002-01-31' WHERE IDPrac = 1")})
                  .code,
        cli::kDone);
    // staff lists the people employed on the given day. Employee 1, dismissed that same day, is
    // not among them.
    const Result employed = run(demo + QStringList{QStringLiteral("staff"), QStringLiteral("2002-01-31")});
    ASSERT_EQ(employed.code, cli::kDone) << employed.err.toStdString();
    EXPECT_TRUE(employed.out.startsWith(QStringLiteral("IDPrac\tNazwisko\tImię\t")));
    EXPECT_FALSE(employed.out.contains(QStringLiteral("\nKowalski")));
    // --dismissed lists only the dismissed: a header and one row, with the count on standard
    // error.
    const Result dismissed
        = run(demo + QStringList{QStringLiteral("staff"), QStringLiteral("2002-01-31"), QStringLiteral("--dismissed")});
    EXPECT_EQ(dismissed.out.split(u'\n', Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(dismissed.err.contains(QStringLiteral("liczba pracowników: 1")));
    // An impossible day is a usage mistake.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("staff"), QStringLiteral("2002-02-30")}).code, cli::kUsage);
}

// averages: a rule computed for every employee, one shown.
TEST_F(Cli, ComputesAnAverage)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("generate"), QStringLiteral("1")}).code, cli::kDone);
    ASSERT_EQ(run(demo + QStringList{QStringLiteral("copy-annual"), QStringLiteral("2002-01")}).code, cli::kDone);
    // Rule 9 does not exist.
    const Result none = run(demo + QStringList{QStringLiteral("averages"), QStringLiteral("9")});
    EXPECT_EQ(none.code, cli::kFailed);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Nie ma algorytmu średniej nr 9."))) << none.err.toStdString();
    // Adds averaging rule 3 straight into SRZASADY, covering the months of that year.
    ASSERT_EQ(
        run(demo
            + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("sql"),
                QStringLiteral("INSERT INTO SRZASADY (IDZasada, Opis, Wzor, IleMC, OdMC, OdRok, DoMC, DoRok, WzorKP, "
                               "PoleKP) VALUES (3, 'Test', 'S', 3, 1, 2002, 12, 2002, 'W/I', 'StawH')")})
            .code,
        cli::kDone);
    const Result one = run(demo
        + QStringList{
            QStringLiteral("averages"), QStringLiteral("3"), QStringLiteral("--employee"), QStringLiteral("1")});
    ASSERT_EQ(one.code, cli::kDone) << one.err.toStdString();
    const QStringList lines = one.out.split(u'\n', Qt::SkipEmptyParts);
    // Only January is in the register, so there is one month row between the header and the
    // average row.
    ASSERT_EQ(lines.size(), 3);  // the header, January, the average
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("1\tKowalski Jan\t2002-01\t"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("\tśrednia\t")));
}

// DEMO's two averaging rules after January and February 2002: the figures
// of the worked example in docs/averages.md.
TEST_F(Cli, AveragesOfTheDemoCompanyFollowTheWorkedExample)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    // Runs the full month cycle twice, so the annual register holds both months before the
    // averages are asked for.
    for (const char* month : {"2002-01", "2002-02"}) {
        for (const QStringList& command : {QStringList{QStringLiteral("generate"), QStringLiteral("1")},
                 QStringList{QStringLiteral("generate"), QStringLiteral("2")},
                 QStringList{QStringLiteral("compute"), QString::fromLatin1(month), QStringLiteral("all")},
                 QStringList{QStringLiteral("close-period")},
                 QStringList{QStringLiteral("copy-annual"), QString::fromLatin1(month)}}) {
            const Result r = run(demo + command);
            ASSERT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        }
    }
    auto average = [&](const char* rule) {
        const Result r = run(demo
            + QStringList{QStringLiteral("averages"), QString::fromLatin1(rule), QStringLiteral("--employee"),
                QStringLiteral("1")});
        EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    };
    // Rule 1's January row: 5316.37 is the 6540.00 gross less the 1223.63 social contributions.
    // The average row 177.21 is 5316.37 / 30.
    const QStringList sickness = average("1");
    ASSERT_EQ(sickness.size(), 4);
    EXPECT_EQ(sickness.at(1), QStringLiteral("1\tKowalski Jan\t2002-01\t6540.00\t22\t0\t5316.37"));
    EXPECT_EQ(sickness.at(3), QStringLiteral("1\tKowalski Jan\tśrednia\t\t\t\t177.21"));
    // Rule 2's February row: 54.50 is 1090.00 over the 20 days shown.
    const QStringList holiday = average("2");
    ASSERT_EQ(holiday.size(), 4);
    EXPECT_EQ(holiday.at(2), QStringLiteral("1\tKowalski Jan\t2002-02\t1090.00\t20\t0\t54.50"));
    EXPECT_EQ(holiday.at(3), QStringLiteral("1\tKowalski Jan\tśrednia\t\t\t\t52.03"));
}

}  // namespace
// The work orders end to end: the catalogue, a month's pieces of work
// typed in the clerk's order, the list template made from them, the list
// generated from it and the copy into the year.
TEST_F(Cli, WorkOrdersMakeTheTemplateTheListIsGeneratedFrom)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    auto ok = [&](const QStringList& command) {
        const Result r = run(demo + command);
        EXPECT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r.out;
    };
    // Defines a work order DACH for list 2 and component 11, with rate 40,50 as Stawka1. StawkaInd
    // and SymbolG are set on the order too.
    ok({QStringLiteral("order-save"), QStringLiteral("new"), QStringLiteral("Symbol=DACH"), QStringLiteral("IDLista=2"),
        QStringLiteral("IDSkladnik=11"), QStringLiteral("Stawka1=40,50"), QStringLiteral("Stawka3=8"),
        QStringLiteral("StawkaInd=true"), QStringLiteral("SymbolG=DA")});
    EXPECT_TRUE(ok({QStringLiteral("orders-catalogue")}).contains(QStringLiteral("\tDACH\tZlecenie DACH\t")));
    // 7-11 January 2002, Monday to Friday: 40 hours
    EXPECT_EQ(ok({QStringLiteral("order-entry"), QStringLiteral("2002-01"), QStringLiteral("6"), QStringLiteral("new"),
                     QStringLiteral("Symbol=DACH"), QStringLiteral("OdDx=7"), QStringLiteral("DoDx=11")})
                  .trimmed(),
        QStringLiteral("1"));
    // Day 32 is refused with the invalid-date message, spelled as the program spells it.
    const Result bad = run(demo
        + QStringList{QStringLiteral("order-entry"), QStringLiteral("2002-01"), QStringLiteral("6"),
            QStringLiteral("1"), QStringLiteral("DoDx=32")});
    EXPECT_NE(bad.code, cli::kDone);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Nieprwidłowa data!"))) << bad.err.toStdString();
    // 40.00 hours at 40.50 gives 1620.00 for employee 6.
    EXPECT_TRUE(ok({QStringLiteral("orders"), QStringLiteral("2002-01")})
                    .contains(QStringLiteral("6\tLewandowski\tTomasz\t40.00\t1620.00")));
    const QString rows
        = ok({QStringLiteral("orders"), QStringLiteral("2002-01"), QStringLiteral("--employee"), QStringLiteral("6")});
    // The day grid shows DA on each of the five working days and the weekend marks after them.
    EXPECT_TRUE(rows.contains(QStringLiteral("\tDA\tDA\tDA\tDA\tDA\tSo\tNi\t"))) << rows.toStdString();

    // Making the templates asks a question, so without an answer it stops. With yes it builds list
    // 2's template from the orders.
    const Result unanswered = run(demo + QStringList{QStringLiteral("orders-templates"), QStringLiteral("2002-01")});
    EXPECT_NE(unanswered.code, cli::kDone);
    ok({QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("orders-templates"),
        QStringLiteral("2002-01")});
    ok({QStringLiteral("--answer"), QStringLiteral("no"), QStringLiteral("generate"), QStringLiteral("2")});
    ok({QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("2")});
    // After generating and computing list 2, the component-11 amounts of employee 6 add up to the
    // 1620 from the orders.
    EXPECT_EQ(ok({QStringLiteral("sql"),
                     QStringLiteral("SELECT SUM(KwotaC) FROM PL200201 WHERE IDPRAC = 6 AND IDSKLADNIK = 11 "
                                    "AND ObliczWG NOT IN ('X', 'Y')")})
                  .split(u'\n', Qt::SkipEmptyParts)
                  .value(1),
        QStringLiteral("1620"));

    // orders-to-year copies the month's order rows into the year: one row.
    EXPECT_EQ(ok({QStringLiteral("orders-to-year"), QStringLiteral("2002-01")}).trimmed(),
        QStringLiteral("Przepisano wierszy: 1."));
    EXPECT_TRUE(ok({QStringLiteral("orders-year"), QStringLiteral("2002"), QStringLiteral("6")})
                    .contains(QStringLiteral("DACH\t2002\t1\t40.00\t40.50\t1620.00\tZlecenie DACH")));
}

// The monthly summaries, the trees, the group sums and the expected pay
// from the command line, with their printouts.
TEST_F(Cli, SummariesOfAComputedMonth)
{
    const QStringList demo
        = {QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")};
    // Expects success and returns the output split into non-empty lines.
    auto ok = [&](const QStringList& command) {
        const Result r = run(demo + command);
        EXPECT_EQ(r.code, cli::kDone) << command.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    };
    ok({QStringLiteral("generate"), QStringLiteral("1")});
    ok({QStringLiteral("generate"), QStringLiteral("2")});
    ok({QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("all")});
    const QStringList lists = ok({QStringLiteral("summary"), QStringLiteral("lists"), QStringLiteral("2002-01")});
    ASSERT_EQ(lists.size(), 4);  // titles, two lists, the footer
    EXPECT_TRUE(lists.first().startsWith(QStringLiteral("Nazwa\tWynagrodzenie|Zasadnicze\t")));
    // The total row: 13800.00 + 4390.88 = 18190.88 in the first three amount columns.
    EXPECT_TRUE(lists.last().startsWith(QStringLiteral("Razem\t13800.00\t4390.88\t18190.88\t")));
    const QStringList entries = ok({QStringLiteral("summary"), QStringLiteral("entries"), QStringLiteral("2002-01"),
        QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_EQ(entries.value(1), QStringLiteral("Wynagrodzenie zasadnicze\t4500.00"));
    const QStringList tax = ok({QStringLiteral("summary"), QStringLiteral("component-employees"),
        QStringLiteral("2002-01"), QStringLiteral("1"), QStringLiteral("XZ")});
    EXPECT_TRUE(tax.contains(QStringLiteral("1\t1\tKowalski\tJan\t412.02"))) << tax.join(u'\n').toStdString();
    const QStringList tree = ok({QStringLiteral("tree"), QStringLiteral("month"), QStringLiteral("2002-01")});
    EXPECT_EQ(tree.first(), QStringLiteral("Wynagrodzenia z [01\\2002]"));
    EXPECT_TRUE(tree.contains(QStringLiteral("      A. 1.... (4 500,00)   Wynagrodzenie zasadnicze")));

    ok({QStringLiteral("close-period")});
    ok({QStringLiteral("copy-annual"), QStringLiteral("2002-01")});
    const QStringList groups
        = ok({QStringLiteral("groups"), QStringLiteral("2002"), QStringLiteral("--employee"), QStringLiteral("1")});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups.at(1).startsWith(QStringLiteral("1\t1\tKowalski\tJan\t2002\t4500.00\t")))
        << groups.at(1).toStdString();
    // A month range given backwards is a usage mistake.
    const Result badRange = run(demo
        + QStringList{
            QStringLiteral("groups"), QStringLiteral("2002"), QStringLiteral("--cost-months"), QStringLiteral("5-2")});
    EXPECT_EQ(badRange.code, cli::kUsage);
    EXPECT_EQ(ok({QStringLiteral("expected-pay")}).size(), 7);
    // the charts as PNG pictures, drawn as the program draws them
    cli::setChartWriter([](const summaries::ChartData& data, const QString& path) {
        summaries::ui::saveChartPng(data, path, 640, 400);
    });
    for (const QStringList& chart : {QStringList{QStringLiteral("lists"), QStringLiteral("2002-01")},
             QStringList{QStringLiteral("groups"), QStringLiteral("2002")}}) {
        const QString png = home.path() + QStringLiteral("/wykres.png");
        ok(QStringList{QStringLiteral("chart")} + chart + QStringList{QStringLiteral("--png"), png});
        EXPECT_EQ(QImage(png).width(), 640) << chart.join(u' ').toStdString();
        // The file is removed after each chart, so the next check sees only what that chart wrote.
        QFile::remove(png);
    }
    cli::setChartWriter({});
    for (const QStringList& printout : {QStringList{QStringLiteral("lists-summary"), QStringLiteral("2002-01")},
             QStringList{QStringLiteral("component-employees"), QStringLiteral("2002-01"),
                 QStringLiteral("--component"), QStringLiteral("1")},
             QStringList{QStringLiteral("expected-pay")}}) {
        const QString pdf = home.path() + QStringLiteral("/wydruk.pdf");
        ok(QStringList{QStringLiteral("print")} + printout + QStringList{QStringLiteral("--pdf"), pdf});
        EXPECT_TRUE(QFile::exists(pdf)) << printout.join(u' ').toStdString();
        // Removed for the same reason, so each exists check proves its own printout wrote the
        // file.
        QFile::remove(pdf);
    }
}

}  // namespace zelbor::test

namespace zelbor::test {
namespace {

TEST_F(Cli, QueriesAndTheReportMenu)
{
    const QString demo = QStringLiteral("DEMO");
    auto inDemo = [&](QStringList args) {
        args.prepend(demo);
        args.prepend(QStringLiteral("--company"));
        return run(args);
    };
    const QString file = QDir(home.path()).filePath(QStringLiteral("jeden.sql"));
    // The %s in the query file is replaced by the value given with --param.
    writeFileChecked(file, "SELECT Nazwisko FROM \"KartaP.db\"\nWHERE IDPrac = %s");
    Result r = inDemo({QStringLiteral("query"), file, QStringLiteral("--param"), QStringLiteral("2")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Nazwisko\nNowak\n"));

    const QString html = QDir(home.path()).filePath(QStringLiteral("wynik.html"));
    // --html writes the result as a page whose heading is the query file's base name.
    r = inDemo({QStringLiteral("query"), file, QStringLiteral("--param"), QStringLiteral("1"), QStringLiteral("--html"),
        html});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<H4>jeden</H4>"));

    // an option the command does not have is refused before anything runs
    const QString xlsx = QDir(home.path()).filePath(QStringLiteral("wynik.xlsx"));
    // --xlsx is not an option of query. The refusal comes before the query runs, so nothing
    // reaches standard output and no file is written.
    r = inDemo({QStringLiteral("query"), file, QStringLiteral("--param"), QStringLiteral("1"), QStringLiteral("--xlsx"),
        xlsx});
    EXPECT_EQ(r.code, cli::kUsage);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Nieznane opcje: --xlsx"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFile::exists(xlsx));

    // stored, run with its parameter remembered, listed in the user's menu
    r = inDemo({QStringLiteral("report-add"), file});
    ASSERT_EQ(r.code, cli::kDone) << r.err.toStdString();
    const QString id = r.out.trimmed();
    EXPECT_EQ(
        inDemo({QStringLiteral("report-save"), id, QStringLiteral("Grupa=Moje"), QStringLiteral("Par4=Numer")}).code,
        cli::kDone);
    r = inDemo({QStringLiteral("report-run"), id, QStringLiteral("--param"), QStringLiteral("3")});
    EXPECT_EQ(r.out, QStringLiteral("Nazwisko\nWiśniewski\n")) << r.err.toStdString();
    // With no --param, the value 3 from the previous run is used again.
    r = inDemo({QStringLiteral("report-run"), id});
    EXPECT_EQ(r.out, QStringLiteral("Nazwisko\nWiśniewski\n"));
    r = inDemo({QStringLiteral("reports"), QStringLiteral("--mine")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tMoje\tjeden\tT\tjeden.sql\t3\t\t\tNumer\t"))) << r.out.toStdString();

    // report-html writes the group's reports as pages and prints the folder, which must hold
    // indeks.html.
    r = inDemo({QStringLiteral("report-html"), QStringLiteral("Moje")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(r.out.trimmed()).filePath(QStringLiteral("indeks.html"))));

    // query-constants needs no --company. An impossible date is a usage mistake.
    r = run({QStringLiteral("query-constants"), QStringLiteral("DataA=2001-03-05"), QStringLiteral("StalaA=X")});
    EXPECT_EQ(r.code, cli::kDone) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("DataA\t2001-03-05\n")));
    EXPECT_EQ(run({QStringLiteral("query-constants"), QStringLiteral("DataA=2001-02-30")}).code, cli::kUsage);

    // a personnel clerk has no workbench
    r = run({QStringLiteral("--company"), demo, QStringLiteral("--user"), QStringLiteral("KADRY"),
        QStringLiteral("--password"), QStringLiteral("kadry1"), QStringLiteral("query"), file});
    EXPECT_NE(r.code, cli::kDone);
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

TEST_F(Cli, RtfTemplateAndReportOfAQuery)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    const QString tpl = QDir(home.path()).filePath(QStringLiteral("dzialy.rtf"));
    const QString out = QDir(home.path()).filePath(QStringLiteral("dzialy.doc"));
    // Builds an RTF template from a query shipped with the program.
    Result r = run(demo
        + QStringList{
            QStringLiteral("rtf-template"), QStringLiteral("pracownicy_wg_dzialow.sql"), QStringLiteral("--out"), tpl});
    ASSERT_EQ(r.code, cli::kDone) << r.err.toStdString();
    // --query binds a name to a query file as name=file. A value without "=" is a usage mistake.
    r = run(demo
        + QStringList{QStringLiteral("rtf-report"), tpl, QStringLiteral("--query"),
            QStringLiteral("a=pracownicy_wg_dzialow.sql"), QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, cli::kDone) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Kowalski"));
    EXPECT_EQ(
        run(demo + QStringList{QStringLiteral("rtf-report"), tpl, QStringLiteral("--query"), QStringLiteral("x")}).code,
        cli::kUsage);
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

TEST_F(Cli, FillsAPersonnelDocumentThatAnotherReaderAccepts)
{
    const QString out = QDir(home.path()).filePath(QStringLiteral("swiadectwo.rtf"));
    // Fills a personnel document template shipped with the program with employee 1's data.
    const Result r = run({QStringLiteral("--company"), QStringLiteral("DEMO"), QStringLiteral("fill-document"),
        QStringLiteral("swiadectwo_pracy.rtf"), QStringLiteral("--employee"), QStringLiteral("1"),
        QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, cli::kDone) << r.err.toStdString();
    // The file is written and checked before looking for unrtf, so a missing unrtf skips only the
    // reading back.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf nie jest zainstalowany (pakiet unrtf, scripts/packages.sh)";
    QProcess p;
    p.start(unrtf, {QStringLiteral("--text"), out});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The filled name, identity number and birth date must appear, and no "(*" sequence may
    // survive into the converted text.
    for (const char* expected : {"Jan Kowalski", "PESEL 58031401234", "14.03.1958"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(*"))) << text.toStdString();
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

// A wrong regeneration undone from the command line: the automatic copy
// restored, the history naming who regenerated; the keeping days checked.
TEST_F(Cli, UndoesARegenerationWithTheAutomaticCopyAndShowsItsHistory)
{
    const QStringList demo = {QStringLiteral("--company"), QStringLiteral("DEMO")};
    // The same generation command is run twice: the second run is the regeneration to be undone.
    const QStringList generate = {QStringLiteral("--answer"), QStringLiteral("no"), QStringLiteral("--answer"),
        QStringLiteral("yes"), QStringLiteral("generate"), QStringLiteral("1")};
    ASSERT_EQ(run(demo + generate).code, cli::kDone);
    const auto stalA = [&] {
        return run(demo + QStringList{QStringLiteral("sql"), QStringLiteral("SELECT SUM(KwotaA) FROM PL200201")}).out;
    };
    const QString generated = stalA();
    // Changes one row by hand after generation, so that a regeneration's loss of the change can be
    // seen.
    ASSERT_EQ(run(demo
                  + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("sql"),
                      QStringLiteral("UPDATE PL200201 SET KwotaA = KwotaA + 77 WHERE IDSP = (SELECT MIN(IDSP) FROM "
                                     "PL200201 WHERE KwotaA > 0)")})
                  .code,
        cli::kDone);
    const QString corrected = stalA();
    ASSERT_NE(corrected, generated);
    // Regenerating brings back the generated sum, so the manual change is gone.
    ASSERT_EQ(run(demo + generate).code, cli::kDone);  // the wrong regeneration
    EXPECT_EQ(stalA(), generated);

    const Result copies = run(demo + QStringList{QStringLiteral("backups")});
    const QStringList lines = copies.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Regenerating made one automatic copy. Its line names the list and period it was taken
    // before.
    ASSERT_EQ(lines.size(), 2) << copies.out.toStdString();  // header and the copy
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("przed ponownym wygenerowaniem listy 1 za 01/2002")));
    // The first tab-separated field of the copy's line is its file, which restore takes.
    const QString file = lines.at(1).section(QLatin1Char('\t'), 0, 0);
    // Restoring asks a question. Without an answer it stops and changes nothing, and with yes the
    // corrected sum is back.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("restore"), file}).code, cli::kUnanswered);
    ASSERT_EQ(
        run(demo + QStringList{QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("restore"), file})
            .code,
        cli::kDone);
    EXPECT_EQ(stalA(), corrected);

    // The history of PL200201 names the regeneration and the changed field.
    const Result audit
        = run(demo + QStringList{QStringLiteral("audit"), QStringLiteral("--table"), QStringLiteral("PL200201")});
    ASSERT_EQ(audit.code, cli::kDone) << audit.err.toStdString();
    EXPECT_TRUE(audit.out.contains(QStringLiteral("Ponowne wygenerowanie listy 1 za 01/2002")))
        << audit.out.toStdString();
    EXPECT_TRUE(audit.out.contains(QStringLiteral("KwotaA: ")));
    EXPECT_EQ(
        run(demo + QStringList{QStringLiteral("audit"), QStringLiteral("--from"), QStringLiteral("2026-02-30")}).code,
        cli::kUsage);

    // A negative number of keeping days fails. 14 is stored and reported.
    EXPECT_EQ(run(demo + QStringList{QStringLiteral("backup-days"), QStringLiteral("-1")}).code, cli::kFailed);
    const Result days = run(demo + QStringList{QStringLiteral("backup-days"), QStringLiteral("14")});
    EXPECT_EQ(days.out, QStringLiteral("Dni przechowywania kopii: 14\n"));
    // restore --as needs no --company. It makes a new company KOPIA from the copy, and that
    // company holds the corrected sum.
    ASSERT_EQ(run({QStringLiteral("restore"), file, QStringLiteral("--as"), QStringLiteral("KOPIA")}).code, cli::kDone);
    EXPECT_EQ(run({QStringLiteral("--company"), QStringLiteral("KOPIA"), QStringLiteral("sql"),
                      QStringLiteral("SELECT SUM(KwotaA) FROM PL200201")})
                  .out,
        corrected);
}

}  // namespace
}  // namespace zelbor::test
