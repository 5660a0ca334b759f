#pragma once

#include "documents/personnel_rtf.h"

class QWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

// "Raport RTF" of the card and of the tabular window: a template chosen,
// filled with the personnel file, opened where there is a desktop.
void personnelRtfReport(
    const app::CompanySession& session, Interaction& ui, documents::PersonnelRtfSource source, QWidget* parent);

// "Szablon RTF" of the tabular window.
void personnelRtfTemplate(const app::CompanySession& session, Interaction& ui, QWidget* parent);

}  // namespace zelbor::personnel::ui
