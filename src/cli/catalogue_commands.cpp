/*
 * Implements the catalogue commands over a company's records. Components, tax types and list
 * definitions share one generic driver. A RecordCatalogue holds the table, the key column, the
 * listed columns and four callbacks into the payroll functions, and runRecordCatalogue sends list,
 * show, set, new and delete to them, turning POLE=WARTOŚĆ pairs into typed values through
 * db::typedFields. ZUS sets, users and parameters have their own handlers: sets are found by
 * symbol, users may change only four named fields, and the parameters are a single record. Each
 * catalogue is built once, as a function-local static, on its first use.
 */
#include "cli/catalogue_commands.h"

#include "app/company_parameters.h"
#include "app/menu_ids.h"
#include "app/user_admin.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "db/typed_fields.h"
#include "payroll/component_catalog.h"
#include "payroll/list_definitions.h"
#include "payroll/zus_sets.h"

#include <QFile>

#include <cstdio>

namespace zelbor::cli {

namespace {

using db::field;

// A catalogue of records with a numeric key, as its window keeps it.
struct RecordCatalogue {
    // The table name given to db::typedFields, which types the given values by that table.
    QString table;
    // The key column. findRecord matches ids against it, and it is removed from a new record
    // before saving.
    QString key;
    // The listed columns are also the header row of the list table.
    QStringList listed;  // the columns of "list"
    // Returns every record. findRecord searches this whole list, so show and set read the table
    // again on each call.
    std::function<QList<QVariantMap>(const app::CompanySession&)> all;
    // The starting record for "new", onto which the given fields are laid.
    std::function<QVariantMap(const app::CompanySession&)> fresh;
    // Stores a record. set and new print the number it returns.
    std::function<qint64(const app::CompanySession&, const QVariantMap&)> save;
    // Deletes by id and may ask through the Interaction. False means the record was not deleted,
    // which becomes a cancellation.
    std::function<bool(const app::CompanySession&, Interaction&, qint64)> remove;
};

// A linear search by key through all(). An unknown id, as in "show 999" when there is no record
// 999, is refused rather than treated as a usage error.
QVariantMap findRecord(const RecordCatalogue& catalogue, Context& c, qint64 id)
{
    for (const QVariantMap& row : catalogue.all(*c.session)) {
        if (field(row, catalogue.key).toLongLong() == id)
            return row;
    }
    throw Error::refused(QStringLiteral("Nie ma rekordu o numerze %1.").arg(id));
}

// One row per field in QVariantMap's key order, so fields appear sorted by name and not in the
// table's column order.
void printRecord(QTextStream& out, const QVariantMap& row)
{
    QList<QStringList> rows;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        rows << QStringList{it.key(), plainText(it.value())};
    printTable(out, {QStringLiteral("Pole"), QStringLiteral("Wartość")}, rows);
}

// The typed fields over a record: real columns, no key, text checked.
QVariantMap withTyped(Context& c, const RecordCatalogue& catalogue, QVariantMap record, const QStringList& pairs)
{
    // db::typedFields converts the POLE=WARTOŚĆ texts for this table. Each typed value then
    // replaces the record's field that matchingField finds for it, keeping the record's own
    // spelling of the name. A name with no match is inserted as given.
    const QVariantMap typed = db::typedFields(c.session->store(), catalogue.table, fieldValues(pairs));
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        const QString name = db::matchingField(record.keys(), it.key());
        record.insert(name.isEmpty() ? it.key() : name, it.value());
    }
    return record;
}

void runRecordCatalogue(Context& c, const RecordCatalogue& catalogue)
{
    const QStringList& args = c.options.arguments;
    const QString action = args.value(0);
    // Only the catalogue's listed columns are shown, in its order, with plainText for each value.
    if (action == QLatin1String("list") && args.size() == 1) {
        QList<QStringList> rows;
        for (const QVariantMap& row : catalogue.all(*c.session)) {
            QStringList cells;
            for (const QString& column : catalogue.listed)
                cells << plainText(field(row, column));
            rows << cells;
        }
        printTable(c.out, catalogue.listed, rows);
    } else if (action == QLatin1String("show") && args.size() == 2) {
        printRecord(c.out, findRecord(catalogue, c, idArgument(args.at(1))));
    } else if (action == QLatin1String("set") && args.size() >= 3) {
        // The stored record is read, the given pairs are laid over it, and the whole record is
        // saved, so fields not named keep their stored values.
        const qint64 id = idArgument(args.at(1));
        QVariantMap record = withTyped(c, catalogue, findRecord(catalogue, c, id), args.mid(2));
        c.out << catalogue.save(*c.session, record) << '\n';
    } else if (action == QLatin1String("new") && args.size() >= 2) {
        QVariantMap record = withTyped(c, catalogue, catalogue.fresh(*c.session), args.mid(1));
        // The key is removed after the fields are applied, so a key given among the pairs is
        // dropped as well and save receives a record without one.
        record.remove(db::matchingField(record.keys(), catalogue.key));
        c.out << catalogue.save(*c.session, record) << '\n';
    } else if (action == QLatin1String("delete") && args.size() == 2) {
        // The callback may ask a question through c.ui. False is reported as a cancellation, not
        // as success.
        if (!catalogue.remove(*c.session, c.ui, idArgument(args.at(1))))
            throw Error(QStringLiteral("Rekord nie został usunięty."), Error::Kind::Cancelled);
        c.out << QStringLiteral("Rekord został usunięty.\n");
    } else {
        // A wrong action or a wrong count ends here, e.g. "components show" without an id. The
        // usage text names the command actually run.
        throw UsageError{QStringLiteral("Użycie: zelbor-cli %1 list | show ID | set ID POLE=WARTOŚĆ ... | new "
                                        "POLE=WARTOŚĆ ... | delete ID")
                             .arg(c.options.command)};
    }
}

const RecordCatalogue& components()
{
    // Static, so it is built on the first call and the same instance is returned afterwards.
    // listComponents receives IDSkladnik.
    static const RecordCatalogue catalogue{QStringLiteral("SKLADNIK"), QStringLiteral("IDSkladnik"),
        {QStringLiteral("IDSkladnik"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("ObliczWG"),
            QStringLiteral("TypSkl")},
        [](const app::CompanySession& s) { return payroll::listComponents(s, QStringLiteral("IDSkladnik")); },
        [](const app::CompanySession& s) { return payroll::newComponent(s); },
        [](const app::CompanySession& s, const QVariantMap& r) { return payroll::saveComponent(s, r); },
        [](const app::CompanySession& s, Interaction& ui, qint64 id) { return payroll::deleteComponent(s, ui, id); }};
    return catalogue;
}

const RecordCatalogue& taxTypes()
{
    // "new" for tax types starts from an empty record, so only the given fields, typed by SKLPOD,
    // are saved.
    static const RecordCatalogue catalogue{QStringLiteral("SKLPOD"), QStringLiteral("IDSkladSpec"),
        {QStringLiteral("IDSkladSpec"), QStringLiteral("Symbol"), QStringLiteral("Opis")},
        [](const app::CompanySession& s) { return payroll::listTaxTypes(s); },
        [](const app::CompanySession&) { return QVariantMap(); },
        [](const app::CompanySession& s, const QVariantMap& r) { return payroll::saveTaxType(s, r); },
        [](const app::CompanySession& s, Interaction&, qint64 id) {
            payroll::deleteTaxType(s, id);  // as the window: no question
            // The delete is reported as done whenever deleteTaxType returns.
            return true;
        }};
    return catalogue;
}

const RecordCatalogue& lists()
{
    // List definitions are listed with their cost month and year columns, as named in the table.
    static const RecordCatalogue catalogue{QStringLiteral("TabListy"), QStringLiteral("IdLista"),
        {QStringLiteral("IdLista"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("MCkoszt"),
            QStringLiteral("ROKkoszt"), QStringLiteral("TypL")},
        [](const app::CompanySession& s) { return payroll::listDefinitions(s); },
        [](const app::CompanySession& s) { return payroll::newListDefinition(s); },
        [](const app::CompanySession& s, const QVariantMap& r) { return payroll::saveListDefinition(s, r); },
        [](const app::CompanySession& s, Interaction& ui, qint64 id) {
            return payroll::deleteListDefinition(s, ui, id);
        }};
    return catalogue;
}

void commandComponents(Context& c)
{
    runRecordCatalogue(c, components());
}

void commandTaxTypes(Context& c)
{
    runRecordCatalogue(c, taxTypes());
}

void commandLists(Context& c)
{
    runRecordCatalogue(c, lists());
}

// zus-sets list | show SYMBOL | set SYMBOL Opis=TEXT | new | delete SYMBOL:
// the sets, and a set's items with "show".
void commandZusSets(Context& c)
{
    const QStringList& args = c.options.arguments;
    const QString action = args.value(0);
    const app::CompanySession& session = *c.session;
    // Reads all sets and returns the first whose symbol equals the text exactly. Otherwise the
    // command is refused with the symbol named.
    auto findSet = [&](const QString& symbol) {
        for (const payroll::ZusSet& set : payroll::listZusSets(session)) {
            if (set.symbol == symbol)
                return set;
        }
        throw Error::refused(QStringLiteral("Nie ma zestawu ZUS %1.").arg(symbol));
    };
    if (action == QLatin1String("list") && args.size() == 1) {
        QList<QStringList> rows;
        for (const payroll::ZusSet& set : payroll::listZusSets(session))
            rows << QStringList{set.symbol, set.opis};
        printTable(c.out, {QStringLiteral("Symbol"), QStringLiteral("Opis")}, rows);
    } else if (action == QLatin1String("show") && args.size() == 2) {
        // The result is not used. The call only makes an unknown symbol fail before any items are
        // listed, instead of printing an empty table.
        findSet(args.at(1));
        QList<QStringList> rows;
        for (const QVariantMap& item : payroll::listZusItems(session, args.at(1))) {
            rows << QStringList{plainText(field(item, QStringLiteral("IDSkladSpec"))),
                plainText(field(item, QStringLiteral("Opis"))), plainText(field(item, QStringLiteral("PROC"))),
                plainText(field(item, QStringLiteral("PlaciPracownik")))};
        }
        printTable(c.out,
            {QStringLiteral("IDSkladSpec"), QStringLiteral("Opis"), QStringLiteral("PROC"),
                QStringLiteral("PlaciPracownik")},
            rows);
    } else if (action == QLatin1String("set") && args.size() == 3) {
        payroll::ZusSet set = findSet(args.at(1));
        const QVariantMap values = fieldValues(args.mid(2));
        // Exactly one pair, named Opis in any case. "opis=Nowy" passes, while "Opis=a Nazwa=b" or
        // "Nazwa=b" fail with the usage.
        if (values.size() != 1 || values.firstKey().compare(QLatin1String("Opis"), Qt::CaseInsensitive) != 0)
            throw UsageError{QStringLiteral("Zestaw ZUS zmienia się przez Opis=TEKST.")};
        // The text goes through input::text with the limit 50 before being stored in the set.
        set.opis = input::text(QStringLiteral("Opis"), values.first().toString(), 50);
        // The set is saved under its own symbol, so set changes only the description and never the
        // symbol.
        payroll::saveZusSet(session, set.symbol, set);
    } else if (action == QLatin1String("new") && args.size() == 1) {
        // A new set is made with no fields given, and the value newZusSet returns is printed.
        c.out << payroll::newZusSet(session) << '\n';
    } else if (action == QLatin1String("delete") && args.size() == 2) {
        findSet(args.at(1));
        if (!payroll::deleteZusSet(session, c.ui, args.at(1)))
            throw Error(QStringLiteral("Zestaw nie został usunięty."), Error::Kind::Cancelled);
        c.out << QStringLiteral("Zestaw został usunięty.\n");
    } else {
        throw UsageError{QStringLiteral(
            "Użycie: zelbor-cli zus-sets list | show SYMBOL | set SYMBOL Opis=TEKST | new | delete SYMBOL")};
    }
}

// users list | new SYMBOL LEVEL [Nazwisko=… Imie=…] | set ID POLE=WARTOŚĆ |
// delete ID | password SYMBOL (the new password read from standard input)
void commandUsers(Context& c)
{
    const QStringList& args = c.options.arguments;
    const QString action = args.value(0);
    const app::CompanySession& session = *c.session;
    // Generic over the predicate, so the same search serves lookup by id for set and by symbol for
    // password. An unknown user is refused.
    auto findUser = [&](auto matches) {
        for (const app::UserRow& user : app::listUsers(session)) {
            if (matches(user))
                return user;
        }
        throw Error::refused(QStringLiteral("Nie ma takiego użytkownika."));
    };
    // Only Symbol, Nazwisko, Imie and Priorytet can be set, with names matched in any case. Any
    // other name, the password included, is refused with a pointer to "users password".
    auto apply = [&](app::UserRow& user, const QStringList& pairs) {
        const QVariantMap values = fieldValues(pairs);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QString& name = it.key();
            const QString text = it.value().toString();
            // Each text goes through input::text with its own limit: 8, 25 or 20. Priorytet must
            // be a whole number from 0 to 2, and when input::number gives no value the level is
            // stored as -1.
            if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                user.symbol = input::text(name, text, 8);
            else if (name.compare(QLatin1String("Nazwisko"), Qt::CaseInsensitive) == 0)
                user.nazwisko = input::text(name, text, 25);
            else if (name.compare(QLatin1String("Imie"), Qt::CaseInsensitive) == 0)
                user.imie = input::text(name, text, 20);
            else if (name.compare(QLatin1String("Priorytet"), Qt::CaseInsensitive) == 0)
                user.priorytet = input::number(name, text, input::NumberRange::whole(0, 2)).value_or(-1);
            else
                throw Error::refused(QStringLiteral("Pola %1 nie można ustawić (hasło: users password).").arg(name));
        }
    };
    // The password column shows only whether a password is set, never its value.
    if (action == QLatin1String("list") && args.size() == 1) {
        QList<QStringList> rows;
        for (const app::UserRow& u : app::listUsers(session))
            rows << QStringList{QString::number(u.id), u.symbol, u.nazwisko, u.imie, plainText(u.priorytet),
                u.hasPassword ? QStringLiteral("ustawione") : QString()};
        printTable(c.out, {"ID", "Symbol", "Nazwisko", "Imie", "Priorytet", "Haslo"}, rows);
    } else if (action == QLatin1String("new") && args.size() >= 2) {
        // A new user starts from a default UserRow. Every argument after "new" must be a
        // POLE=WARTOŚĆ pair, or fieldValues gives a usage error.
        app::UserRow user;
        apply(user, args.mid(1));
        c.out << app::saveUser(session, user) << '\n';
    } else if (action == QLatin1String("set") && args.size() >= 3) {
        const qint64 id = idArgument(args.at(1));
        // The stored row is read first, so fields not given keep their values when it is saved.
        app::UserRow user = findUser([id](const app::UserRow& u) { return u.id == id; });
        apply(user, args.mid(2));
        c.out << app::saveUser(session, user) << '\n';
    } else if (action == QLatin1String("delete") && args.size() == 2) {
        if (!app::deleteUser(session, c.ui, idArgument(args.at(1))))
            throw Error(QStringLiteral("Użytkownik nie został usunięty."), Error::Kind::Cancelled);
        c.out << QStringLiteral("Użytkownik został usunięty.\n");
    } else if (action == QLatin1String("password") && args.size() == 2) {
        const QString symbol = args.at(1);
        const app::UserRow user = findUser([&](const app::UserRow& u) { return u.symbol == symbol; });
        // the password never stands on the command line, where others may read it
        QFile in;
        // stdin is wrapped in a QFile and only its first line is read.
        if (!in.open(stdin, QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nie można odczytać hasła ze standardowego wejścia."));
        // Both \n and \r are removed, so "abc\r\n" gives "abc". An empty line removes the
        // password, as the message below reports.
        const QString password = QString::fromUtf8(in.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        app::setUserPassword(session, user.id, password);
        c.out << (password.isEmpty() ? QStringLiteral("Hasło zostało usunięte.\n")
                                     : QStringLiteral("Hasło zostało ustawione.\n"));
    } else {
        throw UsageError{QStringLiteral("Użycie: zelbor-cli users list | new POLE=WARTOŚĆ ... | set ID POLE=WARTOŚĆ "
                                        "... | delete ID | password SYMBOL (hasło ze standardowego wejścia)")};
    }
}

// params list | set POLE=WARTOŚĆ ...: the company's parameters.
void commandParams(Context& c)
{
    const QStringList& args = c.options.arguments;
    const QString action = args.value(0);
    // list and show do the same thing here: the single parameters record, printed field by field.
    if ((action == QLatin1String("list") || action == QLatin1String("show")) && args.size() == 1) {
        printRecord(c.out, app::loadParameters(*c.session));
    } else if (action == QLatin1String("set") && args.size() >= 2) {
        // Only the given fields are typed by PARAM and passed to saveParameters. The stored record
        // is not read first here.
        app::saveParameters(
            *c.session, db::typedFields(c.session->store(), QStringLiteral("PARAM"), fieldValues(args.mid(1))));
        c.out << QStringLiteral("Parametry zostały zapisane.\n");
    } else {
        throw UsageError{QStringLiteral("Użycie: zelbor-cli params list | set POLE=WARTOŚĆ ...")};
    }
}

}  // namespace

// The shared usage tail of the three RecordCatalogue commands. All six entries need a company and
// at least one argument, the action.
void addCatalogueCommands(std::map<QString, Command>& table)
{
    const QString records
        = QStringLiteral(" list | show ID | set ID POLE=WARTOŚĆ ... | new POLE=WARTOŚĆ ... | delete ID");
    table.insert({QStringLiteral("components"),
        {QStringLiteral("components") + records, 1, true, true, app::menu::kSkladniki, commandComponents}});
    table.insert({QStringLiteral("tax-types"),
        {QStringLiteral("tax-types") + records, 1, true, true, app::menu::kTabelePodatek, commandTaxTypes}});
    table.insert({QStringLiteral("lists"),
        {QStringLiteral("lists") + records, 1, true, true, app::menu::kTabelaList, commandLists}});
    table.insert({QStringLiteral("zus-sets"),
        {QStringLiteral("zus-sets list | show SYMBOL | set SYMBOL Opis=TEKST | new | delete SYMBOL"), 1, true, true,
            app::menu::kTabeleZus, commandZusSets}});
    table.insert({QStringLiteral("users"),
        {QStringLiteral("users list | new POLE=WARTOŚĆ ... | set ID POLE=WARTOŚĆ ... | delete ID | password SYMBOL"), 1,
            true, true, app::menu::kUzytkownicy, commandUsers}});
    table.insert({QStringLiteral("params"),
        {QStringLiteral("params list | set POLE=WARTOŚĆ ..."), 1, true, true, app::menu::kParametry, commandParams}});
}

}  // namespace zelbor::cli
