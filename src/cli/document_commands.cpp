/*
 * Registers the document and print-form commands of the command line: filling a template for one
 * employee, listing template fields, writing personnel RTF reports and their template, and
 * listing, saving, laying out and sending print definitions and their records. Commands with
 * options copy the argument list, take their named options out and treat anything left over as a
 * usage error. The print-form commands then read the definition number from the first remaining
 * argument through ipsDefinition. Every entry needs an open company and the rights of its menu
 * entry; results go to the output as tab-separated tables, or to a file followed by a message
 * through the interaction.
 */
#include "cli/document_commands.h"

#include "app/menu_ids.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "documents/document_file.h"
#include "documents/document_fill.h"
#include "documents/personnel_rtf.h"
#include "ipsforms/ips_printout.h"
#include "ipsforms/ips_sending.h"
#include "ipsforms/local_socket_transport.h"
#include "queries/rtf_reports.h"
#include "reports/report_document.h"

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
    // The copy is consumed as options are taken out; the template name comes first, before any
    // option is searched for.
    QStringList args = c.options.arguments;
    QString templateFile = args.takeFirst();
    if (!QFileInfo::exists(templateFile))  // a bare name is looked for in the program directory too
        templateFile = QDir(c.directory.home()).filePath(templateFile);
    const auto employee = idOption(args, QStringLiteral("--employee"));
    const auto out = takeOption(args, QStringLiteral("--out"));
    // removeAll returns how many copies it took out, so a flag given twice still counts once and
    // leaves nothing behind to trip the leftover check.
    const bool pdf = args.removeAll(QStringLiteral("--pdf")) > 0;
    // Anything still in the list at this point is an option or argument this command does not
    // know, so it is reported as a usage error together with a missing option.
    if (!employee || !out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --employee ID i --out PLIK.")};
    QTextDocument document;
    documents::loadDocument(templateFile, document);
    // The template markers are replaced in the loaded document in place; the outcome's replaced
    // count is what the closing message reports.
    const documents::FillOutcome outcome
        = documents::WypelnijWzorzec(*c.session, c.ui, *employee, document, c.options.today);
    // With --pdf the filled document is written as PDF under the template's file name as title;
    // otherwise saveDocument picks the format from the output name.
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
    // Each field becomes one row of name, description and type, in the order documentFields
    // returns them.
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
    // The flag is taken out first, so that it is neither read as an option value nor left over.
    const bool tables = args.removeAll(QStringLiteral("--tables")) > 0;
    const auto templateFile = takeOption(args, QStringLiteral("--template"));
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!templateFile || !out || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --template SZABLON.rtf i --out PLIK.")};
    // Without --tables the report uses the card's data; with it, the tabular window's wider set.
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
    // A false return from writeTemplateFile is turned into a Cancelled error, so no success
    // message is shown for a template that was not written.
    if (!queries::writeTemplateFile(
            *out, QFileInfo(*out).fileName(), documents::personnelTemplateLines(*c.session), c.ui))
        throw Error(QStringLiteral("Szablon nie został zapisany."), Error::Kind::Cancelled);
    c.ui.inform(QStringLiteral("Zapisano szablon: %1").arg(*out));
}

// Takes --kadry out of args, which chooses between the two definition files, and then reads the
// definition number from the first remaining argument, removing it. Callers must take their own
// options out first, or an option would be read as the number. The definition is looked up in the
// chosen file together with the company's data file.
ipsforms::Powiazania ipsDefinition(Context& c, QStringList& args)
{
    const bool kadry = args.removeAll(QStringLiteral("--kadry")) > 0;
    // The id is narrowed to int, as definition numbers are stored.
    const int number = static_cast<int>(idArgument(args.takeFirst()));
    return ipsforms::definitionNumber(
        ipsforms::definitionFile(c.directory.home(), kadry), number, ipsforms::dataFile(c.session->folder()));
}

// ips-records NR_DEFINICJI [--kadry]: the record list of a print definition.
void commandIpsRecords(Context& c)
{
    QStringList args = c.options.arguments;
    // ipsDefinition removes the number and --kadry, so any remaining argument is unknown.
    const ipsforms::Powiazania definition = ipsDefinition(c, args);
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznane opcje: %1").arg(args.join(QLatin1Char(' ')))};
    QList<QStringList> rows;
    // One row per record: its number and its descriptive line.
    for (const auto& r : ipsforms::recordList(definition))
        rows << QStringList{QString::number(r.number), r.line};
    printTable(c.out, {QStringLiteral("Rekord"), QStringLiteral("Opis")}, rows);
}

// ips-print NR_DEFINICJI --record N [--record M ...] [--kadry] --pdf PLIK: the
// records on plain pages, without the forms server.
void commandIpsPrint(Context& c)
{
    QStringList args = c.options.arguments;
    const auto pdf = takeOption(args, QStringLiteral("--pdf"));
    QList<int> records;
    // Every --record is taken out in turn until none is left; each value is read as a number and
    // cast to int, dropping any fraction (3.7 gives 3).
    while (auto r = takeOption(args, QStringLiteral("--record")))
        records << static_cast<int>(numberArgument(*r));
    // The definition is read only after --pdf and the --record options are gone, so the first
    // remaining argument is the definition number.
    const ipsforms::Powiazania definition = ipsDefinition(c, args);
    if (!pdf || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --record N i --pdf PLIK.")};
    // The chosen records are filled into plain forms and laid out as a paged document; no forms
    // server is involved.
    const reports::Document document = reports::layoutForm(ipsforms::plainForms(definition, records));
    document.writePdf(*pdf);
    c.ui.inform(QStringLiteral("Zapisano %1 (stron: %2).").arg(*pdf).arg(document.pageCount()));
}

// ips-definitions [--kadry]: the print definitions of the definition file.
void commandIpsDefinitions(Context& c)
{
    QStringList args = c.options.arguments;
    // This command has no definition number, only the optional --kadry flag.
    const bool kadry = args.removeAll(QStringLiteral("--kadry")) > 0;
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznane opcje: %1").arg(args.join(QLatin1Char(' ')))};
    QList<QStringList> rows;
    // Each definition gives one row with its number, name, symbol, type and the count of its
    // links.
    for (const auto& d : ipsforms::loadDefinitions(
             ipsforms::definitionFile(c.directory.home(), kadry), ipsforms::dataFile(c.session->folder()))) {
        rows << QStringList{
            QString::number(d.number), d.nazwa, d.symbol, QString::number(d.typ), QString::number(d.links.size())};
    }
    printTable(c.out,
        {QStringLiteral("Nr"), QStringLiteral("Nazwa"), QStringLiteral("Symbol"), QStringLiteral("Typ"),
            QStringLiteral("Powiązania")},
        rows);
}

// ips-definition-save [--kadry] NR|new KLUCZ=WARTOŚĆ ...: a print definition
// stored as the editor stores it; the keys are those of the definition
// file, "pPOLE=POLE_BAZY" one link each, in the order given. A number
// replaces that definition whole.
void commandIpsDefinitionSave(Context& c)
{
    QStringList args = c.options.arguments;
    const bool kadry = args.removeAll(QStringLiteral("--kadry")) > 0;
    // After --kadry is removed there must be the number (or "new") and at least one KEY=VALUE
    // pair.
    if (args.size() < 2)
        throw UsageError{QStringLiteral("Potrzebny numer definicji (lub new) i KLUCZ=WARTOŚĆ.")};
    ipsforms::Powiazania d;
    const QString which = args.takeFirst();
    // For "new" the number keeps its default, and saveDefinition returns the number the definition
    // was stored under.
    if (which != QLatin1String("new"))
        d.number = static_cast<int>(idArgument(which));
    // The definition is tied to the open company's data file whatever keys follow.
    d.nBazy = ipsforms::dataFile(c.session->folder());
    QList<std::pair<QString, QString>> links;
    // eq <= 0 rejects a pair with no "=" as well as one that starts with it (an empty key);
    // setDefinitionKey rejects keys it does not accept. Both cases are usage errors naming the
    // pair.
    for (const QString& pair : args) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0 || !ipsforms::setDefinitionKey(d, pair.left(eq), pair.mid(eq + 1)))
            throw UsageError{QStringLiteral("Oczekiwano KLUCZ=WARTOŚĆ definicji wydruku: %1").arg(pair)};
    }
    // The links gathered from the pPOLE pairs are passed once through linksFromGrid before saving,
    // in the order they were given.
    d.links = ipsforms::linksFromGrid(d.links);
    // The number returned is the one reported, which matters for "new", where the number is not
    // known beforehand.
    const int number = ipsforms::saveDefinition(ipsforms::definitionFile(c.directory.home(), kadry), d);
    c.ui.inform(QStringLiteral("Zapisano definicję wydruku nr %1.").arg(number));
}

// ips-send NR_DEFINICJI --record N [--record M ...] [--preview] [--kadry]
// --socket NAZWA: the records sent to the forms server on a local socket,
// printed (the first through the server's printer question) or, with
// --preview, the first one shown.
void commandIpsSend(Context& c)
{
    QStringList args = c.options.arguments;
    const auto socket = takeOption(args, QStringLiteral("--socket"));
    const bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    QList<int> numbers;
    while (auto r = takeOption(args, QStringLiteral("--record")))
        numbers << static_cast<int>(numberArgument(*r));
    const ipsforms::Powiazania definition = ipsDefinition(c, args);
    // An empty socket name counts as missing, and at least one --record is required.
    if (!socket || socket->isEmpty() || numbers.isEmpty() || !args.isEmpty())
        throw UsageError{QStringLiteral("Potrzebne --record N i --socket NAZWA.")};
    const QList<ipsforms::IpsRecord> list = ipsforms::recordList(definition);
    QList<ipsforms::IpsRecord> records;
    // position is the index of the first requested record in the definition's full record list;
    // the preview uses it.
    int position = 0;  // of the first record in the list, as the window counts it
    // Each requested number is looked up in the list; a number not found stops the command before
    // anything is sent. A number given twice is added twice.
    for (int n : numbers) {
        const auto at
            = std::find_if(list.begin(), list.end(), [n](const ipsforms::IpsRecord& r) { return r.number == n; });
        if (at == list.end())
            throw Error::refused(QStringLiteral("Brak rekordu nr %1 w pliku danych.").arg(n));
        // Only the first record found sets position; later ones leave it.
        if (records.isEmpty())
            position = static_cast<int>(at - list.begin());
        records << *at;
    }
    // The inner block ends the controller's lifetime before releaseAll is called on the transport.
    ipsforms::LocalSocketTransport transport(*socket);
    {
        ipsforms::TSterFormIPS form(transport);
        ipsforms::prepareController(form);
        // With --preview only the first requested record is shown; the others are ignored. Without
        // it, all of them go to Wydruk, whose result is reported as the count sent.
        if (preview)
            ipsforms::Podglad(form, definition, records.first(), position);
        else
            c.ui.inform(
                QStringLiteral("Wysłano do wydruku rekordów: %1.").arg(ipsforms::Wydruk(form, definition, records)));
    }
    ipsforms::TSterFormIPS::releaseAll(transport);
}

}  // namespace

// Each entry gives, in order: usage text, argument count, variadic flag, needs-company flag, menu
// entry id and handler. A variadic count is a minimum (fill-document needs at least the template
// name). std::map::insert keeps an existing entry with the same key and does not replace it.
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
    table.insert({QStringLiteral("ips-records"),
        {QStringLiteral("ips-records NR_DEFINICJI [--kadry]"), 1, true, true, app::menu::kFormularzeIps,
            commandIpsRecords}});
    table.insert({QStringLiteral("ips-print"),
        {QStringLiteral("ips-print NR_DEFINICJI --record N [--record M ...] [--kadry] --pdf PLIK"), 1, true, true,
            app::menu::kFormularzeIps, commandIpsPrint}});
    table.insert({QStringLiteral("ips-definitions"),
        {QStringLiteral("ips-definitions [--kadry]"), 0, true, true, app::menu::kFormularzeIps,
            commandIpsDefinitions}});
    table.insert({QStringLiteral("ips-definition-save"),
        {QStringLiteral("ips-definition-save [--kadry] NR|new KLUCZ=WARTOŚĆ ..."), 2, true, true,
            app::menu::kFormularzeIps, commandIpsDefinitionSave}});
    table.insert({QStringLiteral("ips-send"),
        {QStringLiteral("ips-send NR_DEFINICJI --record N [--record M ...] [--preview] [--kadry] --socket NAZWA"), 1,
            true, true, app::menu::kFormularzeIps, commandIpsSend}});
    table.insert({QStringLiteral("document-fields"),
        {QStringLiteral("document-fields"), 0, false, true, app::menu::kWzoryDokumentow, commandDocumentFields}});
}

}  // namespace zelbor::cli
