#pragma once

namespace zelbor::accounting::ui {

// The accounting postings' menu entries: "Dekretowanie".
void registerMenuCommands();

}  // namespace zelbor::accounting::ui
