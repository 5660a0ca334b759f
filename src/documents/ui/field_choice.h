#pragma once

#include "documents/document_fill.h"

#include <optional>

class QWidget;

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::documents::ui {

// "Wstaw pole": the field list by description (a borderless list under the
// heading "Pole"; Enter or a double click chooses, Esc cancels).
std::optional<QString> chooseDocumentField(const QList<DocumentField>& fields, QWidget* parent);

// "Lista pracowników firmy": surname and first name with a look-up; Enter or
// a double click chooses, Esc cancels.
std::optional<qint64> chooseEmployee(const app::CompanySession& session, QWidget* parent);

}  // namespace zelbor::documents::ui
