#include "cli/document_commands.h"

#include "app/menu_ids.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "documents/document_file.h"
#include "documents/document_fill.h"
#include "documents/personnel_rtf.h"
#include "queries/rtf_reports.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace zelbor::cli {

namespace {

// fill-document WZORZEC --employee ID --out PLIK [--pdf]: "Wypełnij wzorzec
// danymi" for one employee; the filled text as RTF (or text for ".txt"), or
// with --pdf as PDF.
void commandFillDocument(Context& c)
{
    QStringList args = c.options.arguments;
    QString templateFile = args.takeFirst();
    if (!QFileInfo::exists(templateFile))  // a bare name is looked for in the program directory too
        templateFile = QDir(c.directory.home()).filePath(templateFile);
    const auto employee = idOption(args, QStringLiteral("--employee"));
    const auto out = takeOption(args, QStringLiteral("--out"));
    const bool pdf = args.removeAll(QStringLiteral("--pdf")) > 0;
    if (!employee || !out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --employee ID i --out PLIK.")};
    QTextDocument document;
    documents::loadDocument(templateFile, document);
    const documents::FillOutcome outcome
        = documents::WypelnijWzorzec(*c.session, c.ui, *employee, document, c.options.today);
    if (pdf)
        writeFileChecked(*out, documents::documentPdf(document, QFileInfo(templateFile).fileName()));
    else
        documents::saveDocument(*out, document);
    c.ui.inform(QStringLiteral("Wypełniono pól: %1. Zapisano: %2").arg(outcome.replaced).arg(*out));
}

// document-fields: the names a template's markers may hold.
void commandDocumentFields(Context& c)
{
    QList<QStringList> rows;
    for (const auto& f : documents::documentFields(*c.session))
        rows << QStringList{f.pole, f.opis, f.typ};
    printTable(c.out, {QStringLiteral("Pole"), QStringLiteral("Opis"), QStringLiteral("Typ")}, rows);
}

// personnel-rtf --template SZABLON.rtf --out PLIK [--tables]: "Raport RTF"
// of the card (employees, history, dependants, absences) or, with
// --tables, of the tabular window (also checks, qualifications, previous
// employers).
void commandPersonnelRtf(Context& c)
{
    QStringList args = c.options.arguments;
    const bool tables = args.removeAll(QStringLiteral("--tables")) > 0;
    const auto templateFile = takeOption(args, QStringLiteral("--template"));
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!templateFile || !out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --template SZABLON.rtf i --out PLIK.")};
    const auto source = tables ? documents::PersonnelRtfSource::Tables : documents::PersonnelRtfSource::Card;
    queries::writeRtfReport(
        *templateFile, documents::personnelRtfData(*c.session, source, c.options.today), *out, c.ui);
    c.ui.inform(QStringLiteral("Zapisano raport: %1").arg(*out));
}

// personnel-rtf-template --out SZABLON.rtf: "Szablon RTF" of the tabular window.
void commandPersonnelRtfTemplate(Context& c)
{
    QStringList args = c.options.arguments;
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --out SZABLON.rtf.")};
    if (!queries::writeTemplateFile(
            *out, QFileInfo(*out).fileName(), documents::personnelTemplateLines(*c.session), c.ui))
        throw Error(QStringLiteral("Szablon nie został zapisany."), Error::Kind::Cancelled);
    c.ui.inform(QStringLiteral("Zapisano szablon: %1").arg(*out));
}

}  // namespace

void addDocumentCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("fill-document"),
        {QStringLiteral("fill-document WZORZEC --employee ID --out PLIK [--pdf]"), 1, true, true,
            app::menu::kWzoryDokumentow, commandFillDocument}});
    table.insert({QStringLiteral("personnel-rtf"),
        {QStringLiteral("personnel-rtf --template SZABLON.rtf --out PLIK [--tables]"), 0, true, true,
            app::menu::kKartoteki, commandPersonnelRtf}});
    table.insert({QStringLiteral("personnel-rtf-template"),
        {QStringLiteral("personnel-rtf-template --out SZABLON.rtf"), 0, true, true, app::menu::kKartoteki,
            commandPersonnelRtfTemplate}});
    table.insert({QStringLiteral("document-fields"),
        {QStringLiteral("document-fields"), 0, false, true, app::menu::kWzoryDokumentow, commandDocumentFields}});
}

}  // namespace zelbor::cli
