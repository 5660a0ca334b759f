#include <gtest/gtest.h>

#include "personnel/ui/personnel_links.h"
#include "ui/polish_locale.h"

#include <QApplication>
#include <QStandardPaths>

// Every test executable runs inside a QApplication on the offscreen
// platform, so that windows can be tested as well as core, in the Polish
// locale the program sets for itself.
int main(int argc, char* argv[])
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // settings, caches and the default program directory of the tests stay
    // apart from the user's own
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    zelbor::ui::usePolishLocale(app);
    zelbor::personnel::ui::registerWindowLinks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
