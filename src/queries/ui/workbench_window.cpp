/*
 * Free SQL workbench: an editor on top, a filter row and result grid below, and a column of
 * buttons on the right. runQuery executes the editor text, with the filter condition while
 * filtering is on, and keeps the outcome in m_result. Every output (print, export, HTML, XML,
 * cross table, RTF template and report, saving) first calls hasResult, so it needs a run that
 * returned columns. m_queryName, set by loading or saving a file, names the printout and the
 * exported files. Buttons with a void slot go through addButton, which runs the slot under
 * reportErrors; the others connect their own lambdas.
 */
#include "queries/ui/workbench_window.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "queries/query_text.h"
#include "queries/result_export.h"
#include "queries/rtf_reports.h"
#include "queries/ui/result_grid.h"
#include "queries/ui/save_result_dialog.h"
#include "ui/document_opener.h"
#include "ui/grid_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::queries::ui {

namespace {

// Each suffix is listed in both letter cases.
const QString kFileFilter = QStringLiteral("Pliki definicji SQL (*.SQL *.sql);;Pliki tekstowe (*.TXT *.txt)");

// The label whose double click builds the cross table.
class ResultLabel : public QLabel
{
public:
    ResultLabel(const QString& text, std::function<void()> onDoubleClick, QWidget* parent)
        : QLabel(text, parent), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    // The event itself is ignored; the callback takes no position.
    void mouseDoubleClickEvent(QMouseEvent*) override { m_onDoubleClick(); }

private:
    std::function<void()> m_onDoubleClick;
};

}  // namespace

TfmSQL2::TfmSQL2(
    const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("TfmSQL2"));
    setWindowTitle(QStringLiteral("Zapytania złożone"));
    buildLayout();
    // Starting text for a new workbench; a caller such as the stored-query viewer replaces it with
    // setQueryText after construction.
    setQueryText(QStringLiteral("SELECT *\nFROM \"mggl.db\""));
    resize(1000, 650);
}

void TfmSQL2::buildLayout()
{
    auto* text = new QWidget(this);
    auto* textLayout = new QVBoxLayout(text);
    m_text = new QPlainTextEdit(text);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    // The custom policy replaces the editor's standard context menu with one offering only the
    // cross table.
    connect(m_text, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Generuj tabelę krzyżową"), this, [this] { writeCrossTable(); });
        menu.exec(m_text->mapToGlobal(at));
    });
    textLayout->addWidget(m_text);

    auto* resultPart = new QWidget(this);
    auto* resultLayout = new QVBoxLayout(resultPart);
    auto* filterRow = new QHBoxLayout;
    m_resultLabel = new ResultLabel(
        QStringLiteral("Wynik zapytania SQL:"), [this] { writeCrossTable(); }, this);
    m_resultLabel->setToolTip(QStringLiteral("Podwójne kliknięcie: tabela krzyżowa"));
    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText(QStringLiteral("warunek, np. Nazwisko LIKE 'K%'"));
    m_filterButton = new QPushButton(QStringLiteral("filtruj"), this);
    connect(m_filterButton, &QPushButton::clicked, this, &TfmSQL2::toggleFilter);
    filterRow->addWidget(m_resultLabel);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_filterButton);
    resultLayout->addLayout(filterRow);
    m_grid = zelbor::ui::readOnlyGrid(this);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultLayout->addWidget(m_grid);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(text);
    split->addWidget(resultPart);
    split->setStretchFactor(1, 3);

    auto* buttons = new QVBoxLayout;
    // Slots must be void member functions without arguments, so runQuery, writeHtml and the other
    // methods that return a value are passed as nullptr and connected by their own lambdas.
    auto add = [&](const QString& caption, const QString& hint, void (TfmSQL2::*slot)()) {
        QPushButton* b = addButton(caption, hint, slot);
        buttons->addWidget(b);
        return b;
    };
    add(QStringLiteral("Ładuj SQL"), QStringLiteral("Ładuje definicję SQL z pliku"), &TfmSQL2::chooseAndLoad);
    add(QStringLiteral("Zapisz SQL"), QStringLiteral("Zapisuje definicję SQL do pliku."), &TfmSQL2::chooseAndSave);
    QPushButton* run = add(QStringLiteral("Wynik SQL"), QStringLiteral("Wyświetla wynik zapytania SQL."), nullptr);
    connect(run, &QPushButton::clicked, this, [this] { runQuery(); });
    run->setDefault(true);
    // F9 runs the query as well as Enter, since this is the default button.
    run->setShortcut(QKeySequence(Qt::Key_F9));
    add(QStringLiteral("Drukuj"), QString(), &TfmSQL2::print);
    add(QStringLiteral("Eksportuj"), QStringLiteral("Eksportuj do arkusza"), &TfmSQL2::exportToSpreadsheet);
    QPushButton* html
        = add(QStringLiteral("Html"), QStringLiteral("Zapisuje wynik zapytanie w formacie HTML."), nullptr);
    connect(html, &QPushButton::clicked, this, [this] { writeHtml(); });
    QPushButton* xml = add(QStringLiteral("XML"), QStringLiteral("Zapisuje wynik zapytania w formacie XML."), nullptr);
    connect(xml, &QPushButton::clicked, this, [this] { writeXml(); });
    add(QStringLiteral("zapisz wynik"), QStringLiteral("Zapisuje wynik zapytania do pliku DBase lub txt."),
        &TfmSQL2::saveResultAs);
    QPushButton* rtfTemplate = add(QStringLiteral("Szablon RTF"),
        QStringLiteral("Przygotowuje z wyniku zapytania szablon RTF, który można poprawić w edytorze tekstu; "
                       "z szablonu korzysta \"Raport RTF\"."),
        nullptr);
    connect(rtfTemplate, &QPushButton::clicked, this, [this] { writeTemplate(); });
    QPushButton* rtfReport = add(
        QStringLiteral("Raport RTF"), QStringLiteral("Buduje raport z wyniku zapytania według szablonu RTF."), nullptr);
    connect(rtfReport, &QPushButton::clicked, this, [this] { writeRtfReport(); });
    buttons->addStretch();
    add(QStringLiteral("Zamknij"), QString(), nullptr)->setObjectName(QStringLiteral("Zamknij"));
    // The close button is found again by object name; findChild takes the first match, so no other
    // child may be named "Zamknij".
    connect(findChild<QPushButton*>(QStringLiteral("Zamknij")), &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
}

QPushButton* TfmSQL2::addButton(const QString& caption, const QString& hint, void (TfmSQL2::*slot)())
{
    auto* b = new QPushButton(caption, this);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    // With no slot, the button is returned unconnected for the caller to wire up.
    if (slot)
        connect(b, &QPushButton::clicked, this, [this, slot] { reportErrors(m_ui, [&] { (this->*slot)(); }); });
    return b;
}

void TfmSQL2::setQueryText(const QString& text)
{
    m_text->setPlainText(text);
}

QString TfmSQL2::queryText() const
{
    return m_text->toPlainText();
}

bool TfmSQL2::runQuery()
{
    // Result and grid are emptied first, so after a failure nothing of the previous run is shown
    // and hasResult refuses every output.
    m_result = {};
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = reportErrors(m_ui, [&] {
        // The filter condition is passed only while filtering is on; otherwise an empty string
        // goes in.
        const QString sql = filteredStatement(queryText(), m_filtered ? m_filter->text() : QString());
        m_result = runUserStatement(m_session, m_ui, sql, QuerySource::Workbench);
        // A statement returning no columns is taken as a change: the count of affected rows is
        // reported and the grid stays empty, so hasResult stays false.
        if (m_result.columns.isEmpty())
            m_ui.inform(QStringLiteral("Zmienionych wierszy: %1").arg(m_result.rowsAffected));
        else
            showResult(*m_grid, m_result);
    });
    QApplication::restoreOverrideCursor();
    return done;
}

bool TfmSQL2::loadFrom(const QString& path)
{
    return reportErrors(m_ui, [&] {
        setQueryText(loadQueryFile(path));
        // The name changes only after the file has been read, so a failed load keeps the old name.
        m_queryName = queryNameOf(path);
    });
}

bool TfmSQL2::saveTo(const QString& path)
{
    if (QFileInfo::exists(path)
        && m_ui.ask(QStringLiteral("Naciśnij OK aby zamienić %1").arg(path), QuestionButtons::YesNoCancel)
            != Answer::Yes)
        return false;
    return reportErrors(m_ui, [&] {
        saveQueryFile(path, queryText());
        m_queryName = queryNameOf(path);
    });
}

void TfmSQL2::chooseAndLoad()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Ładuj SQL"), QDir(m_directory.home()).filePath(m_queryName), kFileFilter);
    if (!path.isEmpty())
        loadFrom(path);
}

void TfmSQL2::chooseAndSave()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz SQL"),
        QDir(m_directory.home()).filePath(m_queryName + QStringLiteral(".SQL")), kFileFilter, nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // Only a missing suffix is filled in: "zestaw" becomes "zestaw.SQL", while "zestaw.txt" is
    // kept; the picker does not ask about overwriting because saveTo asks.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".SQL");
    saveTo(path);
}

void TfmSQL2::toggleFilter()
{
    // Switching the filter off also clears its condition; either way the query runs again so the
    // grid matches the new state.
    m_filtered = !m_filtered;
    if (!m_filtered)
        m_filter->clear();
    m_filterButton->setText(m_filtered ? QStringLiteral("wyłącz filtr") : QStringLiteral("filtruj"));
    runQuery();
}

bool TfmSQL2::hasResult()
{
    // Having columns is the test for a result, so a statement that only changed rows counts as
    // none.
    if (!m_result.columns.isEmpty())
        return true;
    m_ui.inform(QStringLiteral("Brak wyniku zapytania: proszę najpierw wykonać zapytanie."));
    return false;
}

void TfmSQL2::print()
{
    if (hasResult())
        printResult(*m_grid, m_result, m_queryName, true, m_ui, this);
}

void TfmSQL2::exportToSpreadsheet()
{
    if (hasResult())
        exportResult(m_session, m_ui, *m_grid, m_result, this);
}

QString TfmSQL2::exportFolder(const QString& kind)
{
    return queries::exportFolder(
        QDir(m_directory.companyDirectory(m_session.firma())).filePath(kind), m_directory.home(), m_ui);
}

// Runs a writer for the current result and reports the file; the returned path stays empty when
// there is no result or the writer fails.
QString TfmSQL2::writeResultFile(const std::function<QString()>& write)
{
    QString path;
    if (!hasResult())
        return path;
    reportErrors(m_ui, [&] {
        path = write();
        m_ui.inform(QStringLiteral("Zapisano plik: %1").arg(QDir::toNativeSeparators(path)));
    });
    return path;
}

QString TfmSQL2::writeHtml()
{
    return writeResultFile([this] {
        // HTML goes to an "html" folder under the company directory, named after the query.
        QString file = QDir(exportFolder(QStringLiteral("html"))).filePath(exportStem(m_queryName) + ".html");
        writeFileChecked(file,
            htmlPage(m_result, app::companyName(m_session) + QStringLiteral(" - ") + m_queryName, m_queryName, {}));
        return file;
    });
}

QString TfmSQL2::writeXml()
{
    return writeResultFile([this] {
        const QString stem = exportStem(m_queryName);
        QString file = QDir(exportFolder(QStringLiteral("xml"))).filePath(stem + QStringLiteral(".xml"));
        writeFileChecked(file, resultXml(m_result, stem));
        return file;
    });
}

QString TfmSQL2::writeCrossTable()
{
    return writeResultFile([this] {
        // The cross table goes straight into the company directory as a dBase file; the label and
        // context menu that call this ignore the returned path.
        return queries::writeCrossTable(m_result,
            QDir(m_directory.companyDirectory(m_session.firma()))
                .filePath(exportStem(m_queryName) + QStringLiteral(".dbf")));
    });
}

QString TfmSQL2::writeTemplate()
{
    QString path;
    if (!hasResult())
        return path;
    reportErrors(m_ui, [&] {
        const QString file = templatePath(m_directory.home(), m_queryName);
        const QString shown = QFileInfo(file).fileName();
        // The path is returned only when writeTemplateFile returns true, yet the file is opened
        // either way.
        if (writeTemplateFile(file, shown, resultTemplateLines(m_result), m_ui))
            path = file;
        zelbor::ui::openDocument(file);
    });
    return path;
}

QString TfmSQL2::writeRtfReport()
{
    QString path;
    if (!hasResult())
        return path;
    reportErrors(m_ui, [&] {
        reports::RtfTemplateData filling;
        // The report's single data set "a" holds the selected rows when two or more are selected,
        // otherwise the whole result.
        filling.dataSets = {dataSetOf(QStringLiteral("a"), selectedRows(*m_grid, m_result))};
        filling.variables = reportVariables(m_session, QDate::currentDate());
        path = queries::writeRtfReport(templatePath(m_directory.home(), m_queryName), filling,
            rtfOutputPath(m_directory.companyDirectory(m_session.firma())), m_ui);
        // When the report cannot be opened, its location is reported instead.
        if (!zelbor::ui::openDocument(path))
            m_ui.inform(QStringLiteral("Zapisano raport: %1").arg(QDir::toNativeSeparators(path)));
    });
    return path;
}

void TfmSQL2::saveResultAs()
{
    if (hasResult()) {
        // The save dialog is modal and holds a reference to m_result, which stays unchanged while
        // it is open.
        TfmZapiszWynik dialog(m_result, m_ui, m_directory.home(), this);
        dialog.exec();
    }
}

}  // namespace zelbor::queries::ui
