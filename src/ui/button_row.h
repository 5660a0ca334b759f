#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zelbor::ui {

// A button of a window's button row, doing `action` when clicked.
QPushButton* addButton(QWidget* parent, QHBoxLayout* row, const QString& text, const std::function<void()>& action);

}  // namespace zelbor::ui
