/*
 * Moves the combo box to the next employee matching the search text, or tells the clerk the search
 * ended and shows the first employee.
 */
#include "orders/ui/employee_search.h"

#include "common/interaction.h"
#include "orders/month_orders.h"

#include <QComboBox>

namespace zelbor::orders::ui {

void searchNextEmployee(
    QComboBox* chooser, const QList<QVariantMap>& employees, const QString& text, bool& restart, Interaction& ui)
{
    const int found = findEmployee(employees, chooser->currentIndex(), text, restart);
    // A miss makes the next Enter search from the top; a hit continues from the found employee.
    restart = found < 0;
    if (found >= 0) {
        chooser->setCurrentIndex(found);
        return;
    }
    ui.inform(QStringLiteral("Zakończono przeszukiwanie danych."));
    if (chooser->count() > 0)
        chooser->setCurrentIndex(0);
}

}  // namespace zelbor::orders::ui
