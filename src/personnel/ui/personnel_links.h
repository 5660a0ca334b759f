#pragma once

namespace zelbor::personnel::ui {

// Lets other subsystems' windows open the card, the working-time register
// and the ZUS code window (see app/ui/window_links.h).
void registerWindowLinks();

// The main menu's personnel entries and the windows they open.
void registerMenuCommands();

}  // namespace zelbor::personnel::ui
