/*
 * Sets the Polish default locale first, so it holds even when Qt's translation file cannot be
 * loaded.
 */
#include "ui/polish_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelbor::ui {

bool usePolishLocale(QCoreApplication& application)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);
    auto* translator = new QTranslator(&application);
    if (!translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted at once instead of staying a child of the
        // application.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace zelbor::ui
