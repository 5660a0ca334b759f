/*
 * Starts the program from the command line's directory and company symbol. It opens that company,
 * signs in the first user without a password, and hands the session to the main window, which
 * takes ownership of it. Any Error on the way is shown as a message, and the process exits with
 * code 1.
 */
#include "app/company_session.h"
#include "app/program_directory.h"
#include "app/ui/main_window.h"
#include "app/ui/widget_interaction.h"
#include "app/users.h"
#include "common/error.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelbor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zidav i Vivov"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption homeOption(
        QStringLiteral("home"), QStringLiteral("Katalog programu."), QStringLiteral("KATALOG"));
    QCommandLineOption companyOption(
        QStringLiteral("company"), QStringLiteral("Symbol firmy."), QStringLiteral("SYMBOL"), QStringLiteral("DEMO"));
    parser.addOption(homeOption);
    parser.addOption(companyOption);
    parser.process(application);

    // Created before the try block, so errors thrown inside it can still be shown.
    zelbor::ui::WidgetInteraction ui(nullptr);
    try {
        const zelbor::app::ProgramDirectory directory(
            parser.isSet(homeOption) ? parser.value(homeOption) : zelbor::app::ProgramDirectory::defaultHome());
        directory.init();
        auto session = zelbor::app::CompanySession::open(directory, parser.value(companyOption));
        const auto user = zelbor::app::firstUserWithoutPassword(session->store());
        if (!user)
            throw zelbor::Error(QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę."));
        session->setUser(*user);
        zelbor::ui::MainWindow window(directory, std::move(session));
        window.showMaximized();
        return QApplication::exec();
    } catch (const zelbor::Error& e) {
        ui.message(zelbor::MessageKind::Error, e.message() + QStringLiteral("\nProgram kończy pracę."));
        return 1;
    }
}
