#pragma once

#include "cli/cli_app.h"
#include "test_support.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace zelbor::test {

// zelbor-cli in-process on DEMO (questions answered "no"): the exit code
// and everything it printed.
inline std::pair<int, QString> runDemoCli(const TemporaryProgramDirectory& home, const QStringList& args)
{
    const QStringList all = QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--company"),
                                QStringLiteral("DEMO"), QStringLiteral("--answer"), QStringLiteral("no")}
        + args;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = cli::run(all, outStream, errStream);
    return {code, out + err};
}

// DEMO's January in the year's tables, its PIT data in the company's folder
// as the PIT window leaves them, and the print definition 1 "PIT-11
// pracowników" linking four form fields (one a constant).
inline void preparePitDemo(const TemporaryProgramDirectory& home)
{
    ASSERT_EQ(runDemoCli(home, {QStringLiteral("generate"), QStringLiteral("1")}).first, cli::kDone);
    ASSERT_EQ(runDemoCli(home, {QStringLiteral("copy-annual"), QStringLiteral("2002-01")}).first, cli::kDone);
    const auto exported
        = runDemoCli(home, {QStringLiteral("pit"), QStringLiteral("2002"), QStringLiteral("--export-company")});
    ASSERT_EQ(exported.first, cli::kDone) << exported.second.toStdString();
    const auto saved = runDemoCli(home,
        {QStringLiteral("ips-definition-save"), QStringLiteral("new"), QStringLiteral("nazwa=PIT-11 pracowników"),
            QStringLiteral("symbol=PIT11"), QStringLiteral("nPola1=NAZWISKO"), QStringLiteral("nPola2=IMIE"),
            QStringLiteral("pNazwisko=NAZWISKO"), QStringLiteral("pImie=IMIE"), QStringLiteral("pPrzychod=BRUTTO"),
            QStringLiteral("pRok=2002")});
    ASSERT_EQ(saved.first, cli::kDone) << saved.second.toStdString();
}

}  // namespace zelbor::test
