#include "cli/accounting_commands.h"

#include "accounting/list_posting.h"
#include "app/menu_ids.h"

namespace zelbor::cli {

namespace {

// post RRRR-MM [NR_LISTY|all|headers]: "Dekretuj składniki" of one list,
// "Dekretuj wszystko" (the default) or "Dekretuj listy"; prints the report.
void commandPost(Context& c)
{
    const QStringList& args = c.options.arguments;
    if (args.size() > 2)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli post RRRR-MM [NR_LISTY|all|headers]")};
    const auto [year, month] = monthArgument(args.at(0));
    accounting::ListPosting posting(*c.session, c.ui, year, month);
    const QString what = args.value(1, QStringLiteral("all"));
    if (what == QLatin1String("headers")) {
        c.out << posting.DekretujListy() << '\n';
        return;
    }
    const QStringList report
        = what == QLatin1String("all") ? posting.DekretujWszystko() : posting.DekretujListe(idArgument(what));
    for (const QString& line : report)
        c.out << line << '\n';
}

}  // namespace

void addAccountingCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("post"),
        {QStringLiteral("post RRRR-MM [NR_LISTY|all|headers]"), 1, true, true, app::menu::kDekretowanie, commandPost}});
}

}  // namespace zelbor::cli
