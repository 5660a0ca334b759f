/*
 * Builds and drives a dialog that runs one stored query of the report menu. The constructor lays
 * out a read-only result grid, a panel of three name/value parameter edits filled from the menu
 * row, and a column of action buttons, then calls PokazSQL. PokazSQL loads the query file into
 * m_text and either runs it at once or shows the parameter panel and waits for "POKAŻ". run
 * executes the query with the current values, records them in m_row and fills the grid, and
 * printing, export, HTML and saving then work from m_result. poprawSql opens the workbench on the
 * loaded text and reloads afterwards, and done writes changed names or values back to the stored
 * row before closing.
 */
#include "queries/ui/report_viewer_window.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "queries/query_text.h"
#include "queries/result_export.h"
#include "queries/ui/result_grid.h"
#include "queries/ui/save_result_dialog.h"
#include "queries/ui/workbench_window.h"
#include "ui/column_choice.h"
#include "ui/grid_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::queries::ui {

TfmSQLpokaz::TfmSQLpokaz(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    const MenuRow& row, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui), m_row(row),
      m_grid(zelbor::ui::readOnlyGrid(this)), m_parameters(new QGroupBox(QStringLiteral("Parametry SQL:"), this)),
      m_onTop(new QCheckBox(QStringLiteral("zawsze top"), this)),
      m_amountFormat(new QCheckBox(QStringLiteral("format 0.00"), this))
{
    setObjectName(QStringLiteral("TfmSQLpokaz"));
    // A row with an empty caption falls back to the generic window title.
    setWindowTitle(row.tekst.isEmpty() ? QStringLiteral("Zapytania złożone") : row.tekst);
    m_grid->setAlternatingRowColors(true);
    zelbor::ui::enableColumnChoice(m_grid);

    auto* panel = new QGridLayout(m_parameters);
    // The row's names and values are read with at(0) to at(2), so each must hold three entries;
    // the edits start with the values remembered from the previous run.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<size_t>(i);
        m_names.at(at) = new QLineEdit(row.names.at(at), m_parameters);
        m_names.at(at)->setPlaceholderText(QStringLiteral("Nazwa %1").arg(i + 1));
        m_values.at(at) = new QLineEdit(row.values.at(at), m_parameters);
        panel->addWidget(m_names.at(at), i, 0);
        panel->addWidget(m_values.at(at), i, 1);
    }
    auto* showButton = new QPushButton(QStringLiteral("POKAŻ"), m_parameters);
    // As the only default button, POKAŻ is what Enter in a value edit triggers; the side buttons
    // set autoDefault off so they never take Enter.
    showButton->setDefault(true);
    connect(showButton, &QPushButton::clicked, this, [this] { pokaz(); });
    panel->addWidget(showButton, 3, 1);

    auto* buttons = new QVBoxLayout;
    // Every side button runs its action through reportErrors with m_ui, so a failing print, export
    // or save is reported to the user rather than passed out of the click handler.
    auto add = [&](const QString& caption, const std::function<void()>& action) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { reportErrors(m_ui, action); });
        buttons->addWidget(b);
    };
    add(QStringLiteral("Drukuj"), [this] { print(); });
    add(QStringLiteral("Eksportuj"), [this] { exportResult(m_session, m_ui, *m_grid, m_result, this); });
    add(QStringLiteral("-> Html"), [this] { writeHtml(); });
    add(QStringLiteral("zapisz wynik"), [this] {
        // The save dialog holds a reference to m_result; it is modal and lives only inside this
        // handler, so the result is not replaced while it is open.
        TfmZapiszWynik dialog(m_result, m_ui, m_directory.home(), this);
        dialog.exec();
    });
    add(QStringLiteral("Popraw SQL"), [this] { poprawSql(); });
    buttons->addWidget(m_parameters);
    buttons->addWidget(m_onTop);
    buttons->addWidget(m_amountFormat);
    buttons->addStretch();
    add(QStringLiteral("Zamknij"), [this] { accept(); });
    connect(m_onTop, &QCheckBox::toggled, this, [this](bool on) {
        // In Qt, changing window flags on a visible widget hides it, so the dialog is shown again
        // right after the flag is toggled.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        this->show();
    });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 600);
    // Called last, once every widget exists, because it may hide the parameter panel and run the
    // query straight away.
    PokazSQL();
}

std::array<QString, 3> TfmSQLpokaz::values() const
{
    return {m_values.at(0)->text(), m_values.at(1)->text(), m_values.at(2)->text()};
}

void TfmSQLpokaz::PokazSQL()
{
    // Cleared first so a failed read leaves no text from an earlier load for poprawSql to hand to
    // the workbench.
    m_text.clear();
    const bool read
        = reportErrors(m_ui, [&] { m_text = loadQueryFile(queryFilePath(m_directory.home(), m_row.plikSql)); });
    if (!read)
        return;
    // A query with no parameter lines needs no input and runs immediately; otherwise the panel is
    // shown and nothing runs until POKAŻ.
    if (parameterLineCount(m_text) == 0) {
        m_parameters->hide();
        run();
        return;
    }
    m_parameters->show();
    m_ui.inform(QStringLiteral("SQL zawiera parametr(y). Proszę podać odpowiednie i wcisnąć odśwież."));
}

bool TfmSQLpokaz::run()
{
    // Resetting the result first means a failed run shows an empty grid, since showResult below is
    // called whatever the outcome.
    m_result = {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = reportErrors(m_ui, [&] {
        m_result = runStoredQuery(m_session, m_ui, m_directory.home(), m_row, values());
        // The values are copied into m_row only after runStoredQuery returns, so m_row keeps the
        // values of the last run that got that far; done compares the edits against m_row.
        m_row.values = values();
    });
    QApplication::restoreOverrideCursor();
    showResult(*m_grid, m_result);
    return done;
}

bool TfmSQLpokaz::pokaz()
{
    return run();
}

void TfmSQLpokaz::print()
{
    printResult(*m_grid, m_result, storedQueryTitle(m_row, values()), m_amountFormat->isChecked(), m_ui, this);
}

QString TfmSQLpokaz::writeHtml()
{
    QString path;
    reportErrors(m_ui, [&] {
        // completeBaseName drops only the last suffix and the folders, so a plikSql of
        // "a/b.kw.sql" gives "b.kw" and the file "b.kw.html" in the home folder.
        const QString name = QFileInfo(m_row.plikSql).completeBaseName();
        const QString file = QDir(m_directory.home()).filePath(QFileInfo(name).fileName() + QStringLiteral(".html"));
        HtmlStyle style;
        writeFileChecked(
            file, htmlPage(m_result, app::companyName(m_session) + QStringLiteral(" - ") + name, name, style));
        // The path is set only after writeFileChecked returns, so an empty result means nothing
        // was written.
        path = file;
        m_ui.inform(QStringLiteral("Zapisano plik: %1").arg(QDir::toNativeSeparators(file)));
    });
    return path;
}

void TfmSQLpokaz::poprawSql()
{
    TfmSQL2 workbench(m_session, m_directory, m_ui, this);
    workbench.setQueryText(m_text);
    workbench.setQueryName(queryFilePath(m_directory.home(), m_row.plikSql));
    workbench.exec();
    // Re-reading after the modal workbench closes picks up a query saved there, and a query
    // without parameters runs again.
    PokazSQL();
}

void TfmSQLpokaz::done(int result)
{
    std::array<QString, 3> names = {m_names.at(0)->text(), m_names.at(1)->text(), m_names.at(2)->text()};
    // A row with id 0 is not stored, so nothing is saved; otherwise the stored row is read again
    // and only its names and values are replaced, leaving its other fields as the database holds
    // them.
    if (m_row.id != 0 && (names != m_row.names || values() != m_row.values)) {
        reportErrors(m_ui, [&] {
            MenuRow stored = menuRow(m_session, m_row.id);
            stored.names = names;
            stored.values = values();
            saveMenuRow(m_session, stored);
        });
    }
    // Closing goes ahead even when saving the parameters fails.
    QDialog::done(result);
}

void showStoredQuery(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    const MenuRow& row, QWidget* parent)
{
    // The viewer lives on the stack and runs modally, so it is destroyed as soon as it closes.
    TfmSQLpokaz viewer(session, directory, ui, row, parent);
    viewer.exec();
}

}  // namespace zelbor::queries::ui
