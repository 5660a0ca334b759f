#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;

namespace zelbor::summaries::ui {

class SummaryGrid;

// The bottom panel of the employee views: "Szukaj pracownika:" with the
// rows' surnames and first names (choosing one makes its row current) and
// "Liczba pracowników:" with the number of rows.
class EmployeePanel : public QWidget
{
    Q_OBJECT

public:
    EmployeePanel(SummaryGrid* grid, QWidget* parent = nullptr);

    void refresh();  // after the grid's rows were set
    QComboBox* search() const { return m_search; }
    QLabel* count() const { return m_count; }

private:
    SummaryGrid* m_grid;
    QComboBox* m_search;
    QLabel* m_count;
};

}  // namespace zelbor::summaries::ui
