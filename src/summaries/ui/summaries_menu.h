#pragma once

namespace zelbor::summaries::ui {

// The main menu's summary entries and the windows they open.
void registerMenuCommands();

}  // namespace zelbor::summaries::ui
