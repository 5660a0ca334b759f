#pragma once

#include <QString>

namespace zelbor {
class Interaction;
}

namespace zelbor::app {

class CompanySession;
class ProgramDirectory;

enum class OutsideRun {
    NotInstalled,  // the program is not there: nothing happens
    Declined,  // the question was answered no
    Done,
    InUse,  // the check tool found the tables in use (exit code -2)
    EndProgram  // the loan-fund program failed and the user chose to stop
};

// "Sprawdź dane": runs the table check tool on the company database with
// the company connection closed, and restores the connection and the user
// afterwards on every path.
OutsideRun SprawdzDane(
    CompanySession& session, const ProgramDirectory& directory, Interaction& ui, const QString& checkTool);

// "Obsługa kas (pożyczek)": runs the loan-fund program found in the
// program directory, the same way.
OutsideRun ObslugaKas(CompanySession& session, const ProgramDirectory& directory, Interaction& ui);

// Where the loan-fund program is looked for.
QString loanFundProgram(const ProgramDirectory& directory);

}  // namespace zelbor::app
