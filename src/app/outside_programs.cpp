/*
 * Runs two outside programs, the table check tool and the loan-fund program, while the company
 * connection is closed. Each function first checks that the file exists and is executable, then
 * asks the user, and only then pauses the connection. The pause's destructor reopens the
 * connection and re-reads the user whether the run returns or throws. The run's exit code is
 * turned into an OutsideRun result.
 */
#include "app/outside_programs.h"

#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/interaction.h"
#include "common/process.h"

#include <QFileInfo>

namespace zelbor::app {

namespace {

// Closes the company connection for the outside program and opens it
// again on every way out.
class ConnectionPause
{
public:
    ConnectionPause(CompanySession& session, const ProgramDirectory& directory)
        : m_session(session), m_directory(directory)
    {
        m_session.disconnect();
    }
    ~ConnectionPause() { m_session.reconnect(m_directory); }
    ConnectionPause(const ConnectionPause&) = delete;
    ConnectionPause& operator=(const ConnectionPause&) = delete;

private:
    CompanySession& m_session;
    const ProgramDirectory& m_directory;
};

bool isProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace

OutsideRun SprawdzDane(
    CompanySession& session, const ProgramDirectory& directory, Interaction& ui, const QString& checkTool)
{
    if (!isProgram(checkTool))
        return OutsideRun::NotInstalled;
    const QString folder = directory.companyDirectory(session.firma());
    if (ui.ask(QStringLiteral("Sprawdzić bazę danych w katalogu %1 ?").arg(folder), QuestionButtons::YesNo)
        != Answer::Yes)
        return OutsideRun::Declined;
    int code = 0;
    {
        ConnectionPause pause(session, directory);
        code = UruchomIPoczekaj(checkTool, {directory.companyDatabasePath(session.firma())});
    }
    // Only -2 counts as the tables being in use; any other code, including other negative ones,
    // gives Done.
    if (code == -2) {
        ui.inform(QStringLiteral("Nie można sprawdzać bazy danych dopóki jest używana."));
        return OutsideRun::InUse;
    }
    return OutsideRun::Done;
}

QString loanFundProgram(const ProgramDirectory& directory)
{
    return directory.home() + QStringLiteral("/Trelvik");
}

OutsideRun ObslugaKas(CompanySession& session, const ProgramDirectory& directory, Interaction& ui)
{
    const QString program = loanFundProgram(directory);
    if (!isProgram(program))
        return OutsideRun::NotInstalled;
    if (ui.ask(QStringLiteral("Przejść do programu Obsługa kas?"), QuestionButtons::YesNo) != Answer::Yes)
        return OutsideRun::Declined;
    int code = 0;
    {
        ConnectionPause pause(session, directory);
        code = UruchomIPoczekaj(program, {});
    }
    // Any negative code counts as a failed start; zero or a positive exit code gives Done.
    if (code < 0
        && ui.ask(QStringLiteral("Wystąpił błąd w czasie uruchamiania programu Obsługa kas. Chcesz kontynuować?"),
               QuestionButtons::YesNo)
            != Answer::Yes)
        return OutsideRun::EndProgram;
    return OutsideRun::Done;
}

}  // namespace zelbor::app
