#pragma once

namespace zelbor::personnel::ui {

// Lets other subsystems' windows open the card, the working-time register
// and the ZUS code window (see app/ui/window_links.h).
void registerWindowLinks();

}  // namespace zelbor::personnel::ui
