/*
 * Registers the three accounting-posting menu commands under their menu ids. Each command opens
 * its window modally with the session, interaction and parent from the command context.
 */
#include "accounting/ui/accounting_menu.h"

#include "accounting/ui/posting_export_window.h"
#include "accounting/ui/posting_orders_window.h"
#include "accounting/ui/posting_window.h"
#include "app/company_session.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "ui/menu_commands.h"

namespace zelbor::accounting::ui {

using zelbor::ui::CommandContext;

void registerMenuCommands()
{
    zelbor::ui::registerMenuCommand(app::menu::kDekretowanie, [](const CommandContext& c) {
        // Posting and the posting orders work on the context's year and month; the export window
        // asks for its own month.
        zelbor::ui::showModal<TfmDekretuj>(c.session, c.ui, c.year, c.month, c.parent);
    });
    zelbor::ui::registerMenuCommand(app::menu::kEksportPk, [](const CommandContext& c) {
        // With no program directory the folder stays empty, and exportMonth then refuses with its
        // own message.
        const QString folder = c.directory ? c.directory->companyDirectory(c.session.firma()) : QString();
        zelbor::ui::showModal<TfmExportFK>(c.session, c.ui, folder, c.parent);
    });
    zelbor::ui::registerMenuCommand(app::menu::kPoleceniaPk,
        [](const CommandContext& c) { zelbor::ui::showModal<TfmPolKS>(c.session, c.ui, c.year, c.month, c.parent); });
}

}  // namespace zelbor::accounting::ui
