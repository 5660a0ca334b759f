#include "accounting/ui/accounting_menu.h"

#include "accounting/ui/posting_window.h"
#include "app/menu_ids.h"
#include "ui/menu_commands.h"

namespace zelbor::accounting::ui {

using zelbor::ui::CommandContext;

void registerMenuCommands()
{
    zelbor::ui::registerMenuCommand(app::menu::kDekretowanie, [](const CommandContext& c) {
        zelbor::ui::showModal<TfmDekretuj>(c.session, c.ui, c.year, c.month, c.parent);
    });
}

}  // namespace zelbor::accounting::ui
