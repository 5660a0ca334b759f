/*
 * The "Baza rozwiązań SQL" dialog edits the table of stored queries (menu rows). Each grid cell
 * edit is saved at once through saveMenuRow, and m_rows is updated only when that save succeeds.
 * The description and the SQL definition of the current row show in two text panes. The
 * description is saved when another row is chosen and on closing, while the definition file is
 * saved only by its button. m_filling mutes the change handlers while code fills widgets. The
 * query constants feed the test, RTF and HTML actions, and are saved on closing only when the
 * clerk edited them.
 */
#include "queries/ui/report_base_window.h"

#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "queries/query_text.h"
#include "queries/rtf_reports.h"
#include "queries/ui/workbench_window.h"
#include "reports/rtf_document.h"
#include "ui/date_box.h"
#include "ui/document_opener.h"
#include "ui/grid_widgets.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

// The order must match kTitles. Par1 to Par3 must stay consecutive, because cellEdited indexes the
// row's values with column - Par1.
enum Column { Grupa, Tekst, Pokaz, PlikSql, Kolej, Par1, Par2, Par3, ColumnCount };

const QStringList kTitles = {QStringLiteral("Grupa"), QStringLiteral("Nazwa SQL"), QStringLiteral("Wyświetl"),
    QStringLiteral("Plik definicji SQL"), QStringLiteral("Kolejność"), QStringLiteral("Parametr 1"),
    QStringLiteral("Parametr 2"), QStringLiteral("Parametr 3")};

QTableWidgetItem* textItem(const QString& text)
{
    return new QTableWidgetItem(text);
}

}  // namespace

TfmMMenu::TfmMMenu(
    const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui), m_grid(new QTableWidget(this)),
      m_description(new QPlainTextEdit(this)), m_definition(new QPlainTextEdit(this)),
      m_saveDefinition(new QPushButton(QStringLiteral("Zapisz zmiany"), this)), m_dataA(nullptr), m_dataB(nullptr)
{
    setObjectName(QStringLiteral("TfmMMenu"));
    setWindowTitle(QStringLiteral("Baza rozwiązań SQL"));
    m_grid->setColumnCount(ColumnCount);
    m_grid->setHorizontalHeaderLabels(kTitles);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    connect(m_grid, &QTableWidget::cellChanged, this, &TfmMMenu::cellEdited);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { reportErrors(m_ui, [this] { testSql(); }); });

    m_description->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_description, &QPlainTextEdit::customContextMenuRequested, this, &TfmMMenu::descriptionMenu);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_descriptionEdited = true;
    });
    connect(m_definition, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_saveDefinition->setEnabled(true);
    });

    const QueryConstants k = loadConstants(directory.home());
    // A stored date that is invalid, for example one never saved, starts as today.
    m_dataA = new zelbor::ui::DateBox(k.dataA.isValid() ? k.dataA : QDate::currentDate(), this);
    m_dataB = new zelbor::ui::DateBox(k.dataB.isValid() ? k.dataB : QDate::currentDate(), this);
    auto* constantsBox = new QGroupBox(QStringLiteral("Stałe dla zapytań:"), this);
    auto* constantsForm = new QFormLayout(constantsBox);
    constantsForm->addRow(QStringLiteral("Data A:"), m_dataA);
    constantsForm->addRow(QStringLiteral("Data B:"), m_dataB);
    for (int i = 0; i < 4; ++i) {
        m_stale.at(static_cast<size_t>(i)) = new QLineEdit(k.stale.at(static_cast<size_t>(i)), constantsBox);
        // The labels run from "Stała A:" for i = 0 to "Stała D:" for i = 3.
        constantsForm->addRow(QStringLiteral("Stała %1:").arg(QChar(u'A' + i)), m_stale.at(static_cast<size_t>(i)));
    }

    auto edited = [this] { m_constantsEdited = true; };
    connect(m_dataA, &zelbor::ui::DateBox::dateChanged, this, edited);
    connect(m_dataB, &zelbor::ui::DateBox::dateChanged, this, edited);
    for (QLineEdit* e : m_stale)
        connect(e, &QLineEdit::textEdited, this, edited);

    auto* buttons = new QVBoxLayout;
    auto add = [&](QPushButton* b, const std::function<void()>& action) {
        b->setAutoDefault(false);
        // Every button action runs inside reportErrors, so an error is shown to the clerk instead
        // of leaving the handler.
        connect(b, &QPushButton::clicked, this, [this, action] { reportErrors(m_ui, action); });
        buttons->addWidget(b);
    };
    add(new QPushButton(QStringLiteral("Dodaj plik SQL"), this), [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Dodaj plik SQL"), m_directory.home(),
            QStringLiteral("Pliki definicji SQL (*.SQL *.sql);;Pliki tekstowe (*.TXT *.txt)"));
        if (!path.isEmpty())
            addFile(path);
    });
    add(new QPushButton(QStringLiteral("Testuj SQL"), this), [this] { testSql(); });
    add(new QPushButton(QStringLiteral("Znajdź pliki i dopisz"), this), [this] { findFiles(); });
    add(m_saveDefinition, [this] { saveDefinition(); });
    add(new QPushButton(QStringLiteral("Raport RTF"), this), [this] { groupRtfReport(); });
    add(new QPushButton(QStringLiteral("Szablon RTF"), this), [this] { groupRtfTemplate(); });
    add(new QPushButton(QStringLiteral("HTML"), this), [this] { writeHtml(); });
    add(new QPushButton(QStringLiteral("Usuń"), this), [this] { deleteCurrent(); });
    buttons->addWidget(constantsBox);
    buttons->addStretch();
    add(new QPushButton(QStringLiteral("Zamknij"), this), [this] { accept(); });

    auto* texts = new QSplitter(Qt::Horizontal, this);
    auto labelled = [&](const QString& caption, QWidget* w) {
        auto* box = new QWidget(this);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, box));
        l->addWidget(w);
        texts->addWidget(box);
    };
    labelled(QStringLiteral("Opis zapytania:"), m_description);
    labelled(QStringLiteral("Definicja zapytania:"), m_definition);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_grid);
    split->addWidget(texts);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    setWindowState(windowState() | Qt::WindowMaximized);
    reload();
}

void TfmMMenu::reload(qint64 keepId)
{
    m_rows = allMenuRows(m_session);
    m_filling = true;
    // m_filling stays set while items are created, so cellChanged does not save every cell back to
    // the database.
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    int keep = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const MenuRow& row = m_rows.at(r);
        // The row with keepId is selected after the reload. When no row matches, row 0 is
        // selected.
        if (row.id == keepId)
            keep = r;
        m_grid->setItem(r, Grupa, textItem(row.grupa));
        m_grid->setItem(r, Tekst, textItem(row.tekst));
        auto* shown = new QTableWidgetItem;
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setCheckState(row.pokaz ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(r, Pokaz, shown);
        m_grid->setItem(r, PlikSql, textItem(row.plikSql));
        m_grid->setItem(r, Kolej, textItem(QString::number(row.kolej)));
        for (int p = 0; p < 3; ++p)
            m_grid->setItem(r, Par1 + p, textItem(row.values.at(static_cast<size_t>(p))));
    }
    m_filling = false;
    m_grid->resizeColumnsToContents();
    // Resets the shown row, so the following rowChanged refills the panes even when the selected
    // index is unchanged.
    m_shownRow = -1;
    if (!m_rows.isEmpty())
        goTo(keep);
    else
        rowChanged();
}

int TfmMMenu::currentRow() const
{
    const int r = m_grid->currentRow();
    // Returns -1 when nothing is selected, or when the grid row has no entry in m_rows.
    return r >= 0 && r < m_rows.size() ? r : -1;
}

void TfmMMenu::goTo(int row)
{
    m_grid->setCurrentCell(row, Tekst);
    // setCurrentCell signals nothing when the cell is already current, for example row 0 after a
    // reload, so the panes are refreshed explicitly.
    rowChanged();
}

void TfmMMenu::rowChanged()
{
    const int r = currentRow();
    // Moving between cells of the same row keeps the panes as they are, so an unsaved description
    // is not overwritten.
    if (r == m_shownRow)
        return;
    // The previous row's edited description is saved before the panes switch to the new row.
    storePendingDescription();
    m_shownRow = r;
    m_filling = true;
    m_description->setPlainText(r < 0 ? QString() : m_rows.at(r).opis);
    QString definition;
    if (r >= 0) {
        // A definition file that does not exist shows as an empty pane.
        const QString path = queryFilePath(m_directory.home(), m_rows.at(r).plikSql);
        if (QFileInfo(path).isFile()) {
            try {
                definition = loadQueryFile(path);
            } catch (const Error&) {
                definition.clear();  // an unreadable definition shows empty, as a missing one
            }
        }
    }
    m_definition->setPlainText(definition);
    m_filling = false;
    m_descriptionEdited = false;
    // Freshly loaded texts count as unedited. The save button re-enables only after the clerk
    // changes the definition.
    m_saveDefinition->setEnabled(false);
}

void TfmMMenu::cellEdited(int row, int column)
{
    if (m_filling || row < 0 || row >= m_rows.size())
        return;
    // The change is made on a copy, so m_rows changes only after the database accepted it.
    MenuRow edited = m_rows.at(row);
    const QString text = m_grid->item(row, column)->text().trimmed();
    switch (column) {
    case Grupa: edited.grupa = text; break;
    case Tekst: edited.tekst = text; break;
    // The Pokaz cell is a check box, and its state, not its text, is saved.
    case Pokaz: edited.pokaz = m_grid->item(row, column)->checkState() == Qt::Checked; break;
    case PlikSql: edited.plikSql = text; break;
    case Kolej: {
        bool ok = false;
        const int value = text.toInt(&ok);
        // For example, "40000" or "-1" is refused. The cell text is put back to the stored order
        // value, with m_filling set so that reset is not saved again.
        if (!ok || value < 0 || value > 32767) {
            m_ui.inform(QStringLiteral("Kolejność musi być liczbą całkowitą od 0 do 32767."));
            m_filling = true;
            m_grid->item(row, column)->setText(QString::number(edited.kolej));
            m_filling = false;
            return;
        }
        edited.kolej = value;
        break;
    }
    default: edited.values.at(static_cast<size_t>(column - Par1)) = text; break;
    }
    if (reportErrors(m_ui, [&] { saveMenuRow(m_session, edited); }))
        m_rows[row] = edited;
}

void TfmMMenu::storePendingDescription()
{
    if (!m_descriptionEdited || m_shownRow < 0 || m_shownRow >= m_rows.size())
        return;
    MenuRow edited = m_rows.at(m_shownRow);
    edited.opis = m_description->toPlainText();
    if (reportErrors(m_ui, [&] { saveMenuRow(m_session, edited); }))
        m_rows[m_shownRow] = edited;
    // The flag is cleared after a save attempt whether or not it succeeded.
    m_descriptionEdited = false;
}

void TfmMMenu::descriptionMenu(const QPoint& at)
{
    const int r = currentRow();
    if (r < 0)
        return;
    QMenu menu(this);
    // The row is fixed when the menu opens. Pending description edits are saved first, so the file
    // gets the text on screen.
    menu.addAction(QStringLiteral("Zapisz do pliku tekstowego"), this, [this, r] {
        storePendingDescription();
        reportErrors(m_ui, [&] { saveDescriptionFile(m_directory.home(), m_rows.at(r)); });
    });
    menu.addAction(QStringLiteral("Ładuj z pliku tekstowego"), this, [this, r] {
        reportErrors(m_ui, [&] {
            // After a load the grid is reloaded, staying on the same query, so the pane shows the
            // loaded description.
            if (loadDescriptionFile(m_session, m_directory.home(), m_rows.at(r).id))
                reload(m_rows.at(r).id);
        });
    });
    menu.exec(m_description->mapToGlobal(at));
}

bool TfmMMenu::addFile(const QString& path)
{
    // addQueryFile's result serves as the id to keep, so the newly added query becomes the
    // selected row.
    return reportErrors(m_ui, [&] { reload(addQueryFile(m_session, m_directory.home(), path)); });
}

void TfmMMenu::findFiles()
{
    // The grid reloads only when files were added, keeping the current query selected. With no
    // selection the id passed is 0.
    if (findAndAddQueryFiles(m_session, m_directory.home(), m_ui) > 0)
        reload(currentRow() >= 0 ? m_rows.at(currentRow()).id : 0);
}

bool TfmMMenu::saveDefinition()
{
    const int r = currentRow();
    if (r < 0)
        return false;
    return reportErrors(m_ui, [&] {
        // The definition goes to the current row's SQL file. The save button turns off only when
        // the write succeeded.
        saveQueryFile(queryFilePath(m_directory.home(), m_rows.at(r).plikSql), m_definition->toPlainText());
        m_saveDefinition->setEnabled(false);
    });
}

QueryConstants TfmMMenu::constants() const
{
    QueryConstants k;
    // The constants are read from the widgets at call time, so unsaved edits already apply to
    // tests and reports.
    k.dataA = m_dataA->date();
    k.dataB = m_dataB->date();
    for (size_t i = 0; i < 4; ++i)
        k.stale.at(i) = m_stale.at(i)->text();
    return k;
}

void TfmMMenu::testSql()
{
    const int r = currentRow();
    if (r < 0)
        return;
    const MenuRow& row = m_rows.at(r);
    TfmSQL2 workbench(m_session, m_directory, m_ui, this);
    // The test runs the row's query text, built with the current constants, and shows the results
    // before the workbench opens.
    workbench.setQueryText(rowQueryText(m_directory.home(), row, constants()));
    workbench.setQueryName(queryNameOf(row.plikSql));
    workbench.runQuery();
    workbench.exec();
}

QString TfmMMenu::writeHtml()
{
    const int r = currentRow();
    if (r < 0)
        return {};
    // Pages are written for the whole group of the selected query.
    QString folder = writeGroupPages(
        m_session, m_directory.home(), m_ui, m_rows.at(r).grupa, constants(), QDateTime::currentDateTime());
    m_ui.inform(QStringLiteral("Strony zapisano w folderze: %1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString TfmMMenu::groupRtfReport()
{
    const int r = currentRow();
    if (r < 0)
        return {};
    const QString group = m_rows.at(r).grupa;
    const QString file = templatePath(m_directory.home(), group);
    if (!QFileInfo::exists(file))
        return {};  // a group without its template has no report
    const QueryConstants k = constants();
    reports::RtfTemplateData filling;
    const auto queries = runGroupQueries(m_session, m_ui, m_directory.home(), group, k);
    for (qsizetype i = 0; i < queries.size(); ++i)
        filling.dataSets << dataSetOf(QString(QChar(u'a' + static_cast<char16_t>(i))), queries.at(i).second);
    // Passing the constants adds the date and constant variables next to today's date and the
    // company name.
    filling.variables = reportVariables(m_session, QDate::currentDate(), &k);
    QString path = writeRtfReport(file, filling, rtfOutputPath(m_directory.companyDirectory(m_session.firma())), m_ui);
    if (!zelbor::ui::openDocument(path))
        m_ui.inform(QStringLiteral("Zapisano raport: %1").arg(QDir::toNativeSeparators(path)));
    return path;
}

QString TfmMMenu::groupRtfTemplate()
{
    const int r = currentRow();
    if (r < 0)
        return {};
    const QString group = m_rows.at(r).grupa;
    const QString file = templatePath(m_directory.home(), group);
    QString written;
    // The clerk is asked only when the group's template already exists. Answering No writes
    // nothing and returns an empty path.
    if (!QFileInfo::exists(file)
        || m_ui.ask(
               QStringLiteral("Szablon o nazwie: %1.rtf już istnieje. Nadpisać go?").arg(group), QuestionButtons::YesNo)
            == Answer::Yes) {
        const auto queries = runGroupQueries(m_session, m_ui, m_directory.home(), group, constants());
        writeFileChecked(file, reports::writeRtf(reports::rtfFromLines(groupTemplateLines(group, queries))));
        written = file;
    }
    // The template opens in either case, the newly written one or the existing one.
    zelbor::ui::openDocument(file);
    return written;
}

void TfmMMenu::deleteCurrent()
{
    const int r = currentRow();
    if (r < 0)
        return;
    if (m_ui.ask(
            QStringLiteral("Usunąć zapytanie \"%1\" z bazy rozwiązań?").arg(m_rows.at(r).tekst), QuestionButtons::YesNo)
        != Answer::Yes)
        return;
    deleteMenuRow(m_session, m_rows.at(r).id);
    // Drops the unsaved description of the deleted row, so nothing is saved for it.
    m_descriptionEdited = false;
    reload();
}

void TfmMMenu::done(int result)
{
    // Runs for every way of closing the dialog. It saves the pending description, and saves the
    // constants only when the clerk changed them.
    storePendingDescription();
    if (m_constantsEdited)  // kept only when the clerk changed them
        reportErrors(m_ui, [&] { saveConstants(m_directory.home(), constants()); });
    QDialog::done(result);
}

}  // namespace zelbor::queries::ui
