#pragma once

#include <QStringList>
#include <QTextStream>

namespace zelbor::cli {

// Exit codes of zelbor-cli.
enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2, kUnanswered = 3 };

// Runs one command line (arguments without the program name) and returns
// its exit code. Results go to `out`, messages to `err`.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace zelbor::cli
