#include "cli/pit_commands.h"

#include "annual/pit11.h"
#include "app/menu_ids.h"
#include "db/record.h"

namespace zelbor::cli {

namespace {

// pit RRRR [--selected] [--residence]: the rows of the year's PIT-11 and
// PIT-8B, tab-separated (the forms and the summary are printouts).
void commandPit(Context& c)
{
    QStringList args = c.options.arguments;
    const bool selected = args.removeAll(QStringLiteral("--selected")) > 0;
    const bool residence = args.removeAll(QStringLiteral("--residence")) > 0;
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli pit RRRR [--selected] [--residence]")};
    const int year = yearArgument(args.first());
    const auto rows = annual::PrzygotujDanePIT(*c.session, year,
        residence ? annual::DeclarationAddress::Residence : annual::DeclarationAddress::Registered, selected);
    const QStringList columns
        = {QStringLiteral("IDPrac"), QStringLiteral("Nazwisko"), QStringLiteral("Imie"), QStringLiteral("BRUTTO"),
            QStringLiteral("KU"), QStringLiteral("DOCH"), QStringLiteral("ZUSPR"), QStringLiteral("DOCHOP"),
            QStringLiteral("UBZDR"), QStringLiteral("ZALICZKA"), QStringLiteral("DochOpBO2"), QStringLiteral("Nazwa")};
    QList<QStringList> lines;
    for (const QVariantMap& r : rows) {
        QStringList line;
        for (const QString& column : columns) {
            const QVariant v = db::field(r, column);
            line << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        lines << line;
    }
    printTable(c.out, columns, lines);
}

}  // namespace

void addPitCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("pit"),
        {QStringLiteral("pit RRRR [--selected] [--residence]"), 1, true, true, app::menu::kDeklaracjePit, commandPit}});
}

}  // namespace zelbor::cli
