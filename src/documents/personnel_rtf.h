#pragma once

#include "reports/rtf_template.h"

#include <QDate>
#include <QStringList>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::documents {

// The personnel file through RTF templates: from the card the employees
// (a) with their employment history (b), dependants (c) and absences (d),
// each following its employee; from the tabular window also medical
// checks (e), qualifications (f) and previous employers (g).
enum class PersonnelRtfSource { Card, Tables };

reports::RtfTemplateData personnelRtfData(
    const app::CompanySession& session, PersonnelRtfSource source, const QDate& today);

// The report's file in the company's folder: "outfile.doc" from the card,
// "kadrowe.doc" from the tabular window.
QString personnelRtfOutput(const QString& companyFolder, PersonnelRtfSource source);

// "Szablon RTF" of the tabular window: a block per data set under its
// heading, the legend of absence symbols after the absences.
QStringList personnelTemplateLines(const app::CompanySession& session);

}  // namespace zelbor::documents
