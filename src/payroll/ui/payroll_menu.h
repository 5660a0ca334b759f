#pragma once

namespace zelbor::payroll::ui {

// The main menu's payroll entries and the windows they open.
void registerMenuCommands();

}  // namespace zelbor::payroll::ui
