/*
 * Provides the assign and unassign commands, which put employees on a list definition and take
 * them off. Both take --employees out first; assign also takes the --template items. What is left
 * must be just the list id, read from the first remaining argument. The work is done by
 * przypiszDoListy or usunZListy, and the counts they return are printed.
 */
#include "cli/list_commands.h"

#include "app/menu_ids.h"
#include "payroll/list_enrolment.h"

namespace zelbor::cli {

namespace {

// "--employees 1,2,3"
QList<qint64> employeesOption(QStringList& args)
{
    // The option is required. Its value is split on commas, skipping empty parts, and each part is
    // trimmed and read as an id: "1, 2,,3" gives 1, 2 and 3. A value of only commas gives no ids
    // and is a usage error.
    const std::optional<QString> list = takeOption(args, QStringLiteral("--employees"));
    if (!list)
        throw UsageError{QStringLiteral("Brak opcji --employees NR,NR...")};
    QList<qint64> ids;
    for (const QString& part : list->split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << idArgument(part.trimmed());
    if (ids.isEmpty())
        throw UsageError{QStringLiteral("Brak numerów pracowników w --employees.")};
    return ids;
}

// "SYMBOL", "SYMBOL=KWOTA" or "SYMBOL=PROCENT%", each read by the input rule.
payroll::TemplateItem templateItem(const QString& text)
{
    payroll::TemplateItem item;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // Without "=" the whole text, trimmed, is the symbol and the item carries no amount or
    // percent.
    item.symbol = (eq < 0 ? text : text.left(eq)).trimmed();
    if (item.symbol.isEmpty())
        throw UsageError{QStringLiteral("Brak symbolu składnika: %1").arg(text)};
    if (eq < 0)
        return item;
    QString value = text.mid(eq + 1).trimmed();
    // A trailing "%" makes the value a fraction: "B=5%" sets percent to 0.05, while "B=5" sets
    // amount to 5.
    if (value.endsWith(QLatin1Char('%'))) {
        value.chop(1);
        item.percent = numberArgument(value) / 100.0;
    } else {
        item.amount = numberArgument(value);
    }
    return item;
}

// Every argument after "--template" up to the next option.
QList<payroll::TemplateItem> templateOption(QStringList& args)
{
    QList<payroll::TemplateItem> items;
    // Template items follow "--template" up to the next argument starting with "--". For "5
    // --template A=10 B=5%" the flag is removed, and A=10 and B=5% are taken from its position,
    // leaving "5". Without the option the list is empty. With the option but no items, it is a
    // usage error.
    const qsizetype at = args.indexOf(QStringLiteral("--template"));
    if (at < 0)
        return items;
    args.removeAt(at);
    while (at < args.size() && !args.at(at).startsWith(QLatin1String("--")))
        items << templateItem(args.takeAt(at));
    if (items.isEmpty())
        throw UsageError{QStringLiteral("Brak składników po --template.")};
    return items;
}

void noMoreArguments(const QStringList& args)
{
    // Once the options are taken out, only the list id at index 0 may remain; the first extra
    // argument is named in the error.
    if (args.size() > 1)
        throw UsageError{QStringLiteral("Nieznany argument: %1").arg(args.at(1))};
}

// assign LIST_ID --employees ID,ID... [--template SYMBOL[=KWOTA|=PROCENT%] ...]
void commandAssign(Context& c)
{
    QStringList args = c.options.arguments;
    const QList<qint64> employees = employeesOption(args);
    const QList<payroll::TemplateItem> items = templateOption(args);
    noMoreArguments(args);
    const qint64 listId = idArgument(args.at(0));
    // The interaction is passed to przypiszDoListy but not to usunZListy.
    const auto result = payroll::przypiszDoListy(*c.session, c.ui, listId, employees, items);
    c.out << QStringLiteral("Przypisano do listy %1 pracowników: %2, pozycji wzorca: %3.\n")
                 .arg(listId)
                 .arg(result.employees)
                 .arg(result.entries);
}

// unassign LIST_ID --employees ID,ID...
void commandUnassign(Context& c)
{
    QStringList args = c.options.arguments;
    const QList<qint64> employees = employeesOption(args);
    noMoreArguments(args);
    const qint64 listId = idArgument(args.at(0));
    const int removed = payroll::usunZListy(*c.session, listId, employees);
    c.out << QStringLiteral("Usunięto z listy %1 pracowników: %2.\n").arg(listId).arg(removed);
}

}  // namespace

void addListCommands(std::map<QString, Command>& table)
{
    table.emplace(QStringLiteral("assign"),
        Command{QStringLiteral("assign NR_LISTY --employees NR,NR... [--template SKŁADNIK[=KWOTA|=PROCENT%] ...]"), 1,
            true, true, app::menu::kPrzypisanie, commandAssign});
    table.emplace(QStringLiteral("unassign"),
        Command{QStringLiteral("unassign NR_LISTY --employees NR,NR..."), 1, true, true, app::menu::kPrzypisanie,
            commandUnassign});
}

}  // namespace zelbor::cli
