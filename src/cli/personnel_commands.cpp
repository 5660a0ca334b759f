/*
 * Registers the personnel command-line commands in the command table and implements each one as a
 * function of a Context. Each command copies or reads c.options.arguments, takes out its options,
 * and rejects leftovers or malformed values with UsageError before it calls the personnel layer on
 * the session. It then prints the result with printTable or c.out, and sends messages and warnings
 * through c.ui. Declined or refused actions throw Error instead. definedEmployeeList is the only
 * builder exported from this file: it turns a filter text and a print order into a ListReport
 * through DefinedPrintout.
 */
#include "cli/personnel_commands.h"

#include "personnel/averages.h"
#include "personnel/staff_status.h"

#include "app/menu_ids.h"
#include "common/error.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "db/typed_fields.h"
#include "personnel/absences.h"
#include "personnel/defined_printout.h"
#include "personnel/employee_card.h"
#include "personnel/employee_filter.h"
#include "personnel/working_time.h"
#include "personnel/zus_codes.h"

namespace zelbor::cli {

namespace {

using db::field;

// --filter CONDITION, in the language of the filter window.
personnel::EmployeeFilter filterOption(Context& c, QStringList& args)
{
    // The filter option is taken out of the caller's list, which is passed by reference. When
    // --filter is absent, an empty text is parsed. The KartaP columns are the column set that
    // EmployeeFilter::parse receives, so a condition is read against that table.
    const auto text = takeOption(args, QStringLiteral("--filter"));
    return personnel::EmployeeFilter::parse(
        text.value_or(QString()), c.session->store().columns(QStringLiteral("KartaP")));
}

// employees [--employed|--dismissed] [--order name|symbol] [--filter CONDITION]
void commandEmployees(Context& c)
{
    // This is a local copy, so options can be removed from it without changing c.options.
    QStringList args = c.options.arguments;
    const personnel::EmployeeFilter filter = filterOption(c, args);
    const QString order = takeOption(args, QStringLiteral("--order")).value_or(QStringLiteral("name"));
    // The flags are tested in this order, so when both --employed and --dismissed are given, the
    // second test wins and Dismissed is used.
    personnel::Employment employment = personnel::Employment::All;
    if (args.removeAll(QStringLiteral("--employed")) > 0)
        employment = personnel::Employment::Employed;
    if (args.removeAll(QStringLiteral("--dismissed")) > 0)
        employment = personnel::Employment::Dismissed;
    // Whatever is still in args after the options were taken is unrecognised. Only the first
    // leftover is named in the error.
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Nieznany argument: %1").arg(args.first())};
    const personnel::EmployeeFile file(*c.session);
    QList<QStringList> rows;
    // Any --order value other than "symbol", including a misspelt one, gives name order. The
    // filter is passed by address and stays alive for the whole loop.
    for (const QVariantMap& e : file.employees(employment,
             order == QLatin1String("symbol") ? personnel::EmployeeOrder::Symbol : personnel::EmployeeOrder::Name,
             &filter)) {
        rows << QStringList{field(e, QStringLiteral("IDPrac")).toString(),
            field(e, QStringLiteral("PRACOWNI")).toString(), field(e, QStringLiteral("Nazwisko")).toString(),
            field(e, QStringLiteral("Imie")).toString(), field(e, QStringLiteral("DataZwol")).toString()};
    }
    // The headers are the same field names that are read from each row, in the same order.
    printTable(c.out, {"IDPrac", "PRACOWNI", "Nazwisko", "Imie", "DataZwol"}, rows);
}

// employee-save [ID|new] FIELD=VALUE ...: a new employee starts from the
// defaults of the card; an existing one changes the fields given.
void commandEmployeeSave(Context& c)
{
    const QStringList& args = c.options.arguments;
    const personnel::EmployeeFile file(*c.session);
    // the typed fields are checked first: a key is never typed, so a new
    // record cannot take an existing employee's number
    const QVariantMap values = db::typedFields(c.session->store(), QStringLiteral("KartaP"), fieldValues(args.mid(1)));
    // The first argument is either the word "new" or an employee ID; idArgument handles the second
    // case. The typed values have already been checked at this point, so a bad value fails before
    // any record is loaded.
    QVariantMap record = args.at(0) == QLatin1String("new") ? file.newEmployee() : file.record(idArgument(args.at(0)));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // matchingField picks the record's own spelling of the given name. When it returns an
        // empty string, the name is inserted exactly as typed, which adds a new key to the map.
        const QString name = db::matchingField(record.keys(), it.key());
        record.insert(name.isEmpty() ? it.key() : name, it.value());
    }
    // save runs before the warnings are worked out, so the warnings describe the record in the
    // state in which it was saved.
    c.out << file.save(record) << '\n';
    // Warnings go through c.ui and not into c.out, so the saved result is the only thing printed
    // to the output.
    for (const QString& warning : personnel::EmployeeFile::warningsOnSave(record))
        c.ui.warn(warning);
}

// employee-delete ID: asks as the card does (--answer yes to confirm).
void commandEmployeeDelete(Context& c)
{
    // remove returns false when the user does not confirm. Throwing Cancelled keeps the success
    // line below from being printed.
    if (!personnel::EmployeeFile(*c.session).remove(c.ui, idArgument(c.options.arguments.at(0))))
        throw Error(QStringLiteral("Kartoteka nie została usunięta."), Error::Kind::Cancelled);
    c.out << QStringLiteral("Kartoteka została usunięta.\n");
}

// absence-add ID KIND FROM [TO]: the totals of the year of today are counted again.
void commandAbsenceAdd(Context& c)
{
    const QStringList& args = c.options.arguments;
    // Only ID, kind and OD are required. DO is added only when a fourth argument is given. The
    // Absences object is built for the year of c.options.today, whatever year OD falls in.
    QVariantMap absence = {{QStringLiteral("IDPrac"), idArgument(args.at(0))}, {QStringLiteral("Symbol"), args.at(1)},
        {QStringLiteral("OD"), dateArgument(QStringLiteral("OD"), args.at(2))}};
    if (args.size() > 3)
        absence.insert(QStringLiteral("DO"), dateArgument(QStringLiteral("DO"), args.at(3)));
    c.out << personnel::Absences(*c.session, c.options.today.year()).save(absence) << '\n';
}

// absences-recount YEAR [ID]: "Popraw nieobecności wszystkich pracowników".
void commandAbsencesRecount(Context& c)
{
    const QStringList& args = c.options.arguments;
    bool ok = false;
    // The argument must be a whole number in the range 1900 to 2099. For example, "abc" fails
    // toInt and "2100" fails the range check.
    const int year = args.at(0).toInt(&ok);
    if (!ok || year < 1900 || year > 2099)
        throw UsageError{QStringLiteral("Nieprawidłowy rok: %1").arg(args.at(0))};
    // Without an ID, an empty optional is passed to recount.
    personnel::Absences(*c.session, year)
        .recount(args.size() > 1 ? std::optional<qint64>(idArgument(args.at(1))) : std::nullopt);
    c.out << QStringLiteral("Nieobecności zostały przeliczone.\n");
}

// working-time YYYY-MM set ID FIELD=VALUE ... | copy [--all-values] | fill ID [--all-values]
//   | fields | target FIELD [CONSTANT]
void commandWorkingTime(Context& c)
{
    QStringList args = c.options.arguments;
    // The flag is removed wherever it appears, so the positional checks below count arguments
    // without it. For example, "2024-03 copy --all-values" becomes two arguments. The methods
    // receive the inverted flag, !allValues.
    const bool allValues = args.removeAll(QStringLiteral("--all-values")) > 0;
    const auto [year, month] = monthArgument(args.at(0));
    const personnel::WorkingTime time(*c.session, year, month);
    // args.value returns an empty string when there is no action word, and that falls through to
    // the usage error.
    const QString action = args.value(1);
    // set needs an ID and at least one FIELD=VALUE. Each pair is written with its own setValue
    // call, with the value passed as a string.
    if (action == QLatin1String("set") && args.size() >= 4) {
        const qint64 id = idArgument(args.at(2));
        const QVariantMap values = fieldValues(args.mid(3));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            time.setValue(id, it.key(), it.value().toString());
    } else if (action == QLatin1String("copy") && args.size() == 2) {
        c.out << QStringLiteral("Zmienione kartoteki: %1\n").arg(time.copyToCards(!allValues));
    } else if (action == QLatin1String("fill") && args.size() == 3) {
        c.out << QStringLiteral("Uzupełnieni pracownicy: %1\n")
                     .arg(time.fillFrom(idArgument(args.at(2)), !allValues, nullptr));
    } else if (action == QLatin1String("fields") && args.size() == 2) {
        QList<QStringList> rows;
        // CP rows are listed first and PR rows after them, all in one table.
        for (const QString& type : {QStringLiteral("CP"), QStringLiteral("PR")}) {
            for (const QVariantMap& r : time.catalogue(type))
                rows << QStringList{r.value(QStringLiteral("Pole")).toString(),
                    r.value(QStringLiteral("Symbol")).toString(), r.value(QStringLiteral("Stala")).toString(),
                    r.value(QStringLiteral("Opis")).toString()};
        }
        printTable(c.out, {"Pole", "Stała", "Stała na kartotece pracownika", "Opis"}, rows);
    } else if (action == QLatin1String("target") && (args.size() == 3 || args.size() == 4)) {
        // the constant a field is copied to; none when not given
        QVariantMap row;
        for (const QString& type : {QStringLiteral("CP"), QStringLiteral("PR")}) {
            for (const QVariantMap& r : time.catalogue(type)) {
                // The name comparison ignores case. Every catalogue row is examined, so if the
                // name occurs more than once, the last match wins; a PR row would override a CP
                // row.
                if (r.value(QStringLiteral("Pole")).toString().compare(args.at(2), Qt::CaseInsensitive) == 0)
                    row = r;
            }
        }
        if (row.isEmpty())
            throw Error::refused(QStringLiteral("Nieznane pole czasu pracy: %1").arg(args.at(2)));
        // args.value(3) is an empty string when no constant is given. The row's existing
        // description is passed along unchanged.
        time.describe(row.value(QStringLiteral("IDpole")).toLongLong(), args.value(3),
            row.value(QStringLiteral("Opis")).toString());
        c.out << QStringLiteral("Zapisano.\n");
    } else {
        throw UsageError{QStringLiteral("Użycie: zelbor-cli working-time RRRR-MM set ID POLE=WARTOŚĆ ... | copy "
                                        "[--all-values] | fill ID [--all-values] | fields | target POLE [STAŁA]")};
    }
}

// zus-codes GROUP: the codes of a group of the dictionary.
void commandZusCodes(Context& c)
{
    bool ok = false;
    // The group must parse as an integer. No range is checked here.
    const int group = c.options.arguments.at(0).toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("Nieprawidłowa grupa: %1").arg(c.options.arguments.at(0))};
    QList<QStringList> rows;
    for (const auto& code : personnel::zusCodes(*c.session, group))
        rows << QStringList{code.subgroupName, code.kod, code.opis};
    printTable(c.out, {"Podgrupa", "KOD", "OPIS"}, rows);
}

// printout-columns [add IDPOLA | remove IDPOLA | up IDPOLA | down IDPOLA]:
// the columns of "Wydruki definiowane", listed after the change.
void commandPrintoutColumns(Context& c)
{
    const QStringList& args = c.options.arguments;
    const personnel::DefinedPrintout printout(*c.session);
    // With no arguments, nothing is changed and only the list is printed. Any change needs exactly
    // an action and an ID.
    if (!args.isEmpty()) {
        if (args.size() != 2)
            throw UsageError{QStringLiteral("Użycie: zelbor-cli printout-columns [add|remove|up|down ID]")};
        const qint64 id = idArgument(args.at(1));
        if (args.at(0) == QLatin1String("add"))
            printout.add(id);
        else if (args.at(0) == QLatin1String("remove"))
            printout.remove(id);
        else if (args.at(0) == QLatin1String("up") || args.at(0) == QLatin1String("down"))
            printout.move(id, args.at(0) == QLatin1String("up") ? -1 : 1);
        else
            throw UsageError{QStringLiteral("Nieznana zmiana kolumn: %1").arg(args.at(0))};
    }
    QList<QStringList> rows;
    for (const QVariantMap& col : printout.columns()) {
        rows << QStringList{field(col, QStringLiteral("IDPola")).toString(),
            field(col, QStringLiteral("Pole")).toString(), field(col, QStringLiteral("Tytul")).toString(),
            field(col, QStringLiteral("Dlugosc")).toString()};
    }
    printTable(c.out, {"IDPola", "Pole", "Tytul", "Dlugosc"}, rows);
    // The width label is printed after the table, from the printout's current width.
    c.out << personnel::DefinedPrintout::widthLabel(printout.width()) << '\n';
}

// staff RRRR-MM-DD [--dismissed|--all]: "Stan zatrudnienia na dzień".
void commandStaff(Context& c)
{
    QStringList args = c.options.arguments;
    const bool dismissed = args.removeAll(QStringLiteral("--dismissed")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    // One date is required. --dismissed and --all together are refused, so the mode choice below
    // never sees both flags set.
    if (args.size() != 1 || (dismissed && all))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli staff RRRR-MM-DD [--dismissed|--all]")};
    const QDate day = dateArgument(QStringLiteral("dzień"), args.first());
    const auto mode = all ? personnel::StaffMode::All
        : dismissed       ? personnel::StaffMode::Dismissed
                          : personnel::StaffMode::Employed;
    const auto rows = personnel::staffOnDay(*c.session, mode, day);
    QList<QStringList> lines;
    // Fields are looked up by these names. The header list below gives display names in the same
    // order.
    const char* const columns[] = {"IDPrac", "Nazwisko", "Imie", "GrupaZaw", "Dzial", "Wydzial", "Oddzial"};
    for (const QVariantMap& r : rows) {
        QStringList line;
        for (const char* f : columns)
            line << db::field(r, QString::fromLatin1(f)).toString();
        lines << line;
    }
    printTable(c.out,
        {QStringLiteral("IDPrac"), QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Grupa zawodowa"),
            QStringLiteral("Dział"), QStringLiteral("Wydział"), QStringLiteral("Oddział")},
        lines);
    // The count goes through c.ui, so c.out carries only the table.
    c.ui.inform(QStringLiteral("liczba pracowników: %1").arg(rows.size()));
}

// averages ID_ALGORYTMU [--employee ID]: "Oblicz" of a rule; prints the
// positions and the final values of every employee, or of one.
void commandAverages(Context& c)
{
    QStringList args = c.options.arguments;
    // Once --employee ID has been taken out, exactly one argument, the rule ID, must remain.
    const std::optional<qint64> employee = idOption(args, QStringLiteral("--employee"));
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli averages ID_ALGORYTMU [--employee ID]")};
    const qint64 ruleId = idArgument(args.first());
    personnel::Averages averages(*c.session, c.ui);
    // Oblicz computes results for every employee the rule covers. --employee only narrows what is
    // printed.
    const QMap<qint64, double> results = averages.Oblicz(ruleId);
    QList<QStringList> lines;
    // All employees from KartaP are walked in ID order, and the one not asked for is skipped.
    for (const QVariantMap& e : db::rowsOf(
             c.session->store().exec(QStringLiteral("SELECT IDPrac, Nazwisko, Imie FROM KartaP ORDER BY IDPrac")))) {
        const qint64 id = db::field(e, QStringLiteral("IDPrac")).toLongLong();
        if (employee && *employee != id)
            continue;
        const QString name = db::field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + db::field(e, QStringLiteral("Imie")).toString();
        for (const QVariantMap& p : averages.positions(ruleId, id)) {
            // Numeric fields are printed with two decimals, so 1234.5 becomes "1234.50".
            auto n = [&](const char* f) { return QString::number(db::number(p, QString::fromLatin1(f)), 'f', 2); };
            lines << QStringList{QString::number(id), name,
                db::field(p, QStringLiteral("Rok")).toString() + QLatin1Char('-')
                    + db::field(p, QStringLiteral("Mc")).toString().rightJustified(2, u'0'),
                n("S"), db::field(p, QStringLiteral("R")).toString(), db::field(p, QStringLiteral("W")).toString(),
                n("Wynik")};
        }
        // The average line appears only for employees that have a value in Oblicz's results.
        if (results.contains(id))
            lines << QStringList{QString::number(id), name, QStringLiteral("średnia"), QString(), QString(), QString(),
                QString::number(results.value(id), 'f', 2)};
    }
    printTable(c.out,
        {QStringLiteral("IDPrac"), QStringLiteral("Pracownik"), QStringLiteral("Okres"), QStringLiteral("S"),
            QStringLiteral("R"), QStringLiteral("N"), QStringLiteral("Wynik")},
        lines);
}

}  // namespace

reports::ListReport definedEmployeeList(
    Context& c, const QString& filterText, const QString& title, payroll::PrintOrder order)
{
    const personnel::EmployeeFilter filter
        = personnel::EmployeeFilter::parse(filterText, c.session->store().columns(QStringLiteral("KartaP")));
    // The filter is passed by address and stays alive until report returns. The payroll print
    // order is mapped onto the personnel employee order.
    return personnel::DefinedPrintout(*c.session)
        .report(title,
            order == payroll::PrintOrder::Symbol ? personnel::EmployeeOrder::Symbol : personnel::EmployeeOrder::Name,
            &filter);
}

void addPersonnelCommands(std::map<QString, Command>& table)
{
    // std::map::insert leaves an entry that already exists unchanged, so a name that is registered
    // twice keeps its first command.
    table.insert({QStringLiteral("averages"),
        {QStringLiteral("averages ID_ALGORYTMU [--employee ID]"), 1, true, true, app::menu::kSrednie,
            commandAverages}});
    table.insert({QStringLiteral("staff"),
        {QStringLiteral("staff RRRR-MM-DD [--dismissed|--all]"), 1, true, true, app::menu::kStanZatrudnienia,
            commandStaff}});
    table.insert({QStringLiteral("employees"),
        {QStringLiteral("employees [--employed|--dismissed] [--order name|symbol] [--filter WARUNEK]"), 0, true, true,
            app::menu::kKartoteki, commandEmployees}});
    table.insert({QStringLiteral("employee-save"),
        {QStringLiteral("employee-save ID|new POLE=WARTOŚĆ ..."), 1, true, true, app::menu::kKartoteki,
            commandEmployeeSave}});
    table.insert({QStringLiteral("employee-delete"),
        {QStringLiteral("employee-delete ID"), 1, false, true, app::menu::kKartoteki, commandEmployeeDelete}});
    table.insert({QStringLiteral("absence-add"),
        {QStringLiteral("absence-add ID RODZAJ RRRR-MM-DD [RRRR-MM-DD]"), 3, true, true, app::menu::kKartoteki,
            commandAbsenceAdd}});
    table.insert({QStringLiteral("absences-recount"),
        {QStringLiteral("absences-recount ROK [ID]"), 1, true, true, app::menu::kKartoteki, commandAbsencesRecount}});
    table.insert({QStringLiteral("working-time"),
        {QStringLiteral("working-time RRRR-MM set ID POLE=WARTOŚĆ ... | copy | fill ID [--all-values] | fields | "
                        "target POLE [STAŁA]"),
            2, true, true, app::menu::kCzasPracy, commandWorkingTime}});
    table.insert({QStringLiteral("printout-columns"),
        {QStringLiteral("printout-columns [add|remove|up|down IDPOLA]"), 0, true, true, app::menu::kWydrukListy,
            commandPrintoutColumns}});
    table.insert({QStringLiteral("zus-codes"),
        {QStringLiteral("zus-codes GRUPA"), 1, false, true, app::menu::kKartoteki, commandZusCodes}});
}

}  // namespace zelbor::cli
