// Every file the program writes for another program or for print, made
// through the command line for DEMO's January 2002 and compared byte for
// byte with the expected file kept in tests/data/reference (its rules in
// tests/data/reference/README.md). A change of output shows as a failed
// comparison and, once accepted, as a diff of the expected file in review.
// The same expected files hold on both stores.

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// What of a file may differ from run to run and is left out of the
// comparison: dBase's date of the last change (bytes 1-3, today's date).
enum class Compare { Bytes, DbaseWithoutDate, PdfText };

// One expected file and where its counterpart is written. A written path that begins with
// "../DEMO/" is looked up in the company folder under the program home; any other path is looked
// up in the output folder.
struct Reference {
    const char* expected;  // in tests/data/reference
    const char* written;  // in the output folder
    Compare compare;
};

// Each test gets a fresh program home and a fresh output folder. SetUp then fills the home with a
// finished January 2002 before the test body runs any export.
class ReferenceFiles : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    QTemporaryDir out;
    // The path of the command-line program comes from the environment. SetUp fails the test when
    // it is empty.
    QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_CLI"));

    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no command is
        // started without a program path.
        if (cli.isEmpty())
            FAIL() << "ZELBOR_CLI nie ustawione (ustawia je CTest)";
        // The kedu and pit folders are made up front, because their commands are given these
        // subfolders as target directories.
        QDir(out.path()).mkpath(QStringLiteral("kedu"));
        QDir(out.path()).mkpath(QStringLiteral("pit"));
        // the month as a clerk makes it: both lists generated and computed,
        // copied to the annual register, posted
        for (const char* list : {"1", "2"})
            run({QStringLiteral("--answer"), QStringLiteral("no"), QStringLiteral("generate"), QLatin1String(list)});
        // Order matters: both lists are generated before compute, and copy-annual and post work on
        // the computed month.
        run({QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("all")});
        run({QStringLiteral("copy-annual"), QStringLiteral("2002-01")});
        run({QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("post"), QStringLiteral("2002-01"),
            QStringLiteral("all")});
    }

    // Only joins the name to the output folder; the file need not exist yet.
    QString output(const QString& name) const { return QDir(out.path()).filePath(name); }

    // Taken by value so the common options can be put in front without touching the caller's list.
    // For example, {"compute", "2002-01", "all"} runs as --home <home> --company DEMO --today
    // 2002-02-05 compute 2002-01 all. The fixed today keeps dates written into files the same on
    // every run.
    void run(QStringList args)
    {
        args = QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--company"), QStringLiteral("DEMO"),
                   QStringLiteral("--today"), QStringLiteral("2002-02-05")}
            + args;
        QProcess process;
        process.start(cli, args);
        // ASSERT in a void helper returns only from run, not from the calling test, so later
        // commands still run after a failure.
        ASSERT_TRUE(process.waitForFinished(120000));
        // A non-zero exit reports the full command line and everything the program wrote to
        // stderr.
        ASSERT_EQ(process.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                         << process.readAllStandardError().toStdString();
    }
};

// Returns what is compared for a file. For a PDF this is its text laid out by pdftotext. For a
// dBase file it is the bytes with the date of last change zeroed. Otherwise it is the raw bytes. A
// missing tool or missing file yields a message instead, which then fails the comparison and shows
// in its output.
QByteArray contentOf(const QString& path, Compare compare)
{
    if (compare == Compare::PdfText) {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return "brak programu pdftotext (pakiet poppler-utils)";
        QProcess process;
        // The "-" argument sends the text to standard output, where it is read back.
        process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        process.waitForFinished(60000);
        return process.readAllStandardOutput();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "brak pliku " + path.toUtf8();
    QByteArray bytes = file.readAll();
    // Expected files are read as plain bytes, so the stored dBase references must themselves carry
    // zeros in bytes 1-3. The size check skips files too short to hold a header date.
    if (compare == Compare::DbaseWithoutDate && bytes.size() > 4)
        bytes.replace(1, 3, QByteArray(3, '\0'));
    return bytes;
}

// The first place two files part, for the message.
std::string firstDifference(const QByteArray& expected, const QByteArray& written)
{
    // Counts equal bytes up to the end of the shorter array. For example, "ABC" against "ABX"
    // stops at 2, and the message shows 43 against 58. When one array is a prefix of the other,
    // the count is the shorter size and that side's excerpt is empty.
    qsizetype at = 0;
    while (at < expected.size() && at < written.size() && expected.at(at) == written.at(at))
        ++at;
    // Each excerpt is at most 40 bytes, in hex separated by spaces.
    return "rozmiar " + std::to_string(expected.size()) + " / " + std::to_string(written.size())
        + ", pierwsza różnica w bajcie " + std::to_string(at) + ": oczekiwano \""
        + expected.mid(at, 40).toHex(' ').toStdString() + "\", zapisano \""
        + written.mid(at, 40).toHex(' ').toStdString() + "\"";
}

TEST_F(ReferenceFiles, EveryOutsideFileIsAsExpected)
{
    const QString o = out.path();
    // The query command reads its SQL from this file, so it is written before the query runs.
    const QString query = output(QStringLiteral("pracownicy.sql"));
    {
        QFile sql(query);
        ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
        sql.write("SELECT IDPrac, Nazwisko, Imie FROM KartaP ORDER BY IDPrac");
    }
    // Both bank files use list 1 and the same date; only the second is run with --again.
    run({QStringLiteral("bank-file"), QStringLiteral("2002-01"), QStringLiteral("--format"), QStringLiteral("elixir"),
        QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--date"), QStringLiteral("2002-02-05"),
        QStringLiteral("--out"), output(QStringLiteral("przelewy.pli"))});
    run({QStringLiteral("bank-file"), QStringLiteral("2002-01"), QStringLiteral("--format"), QStringLiteral("videotel"),
        QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--date"), QStringLiteral("2002-02-05"),
        QStringLiteral("--again"), QStringLiteral("--out"), output(QStringLiteral("przelewy.txt"))});
    // Writes into the kedu subfolder under a name the program chooses, which the reference table
    // spells out.
    run({QStringLiteral("kedu"), QStringLiteral("2002-01"), QStringLiteral("--docs"), QStringLiteral("DRA,RCA"),
        QStringLiteral("--set"), QStringLiteral("--date"), QStringLiteral("2002-02-05"), QStringLiteral("--out-dir"),
        output(QStringLiteral("kedu"))});
    run({QStringLiteral("pit"), QStringLiteral("2002"), QStringLiteral("--export"), output(QStringLiteral("pit"))});
    // Neither posting export is given an output path. Their dbf files are looked for in the
    // company folder.
    run({QStringLiteral("posting-export"), QStringLiteral("2002-01"), QStringLiteral("--format"),
        QStringLiteral("FK")});
    run({QStringLiteral("posting-export"), QStringLiteral("2002-01"), QStringLiteral("--format"),
        QStringLiteral("KG")});
    run({QStringLiteral("posting-text"), QStringLiteral("2002-01"), QStringLiteral("--out"),
        output(QStringLiteral("polecenia.txt"))});
    // One run per format, each writing pracownicy.<format> into the output folder.
    for (const char* format : {"xls", "dbf", "txt", "html", "xml"})
        run({QStringLiteral("query"), query, QStringLiteral("--") + QLatin1String(format),
            output(QStringLiteral("pracownicy.") + QLatin1String(format))});
    run({QStringLiteral("list-rtf-template"), QStringLiteral("2002-01"), QStringLiteral("1"), QStringLiteral("--out"),
        output(QStringLiteral("lista_szablon.rtf"))});
    // Uses the template written by the step above, so these two runs must stay in this order.
    run({QStringLiteral("list-rtf"), QStringLiteral("2002-01"), QStringLiteral("1"), QStringLiteral("--template"),
        output(QStringLiteral("lista_szablon.rtf")), QStringLiteral("--out"), output(QStringLiteral("lista.rtf"))});
    // a template of the program directory named bare, as the README's demonstration names it
    run({QStringLiteral("list-rtf"), QStringLiteral("2002-01"), QStringLiteral("1"), QStringLiteral("--template"),
        QStringLiteral("lista_plac_wzorzec.rtf"), QStringLiteral("--out"),
        output(QStringLiteral("lista_programu.rtf"))});
    // Only its existence is checked; it has no expected file in the table below.
    EXPECT_TRUE(QFile::exists(output(QStringLiteral("lista_programu.rtf"))));
    run({QStringLiteral("fill-document"), QStringLiteral("zaswiadczenie_o_zatrudnieniu.rtf"),
        QStringLiteral("--employee"), QStringLiteral("1"), QStringLiteral("--out"),
        output(QStringLiteral("zaswiadczenie.rtf"))});
    // Compared against the text kept in odcinki_2002_01.txt, not against PDF bytes.
    run({QStringLiteral("print"), QStringLiteral("payslips"), QStringLiteral("2002-01"), QStringLiteral("1"),
        QStringLiteral("--pdf"), output(QStringLiteral("odcinki.pdf"))});

    const QString company = QDir(home.path()).filePath(QStringLiteral("DEMO"));
    const QList<Reference> references = {
        {"elixir_demo_2002_01.pli", "przelewy.pli", Compare::Bytes},
        {"videotel_demo_2002_01.txt", "przelewy.txt", Compare::Bytes},
        {"kedu_dra_rca_2002_01.kdu", "kedu/20020101Deklaracja za 2002-01.kdu", Compare::Bytes},
        {"DanePIT_2002.DBF", "pit/DanePIT.DBF", Compare::DbaseWithoutDate},
        {"pl01pl_2002_01.dbf", "../DEMO/pl01pl.dbf", Compare::DbaseWithoutDate},
        {"pl01kg_2002_01.dbf", "../DEMO/pl01kg.dbf", Compare::DbaseWithoutDate},
        {"polecenia_2002_01.txt", "polecenia.txt", Compare::Bytes},
        {"pracownicy.XLS", "pracownicy.XLS", Compare::Bytes},
        {"pracownicy.dbf", "pracownicy.dbf", Compare::DbaseWithoutDate},
        {"pracownicy.txt", "pracownicy.txt", Compare::Bytes},
        {"pracownicy.html", "pracownicy.html", Compare::Bytes},
        {"pracownicy.xml", "pracownicy.xml", Compare::Bytes},
        {"lista_szablon.rtf", "lista_szablon.rtf", Compare::Bytes},
        {"lista_2002_01.rtf", "lista.rtf", Compare::Bytes},
        {"zaswiadczenie_1.rtf", "zaswiadczenie.rtf", Compare::Bytes},
        {"odcinki_2002_01.txt", "odcinki.pdf", Compare::PdfText},
    };
    for (const Reference& r : references) {
        QString written = QString::fromUtf8(r.written);
        // The prefix "../DEMO/" is 8 characters long, so "../DEMO/pl01pl.dbf" becomes
        // <home>/DEMO/pl01pl.dbf.
        written = written.startsWith(QLatin1String("../DEMO/")) ? QDir(company).filePath(written.mid(8))
                                                                : QDir(o).filePath(written);
        const QByteArray expected
            = contentOf(testDataPath(QStringLiteral("reference/") + QLatin1String(r.expected)), Compare::Bytes);
        const QByteArray got = contentOf(written, r.compare);
        // EXPECT rather than ASSERT, so every file is compared and reported even after one
        // differs.
        EXPECT_TRUE(expected == got) << r.expected << ": " << firstDifference(expected, got);
        // ZELBOR_WRITE_REFERENCE names a folder. Only files that differ are written there, under
        // the expected name, as compared: PDF as text, dBase with a zeroed date.
        if (qEnvironmentVariableIsSet("ZELBOR_WRITE_REFERENCE") && expected != got) {
            // a changed output accepted by hand: the new expected file to review
            QFile file(QDir(qEnvironmentVariable("ZELBOR_WRITE_REFERENCE")).filePath(QLatin1String(r.expected)));
            if (file.open(QIODevice::WriteOnly))
                file.write(got);
        }
    }
}

}  // namespace
}  // namespace zelbor::test
