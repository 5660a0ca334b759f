/*
 * Adds a column chooser to a table: a double click on any header section opens a menu with one
 * checkable entry per column, checked when the column is visible.
 */
#include "ui/column_choice.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

namespace zelbor::ui {

void enableColumnChoice(QTableWidget* grid)
{
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, grid, [grid](int) {
        QMenu menu(grid);
        menu.setTitle(QStringLiteral("Wybór kolumn"));
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* title = grid->horizontalHeaderItem(c);
            // A column without a header item is listed by its 1-based number. Toggling an entry
            // hides or shows that column at once.
            QAction* a = menu.addAction(title ? title->text() : QString::number(c + 1));
            a->setCheckable(true);
            a->setChecked(!grid->isColumnHidden(c));
            QObject::connect(a, &QAction::toggled, grid, [grid, c](bool on) { grid->setColumnHidden(c, !on); });
        }
        menu.exec(QCursor::pos());
    });
}

}  // namespace zelbor::ui
