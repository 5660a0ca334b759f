/*
 * Prepares RTF reports from query results: the variables a template can name, the filling of a
 * template file into an output document, and generated template skeletons for one result or for a
 * group of stored queries. For a group, runGroupQueries runs each stored query and
 * groupTemplateLines lays out a block per query under the letters a to j. writeTemplateFile then
 * saves that as RTF, asking before it overwrites a file. The placeholders written for a group
 * (Firma, DataRap, DataA, StalaA and the rest) are the names reportVariables fills.
 */
#include "queries/rtf_reports.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "queries/result_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelbor::queries {

namespace {

// One data-set name per query of a group; the ten letters match kGroupLimit, which bounds the
// index in groupTemplateLines.
const char* const kLetters = "abcdefghij";

// Wraps a name in backslashes, the placeholder form of the templates: "Firma" becomes "\Firma\".
QString marker(const QString& inside)
{
    return QLatin1Char('\\') + inside + QLatin1Char('\\');
}

// Adds four lines per result: the tab-joined column titles, the Scan marker, the field
// placeholders and the endscan marker. For set "a" with columns Nazwa and Kwota (an amount), the
// fields line is "\a:Nazwa\", a tab, "\fnum(a:Kwota)\" and a tab.
void appendBlock(QStringList& lines, const QString& set, const StatementResult& result)
{
    QString titles;
    QString fields;
    for (int c = 0; c < result.columns.size(); ++c) {
        const QString& column = result.columns.at(c);
        titles += column + QLatin1Char('\t');
        fields += (result.isAmount(c) ? marker(QStringLiteral("fnum(%1:%2)").arg(set, column))
                                      : marker(set + QLatin1Char(':') + column))
            + QLatin1Char('\t');
    }
    lines << titles << marker(QStringLiteral("Scan(%1)").arg(set)) << fields << marker(QStringLiteral("endscan"));
}

}  // namespace

QString rtfOutputPath(const QString& companyFolder)
{
    return QDir(companyFolder).filePath(QStringLiteral("outfile.doc"));
}

reports::RtfDataSet dataSetOf(const QString& name, const StatementResult& result)
{
    return {name, result.columns, result.rows, {}, {}};
}

QMap<QString, QString> reportVariables(
    const app::CompanySession& session, const QDate& today, const QueryConstants* constants)
{
    QMap<QString, QString> v{
        {QStringLiteral("DataRap"), today.toString(Qt::ISODate)}, {QStringLiteral("Firma"), app::companyName(session)}};
    if (constants) {
        v.insert(QStringLiteral("DataA"), constants->dataA.toString(Qt::ISODate));
        v.insert(QStringLiteral("DataB"), constants->dataB.toString(Qt::ISODate));
        // Stala%1 runs from A to D over stale[0..3], so i = 2 gives StalaC. Without constants only
        // DataRap and Firma are set.
        for (size_t i = 0; i < 4; ++i)
            v.insert(QStringLiteral("Stala%1").arg(QChar(u'A' + static_cast<char16_t>(i))), constants->stale.at(i));
    }
    return v;
}

QString writeRtfReport(
    const QString& templatePath, const reports::RtfTemplateData& data, const QString& outPath, Interaction& ui)
{
    QFile file(templatePath);
    // A missing file and a file that cannot be opened get the same refusal.
    if (!QFileInfo(templatePath).isFile() || !file.open(QIODevice::ReadOnly))
        throw Error::refused(QStringLiteral("Plik %1 nie istnieje!").arg(templatePath));
    const reports::RtfFilled filled
        = reports::fillRtfTemplate(reports::readRtf(readWholeBounded(file, kTemplateFileLimit)), data);
    writeFileChecked(outPath, reports::writeRtf(filled.tokens));
    // Problems found while filling do not stop the output: the document is already written when
    // the clerk is warned.
    if (!filled.problems.isEmpty())
        ui.warn(QStringLiteral("Wzorzec %1:\n%2")
                    .arg(QFileInfo(templatePath).fileName(), filled.problems.join(QLatin1Char('\n'))));
    return outPath;
}

QStringList resultTemplateLines(const StatementResult& result, const QString& set)
{
    QStringList lines;
    appendBlock(lines, set, result);
    return lines;
}

bool writeTemplateFile(const QString& path, const QString& shownName, const QStringList& lines, Interaction& ui)
{
    // Asks only when the file exists; any answer other than Yes leaves the file untouched and
    // returns false.
    if (QFileInfo::exists(path)
        && ui.ask(
               QStringLiteral("Szablon o nazwie: %1 już istnieje. Nadpisać go?").arg(shownName), QuestionButtons::YesNo)
            != Answer::Yes)
        return false;
    writeFileChecked(path, reports::writeRtf(reports::rtfFromLines(lines)));
    return true;
}

QList<std::pair<MenuRow, StatementResult>> runGroupQueries(const app::CompanySession& session, Interaction& ui,
    const QString& programDirectory, const QString& group, const QueryConstants& constants)
{
    QList<std::pair<MenuRow, StatementResult>> out;
    for (const MenuRow& row : groupRows(session, group)) {
        out.append({row,
            runUserStatement(session, ui, rowQueryText(programDirectory, row, constants), QuerySource::StoredReport)});
    }
    return out;
}

QStringList groupTemplateLines(const QString& group, const QList<std::pair<MenuRow, StatementResult>>& queries)
{
    QStringList lines = {group, QStringLiteral("Nazwa firmy: \\Firma\\"), QStringLiteral("Data raportu: \\DataRap\\"),
        QStringLiteral("Data A: \\DataA\\"), QStringLiteral("Data B: \\DataB\\"), QStringLiteral("Stała A: \\StalaA\\"),
        QStringLiteral("Stała B: \\StalaB\\"), QStringLiteral("Stała C: \\StalaC\\"),
        QStringLiteral("Stała D: \\StalaD\\")};
    // Stops at kGroupLimit even when more pairs are passed, which keeps kLetters[i] in range; each
    // query adds its caption, its block and an empty line.
    for (qsizetype i = 0; i < queries.size() && i < kGroupLimit; ++i) {
        lines << queries.at(i).first.tekst;
        appendBlock(lines, QString(QLatin1Char(kLetters[i])), queries.at(i).second);
        lines << QString();
    }
    return lines;
}

QString templatePath(const QString& programDirectory, const QString& name)
{
    // fileName drops any directory part, a backslash still in the name becomes "_" and leading
    // dots are removed, so the template stays in the program directory: "../x" gives "x.rtf", and
    // an empty name gives "szablon.rtf".
    QString safe = QFileInfo(name.trimmed()).fileName();
    safe.replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return QDir(programDirectory)
        .filePath((safe.isEmpty() ? QStringLiteral("szablon") : safe) + QStringLiteral(".rtf"));
}

}  // namespace zelbor::queries
