#include "cli/cli_app.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelbor"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zelbor::cli::run(QCoreApplication::arguments().mid(1), out, err);
}
