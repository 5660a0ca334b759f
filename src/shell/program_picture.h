#pragma once

#include <QPixmap>
#include <QString>

namespace zelbor::shell {

// The program's mark: white bold text on the program's blue, for the
// splash screen and the about box.
QPixmap programPicture(int width, int height, int pointSize, const QString& text);

}  // namespace zelbor::shell
