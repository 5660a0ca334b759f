#pragma once

#include "queries/report_menu.h"
#include "reports/rtf_template.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries {

// The output every RTF report is written to: "outfile.doc" in the
// company's folder.
QString rtfOutputPath(const QString& companyFolder);

// A result as a template's data set.
reports::RtfDataSet dataSetOf(const QString& name, const StatementResult& result);

// The variables of reports: "DataRap" (today), "Firma" (the company's
// name) and, given constants, "DataA", "DataB", "StalaA" … "StalaD".
QMap<QString, QString> reportVariables(
    const app::CompanySession& session, const QDate& today, const QueryConstants* constants = nullptr);

// Fills the template file with the data and writes the output through the
// checked writer; markers that name nothing are told to the clerk as a
// warning. Returns the file written.
QString writeRtfReport(
    const QString& templatePath, const reports::RtfTemplateData& data, const QString& outPath, Interaction& ui);

// "Szablon RTF" of the workbench: the column names each followed by a tab,
// "\Scan(a)\", a field marker per column, "\endscan\".
QStringList resultTemplateLines(const StatementResult& result, const QString& set = QStringLiteral("a"));

// A template file written from lines. When the file exists the clerk is
// asked "Szablon o nazwie: … już istnieje. Nadpisać go?"; on No nothing is
// written and false returned (the existing template is then opened).
bool writeTemplateFile(const QString& path, const QString& shownName, const QStringList& lines, Interaction& ui);

// The group's report menu rows run for "Raport RTF" / "Szablon RTF": up to
// ten queries, data sets "a" … "j".
QList<std::pair<MenuRow, StatementResult>> runGroupQueries(const app::CompanySession& session, Interaction& ui,
    const QString& programDirectory, const QString& group, const QueryConstants& constants);

// "Szablon RTF" of a group: its name, the variables, then a block per query.
QStringList groupTemplateLines(const QString& group, const QList<std::pair<MenuRow, StatementResult>>& queries);

// The path of a template named after a query or a group: the name with
// ".rtf" in the program directory (made safe as a file name).
QString templatePath(const QString& programDirectory, const QString& name);

}  // namespace zelbor::queries
