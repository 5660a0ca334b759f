#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::ui {

// What a menu command gets when the main window runs it: the company, the
// interaction, the period the clerk chose for it (when it asks for one)
// the main window as parent and the program directory.
struct CommandContext {
    const app::CompanySession& session;
    Interaction& ui;
    int year = 0;
    int month = 0;
    QWidget* parent = nullptr;
    const app::ProgramDirectory* directory = nullptr;  // the program directory the company is in
};

using MenuCommand = std::function<void(const CommandContext&)>;

// Each subsystem registers the windows its menu entries open, by the
// entry's id (app::mainMenu()), so the main window knows none of them.
void registerMenuCommand(const QString& id, const MenuCommand& command);
MenuCommand menuCommand(const QString& id);  // empty when no subsystem opens it

// Creates a command's window under the hourglass, shows it modally and
// frees it.
template <class Window, class... Args>
int showModal(Args&&... args)
{
    std::unique_ptr<Window> window;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        window = std::make_unique<Window>(std::forward<Args>(args)...);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return window->exec();
}

}  // namespace zelbor::ui
