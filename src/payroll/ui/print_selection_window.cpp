/*
 * Lists one month's payrolls, with a checkbox per list that stores its print mark as soon as it is
 * toggled, and prints one of three summaries of those lists. reload rebuilds the table from
 * monthLists. markAll stores every mark and then reloads. print lays out the chosen summary and
 * shows it in the report preview. The m_loading flag keeps the table's own refill from writing
 * marks back. Errors of type Error are shown through the interaction instead of propagating.
 */
#include "payroll/ui/print_selection_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/list_summaries.h"
#include "reports/ui/report_preview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

TfmWyborList::TfmWyborList(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year), m_month(month)
{
    setObjectName(QStringLiteral("fmWyborList"));
    setWindowTitle(QStringLiteral("Wybór list do wydruku"));
    // Column 0 holds the checkbox and carries the list id under Qt::UserRole. The other three
    // columns are read-only text.
    m_lists = new QTableWidget(0, 4, this);
    m_lists->setHorizontalHeaderLabels({QStringLiteral("Drukuj"), QStringLiteral("Wypłata za okres:"),
        QStringLiteral("Deklaracja za okres:"), QStringLiteral("Lista")});
    m_lists->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_lists->verticalHeader()->hide();
    // Setting a check state is not an edit trigger, so this blocks only text editing; the print
    // checkbox still toggles.
    m_lists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_lists, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires for every cell reload sets. This check limits writes to user
        // toggles in the mark column.
        if (m_loading || item->column() != 0)
            return;
        try {
            markForPrinting(
                m_session, m_year, m_month, item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked);
        } catch (const Error& e) {
            reportError(m_ui, e);
        }
    });
    m_report = new QComboBox(this);
    // Each entry carries its ListSummary as an int; print casts it back.
    m_report->addItem(QStringLiteral("Podsumowanie list"), static_cast<int>(ListSummary::Lists));
    m_report->addItem(QStringLiteral("Podsumowanie list (dokładne)"), static_cast<int>(ListSummary::ListsDetailed));
    m_report->addItem(QStringLiteral("Podsumowanie składników"), static_cast<int>(ListSummary::Components));
    auto* all = new QPushButton(QStringLiteral("Zaznacz wszystko"), this);
    auto* none = new QPushButton(QStringLiteral("Wyłącz wszystko"), this);
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(all, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(print, &QPushButton::clicked, this, &TfmWyborList::print);
    // Closing needs no save step, because each mark was stored when it was toggled.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("RAPORT"), m_report);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {all, none, print})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(720, 380);
    reload();
}

void TfmWyborList::reload()
{
    m_loading = true;
    const auto rows = monthLists(m_session, m_year, m_month);
    // The row count comes first so the setItem calls below stay in range; surplus rows from an
    // earlier fill are dropped.
    m_lists->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows.at(i);
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // The stored Oznacz2 flag sets the initial check state.
        mark->setCheckState(r.value(QStringLiteral("Oznacz2")).toBool() ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::UserRole, r.value(QStringLiteral("IdLista")));
        m_lists->setItem(i, 0, mark);
        // The payment period is shown as month/year; for example, MCkoszt 3 and ROKkoszt 2024 give
        // "3/2024". Column 2 shows MCpl/ROKpl the same way.
        m_lists->setItem(i, 1,
            new QTableWidgetItem(QStringLiteral("%1/%2")
                                     .arg(r.value(QStringLiteral("MCkoszt")).toInt())
                                     .arg(r.value(QStringLiteral("ROKkoszt")).toInt())));
        m_lists->setItem(i, 2,
            new QTableWidgetItem(QStringLiteral("%1/%2")
                                     .arg(r.value(QStringLiteral("MCpl")).toInt())
                                     .arg(r.value(QStringLiteral("ROKpl")).toInt())));
        m_lists->setItem(i, 3, new QTableWidgetItem(r.value(QStringLiteral("Nazwa")).toString()));
    }
    m_loading = false;
}

void TfmWyborList::markAll(bool marked)
{
    try {
        // The table is rebuilt from storage instead of toggling items here. The rebuild runs under
        // m_loading, so it does not write each mark back.
        markAllForPrinting(m_session, m_year, m_month, marked);
        reload();
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmWyborList::print()
{
    try {
        // The summary only uses the lists marked for printing if listSummary reads the stored
        // marks; this window does not pass the marks itself.
        const auto kind = static_cast<ListSummary>(m_report->currentData().toInt());
        reports::ui::preview(reports::layoutList(listSummary(m_session, m_year, m_month, kind)), m_ui, this);
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

}  // namespace zelbor::payroll::ui
