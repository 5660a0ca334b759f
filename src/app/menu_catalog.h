#pragma once

#include "app/rights.h"

#include <QList>
#include <QString>

namespace zelbor::app {

// Whether a command first asks for a month (dlgWybierz) or a year (dlgWybierzR).
enum class PeriodKind { None, Month, Year };

// One entry of the main menu: where it stands, its key, the rights tag
// its command needs, its help topic and the period it asks for. The
// windows build the menu from this list; the command line checks rights
// with the tag of the entry a command stands for.
struct MenuEntry {
    QString id;  // stable name used by code ("zamknij_okres")
    QString menu;  // top-level menu caption
    QString submenu;  // caption of the submenu it sits in, or empty
    QString caption;
    QString key;  // shortcut ("F2", "Ctrl+A") or empty
    MenuTag tag;  // empty: runs for every user
    int helpTopic = 0;
    PeriodKind period = PeriodKind::None;
    QString opens;  // caption of the window it opens
    bool separatorAfter = false;
    bool hidden = false;
};

const QList<MenuEntry>& mainMenu();

// The entry with this id; Error when there is none (a programming error).
const MenuEntry& menuEntry(const QString& id);

// Rights check of the command behind a menu entry.
void SprawdzPrawa(const User& user, const MenuEntry& entry);

}  // namespace zelbor::app
