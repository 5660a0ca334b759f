#include "payroll/ui/payroll_menu.h"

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
    registerMenuCommand(QStringLiteral("tabela_list"),
        [](const CommandContext& c) { showModal<TfmTabListy>(c.session, c.ui, c.parent); });
    registerMenuCommand(QStringLiteral("przypisanie"),
        [](const CommandContext& c) { showModal<TfmListaPr>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        QStringLiteral("wzorce"), [](const CommandContext& c) { showModal<TfmOpSklad>(c.session, c.ui, c.parent); });
    registerMenuCommand(QStringLiteral("raporty_miesieczne"),
        [](const CommandContext& c) { showModal<TfmWyborList>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(QStringLiteral("lista_miesieczna"),
        [](const CommandContext& c) { showModal<TfmPlaceMC>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(QStringLiteral("korekty"),
        [](const CommandContext& c) { showModal<TfmPoprawPD>(c.session, c.ui, c.year, c.month, c.parent); });
    registerMenuCommand(
        QStringLiteral("brutto_z_netto"), [](const CommandContext& c) { TfmOblWyn(0.0, c.parent).exec(); });
    registerMenuCommand(QStringLiteral("skladniki"),
        [](const CommandContext& c) { showModal<TfmSkladnik>(c.session, c.ui, c.parent); });
    registerMenuCommand(
        QStringLiteral("tabele_zus"), [](const CommandContext& c) { showModal<TfmSklZUS>(c.session, c.ui, c.parent); });
    registerMenuCommand(QStringLiteral("tabele_podatek"),
        [](const CommandContext& c) { showModal<TfmSklPod>(c.session, c.ui, c.parent); });
}

}  // namespace zelbor::payroll::ui
