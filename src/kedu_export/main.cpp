#include "app/program_directory.h"
#include "cli/kedu_export_run.h"
#include "common/error.h"
#include "common/program_log.h"
#include "ui/guarded_application.h"
#include "ui/polish_locale.h"
#include "ui/widget_interaction.h"
#include "zus/ui/kedu_export_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

namespace {

// A window needs a screen: Qt's platform chosen, or a display to open on.
bool hasScreen()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runWindow(int argc, char* argv[], const QString& home)
{
    zelbor::ui::GuardedApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelbor"));
    zelbor::ui::usePolishLocale(application);
    zelbor::ui::WidgetInteraction ui(nullptr);
    const zelbor::app::ProgramDirectory directory(home);
    zelbor::log::installProgramLog(directory.home());
    zelbor::zus::ui::TForm1 window(directory, ui);
    window.show();
    return QApplication::exec();
}

}  // namespace

// The standalone KEDU export: one document of one company and month from
// the annual register, written with the templates the main program uses.
// With its options it runs without a window; with none (or only --home)
// it opens its window.
int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool onlyHome = args.isEmpty() || (args.size() == 2 && args.first() == QLatin1String("--home"));
    if (onlyHome && hasScreen())
        return runWindow(argc, argv, args.size() == 2 ? args.at(1) : zelbor::app::ProgramDirectory::defaultHome());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelbor"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zelbor::cli::runKeduExport(QCoreApplication::arguments().mid(1), out, err);
}
