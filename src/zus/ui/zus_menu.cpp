/*
 * Registers the three ZUS dialogs under their menu ids. Each handler opens its dialog modally with
 * the context's session, Interaction and parent. The two dialogs that write files need
 * c.directory; they throw an Error when it is null, before any dialog is built. The
 * reduced-contributions view needs only the session and the period.
 */
#include "zus/ui/zus_menu.h"

#include "app/menu_ids.h"
#include "common/error.h"
#include "ui/menu_commands.h"
#include "zus/ui/reduced_contributions_window.h"
#include "zus/ui/registration_window.h"
#include "zus/ui/zus_window.h"

namespace zelbor::zus::ui {

using zelbor::ui::CommandContext;

void registerMenuCommands()
{
    zelbor::ui::registerMenuCommand(app::menu::kPlatnik, [](const CommandContext& c) {
        if (!c.directory)
            throw Error(QStringLiteral("Brak katalogu programu dla eksportu KEDU."));
        zelbor::ui::showModal<TfmZUS>(c.session, *c.directory, c.ui, c.year, c.month, c.parent);
    });
    zelbor::ui::registerMenuCommand(app::menu::kDokumentyZus, [](const CommandContext& c) {
        if (!c.directory)
            throw Error(QStringLiteral("Brak katalogu programu dla eksportu KEDU."));
        zelbor::ui::showModal<TfmZUSpr>(c.session, *c.directory, c.ui, c.parent);
    });
    zelbor::ui::registerMenuCommand(app::menu::kObnizoneSkladki,
        [](const CommandContext& c) { zelbor::ui::showModal<TfmSkladUZ>(c.session, c.ui, c.year, c.month, c.parent); });
}

}  // namespace zelbor::zus::ui
