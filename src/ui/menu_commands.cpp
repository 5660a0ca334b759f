/*
 * Keeps one process-wide table from menu entry id to command; a later registration under the same
 * id replaces the earlier one.
 */
#include "ui/menu_commands.h"

#include <QHash>

namespace zelbor::ui {

namespace {

QHash<QString, MenuCommand>& commands()
{
    static QHash<QString, MenuCommand> registered;
    return registered;
}

}  // namespace

void registerMenuCommand(const QString& id, const MenuCommand& command)
{
    commands().insert(id, command);
}

MenuCommand menuCommand(const QString& id)
{
    // An id nobody registered yields an empty std::function.
    return commands().value(id);
}

}  // namespace zelbor::ui
