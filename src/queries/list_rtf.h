#pragma once

#include "payroll/cash_statement.h"
#include "reports/rtf_template.h"

#include <QDate>
#include <QStringList>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries {

// "Własne wzorce" of one list of a month: the data sets its RTF templates
// are filled from. A: the list's header (PAyyyymm); B: its employees'
// totals with their names, in the printouts' order, and the computed
// columns ZasRodzWych, BruttoPODATEK, OgraniczKwota, Ogranicz; C: the sums
// of every total of the list; D with `details`: each employee's entries
// other than zero (following B), otherwise with `summary`: the list's
// entries other than zero summed by component.
struct ListRtfRequest {
    int year = 0;
    int month = 0;
    qint64 listId = 0;
    payroll::PrintOrder order = payroll::PrintOrder::Symbol;
    bool details = false;  // "szczegóły"
    bool summary = false;  // "podsumowanie"
};

// The data of a "Raport RTF" (A, B, C and the D the check boxes choose,
// details first), with the variables DataRap and Firma.
reports::RtfTemplateData listRtfData(
    const app::CompanySession& session, const ListRtfRequest& request, const QDate& today);

// "Szablon RTF": the company and date lines, then a block for A, B and C,
// and one for D per checked box (details, then summary), amounts as
// \fnum markers.
QStringList listTemplateLines(const app::CompanySession& session, const ListRtfRequest& request);

}  // namespace zelbor::queries
