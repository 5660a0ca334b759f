/*
 * Small factories for widgets that several windows share; each creates its widget under the given
 * parent and presets it.
 */
#include "ui/grid_widgets.h"

#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>

namespace zelbor::ui {

QTableWidget* readOnlyGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    return grid;
}

QSpinBox* monthBox(int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // The range is set before the value, so an out-of-range value is clamped into it: 0 shows as
    // 1, 13 as 12.
    box->setRange(1, 12);
    box->setValue(value);
    return box;
}

}  // namespace zelbor::ui
