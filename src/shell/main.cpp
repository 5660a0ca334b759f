/*
 * The program's entry point: sets up the Qt application with the Polish locale, answers the help
 * and version options, then opens a company session and the main window. The start runs in a fixed
 * order. First comes the program directory from --home or the default, then the log under it and
 * the database connection, with a password prompt if the server asks for one. Then the company is
 * taken from --company or from the choice dialog, which preselects the last company used, and the
 * user signs in. Any Error thrown on the way is shown as a message ending with the notice that the
 * program ends, and the exit code is 1.
 */
#include "app/company_session.h"
#include "app/program_directory.h"
#include "app/ui/company_dialog.h"
#include "app/ui/server_password_dialog.h"
#include "app/ui/sign_in_dialog.h"
#include "common/error.h"
#include "common/program_log.h"
#include "shell/main_window.h"
#include "shell/program_picture.h"
#include "ui/guarded_application.h"
#include "ui/polish_locale.h"
#include "ui/widget_interaction.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QSplashScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    zelbor::ui::GuardedApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zelbor"));
    QApplication::setApplicationName(QStringLiteral("Zelbor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelbor"));
    QApplication::setApplicationVersion(QStringLiteral(ZELBOR_VERSION));
    zelbor::ui::usePolishLocale(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zelbor - program płacowo-kadrowy."));
    // Qt's own help option describes itself in English
    const QCommandLineOption helpOption(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Pokazuje opis opcji programu."));
    const QCommandLineOption versionOption(
        {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Pokazuje wersję programu."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    QCommandLineOption homeOption(
        QStringLiteral("home"), QStringLiteral("Katalog programu."), QStringLiteral("KATALOG"));
    QCommandLineOption companyOption(
        QStringLiteral("company"), QStringLiteral("Symbol firmy (bez okna wyboru firmy)."), QStringLiteral("SYMBOL"));
    parser.addOption(homeOption);
    parser.addOption(companyOption);
    // process() itself ends the program on options it does not know. Help and version are declared
    // here, so they are handled just below.
    parser.process(application);
    if (parser.isSet(helpOption)) {
        // The help text goes to standard output, and the program returns 0 before any window is
        // created.
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("Zelbor %s\n", ZELBOR_VERSION);
        return 0;
    }

    QSplashScreen splash(zelbor::shell::programPicture(420, 200, 24, QStringLiteral("Zelbor")));
    splash.show();
    // Lets the splash paint before the slower start work begins.
    QApplication::processEvents();

    // Has no parent window, so messages can be shown before the main window exists, including from
    // the catch block below.
    zelbor::ui::WidgetInteraction ui(nullptr);
    try {
        const zelbor::app::ProgramDirectory directory(
            parser.isSet(homeOption) ? parser.value(homeOption) : zelbor::app::ProgramDirectory::defaultHome());
        zelbor::log::installProgramLog(directory.home());
        // a server that wants a password is given the one the clerk types
        zelbor::app::ui::connectAskingPassword(directory, nullptr, [&] { directory.init(); });

        QString firma = parser.value(companyOption);
        if (firma.isEmpty()) {
            // The last company used is read from the settings; DEMO is the default when none was
            // saved.
            firma = QSettings().value(QStringLiteral("ostatnia firma"), QStringLiteral("DEMO")).toString();
            zelbor::app::ui::TfmWyborFirmy choice(directory, ui, true);
            choice.selectCompany(firma);
            // Hidden so the splash does not cover the modal company dialog.
            splash.hide();
            // Cancelling, or accepting with nothing chosen, keeps the preselected company.
            if (choice.exec() == QDialog::Accepted && !choice.chosenCompany().isEmpty())
                firma = choice.chosenCompany();
        }
        auto session = zelbor::app::CompanySession::open(directory, firma);
        const auto user = zelbor::app::ui::signInInteractively(session->store(), ui, nullptr);
        // A failed sign-in becomes an Error, so the catch block reports it and the exit code is 1.
        if (!user)
            throw zelbor::Error(QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę."));
        session->setUser(*user);
        // Saved only after a successful sign-in, so a company whose sign-in failed is not
        // remembered.
        QSettings().setValue(QStringLiteral("ostatnia firma"), session->firma());

        zelbor::shell::TfmPlacKadr window(directory, std::move(session));
        // The window's end request quits the event loop, e.g. when the sign-in fails after a
        // company change.
        QObject::connect(&window, &zelbor::shell::TfmPlacKadr::endRequested, &application, &QApplication::quit);
        window.showMaximized();
        splash.finish(&window);
        return QApplication::exec();
    } catch (const zelbor::Error& e) {
        // whatever stopped the start, the clerk is told that the program ends
        splash.hide();
        const QString ending = QStringLiteral("Program kończy pracę.");
        // A message that already ends with the closing sentence is shown as it is; any other
        // message gets that sentence on a new line.
        ui.message(zelbor::MessageKind::Error,
            e.message().endsWith(ending) ? e.message() : e.message() + QLatin1Char('\n') + ending);
        return 1;
    }
}
