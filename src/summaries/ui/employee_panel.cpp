/*
 * Offers the grid's employees in a search combo and shows how many rows the grid has; picking an
 * entry makes that row current in the grid.
 */
#include "summaries/ui/employee_panel.h"

#include "db/record.h"
#include "summaries/ui/summary_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zelbor::summaries::ui {

EmployeePanel::EmployeePanel(SummaryGrid* grid, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_search(new QComboBox(this)), m_count(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Szukaj pracownika:"), this));
    layout->addWidget(m_search, 1);
    layout->addWidget(m_count);
    // The combo's index can serve as the grid row because refresh adds exactly one item per row,
    // in the grid's row order.
    connect(m_search, &QComboBox::activated, this, [this](int index) { m_grid->setCurrentRow(index); });
    refresh();
}

void EmployeePanel::refresh()
{
    m_search->clear();
    for (const QVariantMap& r : m_grid->rows())
        m_search->addItem(db::field(r, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + db::field(r, QStringLiteral("Imie")).toString());
    m_count->setText(QStringLiteral("Liczba pracowników: %1").arg(m_grid->rows().size()));
}

}  // namespace zelbor::summaries::ui
