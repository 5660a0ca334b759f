#include "common/interaction.h"

#include "common/error.h"

#include <exception>

namespace zelbor {

void reportError(Interaction& ui, const Error& error)
{
    ui.message(error.kind() == Error::Kind::Refused ? MessageKind::Information : MessageKind::Error, error.message());
}

bool reportErrors(Interaction& ui, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Error& e) {
        reportError(ui, e);
        return false;
    } catch (const std::exception& e) {
        // nothing may leave a window's slot into the event loop
        ui.message(
            MessageKind::Error, QStringLiteral("Nieoczekiwany błąd programu: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

ProgressScope::ProgressScope(Interaction& ui, const QString& title, const QStringList& steps) : m_ui(ui)
{
    m_ui.progressBegin(title, steps);
}

ProgressScope::~ProgressScope()
{
    m_ui.progressEnd();
}

}  // namespace zelbor
