/*
 * Defines the program's logging categories and a Qt message handler that appends their lines to a
 * log file. installProgramLog chooses the level and sets Qt filter rules from it. It also stores
 * the file path under a mutex and installs handle() once. From then on handle() writes lines whose
 * category begins with "zelbor." and passes all others to the previous handler.
 */
#include "common/program_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>

namespace zelbor::log {

// silent until a program installs its log (the tests, the benchmarks)
Q_LOGGING_CATEGORY(shown, "zelbor.komunikaty", QtCriticalMsg)
Q_LOGGING_CATEGORY(files, "zelbor.pliki", QtCriticalMsg)
Q_LOGGING_CATEGORY(db, "zelbor.db", QtCriticalMsg)
Q_LOGGING_CATEGORY(app, "zelbor.app", QtCriticalMsg)
Q_LOGGING_CATEGORY(payroll, "zelbor.payroll", QtCriticalMsg)
Q_LOGGING_CATEGORY(annual, "zelbor.annual", QtCriticalMsg)
Q_LOGGING_CATEGORY(cli, "zelbor.cli", QtCriticalMsg)

namespace {

QMutex logLock;
QString logPath;
QtMessageHandler previous = nullptr;
bool installed = false;

const char* levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

// The program's own lines go to the file only (the command line's output
// stays what it was); everything else where it went before.
void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Matched by name prefix, so any category named zelbor.* goes to the file, not only those
    // defined here.
    const bool ours = context.category && qstrncmp(context.category, "zelbor.", 7) == 0;
    if (!ours) {
        if (previous)
            previous(type, context, text);
        return;
    }
    const QMutexLocker locked(&logLock);
    if (logPath.isEmpty())
        return;
    // The file is reopened for every line, so a path set by a later install applies from the next
    // line on.
    QFile file(logPath);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;  // a log that cannot be written must not stop the work
    QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ')
        + QLatin1String(levelWord(type)) + QLatin1Char(' ') + QLatin1String(context.category) + QStringLiteral(": ")
        + text;
    // Newlines become " | " so each entry stays on one line.
    line.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    file.write((line + QLatin1Char('\n')).toUtf8());
}

// QtMsgType's values are not in the order of severity (info came last)
int severity(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 4;
    }
    return 2;
}

}  // namespace

QtMsgType levelNamed(const QString& name, bool* off)
{
    const QString word = name.trimmed().toLower();
    // "off" is reported only through the flag and returns the warning default; the caller then
    // switches every level off.
    if (off)
        *off = word == QLatin1String("off");
    if (word == QLatin1String("debug"))
        return QtDebugMsg;
    if (word == QLatin1String("info"))
        return QtInfoMsg;
    return QtWarningMsg;
}

void installProgramLog(const QString& folder)
{
    QString level = qEnvironmentVariable("ZELBOR_LOG");
    if (level.isEmpty())
        level = QSettings(QDir(folder).filePath(QStringLiteral("zelbor.ini")), QSettings::IniFormat)
                    .value(QStringLiteral("log/poziom"))
                    .toString();
    bool off = false;
    const QtMsgType chosen = levelNamed(level, &off);
    QString rules;
    // One rule per level, on when not off and at least as severe as the chosen level: with info,
    // debug is off and info, warning and critical are on.
    for (const auto& [type, word] : {std::pair{QtDebugMsg, "debug"}, std::pair{QtInfoMsg, "info"},
             std::pair{QtWarningMsg, "warning"}, std::pair{QtCriticalMsg, "critical"}})
        rules += QStringLiteral("zelbor.*.%1=%2\n")
                     .arg(QLatin1String(word),
                         !off && severity(type) >= severity(chosen) ? QStringLiteral("true") : QStringLiteral("false"));
    QLoggingCategory::setFilterRules(rules);
    const QMutexLocker locked(&logLock);
    logPath = QDir(folder).filePath(QStringLiteral("zelbor.log"));
    // A second install only changes the rules and the path, so the saved previous handler never
    // becomes handle itself.
    if (!installed) {
        previous = qInstallMessageHandler(handle);
        installed = true;
    }
}

}  // namespace zelbor::log
