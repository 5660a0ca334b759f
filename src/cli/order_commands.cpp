/*
 * Provides the order commands of the command line. They cover the order catalogue (list, save,
 * delete), an employee's monthly order rows (list, type in, delete) and turning a month's orders
 * into list templates. They also copy a month into the yearly table and list an employee's year.
 * Table output goes through linesOf, which formats each named column of each row with text.
 * Monthly commands build a MonthOrders for the year and month read from the first argument.
 */
#include "cli/order_commands.h"

#include "app/menu_ids.h"
#include "common/error.h"
#include "db/record.h"
#include "db/typed_fields.h"
#include "orders/month_orders.h"
#include "orders/order_catalogue.h"
#include "orders/order_templates.h"
#include "orders/year_orders.h"

namespace zelbor::cli {

namespace {

using db::field;

// Double values print with two decimals (12.5 gives "12.50"), and a double that isEmptyValue
// treats as empty prints as an empty cell. Every other type uses its string form.
QString text(const QVariantMap& row, const char* name)
{
    const QVariant v = field(row, QString::fromUtf8(name));
    if (v.typeId() == QMetaType::Double)
        return db::isEmptyValue(v) ? QString() : QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// One output line per row, with the cells in the order of the column names given; the names must
// match the header passed to printTable by position.
QList<QStringList> linesOf(const QList<QVariantMap>& rows, const QList<const char*>& columns)
{
    QList<QStringList> lines;
    for (const QVariantMap& r : rows) {
        QStringList line;
        for (const char* c : columns)
            line << text(r, c);
        lines << line;
    }
    return lines;
}

// orders-catalogue: "Tabela zleceń".
void commandCatalogue(Context& c)
{
    // Database column names, paired by position with the eleven header labels below.
    const QList<const char*> columns = {"IDZlecenie", "Symbol", "Nazwa", "A2", "Stawka1", "Stawka3", "StawkaInd",
        "StawkaPoleKP", "ListaNazwa", "SkladnikNazwa", "SymbolG"};
    printTable(c.out,
        {QStringLiteral("IDZlecenie"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("J. m."),
            QStringLiteral("Stawka"), QStringLiteral("Przelicz."), QStringLiteral("Tylko dni rob."),
            QStringLiteral("Stała stawka z kart."), QStringLiteral("Lista"), QStringLiteral("Składnik"),
            QStringLiteral("Symbol w graf.")},
        linesOf(orders::listOrders(*c.session), columns));
}

// order-save ID|new POLE=WARTOŚĆ ...: a typed Symbol of a new order fills
// its account symbol and name, a typed Rodzaj copies the pattern order.
void commandOrderSave(Context& c)
{
    const QStringList& args = c.options.arguments;
    // Every argument after the first must be FIELD=VALUE; typedFields converts the values for the
    // Zlecenia table.
    const QVariantMap typed = db::typedFields(c.session->store(), QStringLiteral("Zlecenia"), fieldValues(args.mid(1)));
    QVariantMap order;
    if (args.at(0) != QLatin1String("new")) {
        const qint64 id = idArgument(args.at(0));
        // The existing order is found by scanning the full list; if several match, the last one
        // wins. None is a refusal.
        for (const QVariantMap& o : orders::listOrders(*c.session)) {
            if (field(o, QStringLiteral("IDZlecenie")).toLongLong() == id)
                order = o;
        }
        if (order.isEmpty())
            throw Error::refused(QStringLiteral("Nie ma zlecenia o numerze %1.").arg(id));
    }
    // Symbol and Rodzaj are applied first, with their side effects on the order. The remaining
    // typed fields are applied after them, so a field typed explicitly overrides what symbolTyped
    // or kindTyped filled in.
    const QString symbol = db::matchingField(typed.keys(), QStringLiteral("Symbol"));
    if (!symbol.isEmpty()) {
        order.insert(QStringLiteral("Symbol"), typed.value(symbol));
        orders::symbolTyped(order);
    }
    const QString kind = db::matchingField(typed.keys(), QStringLiteral("Rodzaj"));
    if (!kind.isEmpty()) {
        order.insert(QStringLiteral("Rodzaj"), typed.value(kind));
        // A false return means no pattern order was found to copy from; the command warns and
        // still saves what was typed.
        if (!orders::kindTyped(*c.session, order))
            c.ui.warn(
                QStringLiteral("Nie ma zlecenia o symbolu %1 - nic nie skopiowano.").arg(typed.value(kind).toString()));
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        if (it.key() == symbol || it.key() == kind)
            continue;
        // A typed name matching an existing key is stored under that key's spelling, so it
        // replaces that key and does not add a second one.
        const QString known = db::matchingField(order.keys(), it.key());
        order.insert(known.isEmpty() ? it.key() : known, it.value());
    }
    c.out << orders::saveOrder(*c.session, order) << '\n';
}

void commandOrderDelete(Context& c)
{
    orders::deleteOrder(*c.session, idArgument(c.options.arguments.at(0)));
    c.out << QStringLiteral("Zlecenie zostało usunięte.\n");
}

// orders RRRR-MM [--employee ID]: the month's summary, or one employee's
// rows with the day columns.
void commandOrders(Context& c)
{
    QStringList args = c.options.arguments;
    const std::optional<qint64> employee = idOption(args, QStringLiteral("--employee"));
    // Once --employee is taken out, exactly one argument, the month, must remain.
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli orders RRRR-MM [--employee ID]")};
    const auto [year, month] = monthArgument(args.first());
    orders::MonthOrders register_(*c.session, year, month);
    if (!employee) {
        printTable(c.out,
            {QStringLiteral("IDPrac"), QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Ilość"),
                QStringLiteral("Wartość")},
            linesOf(register_.summary(), {"IDPrac", "Nazwisko", "Imie", "Ilość", "Wartość"}));
        return;
    }
    QStringList header = {QStringLiteral("IDZlecPrac"), QStringLiteral("Symbol"), QStringLiteral("Od dnia"),
        QStringLiteral("Do dnia"), QStringLiteral("Ilość"), QStringLiteral("Jm"), QStringLiteral("Stawka"),
        QStringLiteral("Wartość"), QStringLiteral("Uwagi"), QStringLiteral("Opis zlecenia")};
    const auto rows = register_.rows(*employee);
    QList<QStringList> lines = linesOf(
        rows, {"IDZlecPrac", "Symbol", "OdDx", "DoDx", "Ilosc", "Jm", "Stawka", "Wartosc", "Uwagi", "ZlecenieOpis"});
    // Day columns 1 to 31 are always added, whatever the month's length; each row gets its value
    // from the field named by the day number.
    for (int d = 1; d <= 31; ++d)
        header << QString::number(d);
    for (int r = 0; r < rows.size(); ++r) {
        for (int d = 1; d <= 31; ++d)
            lines[r] << field(rows.at(r), QString::number(d)).toString();
    }
    printTable(c.out, header, lines);
}

// order-entry RRRR-MM IDPRAC ID|new POLE=WARTOŚĆ ...: the values typed in
// the order given, each with what follows from it (a new row starts with
// Symbol=).
void commandOrderEntry(Context& c)
{
    const QStringList& args = c.options.arguments;
    const auto [year, month] = monthArgument(args.at(0));
    const qint64 idPrac = idArgument(args.at(1));
    orders::MonthOrders register_(*c.session, year, month);
    // Row 0 stands for a new row. Each pair is typed into the current row, and the id type returns
    // is used for the next pair, so a new row created by Symbol= receives the following values.
    // The final id is printed.
    qint64 row = args.at(2) == QLatin1String("new") ? 0 : idArgument(args.at(2));
    for (const QString& pair : args.mid(3)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw UsageError{QStringLiteral("Oczekiwano POLE=WARTOŚĆ: %1").arg(pair)};
        row = register_.type(idPrac, row, pair.left(eq), pair.mid(eq + 1));
    }
    c.out << row << '\n';
}

void commandOrderEntryDelete(Context& c)
{
    const QStringList& args = c.options.arguments;
    const auto [year, month] = monthArgument(args.at(0));
    // The arguments are month, employee id and row id, in that order.
    orders::MonthOrders(*c.session, year, month).deleteRow(idArgument(args.at(1)), idArgument(args.at(2)));
    c.out << QStringLiteral("Wiersz został usunięty.\n");
}

// orders-templates RRRR-MM: "Twórz wzorzec listy" (--answer yes confirms).
void commandTemplates(Context& c)
{
    const auto [year, month] = monthArgument(c.options.arguments.at(0));
    const auto made = orders::TworzWzorceList(*c.session, c.ui, year, month);
    // An empty result means the templates were not made (without --answer yes the question ends
    // the command first); it is reported as Cancelled.
    if (!made)
        throw Error(QStringLiteral("Wzorce list nie zostały zmienione."), Error::Kind::Cancelled);
    c.out << QStringLiteral("Listy zostały przygotowane: list %1, przypisań %2, składników %3.\n")
                 .arg(made->lists)
                 .arg(made->assignments)
                 .arg(made->entries);
}

// orders-to-year RRRR-MM: "Przepisz do tabeli rocznej".
void commandToYear(Context& c)
{
    const auto [year, month] = monthArgument(c.options.arguments.at(0));
    const int copied = orders::MonthOrders(*c.session, year, month).PrzepiszDoTabeliRocznej();
    c.out << QStringLiteral("Przepisano wierszy: %1.\n").arg(copied);
}

// orders-year RRRR IDPRAC: "Roczne zlecenia pracownika".
void commandYear(Context& c)
{
    const QStringList& args = c.options.arguments;
    // The first argument is the year (1990 to 2999), the second the employee id whose rows are
    // listed.
    const orders::YearOrders year(*c.session, yearArgument(args.at(0)));
    printTable(c.out,
        {QStringLiteral("Symbol"), QStringLiteral("Rok"), QStringLiteral("MC"), QStringLiteral("Ilość"),
            QStringLiteral("Stawka"), QStringLiteral("Wartość"), QStringLiteral("Opis zlecenia")},
        linesOf(
            year.rows(idArgument(args.at(1))), {"Symbol", "Rok", "MC", "Ilosc", "Stawka", "Wartosc", "ZlecenieOpis"}));
}

}  // namespace

// Argument counts are minimums for the variadic entries (order-entry needs month, employee, row
// and at least one pair) and exact for the others. Each entry needs an open company and the rights
// of its menu entry.
void addOrderCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("orders-catalogue"),
        {QStringLiteral("orders-catalogue"), 0, false, true, app::menu::kTabelaZlecen, commandCatalogue}});
    table.insert({QStringLiteral("order-save"),
        {QStringLiteral("order-save ID|new POLE=WARTOŚĆ ..."), 1, true, true, app::menu::kTabelaZlecen,
            commandOrderSave}});
    table.insert({QStringLiteral("order-delete"),
        {QStringLiteral("order-delete ID"), 1, false, true, app::menu::kTabelaZlecen, commandOrderDelete}});
    table.insert({QStringLiteral("orders"),
        {QStringLiteral("orders RRRR-MM [--employee ID]"), 1, true, true, app::menu::kZleceniaMiesiac, commandOrders}});
    table.insert({QStringLiteral("order-entry"),
        {QStringLiteral("order-entry RRRR-MM IDPRAC ID|new POLE=WARTOŚĆ ..."), 4, true, true,
            app::menu::kZleceniaMiesiac, commandOrderEntry}});
    table.insert({QStringLiteral("order-entry-delete"),
        {QStringLiteral("order-entry-delete RRRR-MM IDPRAC ID"), 3, false, true, app::menu::kZleceniaMiesiac,
            commandOrderEntryDelete}});
    table.insert({QStringLiteral("orders-templates"),
        {QStringLiteral("orders-templates RRRR-MM"), 1, false, true, app::menu::kZleceniaMiesiac, commandTemplates}});
    table.insert({QStringLiteral("orders-to-year"),
        {QStringLiteral("orders-to-year RRRR-MM"), 1, false, true, app::menu::kZleceniaMiesiac, commandToYear}});
    table.insert({QStringLiteral("orders-year"),
        {QStringLiteral("orders-year RRRR IDPRAC"), 2, false, true, app::menu::kZleceniaRok, commandYear}});
}

}  // namespace zelbor::cli
