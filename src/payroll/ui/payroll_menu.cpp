/*
 * Binds each payroll menu id to a handler that opens that entry's window. Most handlers open their
 * window modally through showModal with the command context's session and interaction; windows
 * that work on one period also get the context's year and month. The handlers capture nothing, so
 * a window is built only when its command runs.
 */
#include "payroll/ui/payroll_menu.h"

#include "app/menu_ids.h"
#include "payroll/ui/assignment_window.h"
#include "payroll/ui/component_window.h"
#include "payroll/ui/gross_from_net_window.h"
#include "payroll/ui/list_definitions_window.h"
#include "payroll/ui/month_list_window.h"
#include "payroll/ui/print_selection_window.h"
#include "payroll/ui/tax_corrections_window.h"
#include "payroll/ui/tax_types_window.h"
#include "payroll/ui/template_window.h"
#include "payroll/ui/zus_sets_window.h"
#include "ui/menu_commands.h"

namespace zelbor::payroll::ui {

using zelbor::ui::CommandContext;
using zelbor::ui::registerMenuCommand;
using zelbor::ui::showModal;

void registerMenuCommands()
{
    registerMenuCommand(
        app::menu::kTabelaList, [](const CommandContext& c) { showModal<TfmTabListy>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kPrzypisanie, [](const CommandContext& c) { showModal<TfmListaPr>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kWzorce, [](const CommandContext& c) { showModal<TfmOpSklad>(c.session, c.ui, c.parent); });
    registerMenuCommand(app::menu::kRaportyMiesieczne,
        [](const CommandContext& c) { showModal<TfmWyborList>(c.session, c.ui, c.year, c.month, c.parent); });
    // The monthly payroll list window opens on the period held in the command context, the same
    // way as the summaries and the tax corrections windows.
    registerMenuCommand(app::menu::kListaMiesieczna,
        [](const CommandContext& c) { showModal<TfmPlaceMC>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kKorekty,
        [](const CommandContext& c) { showModal<TfmPoprawPD>(c.session, c.ui, c.year, c.month, c.parent); });
    // The gross-from-net calculator takes no session or interaction. Its defaults are read from
    // the session beforehand, and any failure goes to the context's interaction. If reportErrors
    // reports the failure and does not rethrow, the window still opens with a default-constructed
    // input.
    registerMenuCommand(app::menu::kBruttoZNetto, [](const CommandContext& c) {
        GrossFromNetInput defaults;
        reportErrors(c.ui, [&] { defaults = grossFromNetDefaults(c.session); });
        TfmOblWyn(0.0, c.parent, defaults).exec();
    });
    registerMenuCommand(
        app::menu::kSkladniki, [](const CommandContext& c) { showModal<TfmSkladnik>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kTabeleZus, [](const CommandContext& c) { showModal<TfmSklZUS>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kTabelePodatek, [](const CommandContext& c) { showModal<TfmSklPod>(c.session, c.ui, c.parent); });
}

}  // namespace zelbor::payroll::ui
