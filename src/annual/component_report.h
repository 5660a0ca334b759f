#pragma once

#include "reports/list_report.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// TfmRapRok, "Raport roczny": the months chosen by the wage period
// ("kosztów", MCkoszt/RokKoszt) or by the declaration period
// ("deklaracji", MCpl/RokPL).
enum class ComponentPeriod { Cost, Declaration };

// "Drukuj": the component totals of the year's register (SKyyyy) in the
// month range, one line per component and health-insurance mark, grouped
// under the component types. Refused when the year has no register.
reports::ListReport componentYearReport(
    const app::CompanySession& session, int year, int fromMonth, int toMonth, ComponentPeriod period);

}  // namespace zelbor::annual
