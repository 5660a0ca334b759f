#pragma once

class QSpinBox;
class QTableWidget;
class QWidget;

namespace zelbor::ui {

// A grid that only shows rows: no editing, whole rows selected, no row
// numbers.
QTableWidget* readOnlyGrid(QWidget* parent);

// A month chooser, 1 to 12.
QSpinBox* monthBox(int value, QWidget* parent);

}  // namespace zelbor::ui
