/*
 * Runs outside programs through QProcess and waits without limit; the child's output goes straight
 * to this process's own stdout and stderr. Also checks whether a process id is alive.
 */
#include "common/process.h"

#include "common/error.h"

#include <QProcess>

#include <cerrno>
#include <csignal>

namespace zelbor {

int UruchomIPoczekaj(const QString& commandLine)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        throw Error(QStringLiteral("Error during CreateProcess"));
    const QString program = args.takeFirst();
    return UruchomIPoczekaj(program, args);
}

int UruchomIPoczekaj(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    if (!process.waitForStarted(-1))
        throw Error(QStringLiteral("Error during CreateProcess"));
    if (!process.waitForFinished(-1))
        throw Error(QStringLiteral("Error in WaitForSingleObject"));
    if (process.exitStatus() == QProcess::CrashExit)
        return -1;
    const int code = process.exitCode();
    return code > 127 ? code - 256 : code;
}

bool isProcessRunning(qint64 pid)
{
    // kill with 0 or a negative id would address a process group or every process, so such ids
    // count as not running.
    if (pid <= 0)
        return false;
    // signal 0 only asks; EPERM: it runs, under another user
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace zelbor
