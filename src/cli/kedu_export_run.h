#pragma once

#include <QStringList>
#include <QTextStream>

namespace zelbor::cli {

// kedu_export without its window:
//   kedu_export [--home DIR] --company SYMBOL --year RRRR --month MM
//               --template SYMBOL [--civil] [--out PLIK]
// writes the document of the template for the company and prints the lines
// written. Without --out the file is named by the period as typed, in the
// program directory (the command line's default when --home is not given). No sign-in; nothing is started or opened.
// Returns 0 when written, 1 on a failure, 2 on a usage error.
int runKeduExport(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace zelbor::cli
