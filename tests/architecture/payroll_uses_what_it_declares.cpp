// Within the direction: payroll's operations over the reports, the company
// session and the shared rules. Must compile, so that the planted files fail
// for the direction and not for a broken setup.
#include "app/company_session.h"
#include "common/error.h"
#include "payroll/formula.h"
#include "reports/list_report.h"
