/*
 * Registers the three work-order menu entries, each opening its dialog modally with the session,
 * interaction, parent and, where the window needs them, the year and month from the command
 * context. It also installs the shared work-order link, which opens the monthly window with one
 * employee already selected.
 */
#include "orders/ui/orders_menu.h"

#include "app/menu_ids.h"
#include "orders/ui/month_orders_window.h"
#include "orders/ui/order_catalogue_window.h"
#include "orders/ui/year_orders_window.h"
#include "ui/menu_commands.h"
#include "ui/window_links.h"

namespace zelbor::orders::ui {

void registerMenuCommands()
{
    using zelbor::ui::CommandContext;
    using zelbor::ui::registerMenuCommand;
    using zelbor::ui::showModal;
    registerMenuCommand(app::menu::kTabelaZlecen,
        [](const CommandContext& c) { showModal<TfmZlecRej>(c.session, c.ui, QString(), c.parent); });
    registerMenuCommand(app::menu::kZleceniaMiesiac,
        [](const CommandContext& c) { showModal<TfmZlecMC>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(app::menu::kZleceniaRok,
        [](const CommandContext& c) { showModal<TfmZlecROK>(c.session, c.ui, c.year, c.parent); });
    // The link is stored as a callable in the shared window links, so other windows can open the
    // monthly orders without depending on this window's type; running registration again
    // overwrites it.
    zelbor::ui::windowLinks().workOrders
        = [](const app::CompanySession& session, Interaction& ui, int year, int month, qint64 idPrac, QWidget* parent) {
              TfmZlecMC window(session, ui, year, month, parent);
              // The employee is selected before exec, so the choice is already in place when the
              // modal loop starts.
              window.selectEmployee(idPrac);
              window.exec();
          };
}

}  // namespace zelbor::orders::ui
