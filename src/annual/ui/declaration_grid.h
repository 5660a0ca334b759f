#pragma once

#include "annual/declaration_months.h"

#include <QGroupBox>

class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::annual::ui {

// The grids of the declaration views: a column per field, two-level titles
// ("Wynagrodzenie|Zasadnicze") on two lines, amounts in the Polish form.
QTableWidget* declarationGrid(QWidget* parent, const QList<DeclarationColumn>& columns);
void fillDeclarationGrid(QTableWidget* grid, const QList<DeclarationColumn>& columns, const QList<QVariantMap>& rows);

// The footer under a grid: one row without titles, scrolled with the grid.
QTableWidget* declarationFooter(QWidget* parent, QTableWidget* grid, const QList<DeclarationColumn>& columns);

// The footer's row: the year's sums under "Razem".
void fillDeclarationFooter(QTableWidget* footer, int year, QVariantMap sums);

// "Eksportuj do arkusza": the rows as the grid shows them, into the export
// window.
void exportDeclarationRows(const app::CompanySession& session, Interaction& ui, const QList<DeclarationColumn>& columns,
    const QList<QVariantMap>& rows, QWidget* parent);

// "Podsumowanie obejmuje fundusz płac": "osobowy i bezosobowy" (the
// default), "osobowy", "bezosobowy"; `changed` when the clerk picks another.
class FundChoice : public QGroupBox
{
    Q_OBJECT

public:
    explicit FundChoice(QWidget* parent = nullptr);
    Fund fund() const;
    void setFund(Fund fund);
    QRadioButton* button(Fund fund) const;

Q_SIGNALS:
    void changed();

private:
    QRadioButton* m_buttons[3];
};

}  // namespace zelbor::annual::ui
