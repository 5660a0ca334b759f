/*
 * Declares the working-days dialog; year() and grid() expose its spinner and table, and m_ids
 * keeps each grid row's IDDR in row order.
 */
#pragma once

#include <QDialog>

class QSpinBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

// "Dni robocze": the working days of the months of a year.
class TfmDniR : public QDialog
{
    Q_OBJECT

public:
    TfmDniR(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    QSpinBox* year() const { return m_year; }
    QTableWidget* grid() const { return m_grid; }
    void addMonth();
    void reload();

private:
    void cellEdited(int row, int column);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QSpinBox* m_year;
    QTableWidget* m_grid;
    QList<qint64> m_ids;
    // True while reload fills the grid.
    bool m_loading = false;
};

}  // namespace zelbor::personnel::ui
