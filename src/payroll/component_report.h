#pragma once

#include "reports/list_report.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Tabela składników": the component catalogue as a list (the same columns
// the catalogue window's list shows).
reports::ListReport componentCatalogueReport(const app::CompanySession& session);

}  // namespace zelbor::payroll
