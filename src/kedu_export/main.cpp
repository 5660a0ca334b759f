#include "cli/kedu_export_run.h"

#include <QCoreApplication>
#include <QTextStream>

// The standalone KEDU export: one document of one company and month from
// the annual register, written with the templates the main program uses.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelbor"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zelbor::cli::runKeduExport(QCoreApplication::arguments().mid(1), out, err);
}
