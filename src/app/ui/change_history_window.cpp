/*
 * Shows the company's audit trail in a read-only grid. The filter fields build a db::AuditFilter,
 * HistoriaZmian fills m_rows, and the grid, the count label and the details box are all drawn from
 * m_rows. Moving the current row shows describeChange of that row below. Export writes exactly the
 * rows held in m_rows, so it follows the last filter that succeeded. The constructor ends with
 * showRows, so the window opens with the newest rows under empty filter fields.
 */
#include "app/ui/change_history_window.h"

#include "app/change_history.h"
#include "common/input_rule.h"
#include "common/interaction.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::app::ui {

namespace {

// When exactly this many rows come back, the count label asks for a narrower filter instead of
// giving the count.
constexpr int kShownRows = 5000;  // the newest; a narrower filter shows older ones

QLineEdit* field(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

TfmHistoriaZmian::TfmHistoriaZmian(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmHistoriaZmian"));
    setWindowTitle(QStringLiteral("Historia zmian"));
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGridLayout;
    m_from = field(this, QStringLiteral("edOd"));
    m_to = field(this, QStringLiteral("edDo"));
    m_table = field(this, QStringLiteral("edTabela"));
    m_user = field(this, QStringLiteral("edUzytkownik"));
    m_from->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
    m_to->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
    filter->addWidget(new QLabel(QStringLiteral("Od dnia:"), this), 0, 0);
    filter->addWidget(m_from, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Do dnia:"), this), 0, 2);
    filter->addWidget(m_to, 0, 3);
    filter->addWidget(new QLabel(QStringLiteral("Tabela:"), this), 1, 0);
    filter->addWidget(m_table, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("Użytkownik:"), this), 1, 2);
    filter->addWidget(m_user, 1, 3);
    auto* showButton = new QPushButton(QStringLiteral("&Pokaż"), this);
    showButton->setObjectName(QStringLiteral("btnPokaz"));
    // Enter in a filter field runs the filter. The export button has autoDefault off, so Enter
    // never opens the save dialog.
    showButton->setDefault(true);
    filter->addWidget(showButton, 0, 4, 2, 1);
    layout->addLayout(filter);

    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("dbgHistoria"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Kiedy"), QStringLiteral("Użytkownik"), QStringLiteral("Tabela"),
        QStringLiteral("Operacja"), QStringLiteral("Klucz")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 2);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("mmZmiany"));
    m_details->setReadOnly(true);
    layout->addWidget(m_details, 1);

    auto* bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    bottom->addWidget(m_count, 1);
    auto* exportButton = new QPushButton(QStringLiteral("&Eksport..."), this);
    exportButton->setObjectName(QStringLiteral("btnEksport"));
    exportButton->setAutoDefault(false);
    bottom->addWidget(exportButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(showButton, &QPushButton::clicked, this, &TfmHistoriaZmian::showRows);
    connect(exportButton, &QPushButton::clicked, this, &TfmHistoriaZmian::exportAsked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { showDetails(); });
    resize(900, 600);
    showRows();
}

void TfmHistoriaZmian::showRows()
{
    // An error inside the lambda is handled by reportErrors. m_rows then stays as it was, and the
    // grid below is rebuilt from those rows.
    reportErrors(m_ui, [&] {
        db::AuditFilter filter;
        // A field that yields no date leaves a null QDate in the filter.
        filter.from = input::date(QStringLiteral("Od dnia"), m_from->text()).value_or(QDate());
        filter.to = input::date(QStringLiteral("Do dnia"), m_to->text()).value_or(QDate());
        // The names are trimmed before input::text, which gets 40 and 8 as its limits.
        filter.table = input::text(QStringLiteral("Tabela"), m_table->text().trimmed(), 40);
        filter.user = input::text(QStringLiteral("Użytkownik"), m_user->text().trimmed(), 8);
        filter.limit = kShownRows;
        m_rows = HistoriaZmian(m_session, filter);
    });
    // setRowCount comes first, so rows left over from a longer earlier result are dropped before
    // the new items are set.
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const db::AuditRow& r = m_rows.at(row);
        const QStringList cells = {r.when, r.user, r.table, r.operation, r.key};
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    m_count->setText(m_rows.size() == kShownRows
            ? QStringLiteral("Pokazano %1 najnowszych pozycji - proszę zawęzić wybór.").arg(kShownRows)
            : QStringLiteral("Pozycji: %1").arg(m_rows.size()));
    if (!m_rows.isEmpty())
        m_grid->selectRow(0);
    // Called directly because selectRow may leave the current cell unchanged, and an empty result
    // selects nothing. Either case would otherwise leave stale details.
    showDetails();
}

void TfmHistoriaZmian::showDetails()
{
    // currentRow is -1 when no row is current. The bounds check also covers a grid row past
    // m_rows, and both cases clear the text.
    const int row = m_grid->currentRow();
    m_details->setPlainText(
        row >= 0 && row < m_rows.size() ? describeChange(m_rows.at(row)).join(QLatin1Char('\n')) : QString());
}

void TfmHistoriaZmian::exportTo(const QString& path)
{
    // The confirmation with the row count and path shows only when reportErrors returns true.
    if (reportErrors(m_ui, [&] { exportHistory(m_session, m_rows, path); }))
        m_ui.inform(QStringLiteral("Zapisano %1 pozycji historii zmian do pliku %2.").arg(m_rows.size()).arg(path));
}

void TfmHistoriaZmian::exportAsked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Eksport historii zmian"),
        QStringLiteral("historia.txt"), QStringLiteral("Tekst (*.txt)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (!path.isEmpty())
        exportTo(path);
}

}  // namespace zelbor::app::ui
