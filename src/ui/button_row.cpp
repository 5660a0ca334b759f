/*
 * Adds a push button owned by parent to a row layout and runs action on each click, with parent as
 * the connection's context.
 */
#include "ui/button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zelbor::ui {

QPushButton* addButton(QWidget* parent, QHBoxLayout* row, const QString& text, const std::function<void()>& action)
{
    auto* b = new QPushButton(text, parent);
    QObject::connect(b, &QPushButton::clicked, parent, action);
    row->addWidget(b);
    return b;
}

}  // namespace zelbor::ui
