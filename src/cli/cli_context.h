#pragma once

// What the commands of zelbor-cli share: the parsed command line, the
// context a command runs in, its table entry and the argument readers.

#include "app/company_session.h"
#include "app/program_directory.h"
#include "cli/cli_interaction.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zelbor::cli {

struct Options {
    QString home;
    QString company;
    std::optional<QString> user;
    QString password;
    QDate today = QDate::currentDate();
    std::optional<Answer> answer;
    QString command;
    QStringList arguments;
};

struct UsageError {
    QString message;
};

// What a command has to work with.
struct Context {
    const Options& options;
    app::ProgramDirectory directory;
    CliInteraction& ui;
    QTextStream& out;
    std::unique_ptr<app::CompanySession> session;  // for commands that need a company
};

struct Command {
    QString usage;
    int arguments = 0;  // number of command arguments (at least, for a variadic command)
    bool variadic = false;
    bool needsCompany = false;
    QString menuEntry;  // id of the menu entry whose rights it needs, or empty
    std::function<void(Context&)> run;
};

// Tab-separated rows under a header line.
void printTable(QTextStream& out, const QStringList& header, const QList<QStringList>& rows);

// Argument readers; a wrong value is a UsageError.
qint64 idArgument(const QString& text);
std::pair<int, int> monthArgument(const QString& text);  // "YYYY-MM"
int yearArgument(const QString& text);  // "YYYY", 1990 to 2999
double numberArgument(const QString& text);  // read by the one input rule
QDate dateArgument(const QString& name, const QString& text);
std::optional<QString> takeOption(QStringList& args, const QString& name);  // "--name VALUE", taken out
std::optional<qint64> idOption(QStringList& args, const QString& name);
// FIELD=VALUE pairs
QVariantMap fieldValues(const QStringList& pairs);

}  // namespace zelbor::cli
