/*
 * Binds each summary entry of the main menu to the window it opens. registerMenuCommands gives
 * registerMenuCommand a menu id and a lambda that builds the window from the command's context and
 * shows it modally through showModal. Each lambda passes on only what that window's constructor
 * takes, so a window that needs no month or no Interaction gets none.
 */
#include "summaries/ui/summaries_menu.h"

#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "summaries/ui/component_views.h"
#include "summaries/ui/expected_pay_window.h"
#include "summaries/ui/group_summary_window.h"
#include "summaries/ui/month_views.h"
#include "summaries/ui/tree_windows.h"
#include "ui/menu_commands.h"

#include <QDir>

namespace zelbor::summaries::ui {

void registerMenuCommands()
{
    using zelbor::ui::CommandContext;
    using zelbor::ui::registerMenuCommand;
    using zelbor::ui::showModal;
    registerMenuCommand(app::menu::kListyLps,
        [](const CommandContext& c) { showModal<TfmTabLPMC>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kListyPls,
        [](const CommandContext& c) { showModal<TfmTabPRa>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kWgSkladnikow,
        [](const CommandContext& c) { showModal<TfmSumSklMC>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kWykazList,
        [](const CommandContext& c) { showModal<TfmTWynMC>(c.session, c.year, c.month, c.parent); });
    registerMenuCommand(
        app::menu::kOpracowaneWzorce, [](const CommandContext& c) { showModal<TfmTListPR>(c.session, c.parent); });
    registerMenuCommand(app::menu::kWgGrup, [](const CommandContext& c) {
        // AlaMA.XLS goes to the program's directory
        const QString folder = c.directory ? c.directory->home() : QDir::currentPath();
        showModal<TFormDAT1>(c.session, c.ui, c.year, folder, c.parent);
    });
    registerMenuCommand(
        app::menu::kPrzewidywane, [](const CommandContext& c) { showModal<TfmPrzewWY>(c.session, c.ui, c.parent); });
}

}  // namespace zelbor::summaries::ui
