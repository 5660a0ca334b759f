/*
 * Hands a local file path to the desktop as a file URL, unless Qt runs without a real desktop to
 * hand it to.
 */
#include "ui/document_opener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace zelbor::ui {

bool openDocument(const QString& path)
{
    const QString platform = QGuiApplication::platformName();
    // Offscreen and minimal platforms return false without calling the desktop.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace zelbor::ui
