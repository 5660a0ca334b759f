#pragma once

namespace zelbor::orders::ui {

// The main menu's work-order entries, the tool-bar button "Zlecenia" and
// the link the template entry window opens the employee's orders by.
void registerMenuCommands();

}  // namespace zelbor::orders::ui
