/*
 * Wires this module's windows into the application. Two menu commands open the SQL workbench and
 * the base of stored queries. Window links let other windows open the workbench with a prepared
 * query, or "Własne wzorce" for a payroll list. TworzMenu rebuilds the user's stored-query entries
 * in a menu. All the lambdas hold references to the directory, session and interaction, so these
 * objects must outlive the registered links and the menu entries.
 */
#include "queries/ui/queries_menu.h"

#include "app/menu_ids.h"
#include "common/interaction.h"
#include "queries/report_menu.h"
#include "queries/ui/list_rtf_window.h"
#include "queries/ui/report_base_window.h"
#include "queries/ui/report_viewer_window.h"
#include "queries/ui/workbench_window.h"
#include "ui/menu_commands.h"
#include "ui/window_links.h"

#include <QAction>
#include <QMenu>

namespace zelbor::queries::ui {

void registerMenuCommands()
{
    using zelbor::ui::CommandContext;
    using zelbor::ui::registerMenuCommand;
    using zelbor::ui::showModal;
    registerMenuCommand(app::menu::kZapytaniaSql, [](const CommandContext& c) {
        // Both commands do nothing when the context carries no program directory.
        if (c.directory)
            showModal<TfmSQL2>(c.session, *c.directory, c.ui, c.parent);
    });
    registerMenuCommand(app::menu::kRaportySql, [](const CommandContext& c) {
        if (c.directory)
            showModal<TfmMMenu>(c.session, *c.directory, c.ui, c.parent);
    });
}

namespace {

void registerListLink(const app::ProgramDirectory& directory)
{
    // The link captures the directory by reference. Callers pass only the list's coordinates and
    // its print order, and the dialog builds everything else from them.
    zelbor::ui::windowLinks().listRtfReports
        = [&directory](const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId,
              bool orderBySymbol, QWidget* parent) {
              ListRtfRequest list;
              list.year = year;
              list.month = month;
              list.listId = listId;
              // For example, true prints the list ordered by symbol and false orders it by name.
              list.order = orderBySymbol ? payroll::PrintOrder::Symbol : payroll::PrintOrder::Name;
              TfmxRap window(session, directory, ui, list, parent);
              window.exec();
          };
}

}  // namespace

void registerWindowLinks(const app::ProgramDirectory& directory)
{
    zelbor::ui::windowLinks().sqlWorkbench = [&directory](const app::CompanySession& session, Interaction& ui,
                                                 const QString& sql, const QString& title, QWidget* parent) {
        TfmSQL2 workbench(session, directory, ui, parent);
        workbench.setWindowTitle(title);
        workbench.setQueryName(title);
        workbench.setQueryText(sql);
        // The query runs before the dialog shows, so the workbench opens with its results ready.
        // The title serves both as the window title and as the query name.
        workbench.runQuery();
        workbench.exec();
    };
    registerListLink(directory);
}

void TworzMenu(QMenu& menu, const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    QWidget* parent)
{
    const QList<QAction*> actions = menu.actions();
    // The first three items are fixed. Everything after them, including the separator, comes from
    // an earlier call and is removed.
    for (int i = 3; i < actions.size(); ++i) {
        menu.removeAction(actions.at(i));
        actions.at(i)->deleteLater();  // it may be the one being triggered
    }
    QList<MenuRow> rows;
    // When loading fails, or the user has no shown queries, the menu keeps only its fixed items
    // and gets no separator.
    if (!reportErrors(ui, [&] { rows = userMenu(session); }) || rows.isEmpty())
        return;
    menu.addSeparator();
    for (const MenuRow& row : rows) {
        QAction* action = menu.addAction(row.tekst);
        action->setToolTip(row.plikSql);
        action->setStatusTip(row.plikSql);
        // Only the row's id is captured, and the row is read again when triggered, so edits made
        // in the query base since the menu was built take effect. Using the parent as the
        // connection context drops the connection when the parent is destroyed.
        QObject::connect(action, &QAction::triggered, parent, [&session, &directory, &ui, parent, id = row.id] {
            reportErrors(ui, [&] { showStoredQuery(session, directory, ui, menuRow(session, id), parent); });
        });
    }
}

}  // namespace zelbor::queries::ui
