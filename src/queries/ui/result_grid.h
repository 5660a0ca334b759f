#pragma once

#include "queries/user_statement.h"

class QTableWidget;
class QWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries::ui {

// Shows a query's result in a grid: amounts ",0.00" (the plain value kept
// for printing and export), texts as stored.
void showResult(QTableWidget& grid, const StatementResult& result);

// The result of the grid's selected rows, or the whole result when fewer
// than two rows are selected.
StatementResult selectedRows(const QTableWidget& grid, const StatementResult& result);

// "Drukuj": the grid as a list printout under `title`, amounts with the
// mask ",0.00" when `amountMask`, in the preview.
void printResult(const QTableWidget& grid, const StatementResult& result, const QString& title, bool amountMask,
    Interaction& ui, QWidget* parent);

// "Eksportuj": the grid into the program's export window.
void exportResult(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const StatementResult& result, QWidget* parent);

}  // namespace zelbor::queries::ui
