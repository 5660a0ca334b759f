#pragma once

class QTableWidget;

namespace zelbor::ui {

// "Wybór kolumn": a double click on the grid's column titles offers every
// column to show or hide; printouts of the grid take the visible ones.
void enableColumnChoice(QTableWidget* grid);

}  // namespace zelbor::ui
