/*
 * Hooks the personnel windows into the rest of the program. registerWindowLinks fills callbacks in
 * the shared table from zelbor::ui::windowLinks(), through which other windows open the employee
 * card, the working-time register and the ZUS code picker. registerMenuCommands binds main-menu
 * ids to lambdas that show a personnel window modally, building it from the command's context. The
 * links and commands exist only after these functions have run.
 */
#include "personnel/ui/personnel_links.h"
#include "personnel/ui/averages_window.h"
#include "personnel/ui/staff_status_window.h"

#include "app/menu_ids.h"
#include "personnel/ui/defined_printout_window.h"
#include "personnel/ui/dictionaries_window.h"
#include "personnel/ui/employee_card_window.h"
#include "personnel/ui/employee_tables_window.h"
#include "personnel/ui/working_days_window.h"
#include "personnel/ui/working_time_window.h"
#include "personnel/ui/zus_codes_window.h"
#include "ui/menu_commands.h"
#include "ui/window_links.h"

namespace zelbor::personnel::ui {

void registerWindowLinks()
{
    auto& links = zelbor::ui::windowLinks();
    // The card is built, positioned on the given employee and run modally; the callback returns
    // once it is closed.
    links.employeeCard = [](const app::CompanySession& session, Interaction& ui, qint64 idPrac, QWidget* parent) {
        TfmKart card(session, ui, parent);
        card.goToEmployee(idPrac);
        card.exec();
    };
    // The register opens on the given year and month with the given employee selected.
    links.workingTime
        = [](const app::CompanySession& session, Interaction& ui, int year, int month, qint64 idPrac, QWidget* parent) {
              TfmCP window(session, ui, year, month, parent);
              window.selectEmployee(idPrac);
              window.exec();
          };
    // Returns nullopt when the picker is not accepted, otherwise the code it reports as chosen.
    links.zusCode = [](const app::CompanySession& session, int group, const QString& current,
                        QWidget* parent) -> std::optional<QString> {
        TfmKodyZUS picker(session, group, current, parent);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.chosen();
    };
}

void registerMenuCommands()
{
    using zelbor::ui::CommandContext;
    using zelbor::ui::registerMenuCommand;
    using zelbor::ui::showModal;
    registerMenuCommand(
        app::menu::kSrednie, [](const CommandContext& c) { showModal<TfmOblSR>(c.session, c.ui, c.parent); });
    registerMenuCommand(app::menu::kStanZatrudnienia,
        [](const CommandContext& c) { showModal<TfmStanZatr>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kKartoteki, [](const CommandContext& c) { showModal<TfmKart>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        app::menu::kKartotekiTab, [](const CommandContext& c) { showModal<TfmKartBU>(c.session, c.ui, c.parent); });
    // "Tabele kadry" opens the dictionaries window on its GrupyZawodowe table.
    registerMenuCommand(app::menu::kTabeleKadry,
        [](const CommandContext& c) { showModal<TfmTabPom>(c.session, c.ui, TfmTabPom::GrupyZawodowe, c.parent); });
    registerMenuCommand(
        app::menu::kWydrukListy, [](const CommandContext& c) { showModal<TfmKartCO>(c.session, c.ui, c.parent); });
    // "Czas pracy" takes its year and month from the command context, not from today's date.
    registerMenuCommand(app::menu::kCzasPracy,
        [](const CommandContext& c) { showModal<TfmCP>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(
        app::menu::kDniRobocze, [](const CommandContext& c) { showModal<TfmDniR>(c.session, c.ui, c.parent); });
}

}  // namespace zelbor::personnel::ui
