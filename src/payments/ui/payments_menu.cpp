/*
 * Registers the payments menu command that opens TfmUrzadMC modally with the session, interaction,
 * year and month from the command context.
 */
#include "payments/ui/payments_menu.h"

#include "app/menu_ids.h"
#include "payments/ui/tax_office_window.h"
#include "ui/menu_commands.h"

namespace zelbor::payments::ui {

using zelbor::ui::CommandContext;

void registerMenuCommands()
{
    zelbor::ui::registerMenuCommand(app::menu::kWgUrzedow,
        [](const CommandContext& c) { zelbor::ui::showModal<TfmUrzadMC>(c.session, c.ui, c.year, c.month, c.parent); });
}

}  // namespace zelbor::payments::ui
