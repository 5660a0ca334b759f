#include "cli/cli_app.h"
#include "cli/summary_commands.h"
#include "summaries/ui/chart_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Printouts are laid out with fonts and charts drawn by widgets, which
    // need an application object; the command line never shows a window, so
    // it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/zelbor-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        QFile::setPermissions(
            QString::fromLocal8Bit(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbor"));
    zelbor::cli::setChartWriter([](const zelbor::summaries::ChartData& data, const QString& path) {
        zelbor::summaries::ui::saveChartPng(data, path);
    });
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zelbor::cli::run(QApplication::arguments().mid(1), out, err);
}
