/*
 * Implements the employee card dialog: a navigator bar and two employee choosers on top, a list
 * page of employees, and the card's form pages from buildCardPages with extra buttons and grids
 * attached. m_rows, loaded from EmployeeFile by reload, feeds the list, the choosers and the form;
 * m_current indexes it, with -1 for no rows and -2 forcing the next showEmployee to redisplay
 * without posting. Changing employee, order, filter or employment state first posts unsaved edits
 * through postIfModified and stays put if saving fails. Absences of the current employee are
 * listed on the leave page and edited through the calendar dialog.
 */
#include "personnel/ui/employee_card_window.h"
#include "personnel/card_fields.h"
#include "personnel/ui/personnel_rtf.h"

#include "personnel/ui/averages_window.h"

#include "app/company_session.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "personnel/absences.h"
#include "personnel/record_table.h"
#include "personnel/ui/calendar_window.h"
#include "personnel/ui/costs_change_dialog.h"
#include "personnel/ui/dictionaries_window.h"
#include "personnel/ui/employee_card_pages.h"
#include "personnel/ui/filter_window.h"
#include "personnel/ui/record_grid.h"
#include "personnel/ui/working_days_window.h"
#include "personnel/ui/zus_codes_window.h"
#include "personnel/zus_codes.h"
#include "reports/ui/report_preview.h"
#include "ui/cell_text.h"
#include "ui/record_form.h"
#include "ui/window_links.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

using db::field;

namespace {

// Builds a push button with an optional tooltip; an empty hint sets an empty tooltip.
QPushButton* button(const QString& caption, QWidget* parent, const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    return b;
}

}  // namespace

// m_form exists before the body runs because buildCardPages and buildExtras register and look up
// editors through it; reload at the end fills the list and shows the first employee.
TfmKart::TfmKart(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_file(session),
      m_absenceYearOfTotals(QDate::currentDate().year()), m_form(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmKart"));
    setWindowTitle(cardCaption(m_employmentState));
    resize(1100, 720);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    m_pages = new QTabWidget(this);
    // The list page is added before the card pages, so it is tab 0 and the card pages start at tab
    // 1, which append relies on.
    buildListPage();
    buildExtras(buildCardPages(session, *m_form, m_pages));
    layout->addWidget(m_pages, 1);
    // Created before reload because showEmployee fills it through showCalculated.
    m_calculated = new QLabel(this);
    layout->addWidget(m_calculated);
    reload();
}

TfmKart::~TfmKart() = default;

QWidget* TfmKart::buildTop()
{
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    // Each entry pairs a caption and tooltip with a member call; connect takes its own copy of the
    // std::function, so the local array may go out of scope.
    const struct {
        const char* caption;
        const char* hint;
        std::function<void()> action;
    } navigator[] = {{"|<", "Pierwsza kartoteka", [this] { first(); }},
        {"<", "Poprzednia kartoteka", [this] { prior(); }}, {">", "Następna kartoteka", [this] { next(); }},
        {">|", "Ostatnia kartoteka", [this] { last(); }}, {"✓", "Zapisz zmiany w kartotece", [this] { post(); }},
        {"✗", "Wycofaj zmiany w kartotece", [this] { cancel(); }}, {"↻", "Odśwież dane", [this] { refresh(); }}};
    for (const auto& n : navigator) {
        auto* b = new QToolButton(top);
        b->setText(QString::fromUtf8(n.caption));
        b->setToolTip(QString::fromUtf8(n.hint));
        connect(b, &QToolButton::clicked, this, n.action);
        row->addWidget(b);
    }
    m_bySymbol = new QComboBox(top);
    m_bySymbol->setToolTip(QStringLiteral("Wybór pracownika wg symbolu"));
    m_byName = new QComboBox(top);
    m_byName->setToolTip(QStringLiteral("Wybór pracownika wg nazwiska i imion"));
    m_byName->setMinimumWidth(260);
    row->addWidget(m_bySymbol);
    row->addWidget(m_byName, 1);
    // activated fires only on the user's choice, not on setCurrentIndex, so the combo updates
    // inside showEmployee do not come back here.
    connect(m_bySymbol, &QComboBox::activated, this, [this](int index) {
        orderBy(EmployeeOrder::Symbol);
        showEmployee(index);
    });
    connect(m_byName, &QComboBox::activated, this, [this](int index) {
        orderBy(EmployeeOrder::Name);
        showEmployee(index);
    });
    auto* add = button(QStringLiteral("+"), top, QStringLiteral("Nowa kartoteka pracownika"));
    auto* remove = button(QStringLiteral("-"), top, QStringLiteral("Usuń kartotekę pracownika"));
    m_employment = button(personnel::employmentButton(m_employmentState), top,
        QStringLiteral("Pracownicy zatrudnieni / zwolnieni / wszyscy"));
    auto* filter = button(QStringLiteral("Filtruj"), top, QStringLiteral("Filtrowanie pracowników"));
    auto* document = button(QStringLiteral("Przygotuj druk dla pracownika"), top,
        QStringLiteral("Wzorzec dokumentu wypełniony danymi bieżącego pracownika"));
    document->setObjectName(QStringLiteral("PrzygotujDruk"));
    // Enabled only when a document link is registered in windowLinks; a click also needs a saved
    // employee (id above 0).
    document->setEnabled(bool(zelbor::ui::windowLinks().documentForEmployee));
    connect(document, &QPushButton::clicked, this, [this] {
        if (currentId() > 0)
            zelbor::ui::windowLinks().documentForEmployee(m_session, m_ui, currentId(), this);
    });
    connect(add, &QPushButton::clicked, this, &TfmKart::append);
    connect(remove, &QPushButton::clicked, this, &TfmKart::deleteCurrent);
    connect(m_employment, &QPushButton::clicked, this, &TfmKart::cycleEmployment);
    // The filter is read back after exec however the dialog was closed, and setFilter reloads the
    // list keeping the current employee.
    connect(filter, &QPushButton::clicked, this, [this] {
        TfmFilterFrm window(m_session, m_ui, m_filter, this);
        window.exec();
        setFilter(window.filter());
    });
    for (auto* b : {add, remove, m_employment, filter, document})
        row->addWidget(b);
    return top;
}

void TfmKart::buildListPage()
{
    m_list = new QTableWidget(m_pages);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAlternatingRowColors(true);
    // The same cardColumns list is used by reload, so header column c shows the field that reload
    // writes into column c.
    const QStringList columns = cardColumns(m_session);
    m_list->setColumnCount(int(columns.size()));
    // the clerk's titles over the columns; the field's name stays with each
    const auto titles = m_file.fieldTitles();
    for (int c = 0; c < columns.size(); ++c) {
        auto* header = new QTableWidgetItem(titles.value(columns.at(c).toUpper(), columns.at(c)));
        // UserRole keeps the field name, which employeeList uses to look up the field type
        // whatever title or position the column has.
        header->setData(Qt::UserRole, columns.at(c));
        m_list->setHorizontalHeaderItem(c, header);
    }
    m_list->horizontalHeader()->setSectionsMovable(true);
    // Column order, widths and visibility are restored per user from QSettings under layoutKey and
    // saved again in closeEvent.
    const QByteArray state = QSettings().value(layoutKey()).toByteArray();
    if (!state.isEmpty())
        m_list->horizontalHeader()->restoreState(state);
    // The section is a logical index, so a moved column still maps to its field; only Nazwisko,
    // IDPrac and PRACOWNI change the order, other headers do nothing.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, columns](int section) {
        const QString name = columns.value(section);
        if (name.compare(QLatin1String("Nazwisko"), Qt::CaseInsensitive) == 0)
            orderBy(EmployeeOrder::Name);
        else if (name.compare(QLatin1String("IDPrac"), Qt::CaseInsensitive) == 0)
            orderBy(EmployeeOrder::Id);
        else if (name.compare(QLatin1String("PRACOWNI"), Qt::CaseInsensitive) == 0)
            orderBy(EmployeeOrder::Symbol);
    });
    // m_loading blocks this while reload or showEmployee set the current cell, so only the user's
    // own moves switch employee.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_loading && row != m_current)
            showEmployee(row);
    });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The checkable entries show and hide list columns; hidden columns are also left out of the
    // printed list.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, columns](const QPoint& at) {
        QMenu menu(this);
        QMenu* fields = menu.addMenu(QStringLiteral("Wybór pól tabeli do podglądy/wydruku"));
        for (int c = 0; c < columns.size(); ++c) {
            QAction* a = fields->addAction(columns.at(c));
            a->setCheckable(true);
            a->setChecked(!m_list->isColumnHidden(c));
            connect(a, &QAction::toggled, this, [this, c](bool on) { m_list->setColumnHidden(c, !on); });
        }
        menu.addAction(QStringLiteral("Drukuj listę pracowników"), this,
            [this] { reports::ui::preview(reports::layoutList(employeeList()), m_ui, this); });
        menu.addAction(QStringLiteral("Raport RTF"), this,
            [this] { personnelRtfReport(m_session, m_ui, documents::PersonnelRtfSource::Card, this); });
        menu.exec(m_list->viewport()->mapToGlobal(at));
    });
    m_pages->addTab(m_list, QStringLiteral("Lista pracowników"));
}

void TfmKart::buildExtras(const QList<CardPage>& cardPages)
{
    // "Dane podstawowe": the age beside the birth date
    m_age = new QLabel(this);
    // The age label is added to the layout of the widget holding the birth-date editor, so it
    // appears in that group.
    if (auto* birth = m_form->editor(QStringLiteral("DataUR")))
        if (auto* form = birth->parentWidget())
            form->layout()->addWidget(m_age);

    // the search and code buttons go into the group box of their field
    // a search or code button goes beside its field, a grid below the field's group
    auto attach = [this](const QString& field, QWidget* b) {
        QWidget* editor = m_form->editor(field);
        auto* form = editor ? qobject_cast<QFormLayout*>(editor->parentWidget()->layout()) : nullptr;
        if (!form)
            return;
        if (qobject_cast<QPushButton*>(b))
            m_form->attachButton(field, b);
        else
            form->addRow(b);
    };
    auto* office = button(QStringLiteral("..."), this, QStringLiteral("Wybór urzędu z tabeli pomocniczej"));
    connect(office, &QPushButton::clicked, this, [this] { pickFromDictionary(QStringLiteral("IDUrzad")); });
    attach(QStringLiteral("IDUrzad"), office);
    // Each code button captures its own field, and the object name "kody_" plus the field lets it
    // be found by name.
    for (const char* code : {"KodPrac", "KodWyrej", "KodWyksz", "KodPrSzW", "KodKCH"}) {
        const QString f = QString::fromLatin1(code);
        auto* b = button(QStringLiteral("..."), this, QStringLiteral("Słownik kodów ZUS"));
        b->setObjectName(QStringLiteral("kody_") + f);
        connect(b, &QPushButton::clicked, this, [this, f] { pickZusCode(f); });
        attach(f, b);
    }
    auto* bank = button(QStringLiteral("..."), this, QStringLiteral("Wybór banku z tabeli pomocniczej"));
    connect(bank, &QPushButton::clicked, this, [this] { pickFromDictionary(QStringLiteral("Bank")); });
    attach(QStringLiteral("Bank"), bank);
    auto* fraction = button(QStringLiteral("..."), this, QStringLiteral("Tabela etatów"));
    fraction->setObjectName(QStringLiteral("etaty"));
    connect(fraction, &QPushButton::clicked, this, [this] { pickFromDictionary(QStringLiteral("Etat")); });
    attach(QStringLiteral("Etat"), fraction);
    // Starts as "-" and is retitled KASA or BANK by showCalculated from the Narachun field.
    m_payment = button(QStringLiteral("-"), this, QStringLiteral("Wypłata w kasie (KASA) albo na rachunek (BANK)"));
    connect(m_payment, &QPushButton::clicked, this, &TfmKart::switchPayment);
    attach(QStringLiteral("Rachunek"), m_payment);

    // "Stałe składniki płacowe": the constants' descriptions and the averages
    auto* descriptions = new RecordGrid(RecordTable(m_session, QStringLiteral("POLA"), app::menu::kKartoteki), m_ui,
        {{QStringLiteral("Symbol"), QStringLiteral("Symbol")}, {QStringLiteral("Pole"), QStringLiteral("Pole")},
            {QStringLiteral("Opis"), QStringLiteral("Opis")}},
        this);
    auto* averages
        = button(QStringLiteral("Średnie"), this, QStringLiteral("Średnie pracownika wg algorytmów średnich"));
    connect(averages, &QPushButton::clicked, this, &TfmKart::showAverages);
    cardPages.at(6).extra->addWidget(descriptions);
    cardPages.at(6).extra->addWidget(averages, 0, Qt::AlignLeft);

    // "Urlopy i dni wolne": the absence grid of the current employee
    auto* absenceBox = new QWidget(this);
    auto* absenceLayout = new QVBoxLayout(absenceBox);
    auto* choice = new QHBoxLayout;
    m_absenceKind = new QComboBox(absenceBox);
    m_absenceKind->addItem(QStringLiteral("<wszystkie nieobecności pracownika>"));
    // The kinds are read once here; index 0 is the "all absences" entry with empty data, which
    // showAbsences passes as no kind filter and the add button treats as a prompt to ask the
    // clerk.
    for (const auto& [symbol, name] : Absences(m_session, m_absenceYearOfTotals).kinds())
        m_absenceKind->addItem(symbol + QStringLiteral(" - ") + name, symbol);
    m_absenceYear = new QSpinBox(absenceBox);
    // The year picker starts at the current year, the same year held in m_absenceYearOfTotals.
    m_absenceYear->setRange(1990, 2999);
    m_absenceYear->setValue(m_absenceYearOfTotals);
    auto* addAbsence = button(QStringLiteral("Dodaj nieobecność"), absenceBox);
    m_addAbsence = addAbsence;
    auto* removeAbsence = button(QStringLiteral("Usuń nieobecność"), absenceBox);
    auto* recount = button(QStringLiteral("Popraw nieobecności wszystkich pracowników"), absenceBox);
    choice->addWidget(m_absenceKind);
    choice->addWidget(m_absenceYear);
    choice->addWidget(addAbsence);
    choice->addWidget(removeAbsence);
    choice->addWidget(recount);
    absenceLayout->addLayout(choice);
    m_absences = new QTableWidget(absenceBox);
    m_absences->setColumnCount(8);
    m_absences->setHorizontalHeaderLabels(
        {QStringLiteral("kod"), QStringLiteral("Opis"), QStringLiteral("OD"), QStringLiteral("DO"),
            QStringLiteral("Dni"), QStringLiteral("Rob."), QStringLiteral("Sob."), QStringLiteral("Niedz.")});
    m_absences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_absences->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_absences->setMinimumHeight(200);
    absenceLayout->addWidget(m_absences);
    cardPages.at(7).extra->addWidget(absenceBox);
    connect(m_absenceKind, &QComboBox::currentIndexChanged, this, &TfmKart::showAbsences);
    connect(m_absenceYear, &QSpinBox::valueChanged, this, &TfmKart::showAbsences);
    connect(m_absences, &QTableWidget::cellDoubleClicked, this, &TfmKart::absenceCellDoubleClicked);
    // A new absence needs a start date from the calendar and a kind; a kind selected in the combo
    // is used directly.
    connect(addAbsence, &QPushButton::clicked, this, [this] {
        TfmKalendarz calendar(QDate::currentDate(), this);
        if (calendar.exec() != QDialog::Accepted)
            return;
        // with every kind shown, the clerk says which kind the new one is
        QString kind = m_absenceKind->currentData().toString();
        if (kind.isEmpty()) {
            const auto chosen = m_chooseAbsenceKind(QString());
            if (!chosen)
                return;
            kind = *chosen;
        }
        // Only OD and Symbol are sent; saveAbsence adds IDPrac.
        saveAbsence({{QStringLiteral("OD"), calendar.date()}, {QStringLiteral("Symbol"), kind}});
    });
    connect(removeAbsence, &QPushButton::clicked, this, &TfmKart::deleteAbsence);
    connect(recount, &QPushButton::clicked, this, &TfmKart::recountAllAbsences);

    // "Dane do obliczenia podatku i ZUS"
    auto* costs = button(QStringLiteral("Zmień koszty i ulgę"), this);
    connect(costs, &QPushButton::clicked, this, &TfmKart::changeCostsAndRelief);
    cardPages.at(8).extra->addWidget(costs, 0, Qt::AlignLeft);
}

QString TfmKart::layoutKey() const
{
    // With no user the key ends in "-", so every session without a user shares one stored layout.
    const auto user = m_session.user();
    return QStringLiteral("TBX.fmKartaP/") + (user ? user->symbol : QStringLiteral("-"));
}

// select is an IDPrac to show after loading; if no row has it the first row is shown, and with no
// rows none.
void TfmKart::reload(qint64 select)
{
    m_rows = m_file.employees(m_employmentState, m_order, &m_filter);
    // m_loading keeps the list's currentCellChanged handler quiet while rows are replaced.
    m_loading = true;
    const QStringList columns = cardColumns(m_session);
    m_list->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(zelbor::ui::cellText(field(m_rows.at(r), columns.at(c)))));
    }
    m_loading = false;
    fillChoosers();
    int index = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (field(m_rows.at(r), QStringLiteral("IDPrac")).toLongLong() == select)
            index = r;
    }
    // -2 differs from every row index and from -1, so showEmployee redisplays even the same row,
    // and being below -1 it skips posting the form, whose rows were just replaced.
    m_current = -2;
    showEmployee(index);
}

void TfmKart::fillChoosers()
{
    m_bySymbol->clear();
    m_byName->clear();
    for (const QVariantMap& e : m_rows) {
        m_bySymbol->addItem(field(e, QStringLiteral("PRACOWNI")).toString());
        const QString name = field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie2")).toString();
        m_byName->addItem(name.trimmed());
    }
}

qint64 TfmKart::currentId() const
{
    // 0 stands for no employee; callers test for id <= 0.
    return m_current >= 0 && m_current < m_rows.size()
        ? field(m_rows.at(m_current), QStringLiteral("IDPrac")).toLongLong()
        : 0;
}

bool TfmKart::postIfModified()
{
    // True when there is nothing to save; otherwise the result of post, so a failed save stops the
    // caller from moving on.
    return !(m_appending || m_form->isModified()) || post();
}

void TfmKart::showEmployee(int index)
{
    // With no rows the form is cleared and m_current set to -1 even if it already was.
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_form->setRecord({});
        showCalculated();
        showAbsences();
        return;
    }
    // Out-of-range indices are pulled in: -1 from an empty chooser becomes 0, and 12 with 10 rows
    // becomes 9.
    index = std::clamp(index, 0, int(m_rows.size()) - 1);
    if (index == m_current)
        return;
    // Unsaved edits of the shown card are posted first; m_current of -2 skips this because reload
    // or cancel has left nothing to keep.
    if (m_current >= -1 && !postIfModified())
        return;
    m_current = index;
    m_appending = false;
    // The list and both choosers are synced under m_loading so the list's change signal does not
    // call back here.
    m_loading = true;
    m_list->setCurrentCell(index, m_list->currentColumn() < 0 ? 0 : m_list->currentColumn());
    m_bySymbol->setCurrentIndex(index);
    m_byName->setCurrentIndex(index);
    m_loading = false;
    m_form->setRecord(m_rows.at(index));
    showCalculated();
    showAbsences();
}

void TfmKart::showCalculated()
{
    // Works from the form's record, so it also serves a new card and an empty form.
    const QVariantMap record = m_form->record();
    const QVariantMap c = m_file.calculated(record);
    const QString payment = field(record, QStringLiteral("Narachun")).toString();
    // Narachun N shows KASA and T shows BANK; any other value, including empty, shows "-".
    m_payment->setText(payment == QLatin1String("N") ? QStringLiteral("KASA")
            : payment == QLatin1String("T")          ? QStringLiteral("BANK")
                                                     : QStringLiteral("-"));
    m_age->setText(
        record.isEmpty() ? QString() : QStringLiteral("wiek: %1 lat").arg(c.value(QStringLiteral("WiekLAT")).toInt()));
    QStringList parts = {QStringLiteral("Urlop do wykorzystania: ") + c.value(QStringLiteral("UrWypZost")).toString(),
        QStringLiteral("szkoleniowy: ") + c.value(QStringLiteral("UrSzkZost")).toString(),
        QStringLiteral("dni nieobecności: ") + c.value(QStringLiteral("DniNieobec")).toString(),
        QStringLiteral("pozostało do ograniczenia podstawy FUS: ")
            + formatAmount(c.value(QStringLiteral("FRzostalo")).toDouble()),
        QStringLiteral("Dochody roku  (do: %1/%2)")
            .arg(field(record, QStringLiteral("Srednia1")).toInt())
            .arg(field(record, QStringLiteral("Srednia2")).toInt())};
    // The gross-from-net entry is added only when the calculation supplies xBrutto.
    if (c.contains(QStringLiteral("xBrutto")))
        parts << QStringLiteral("brutto z netto: ") + formatAmount(c.value(QStringLiteral("xBrutto")).toDouble());
    m_calculated->setText(parts.join(QStringLiteral("   |   ")));
}

bool TfmKart::post()
{
    QVariantMap record = m_form->record();
    try {
        // A new card drops its IDPrac key, matched by matchingField, before saving; the id that
        // save returns is reselected by reload.
        if (m_appending)
            record.remove(db::matchingField(record.keys(), QStringLiteral("IDPrac")));
        const qint64 id = m_file.save(record);
        // Warnings are shown after a successful save and do not undo it.
        for (const QString& warning : EmployeeFile::warningsOnSave(record))
            m_ui.warn(warning);
        m_appending = false;
        reload(id);
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

void TfmKart::cancel()
{
    // Setting m_current to -2 makes showEmployee put the stored row back into the form without
    // posting, so edits and a pending new card are dropped.
    m_appending = false;
    const int index = m_current;
    m_current = -2;
    showEmployee(index);
}

void TfmKart::refresh()
{
    // Reloads only when pending edits were saved or none existed, keeping the current employee.
    if (postIfModified())
        reload(currentId());
}

void TfmKart::orderBy(EmployeeOrder order)
{
    if (m_order == order)
        return;
    // The id is taken before the order changes so the same employee stays shown in the reordered
    // list.
    const qint64 id = currentId();
    m_order = order;
    reload(id);
}

void TfmKart::append()
{
    if (!postIfModified())
        return;
    // The new record lives only in the form until post saves it; m_appending makes postIfModified
    // post it before any later move.
    m_appending = true;
    m_form->setRecord(m_file.newEmployee());
    // the header speaks of the new card, not of the one shown before
    m_loading = true;
    m_byName->setCurrentIndex(-1);
    m_loading = false;
    showCalculated();
    showAbsences();
    // Tab 1 is "Dane podstawowe", the first card page, since the list page is tab 0.
    m_pages->setCurrentIndex(1);
    if (auto* name = m_form->editor(QStringLiteral("Nazwisko")))
        name->setFocus();
}

void TfmKart::deleteCurrent()
{
    const qint64 id = currentId();
    if (id <= 0)
        return;
    reportErrors(m_ui, [&] {
        // The list is reloaded only when remove reports true; reload without an id then shows the
        // first row.
        if (m_file.remove(m_ui, id))
            reload();
    });
}

void TfmKart::cycleEmployment()
{
    if (!postIfModified())
        return;
    // nextEmployment gives the next state; the button text, window title and list follow it,
    // keeping the current employee if still listed.
    m_employmentState = nextEmployment(m_employmentState);
    m_employment->setText(personnel::employmentButton(m_employmentState));
    setWindowTitle(cardCaption(m_employmentState));
    reload(currentId());
}

void TfmKart::goToEmployee(qint64 idPrac)
{
    // An id not in the current list, for example one that is filtered out, is ignored.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (field(m_rows.at(r), QStringLiteral("IDPrac")).toLongLong() == idPrac)
            return showEmployee(r);
    }
}

void TfmKart::setFilter(const EmployeeFilter& filter)
{
    m_filter = filter;
    reload(currentId());
}

void TfmKart::pickZusCode(const QString& fieldName)
{
    // The ZUS code group is chosen from the field name; the picked code is written to the form and
    // edited is emitted as for a typed change.
    TfmKodyZUS picker(m_session, zusCodeGroupOf(fieldName), QString(), this);
    if (picker.exec() == QDialog::Accepted) {
        m_form->setValue(fieldName, picker.chosen());
        Q_EMIT m_form->edited(fieldName);
    }
}

void TfmKart::pickFromDictionary(const QString& fieldName)
{
    // the card field, its dictionary page, the dictionary's table and key
    static const QMap<QString, std::tuple<TfmTabPom::Page, QString, QString>> dictionaries = {
        {QStringLiteral("Bank"), {TfmTabPom::Banki, QStringLiteral("Banki"), QStringLiteral("SYMBOL")}},
        {QStringLiteral("IDUrzad"), {TfmTabPom::UrzedySkarbowe, QStringLiteral("TABUS"), QStringLiteral("IdUrzad")}},
        {QStringLiteral("Etat"), {TfmTabPom::Etaty, QStringLiteral("TabEtat"), QStringLiteral("KodEtatu")}},
    };
    if (!dictionaries.contains(fieldName))
        return;
    const auto dictionary = dictionaries.value(fieldName);
    const TfmTabPom::Page page = std::get<0>(dictionary);
    const QString table = std::get<1>(dictionary);
    const QString key = std::get<2>(dictionary);
    reportErrors(m_ui, [&] {
        TfmTabPom window(m_session, m_ui, page, this);
        window.exec();
        // rows added or renamed there are offered at once
        m_form->setChoices(fieldName, cardDictionaryChoices(m_session, table));
        // The selection on the dictionary's page is taken however the dialog was closed; an empty
        // row or an unchanged key leaves the field and its edited signal alone.
        const QVariantMap row = window.currentRow(page);
        if (row.isEmpty() || zelbor::ui::RecordForm::sameValue(field(row, key), m_form->value(fieldName)))
            return;
        m_form->setValue(fieldName, field(row, key));
        Q_EMIT m_form->edited(fieldName);
    });
}

void TfmKart::showAverages()
{
    reportErrors(m_ui, [&] {
        // Only the first averaging rule is used; with none defined the clerk is told where to
        // define them.
        const auto rules = Averages(m_session, m_ui).rules();
        if (rules.isEmpty()) {
            m_ui.inform(QStringLiteral("Nie zdefiniowano algorytmów średnich (Kadry - Przygotowanie średnich)."));
            return;
        }
        TfmOblSR2(m_session, m_ui, rules.first().id, currentId(), this).exec();
    });
}

void TfmKart::switchPayment()
{
    const qint64 id = currentId();
    // Needs a saved employee; pending edits are posted first because the switch writes the stored
    // card and reload then replaces the form.
    if (id <= 0 || !postIfModified())
        return;
    reportErrors(m_ui, [&] {
        m_file.switchPayment(id);
        reload(id);
    });
}

void TfmKart::changeCostsAndRelief()
{
    if (!postIfModified())
        return;
    TfmZmianaKU dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    reportErrors(m_ui, [&] {
        // The change covers many employees at once; the number changed is reported before the list
        // is reloaded.
        const int changed = m_file.changeCostsAndRelief(dialog.change());
        m_ui.inform(QStringLiteral("Zmieniono koszty i ulgę pracowników: %1.").arg(changed));
        reload(currentId());
    });
}

void TfmKart::showAbsences()
{
    // The grid is cleared first so that with id 0 it stays empty.
    m_absences->setRowCount(0);
    m_absenceRows.clear();
    const qint64 id = currentId();
    if (id <= 0)
        return;
    // Filtered by the year in the picker and the kind in the combo; the empty data of the "all"
    // entry asks for every kind.
    m_absenceRows = Absences(m_session, m_absenceYearOfTotals)
                        .of(id, m_absenceYear->value(), m_absenceKind->currentData().toString());
    m_absences->setRowCount(int(m_absenceRows.size()));
    for (int r = 0; r < m_absenceRows.size(); ++r) {
        int c = 0;
        // The fields fill the eight columns in header order: Symbol under "kod", DniR under
        // "Rob.", DniN under "Niedz.".
        for (const char* f : {"Symbol", "Opis", "OD", "DO", "Dni", "DniR", "DniS", "DniN"})
            m_absences->setItem(
                r, c++, new QTableWidgetItem(zelbor::ui::cellText(field(m_absenceRows.at(r), QString::fromLatin1(f)))));
    }
}

// Offers the kinds without the "all" entry, so list positions are combo indices minus one: current
// at combo index 3 preselects item 2; an unknown current preselects the first kind.
std::optional<QString> TfmKart::askAbsenceKind(const QString& current)
{
    QStringList items;
    int selected = 0;
    for (int i = 1; i < m_absenceKind->count(); ++i) {
        if (m_absenceKind->itemData(i).toString() == current)
            selected = i - 1;
        items << m_absenceKind->itemText(i);
    }
    bool ok = false;
    const QString item = QInputDialog::getItem(this, QStringLiteral("Rodzaj nieobecności"),
        QStringLiteral("Rodzaj nieobecności:"), items, selected, false, &ok);
    if (!ok)
        return std::nullopt;
    // The picked text is mapped back to its combo index by adding one; a cancelled dialog gives
    // nullopt.
    return m_absenceKind->itemData(static_cast<int>(items.indexOf(item)) + 1).toString();
}

void TfmKart::saveAbsence(const QVariantMap& absence)
{
    const qint64 id = currentId();
    if (id <= 0)
        return;
    QVariantMap row = absence;
    // The absence is tied to the current employee; reload afterwards refreshes both the card
    // totals and the absence grid.
    row.insert(QStringLiteral("IDPrac"), id);
    reportErrors(m_ui, [&] { Absences(m_session, m_absenceYearOfTotals).save(row); });
    reload(id);
}

void TfmKart::deleteAbsence()
{
    const int row = m_absences->currentRow();
    if (row < 0 || row >= m_absenceRows.size())
        return;
    if (m_ui.ask(QStringLiteral("Czy usunąć wybraną nieobecność?"), QuestionButtons::YesNo) != Answer::Yes)
        return;
    // IDAB is the key of the absence row selected in the grid.
    Absences(m_session, m_absenceYearOfTotals)
        .remove(field(m_absenceRows.at(row), QStringLiteral("IDAB")).toLongLong());
    reload(currentId());
}

void TfmKart::recountAllAbsences()
{
    if (!postIfModified())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // nullopt passes no single employee, so the recount covers all of them while the wait cursor
    // is shown.
    Absences(m_session, m_absenceYearOfTotals).recount(std::nullopt);
    QApplication::restoreOverrideCursor();
    reload(currentId());
}

void TfmKart::absenceCellDoubleClicked(int row, int column)
{
    // Only columns 0 to 3 (kod, Opis, OD, DO) respond; the day counts are not edited here.
    if (row < 0 || row >= m_absenceRows.size() || column > 3)
        return;
    QVariantMap absence = m_absenceRows.at(row);
    if (column < 2) {  // the kind corrected
        const auto chosen = m_chooseAbsenceKind(field(absence, QStringLiteral("Symbol")).toString());
        if (!chosen)
            return;
        absence.insert(QStringLiteral("Symbol"), *chosen);
        saveAbsence(absence);
        return;
    }
    // The calendar opens at the start date even when DO is edited; column 2 sets OD and column 3
    // sets DO.
    const QDate start = db::toDate(field(absence, QStringLiteral("OD")));
    TfmKalendarz calendar(start, this);
    if (calendar.exec() != QDialog::Accepted)
        return;
    absence.insert(column == 2 ? QStringLiteral("OD") : QStringLiteral("DO"), calendar.date());
    saveAbsence(absence);
}

reports::ListReport TfmKart::employeeList() const
{
    reports::ListReport report;
    report.title = QStringLiteral("Lista pracowników");
    QList<int> visible;
    const QHeaderView* header = m_list->horizontalHeader();
    // Walks visual positions and maps each to its logical column, so the report follows the order
    // the clerk dragged the columns into and skips hidden ones.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!m_list->isColumnHidden(logical))
            visible << logical;
    }
    // number fields print as amounts and are summed at the end
    const auto card = db::catalog::describe(QStringLiteral("KartaP"));
    QList<bool> numeric;
    for (int c : visible) {
        const QString name = m_list->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
        const db::Field* f = card ? card->field(name) : nullptr;
        // A column counts as numeric only if KartaP describes its field as Number; an unknown
        // field prints as text.
        numeric << (f && f->type == db::FieldType::Number);
        report.columns.append({m_list->horizontalHeaderItem(c)->text(), QString(), 25,
            numeric.last() ? reports::CellFormat::Amount : reports::CellFormat::Text, numeric.last()});
    }
    QList<reports::ListRow> rows;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        QVariantList line;
        for (int i = 0; i < visible.size(); ++i) {
            const QString text = m_list->item(r, visible.at(i))->text();
            // Numeric cells are parsed back from their display text, unparsable text giving 0 and
            // empty cells staying empty text.
            line << (numeric.at(i) && !text.isEmpty() ? QVariant(input::parseNumber(text).value_or(0))
                                                      : QVariant(text));
        }
        rows << reports::ListRow::single(line);
    }
    report.setRows(rows);
    report.summarySums = numeric.contains(true);
    // More than seven visible columns switch to landscape: eight print landscape, seven portrait.
    report.orientation = visible.size() > 7 ? QPageLayout::Landscape : QPageLayout::Portrait;
    return report;
}

void TfmKart::closeEvent(QCloseEvent* event)
{
    // If pending edits fail to save the window stays open; the header layout is saved only on a
    // real close.
    if (!postIfModified()) {
        event->ignore();
        return;
    }
    QSettings().setValue(layoutKey(), m_list->horizontalHeader()->saveState());
    QDialog::closeEvent(event);
}

}  // namespace zelbor::personnel::ui
