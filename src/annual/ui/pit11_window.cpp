/*
 * Holds three dialogs for the yearly PIT declarations. TfmPIT11 loads the year's rows through
 * PrzygotujDanePIT, passing the address choice and the print-all flag. It reloads them when either
 * changes or when a child window closes. Printing a form page uses the current row, or every
 * loaded row with the flag set, together with a context built from the three dates and the PIT-R
 * check; the summary and the export use all loaded rows. TfmPit11MC collects typed corrections per
 * IDPR and stores them only as it closes, while TfmWybPrac stores each mark change at once and
 * reloads its list.
 */
#include "annual/ui/pit11_window.h"

#include "annual/pit_export.h"
#include "annual/ui/declaration_grid.h"
#include "app/company_parameters.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "payroll/ui/calculator_window.h"
#include "reports/ui/export_window.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/date_box.h"
#include "ui/window_links.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

namespace {

// The grid's columns: the names, then seven amounts of each fund.
const char* const kAmounts[] = {"BruttoOS", "KuOS", "DochOS", "ZUSprOS", "DochOpOS", "UbZdrOS", "ZaliczkaOS",
    "BruttoBO", "KuBO", "DochBO", "ZUSprBO", "DochOpBO", "UbZdrBO", "ZaliczkaBO"};
// One title per amount of a fund. The constructor uses the list twice, once after each fund's
// prefix, so the n-th title heads both kAmounts[n] and kAmounts[n + 7].
const char* const kAmountTitles[]
    = {"Przychód podlegający opodatk.", "Koszty uzyskania przychodu", "Dochód", "Kwoty skaładek na ub. społ.",
        "Dochód stanowiący podstawę obl. zaliczki", "Kwoty składek na ub. zdrowotne", "Podrana zaliczka"};

}  // namespace

TfmPIT11::TfmPIT11(
    const app::CompanySession& session, Interaction& ui, int year, const QString& companyFolder, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_companyFolder(companyFolder)
{
    setObjectName(QStringLiteral("fmPIT11"));
    auto* layout = new QVBoxLayout(this);

    // Two name columns plus the fourteen amounts make 16 columns, matching the 16 header texts
    // built below and the index 2 + c used when filling.
    m_grid = new QTableWidget(0, 2 + static_cast<int>(std::size(kAmounts)), this);
    QStringList headers = {QStringLiteral("Nazwisko"), QStringLiteral("Imię")};
    // Each header joins the fund name and the title with '|'; for example, column 2 reads "Fundusz
    // osobowy|Przychód podlegający opodatk.".
    for (const char* fund : {"Fundusz osobowy|", "Fundusz bezosobowy|"}) {
        for (const char* title : kAmountTitles)
            headers << QString::fromUtf8(fund) + QString::fromUtf8(title);
    }
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    // Only the row is taken from the double click; openYearlyRows checks it against m_rows.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { openYearlyRows(row); });
    layout->addWidget(m_grid, 1);

    auto* dates = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    // The period starts at 1 January of the clock's current year, not of `year`, and ends today;
    // the filling date also starts at today.
    m_from = new zelbor::ui::DateBox(QDate(today.year(), 1, 1), this);
    m_to = new zelbor::ui::DateBox(today, this);
    m_filled = new zelbor::ui::DateBox(today, this);
    for (const auto& [text, box] :
        {std::pair{"Zestawienie za okres od:", m_from}, {"do:", m_to}, {"Data wypełnienia", m_filled}}) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(box);
        dates->addWidget(label);
        dates->addWidget(box);
    }
    m_pitR = new QCheckBox(QStringLiteral("PIT-R"), this);
    m_allMarked = new QCheckBox(QStringLiteral("Drukuj wszystkich wybranych pracowników"), this);
    // The print-all flag is passed to PrzygotujDanePIT, so the rows reload whenever it changes.
    connect(m_allMarked, &QCheckBox::toggled, this, &TfmPIT11::PrzygotujDane);
    dates->addWidget(m_pitR);
    dates->addWidget(m_allMarked);
    dates->addStretch();
    layout->addLayout(dates);

    auto* address = new QGroupBox(QStringLiteral("Adres pracownika drukowany na deklaracji "), this);
    auto* addressLayout = new QHBoxLayout(address);
    m_registered = new QRadioButton(QStringLiteral("zameldowania"), address);
    m_residence = new QRadioButton(QStringLiteral("zamieszkania"), address);
    m_registered->setChecked(true);
    addressLayout->addWidget(m_registered);
    addressLayout->addWidget(m_residence);
    // Only m_residence is connected: toggled fires when it is unchecked as well as checked, so
    // each switch between the two radio buttons reloads once.
    connect(m_residence, &QRadioButton::toggled, this, &TfmPIT11::PrzygotujDane);
    layout->addWidget(address);

    // the bottom panel: a double click shows the rows' statement in the query workbench
    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setToolTip(QStringLiteral("Podwójne kliknięcie: zapytanie w oknie zapytań SQL"));
    // The filter is installed on the panel widget only; see eventFilter for the double click it
    // handles.
    m_bottomPanel->installEventFilter(this);
    auto* buttons = new QHBoxLayout(m_bottomPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The second argument is the page index: 0 for the A buttons, 1 for the B buttons.
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT11 A"), [this] { printForm(PitForm::Pit11, 0); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT11B"), [this] { printForm(PitForm::Pit11, 1); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT8b A"), [this] { printForm(PitForm::Pit8B, 0); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT8b B"), [this] { printForm(PitForm::Pit8B, 1); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zestawienie"), [this] { printSummary(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Eksportuj dane dla PIT"), [this] { exportPitData(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Wybór pracowników..."), [this] { chooseEmployees(); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addWidget(m_bottomPanel);
    // F9 opens the calculator modally; it lives on the stack and is destroyed when exec returns.
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { zelbor::payroll::ui::TfmKalkulator(this).exec(); });
    resize(1000, 560);
    // This is the first load: Przygotuj sets m_year (0 until now) before PrzygotujDane reads it.
    Przygotuj(year);
}

bool TfmPIT11::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bottomPanel && event->type() == QEvent::MouseButtonDblClick) {
        openStatement();
        // Returning true consumes the double click, so the panel does no further handling of it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmPIT11::openStatement()
{
    const auto& link = zelbor::ui::windowLinks().sqlWorkbench;
    // The workbench link is optional; with none registered, the double click does nothing.
    if (!link)
        return;
    reportErrors(m_ui, [&] {
        // The statement is built from the same address choice and flag that PrzygotujDane passes,
        // so it matches the settings the grid was loaded with.
        const DeclarationAddress address
            = m_residence->isChecked() ? DeclarationAddress::Residence : DeclarationAddress::Registered;
        link(m_session, m_ui, pitDataStatement(m_session, m_year, address, m_allMarked->isChecked()),
            QStringLiteral("Dane do Pit11 i Pit8b"), this);
    });
}

void TfmPIT11::Przygotuj(int year)
{
    // m_year must be set before PrzygotujDane, which reads it; the title follows the same year.
    m_year = year;
    setWindowTitle(QStringLiteral("Podsumowanie do informacji PIT11 za %1 rok").arg(year));
    PrzygotujDane();
}

void TfmPIT11::PrzygotujDane()
{
    reportErrors(m_ui, [&] {
        m_rows = PrzygotujDanePIT(m_session, m_year,
            m_residence->isChecked() ? DeclarationAddress::Residence : DeclarationAddress::Registered,
            m_allMarked->isChecked());
        // setRowCount drops rows beyond the new count, and every remaining cell gets a new item,
        // so nothing from a longer previous load stays visible.
        m_grid->setRowCount(static_cast<int>(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r) {
            const QVariantMap& row = m_rows.at(r);
            m_grid->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("Nazwisko")).toString()));
            m_grid->setItem(r, 1, new QTableWidgetItem(row.value(QStringLiteral("Imie")).toString()));
            for (int c = 0; c < static_cast<int>(std::size(kAmounts)); ++c) {
                auto* item = new QTableWidgetItem(formatAmount(row.value(QString::fromLatin1(kAmounts[c]))));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(r, 2 + c, item);
            }
        }
        // Selecting the first row gives printedRows a current row right after loading; with no
        // rows nothing is selected, and single-row printing gets an empty list.
        if (!m_rows.isEmpty())
            m_grid->selectRow(0);
    });
}

// the current row, or every row when the marked employees are printed
QList<QVariantMap> TfmPIT11::printedRows() const
{
    if (m_allMarked->isChecked())
        return m_rows;
    // No current row (-1), or a row beyond m_rows, yields an empty list rather than an error.
    const int current = m_grid->currentRow();
    return current >= 0 && current < m_rows.size() ? QList<QVariantMap>{m_rows.at(current)} : QList<QVariantMap>{};
}

PitContext TfmPIT11::context() const
{
    // Rebuilt on each call from the date boxes and the PIT-R check, so a print or export sees the
    // values now on screen.
    return pitContext(m_session, m_year, m_from->date(), m_to->date(), m_filled->date(), m_pitR->isChecked());
}

reports::FormReport TfmPIT11::formReport(PitForm form, int page) const
{
    return pitFormReport(form, context(), printedRows(), page);
}

void TfmPIT11::printForm(PitForm form, int page)
{
    // page selects the A or B page; the rows come from printedRows, so the print-all checkbox
    // decides between one employee and all loaded rows.
    reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutForm(formReport(form, page)), m_ui, this); });
}

void TfmPIT11::printSummary()
{
    // The summary covers all of m_rows, whatever the current row or checkbox.
    reportErrors(m_ui,
        [&] { reports::ui::preview(reports::layoutList(pitSummaryReport(m_session, m_year, m_rows)), m_ui, this); });
}

void TfmPIT11::exportPitData()
{
    reportErrors(m_ui, [&] {
        // Without a folder, the export stops before any record is built; the thrown Error reaches
        // the clerk through reportErrors.
        if (m_companyFolder.isEmpty())
            throw Error(QStringLiteral("Nie wskazano folderu firmy, do którego zapisuje się plik DanePIT.DBF."));
        const QList<QVariantMap> records = EksportujDanePIT(m_session, context(), m_rows);
        const QString file = QDir(m_companyFolder).filePath(kDanePitFile);
        writeDanePitDbf(m_session, file);
        QList<reports::GridColumn> columns;
        // The shown grid gets one column per DanePIT field, titled and keyed by the field name;
        // each record's values are then read in that column order.
        for (const db::Field& f : danePitFields())
            columns.append({f.name, f.name});
        QList<QVariantList> rows;
        for (const QVariantMap& record : records) {
            QVariantList values;
            for (const auto& column : columns)
                values << db::field(record, column.field);
            rows << values;
        }
        reports::ui::PrzepiszDoListView(m_session, m_ui, columns, rows, this);
    });
}

void TfmPIT11::chooseEmployees()
{
    // The child stores marks as they are toggled, so the rows are reloaded after it closes,
    // whichever way it was closed.
    TfmWybPrac window(m_session, m_ui, this);
    window.exec();
    PrzygotujDane();
}

void TfmPIT11::openYearlyRows(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // r refers into m_rows; it is read only while the child is built, before PrzygotujDane below
    // replaces the list.
    const QVariantMap& r = m_rows.at(row);
    reportErrors(m_ui, [&] {
        TfmPit11MC window(m_session, m_ui, m_year, r.value(QStringLiteral("IDPrac")).toLongLong(),
            r.value(QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                + r.value(QStringLiteral("Imie")).toString(),
            this);
        window.exec();
    });
    // Reloaded after the child closes, since corrections it stored can change the sums shown;
    // PrzygotujDane has its own reportErrors.
    PrzygotujDane();
}

TfmPit11MC::TfmPit11MC(
    const app::CompanySession& session, Interaction& ui, int year, qint64 idPrac, const QString& name, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year)
{
    setObjectName(QStringLiteral("fmPit11MC"));
    setWindowTitle(QStringLiteral("Wynagrodzenia roczne: ") + name);
    const QStringList amounts = yearlyPayAmountFields();
    // Four period columns (wage month and year, paid month and year) come first, then one column
    // per name from yearlyPayAmountFields. Those names also serve as headers and as the keys of
    // the corrections.
    m_grid = new QTableWidget(0, 4 + static_cast<int>(amounts.size()), this);
    QStringList headers = {QStringLiteral("Wynagr. za|MC"), QStringLiteral("Wynagr. za|ROK"),
        QStringLiteral("Wypłaconow w|MC"), QStringLiteral("Wypłaconow w|ROK")};
    headers << amounts;
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    const auto rows = yearlyPayRows(session, year, idPrac);
    // While m_filling is set, the change handler ignores itemChanged.
    m_filling = true;
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap& row = rows.at(r);
        const QStringList period
            = {QStringLiteral("MCks"), QStringLiteral("ROKks"), QStringLiteral("MCpl"), QStringLiteral("ROKpl")};
        for (int c = 0; c < period.size(); ++c) {
            auto* item = new QTableWidgetItem(row.value(period.at(c)).toString());
            // Period cells are read-only and carry the row's IDPR, which the change handler reads
            // back from column 0.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setData(Qt::UserRole, row.value(QStringLiteral("IDPR")));
            m_grid->setItem(r, c, item);
        }
        for (int c = 0; c < amounts.size(); ++c) {
            // Amount cells keep the default flags, so they are the ones the clerk can edit.
            auto* item = new QTableWidgetItem(formatAmount(row.value(amounts.at(c))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, 4 + c, item);
        }
    }
    m_filling = false;
    // a corrected amount waits for the window's closing
    connect(m_grid, &QTableWidget::itemChanged, this, [this, amounts](QTableWidgetItem* item) {
        // Period columns are ignored. Example: a change in column 5 of a row whose first cell
        // carries IDPR 17 stores the typed text, unparsed, under m_pending[17][amounts[1]];
        // editing the same cell again overwrites that entry.
        if (m_filling || item->column() < 4)
            return;
        const qint64 idPR = m_grid->item(item->row(), 0)->data(Qt::UserRole).toLongLong();
        m_pending[idPR].insert(amounts.at(item->column() - 4), item->text());
    });
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { zelbor::payroll::ui::TfmKalkulator(this).exec(); });
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(980, 360);
}

void TfmPit11MC::done(int result)
{
    // Closing by Zamknij, Escape or the title bar all end in done, so pending corrections are
    // saved here first; with none pending, the dialog closes directly.
    if (!m_pending.isEmpty() && !reportErrors(m_ui, [&] { saveYearlyPayRows(m_session, m_year, m_pending); })) {
        // nothing was stored: the clerk corrects the value, or leaves without the changes
        if (m_ui.ask(
                QStringLiteral("Poprawek nie zapisano. Czy zamknąć okno bez ich zapisania?"), QuestionButtons::YesNo)
            != Answer::Yes)
            return;
    }
    // Reached after a successful save, or after the clerk agreed to discard; either way the
    // corrections are dropped before closing.
    m_pending.clear();
    QDialog::done(result);
}

TfmWybPrac::TfmWybPrac(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmWybPrac"));
    setWindowTitle(QStringLiteral("Proszę wybrać pracowników do wydruku"));
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Szukaj:"), this);
    m_search = new QLineEdit(this);
    label->setBuddy(m_search);
    // textEdited fires only for typing, not when the text is set by code.
    connect(m_search, &QLineEdit::textEdited, this, &TfmWybPrac::find);
    search->addWidget(label);
    search->addWidget(m_search, 1);
    layout->addLayout(search);
    // Column 0 holds IDPrac as text and column 5 holds "Tak" for a marked card; toggle reads both
    // back from the grid.
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Symbol"), QStringLiteral("Nazwisko"),
        QStringLiteral("Imię"), QStringLiteral("Drugie imię"), QStringLiteral("Wybierz")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Wybierz wszystkich"), [this] { markAll(true); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Wyłącz wszystkich"), [this] { markAll(false); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("OK"), [this] { accept(); });
    layout->addLayout(buttons);
    resize(620, 480);
    reload();
}

void TfmWybPrac::reload()
{
    // The current row is remembered before reloading and clamped afterwards, so the selection
    // stays at the same position after a toggle; -1 becomes 0.
    const int current = std::max(0, m_grid->currentRow());
    reportErrors(m_ui, [&] {
        const auto employees = declarationEmployees(m_session);
        m_grid->setRowCount(static_cast<int>(employees.size()));
        for (int r = 0; r < employees.size(); ++r) {
            const DeclarationEmployee& e = employees.at(r);
            const QStringList cells = {QString::number(e.idPrac), e.symbol, e.nazwisko, e.imie, e.imie2,
                e.marked ? QStringLiteral("Tak") : QString()};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        }
    });
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(std::min(current, m_grid->rowCount() - 1));
}

void TfmWybPrac::toggle(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const qint64 id = m_grid->item(row, 0)->text().toLongLong();
    // An empty "Wybierz" cell means unmarked, so the new mark is the opposite: empty gives true,
    // "Tak" gives false.
    const bool marked = m_grid->item(row, 5)->text().isEmpty();
    // The grid is reloaded only when the store succeeded, so after a failure it still shows the
    // marks as they were.
    if (reportErrors(m_ui, [&] { setDeclarationMark(m_session, id, marked); }))
        reload();
}

void TfmWybPrac::markAll(bool marked)
{
    if (reportErrors(m_ui, [&] { setAllDeclarationMarks(m_session, marked); }))
        reload();
}

void TfmWybPrac::find(const QString& surname)
{
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // Selects the first row whose surname starts with the typed text, ignoring case. Empty
        // text matches the first row, and no match leaves the selection as it was.
        if (m_grid->item(r, 2)->text().startsWith(surname, Qt::CaseInsensitive)) {
            m_grid->selectRow(r);
            return;
        }
    }
}

void TfmWybPrac::keyPressEvent(QKeyEvent* event)
{
    // Insert toggles the current row; with none, toggle gets -1 and does nothing. Other keys keep
    // QDialog's handling, such as Enter and Escape.
    if (event->key() == Qt::Key_Insert) {
        toggle(m_grid->currentRow());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zelbor::annual::ui
