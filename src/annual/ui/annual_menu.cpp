#include "annual/ui/annual_menu.h"

#include "annual/ui/annual_copy_window.h"
#include "annual/ui/year_tree_window.h"
#include "ui/menu_commands.h"

namespace zelbor::annual::ui {

using zelbor::ui::CommandContext;
using zelbor::ui::registerMenuCommand;
using zelbor::ui::showModal;

void registerMenuCommands()
{
    registerMenuCommand(QStringLiteral("przepisz_rok"),
        [](const CommandContext& c) { showModal<TfmROKprzyg>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(QStringLiteral("skladniki_roku"),
        [](const CommandContext& c) { showModal<TfmRokTree>(c.session, c.ui, c.year, c.parent); });
}

}  // namespace zelbor::annual::ui
