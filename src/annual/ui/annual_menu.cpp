/*
 * Registers the annual-register entries of the main menu. Each entry is a lambda that opens its
 * modal window from the command context's session, interaction, period and parent. The PIT-11,
 * PIT-4 and pay-record entries first call requireWageTable for the context's year, so the check
 * happens before any window is built.
 */
#include "annual/ui/annual_menu.h"

#include "annual/pit11.h"
#include "annual/ui/annual_copy_window.h"
#include "annual/ui/component_report_window.h"
#include "annual/ui/declaration_months_window.h"
#include "annual/ui/pay_record_window.h"
#include "annual/ui/pit11_window.h"
#include "annual/ui/year_tree_window.h"
#include "app/company_session.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "ui/menu_commands.h"

namespace zelbor::annual::ui {

using zelbor::ui::CommandContext;
using zelbor::ui::registerMenuCommand;
using zelbor::ui::showModal;

void registerMenuCommands()
{
    registerMenuCommand(app::menu::kPrzepiszRok,
        [](const CommandContext& c) { showModal<TfmROKprzyg>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kSkladnikiRoku,
        [](const CommandContext& c) { showModal<TfmRokTree>(c.session, c.ui, c.year, c.parent); });
    registerMenuCommand(app::menu::kDeklaracjePit, [](const CommandContext& c) {
        requireWageTable(c.session, c.year);  // no window without the year's wage table
        // Without a program directory the PIT-11 window gets an empty folder; otherwise it gets
        // the company's folder for the session's firma.
        const QString folder = c.directory ? c.directory->companyDirectory(c.session.firma()) : QString();
        showModal<TfmPIT11>(c.session, c.ui, c.year, folder, c.parent);
    });
    registerMenuCommand(app::menu::kPit4, [](const CommandContext& c) {
        requireWageTable(c.session, c.year);
        showModal<TfmTabROKL>(c.session, c.ui, c.year, c.parent);
    });
    registerMenuCommand(app::menu::kKartotekaWynagrodzen, [](const CommandContext& c) {
        requireWageTable(c.session, c.year);
        showModal<TfmTabROK>(c.session, c.ui, c.year, c.parent);
    });
    registerMenuCommand(app::menu::kRaportRoczny, [](const CommandContext& c) {
        // The annual report opens on the second member of the session's settlement period, not on
        // the context's year.
        showModal<TfmRapRok>(c.session, c.ui, c.session.settlementPeriod().second, c.parent);
    });
}

}  // namespace zelbor::annual::ui
