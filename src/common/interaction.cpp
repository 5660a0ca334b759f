#include "common/interaction.h"

namespace zelbor {

ProgressScope::ProgressScope(Interaction& ui, const QString& title, const QStringList& steps) : m_ui(ui)
{
    m_ui.progressBegin(title, steps);
}

ProgressScope::~ProgressScope()
{
    m_ui.progressEnd();
}

}  // namespace zelbor
