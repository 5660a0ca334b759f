/*
 * Provides two command-line commands that write ZUS files: "kedu" makes a month's settlement
 * documents and "kedu-register" makes registration documents for chosen employees. Each handler
 * copies the command's arguments, takes flags and options out of the copy, and insists that
 * exactly one positional argument remains. It then calls the zus layer with the session and
 * directory from Context and prints what comes back to c.out. addZusCommands enters both handlers
 * into the command table with their usage text and menu entries.
 */
#include "cli/zus_commands.h"

#include "app/menu_ids.h"
#include "zus/registration_documents.h"
#include "zus/zus_settlement.h"

namespace zelbor::cli {

namespace {

// Each comma-separated code is trimmed and compared, ignoring case, against the code of every
// known document, so "dra, rca" selects DRA and RCA. A code typed twice is added twice, and text
// of only commas gives an empty list without error.
QList<zus::ZusDocument> documentsArgument(const QString& text)
{
    QList<zus::ZusDocument> documents;
    for (const QString& code : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool known = false;
        for (zus::ZusDocument d : zus::allZusDocuments()) {
            if (zus::documentCode(d).compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
                documents << d;
                known = true;
            }
        }
        // An unknown code stops the whole command before anything is written.
        if (!known)
            throw UsageError{QStringLiteral("Nieznany dokument: %1 (DRA, RNA, RCA, RZA, RSA).").arg(code)};
    }
    return documents;
}

// kedu RRRR-MM --docs DRA,RCA,... [--set] [--overwrite] [--date D] [--paid-from D --paid-to D] [--out-dir DIR]:
// the window's "Twórz dokumenty" (or with --set "Tworz zestaw"); prints its
// summary and the files written. Nothing is opened.
void commandKedu(Context& c)
{
    // Works on a copy, so removing flags leaves c.options untouched.
    QStringList args = c.options.arguments;
    const bool set = args.removeAll(QStringLiteral("--set")) > 0;
    zus::SettlementRequest request;
    request.overwrite = args.removeAll(QStringLiteral("--overwrite")) > 0;
    const auto docs = takeOption(args, QStringLiteral("--docs"));
    if (!docs)
        throw UsageError{QStringLiteral("Proszę podać dokumenty: --docs DRA,RNA,RCA,RZA,RSA")};
    request.documents = documentsArgument(*docs);
    // Each date option may be left out; dates not given keep what SettlementRequest sets by
    // default.
    if (const auto date = takeOption(args, QStringLiteral("--date")))
        request.dates.declaration = dateArgument(QStringLiteral("--date"), *date);
    if (const auto from = takeOption(args, QStringLiteral("--paid-from")))
        request.dates.paidFrom = dateArgument(QStringLiteral("--paid-from"), *from);
    if (const auto to = takeOption(args, QStringLiteral("--paid-to")))
        request.dates.paidTo = dateArgument(QStringLiteral("--paid-to"), *to);
    if (const auto folder = takeOption(args, QStringLiteral("--out-dir")))
        request.folder = *folder;
    // Checked after every known option has been taken, so an unknown option still left in args is
    // refused here.
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli kedu RRRR-MM --docs DRA,RCA,... [--set] [--overwrite] "
                                        "[--date RRRR-MM-DD] [--paid-from RRRR-MM-DD --paid-to RRRR-MM-DD] "
                                        "[--out-dir KATALOG]")};
    // monthArgument gives a (year, month) pair, assigned into the request through std::tie.
    std::tie(request.year, request.month) = monthArgument(args.at(0));
    // --set chooses TworzZestaw instead of TworzDokumenty; both get the same request.
    const zus::SettlementResult result = set ? zus::TworzZestaw(*c.session, c.directory, request)
                                             : zus::TworzDokumenty(*c.session, c.directory, request);
    for (const QString& line : result.summary)
        c.out << line << '\n';
    for (const QString& file : result.files)
        c.out << QStringLiteral("plik: ") << file << '\n';
}

// kedu-register ZUA|ZWUA|ZIUA|ZZA --employees ID,ID... [--out-dir DIR]: the
// set of registration documents of the employees given (their marks on
// the cards are left as they are).
void commandKeduRegister(Context& c)
{
    QStringList args = c.options.arguments;
    const auto list = takeOption(args, QStringLiteral("--employees"));
    // Without --out-dir the folder is an empty string, passed on as is.
    const QString folder = takeOption(args, QStringLiteral("--out-dir")).value_or(QString());
    if (!list || args.size() != 1)
        throw UsageError{QStringLiteral(
            "Użycie: zelbor-cli kedu-register ZUA|ZWUA|ZIUA|ZZA --employees ID,ID... [--out-dir KATALOG]")};
    QList<qint64> employees;
    // Ids are trimmed one by one and empty pieces between commas are skipped; idArgument decides
    // what a bad id does.
    for (const QString& id : list->split(QLatin1Char(','), Qt::SkipEmptyParts))
        employees << idArgument(id.trimmed());
    const zus::RegistrationResult result
        = zus::TworzZestawDokumentow(*c.session, c.directory, zus::registrationKindOf(args.at(0)), employees, folder);
    c.out << QStringLiteral("dokumentów: ") << result.documents << '\n'
          << QStringLiteral("plik: ") << result.path << '\n';
}

}  // namespace

void addZusCommands(std::map<QString, Command>& table)
{
    // std::map::insert leaves in place any entry already stored under the same name.
    table.insert({QStringLiteral("kedu"),
        {QStringLiteral("kedu RRRR-MM --docs DRA,RNA,RCA,RZA,RSA [--set] [--overwrite] [--date RRRR-MM-DD] "
                        "[--paid-from RRRR-MM-DD --paid-to RRRR-MM-DD] [--out-dir KATALOG]"),
            1, true, true, app::menu::kPlatnik, commandKedu}});
    table.insert({QStringLiteral("kedu-register"),
        {QStringLiteral("kedu-register ZUA|ZWUA|ZIUA|ZZA --employees ID,ID... [--out-dir KATALOG]"), 1, true, true,
            app::menu::kDokumentyZus, commandKeduRegister}});
}

}  // namespace zelbor::cli
