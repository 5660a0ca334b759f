/*
 * Wraps every event delivery in a try block, so a std::exception escaping a slot or event handler
 * is reported through the common error path instead of leaving the event loop.
 */
#include "ui/guarded_application.h"

#include "common/error.h"
#include "common/interaction.h"
#include "ui/widget_interaction.h"

#include <exception>

namespace zelbor::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        // the message box is built only when something went wrong
        WidgetInteraction ui(activeWindow());
        // The exception is captured and rethrown inside reportErrors, so the shared reporter
        // treats it the same way as errors thrown in its own callback; the event then counts as
        // not handled.
        const std::exception_ptr caught = std::current_exception();
        reportErrors(ui, [&] { std::rethrow_exception(caught); });
        return false;
    }
}

}  // namespace zelbor::ui
