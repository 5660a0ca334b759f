/*
 * Runs the export dialog that shows a grid's byte copy, writes it as a .XLS file and opens that
 * file. Export buttons reach fillAndShow through the three free functions; it reads the company's
 * KodRodzUpr, fills the registered program window or else a window living only for this call, and
 * shows it modally. The filled copy feeds both the table view and exportTo, and m_fileName, set by
 * a successful export or kept from a declined one, is what openInSpreadsheet opens.
 */
#include "reports/ui/export_window.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "common/char_conversion.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "reports/ui/grid_report.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zelbor::reports::ui {

namespace {

// Set by registerAsProgramWindow and cleared by that window's destructor; while null, fillAndShow
// makes its own window.
TfmEksport* s_program = nullptr;

void fillAndShow(const app::CompanySession& session, Interaction& ui, const QList<GridColumn>& columns,
    const QList<QVariantList>& rows, QWidget* parent)
{
    const QString code = db::field(app::loadParameters(session), QStringLiteral("KodRodzUpr")).toString();
    // The program window is reused, so its last file name survives between exports; the local
    // window below is destroyed on return, and its file name with it.
    if (TfmEksport* window = TfmEksport::program()) {
        window->PrzepiszDoListView(columns, rows, code);
        window->exec();
        return;
    }
    TfmEksport window(ui, parent);
    window.PrzepiszDoListView(columns, rows, code);
    window.exec();
}

}  // namespace

TfmEksport* TfmEksport::program()
{
    return s_program;
}

void TfmEksport::registerAsProgramWindow()
{
    s_program = this;
}

TfmEksport::~TfmEksport()
{
    // Cleared only when this is the registered window, so destroying another window leaves the
    // registration alone.
    if (s_program == this)
        s_program = nullptr;
}

void PrzepiszDoListView(const app::CompanySession& session, Interaction& ui, const QList<GridColumn>& columns,
    const QList<QVariantList>& rows, QWidget* parent)
{
    fillAndShow(session, ui, columns, rows, parent);
}

void PrzepiszDoListViewQUERY(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const QStringList& fields, QWidget* parent)
{
    fillAndShow(session, ui, gridColumns(grid, fields), gridRows(grid), parent);
}

void PrzepiszDoListViewQUERYeh(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const QStringList& fields, QWidget* parent)
{
    // the two-level titles keep their "|" (see setTitles), as the
    // spreadsheet reads them
    PrzepiszDoListViewQUERY(session, ui, grid, fields, parent);
}

TfmEksport::TfmEksport(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("fmEksport"));
    setWindowTitle(QStringLiteral("Eksportowanie danych do formatu Excel"));
    m_view = new QTableWidget(this);
    // Read-only view with headers that ignore clicks; export stays disabled until a copy with rows
    // is filled.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(true);
    m_view->horizontalHeader()->setSectionsClickable(false);
    m_view->verticalHeader()->hide();
    m_export = new QPushButton(QStringLiteral("&Eksport do formatu XLS"), this);
    m_export->setEnabled(false);
    auto* open = new QPushButton(QStringLiteral("Uruchom program Excel"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(m_export, &QPushButton::clicked, this, &TfmEksport::chooseAndExport);
    // Called with no function, so the system's opening of documents is used.
    connect(open, &QPushButton::clicked, this, [this] { openInSpreadsheet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    resize(760, 480);
}

void TfmEksport::PrzepiszDoListView(
    const QList<GridColumn>& columns, const QList<QVariantList>& rows, const QString& companyConversionCode)
{
    // Qualified to call the free function that builds the copy, not this member of the same name.
    m_copy = reports::PrzepiszDoListView(columns, rows, companyConversionCode);
    m_view->clear();
    m_view->setColumnCount(static_cast<int>(m_copy.titles.size()));
    m_view->setRowCount(static_cast<int>(m_copy.rows.size()));
    QStringList titles;
    // Titles and cells are decoded back from Windows-1250 for display, so the view shows values
    // after the character conversion, as they will be written.
    for (const auto& t : m_copy.titles)
        titles << fromWindows1250(t);
    m_view->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < m_copy.rows.size(); ++r) {
        for (int c = 0; c < m_copy.rows.at(r).size(); ++c)
            m_view->setItem(r, c, new QTableWidgetItem(fromWindows1250(m_copy.rows.at(r).at(c))));
    }
    m_export->setEnabled(!m_copy.rows.isEmpty());
}

bool TfmEksport::exportTo(const QString& chosen)
{
    try {
        // The wait cursor is restored on each way out, including an Error; a declined or empty
        // export returns false and keeps the previous file name.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString written = writeXls(m_copy, chosen, m_ui);
        QApplication::restoreOverrideCursor();
        if (written.isEmpty())
            return false;
        m_fileName = written;
        return true;
    } catch (const Error& e) {
        QApplication::restoreOverrideCursor();
        reportError(m_ui, e);
        return false;
    }
}

void TfmEksport::chooseAndExport()
{
    const QString start = m_fileName.isEmpty() ? QStringLiteral("Dane.XLS") : m_fileName;
    QFileDialog dialog(this, QStringLiteral("Eksportowanie danych"), start, QStringLiteral("Plik eksportu (*.XLS)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("XLS"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the window asks its own question
    dialog.selectFile(QStringLiteral("Dane.XLS"));
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The dialog appends .XLS when no suffix is typed; writeXls still replaces any other suffix
    // with .XLS.
    const QString chosen = dialog.selectedFiles().first();
    if (!exportTo(chosen) && QFile::exists(chosen))
        m_fileName = chosen;  // the old file stays the one to open
}

void TfmEksport::openInSpreadsheet(const std::function<bool(const QString&)>& open)
{
    // A file never exported, or removed since, only gets a message.
    if (m_fileName.isEmpty() || !QFile::exists(m_fileName)) {
        m_ui.inform(QStringLiteral("Plik") + m_fileName + QStringLiteral("\r nie jest jeszcze przygotowany"));
        return;
    }
    // A supplied function replaces QDesktopServices, which opens the file with the program the
    // system associates with it.
    const bool opened = open ? open(m_fileName) : QDesktopServices::openUrl(QUrl::fromLocalFile(m_fileName));
    if (!opened)
        m_ui.inform(QStringLiteral("Arkusz MS Excel ") + m_fileName + QStringLiteral("\r nie może być otwarty"));
}

}  // namespace zelbor::reports::ui
