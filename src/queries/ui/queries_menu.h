#pragma once

class QMenu;
class QWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::queries::ui {

// "Zapytania SQL" opens the workbench, "Raporty i zestawienia SQL" the
// base of stored queries.
void registerMenuCommands();

// The links other windows open the workbench and "Własne wzorce" through.
void registerWindowLinks(const app::ProgramDirectory& directory);

// TworzMenu: the signed-in user's stored queries shown (Pokaz) as entries
// of "Zestawienia własne" after its first three items; each opens the
// report viewer. Entries of an earlier call are replaced.
void TworzMenu(QMenu& menu, const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    QWidget* parent);

}  // namespace zelbor::queries::ui
