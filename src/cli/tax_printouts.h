#pragma once

#include "cli/cli_context.h"
#include "reports/report_document.h"

#include <functional>
#include <optional>

namespace zelbor::cli {

// The printouts of the declaration views: "pit4", "pay-record",
// "year-components", "tax-offices", "tax-office-details" and
// "tax-office-transfers". Takes
// their options (--fund, --costs-in-c, --employee) out of `args`; nothing
// when `args` names another printout.
struct TaxPrintout {
    QString menuEntry;  // the rights it needs
    std::function<reports::Document()> build;
};
std::optional<TaxPrintout> taxPrintout(Context& c, QStringList& args);

// Their lines of the print command's usage.
QString taxPrintoutUsage();

}  // namespace zelbor::cli
