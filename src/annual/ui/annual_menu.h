#pragma once

namespace zelbor::annual::ui {

// The main menu's annual-register entries and the windows they open.
void registerMenuCommands();

}  // namespace zelbor::annual::ui
