/*
 * Paints the program's mark into a new pixmap of the requested size: a solid blue fill, then the
 * given text in white bold at the given point size, centred on the whole picture.
 */
#include "shell/program_picture.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace zelbor::shell {

QPixmap programPicture(int width, int height, int pointSize, const QString& text)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(0, 70, 140));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(pointSize);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace zelbor::shell
