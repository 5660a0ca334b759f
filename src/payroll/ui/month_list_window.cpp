/*
 * Shows one month's payroll lists for checking and correction: a chooser of lists, stepping
 * through the employees of the chosen list, and tabs with that employee's totals, entries,
 * employer and ZUS figures, print marks and printouts. A MonthListWorkspace built from the
 * session, year and month does all reading and writing; the dialog keeps copies of its results
 * (m_listRows, m_employeeRows, m_totals, m_entryRows) and repaints from them. Data flows from
 * fillLists to fillMarks and showList, then to showEmployee, then to showTotals and showEntry, and
 * each save or computation calls showEmployee again. Total labels are registered in m_values under
 * upper-cased field names, so one field can feed labels on several tabs. m_loading silences the
 * chooser's and the marks grid's change handlers while code fills them.
 */
#include "payroll/ui/month_list_window.h"

#include "annual/reduced_health_statement.h"
#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "payments/ui/bank_statement_window.h"
#include "payroll/list_computation.h"
#include "payroll/list_printout.h"
#include "payroll/recompute_marks.h"
#include "payroll/ui/calculator_window.h"
#include "payroll/ui/gross_from_net_window.h"
#include "reports/ui/report_preview.h"
#include "ui/help_window.h"
#include "ui/record_form.h"
#include "ui/window_links.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

using Kind = zelbor::ui::RecordForm::Kind;

// Label and field of one shown total.
struct Shown {
    const char* label;
    const char* field;
};

// Creates a push button parented to the given widget with an optional tooltip; an empty hint gives
// no tooltip.
QPushButton* button(const QString& text, QWidget* parent, const QString& hint = {})
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TfmPlaceMC::TfmPlaceMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_workspace(session, year, month)
{
    setObjectName(QStringLiteral("fmPlaceMC"));

    // top panel: the list and the employee
    m_lists = new QComboBox(this);
    m_lists->setObjectName(QStringLiteral("Listy"));
    m_lists->setToolTip(QStringLiteral("Symbol listy płac"));
    // These buttons only move the chooser; the list is shown by the chooser's currentIndexChanged
    // handler. At either end the index is clamped and does not change, so nothing is reloaded.
    auto* previousList = button(QStringLiteral("<"), this, QStringLiteral("Poprzednia lista płac"));
    auto* nextList = button(QStringLiteral(">"), this, QStringLiteral("Następna lista płac"));
    // When m_loading is set (during fillLists or showList), changing the index does nothing; a
    // change made by the clerk shows the chosen list, with any error reported.
    connect(m_lists, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            run([this] { showList(currentList()); });
    });
    connect(previousList, &QPushButton::clicked, this,
        [this] { m_lists->setCurrentIndex(std::max(0, m_lists->currentIndex() - 1)); });
    connect(nextList, &QPushButton::clicked, this,
        [this] { m_lists->setCurrentIndex(std::min(m_lists->count() - 1, m_lists->currentIndex() + 1)); });
    m_employeeSymbol = new QLabel(this);
    m_employeeSymbol->setToolTip(QStringLiteral("Symbol pracownika"));
    m_employeeName = new QLabel(this);
    m_employeeId = new QLabel(this);
    auto* first = button(QStringLiteral("|<"), this, QStringLiteral("Pierwszy pracownik"));
    auto* prior = button(QStringLiteral("<"), this, QStringLiteral("Poprzedni pracownik"));
    auto* next = button(QStringLiteral(">"), this, QStringLiteral("Następny pracownik"));
    connect(first, &QPushButton::clicked, this, [this] { showEmployee(0); });
    // Stepping is clamped to the employee range. Example: three employees at index 2, ">" asks for
    // min(2, 3) = 2, which shows the same employee again. With no employees, showEmployee turns
    // any index into -1.
    connect(prior, &QPushButton::clicked, this, [this] { showEmployee(std::max(0, m_employee - 1)); });
    connect(next, &QPushButton::clicked, this,
        [this] { showEmployee(std::min(int(m_employeeRows.size()) - 1, m_employee + 1)); });
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Bieżący pracownik:"), this), 0, 0);
    top->addWidget(m_employeeSymbol, 0, 1);
    top->addWidget(m_employeeName, 0, 2);
    top->addWidget(m_employeeId, 0, 3);
    top->addWidget(first, 0, 4);
    top->addWidget(prior, 0, 5);
    top->addWidget(next, 0, 6);
    top->addWidget(new QLabel(QStringLiteral("Lista płac:"), this), 1, 0);
    top->addWidget(m_lists, 1, 1, 1, 3);
    top->addWidget(previousList, 1, 5);
    top->addWidget(nextList, 1, 6);
    top->setColumnStretch(2, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildResultsTab(), QStringLiteral("Obliczenie wynagrodzenia"));
    m_tabs->addTab(buildEntriesTab(), QStringLiteral("Składniki płacowe"));
    m_tabs->addTab(buildEmployerTab(), QStringLiteral("Pracodawca i US"));
    m_tabs->addTab(buildZusTab(), QStringLiteral("ZUS"));
    m_tabs->addTab(buildMarksTab(), QStringLiteral("Oznaczanie list do wydruku"));
    m_tabs->addTab(buildPrintsTab(), QStringLiteral("Wydruki"));

    // bottom panel
    auto* computeButton = button(QStringLiteral("Podlicz listę"), this);
    computeButton->setObjectName(QStringLiteral("PodliczListe"));
    auto* deleteButton = button(QStringLiteral("Usuń listę płac"), this);
    // Enabled only when a listRtfReports link is registered; the sort order is passed as true for
    // ordering by symbol.
    auto* rtf = button(QStringLiteral("X"), this, QStringLiteral("Własne wzorce: raport RTF bieżącej listy"));
    rtf->setObjectName(QStringLiteral("WlasneWzorce"));
    rtf->setEnabled(bool(zelbor::ui::windowLinks().listRtfReports));
    connect(rtf, &QPushButton::clicked, this, [this] {
        run([this] {
            zelbor::ui::windowLinks().listRtfReports(m_session, m_ui, m_workspace.year(), m_workspace.month(),
                currentList(), printOrder() == PrintOrder::Symbol, this);
        });
    });
    auto* help = button(QStringLiteral("Pomoc"), this);
    auto* close = button(QStringLiteral("Zamknij"), this);
    // Shown after an entry or totals are saved and hidden after computing; showList also sets it
    // from listsNeedingRecompute.
    m_recompute = new QLabel(QStringLiteral("trzeba przeliczyć dane"), this);
    m_recompute->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_recompute->hide();
    connect(computeButton, &QPushButton::clicked, this, [this] { run([this] { compute(); }); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { run([this] { deleteList(); }); });
    connect(help, &QPushButton::clicked, this, [this] { zelbor::ui::showHelp(this, 9); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // F9 opens the calculator as a modal dialog, the same as the Kalkulator button.
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { zelbor::payroll::ui::TfmKalkulator(this).exec(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(computeButton);
    bottom->addWidget(deleteButton);
    bottom->addWidget(m_recompute);
    bottom->addStretch();
    bottom->addWidget(rtf);
    bottom->addWidget(help);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    resize(900, 620);

    // The dialog needs no further setup: this fills the chooser and marks and shows the first
    // list.
    fillLists();
}

// A total may be shown on more than one tab: every label of it is set.
void TfmPlaceMC::showValue(const QString& field, const QString& text)
{
    for (QLabel* label : m_values.values(field.toUpper()))
        label->setText(text);
}

// Each call registers one more label for the field; UbZDR, ZALICZKA, ZUSPR, FePR, FrPR and FcPR
// are each created on more than one tab. The object name keeps the field's own case.
QLabel* TfmPlaceMC::valueLabel(const QString& field)
{
    auto* label = new QLabel(this);
    label->setObjectName(field);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    label->setFrameShape(QFrame::StyledPanel);
    m_values.insert(field.toUpper(), label);
    return label;
}

QWidget* TfmPlaceMC::buildResultsTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Grid plan: pay rows 0–3 in columns 0–1; funds rows 0–3 in columns 2–3 with their bases in
    // 4–5; tax rows from 5 in columns 0–1, followed by the tax rate; result rows from 5 in columns
    // 2–3.
    const Shown pay[]
        = {{"Płaca zasadnicza:", "ZASADNICZA"}, {"Dodatki:", "DODATKI"}, {"BRUTTO", "BRUTTO"}, {"ZASIŁKI:", "ZASILKI"}};
    const Shown funds[] = {{"EM", "FePR"}, {"RE", "FrPR"}, {"CH", "FcPR"}, {"Razem fundusze:", "ZUSPR"}};
    const Shown bases[] = {{"Podstawa", "PodstFE"}, {"Podstawa", "PodstFR"}, {"Podstawa", "PodstFC"}};
    const Shown tax[] = {{"Podstawa:", "PODSTAWA"}, {"Dochód do opod.", "DOCHOP"}, {"Pod. należny", "DOZAPL"},
        {"Odliczenia", "ODLICZENIA"}, {"Podatek doch.", "ZALICZKA"}, {"Podst. ub. zdr.", "PodstUZ"},
        {"Ubezp. zdrowot.:", "UbZDR"}};
    const Shown result[] = {{"Spłaty kred.,\nskładki, itd.:", "POTRACENIA"}, {"Razem potrąc.:", "RAZEMPOTR"},
        {"Przyznany\nkredyt, zliczka:", "ZALWYN"}, {"Wynagrodz.\nnetto", "NETTO"}, {"DO WYPŁATY:", "DOWYPLATY"}};
    int row = 0;
    for (const auto& s : pay) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.label), page), row, 0);
        grid->addWidget(valueLabel(QString::fromLatin1(s.field)), row++, 1);
    }
    row = 0;
    for (const auto& s : funds) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.label), page), row, 2);
        grid->addWidget(valueLabel(QString::fromLatin1(s.field)), row, 3);
        // There are three bases, so the fourth fund row (the fund total) has nothing beside it.
        if (row < 3) {
            grid->addWidget(new QLabel(QString::fromUtf8(bases[row].label), page), row, 4);
            grid->addWidget(valueLabel(QString::fromLatin1(bases[row].field)), row, 5);
        }
        ++row;
    }
    // Row 4 is left empty to separate the two blocks.
    row = 5;
    for (const auto& s : tax) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.label), page), row, 0);
        grid->addWidget(valueLabel(QString::fromLatin1(s.field)), row++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Stawka podatku:"), page), row, 0);
    grid->addWidget(valueLabel(QStringLiteral("ProcPod")), row++, 1);
    row = 5;
    for (const auto& s : result) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.label), page), row, 2);
        grid->addWidget(valueLabel(QString::fromLatin1(s.field)), row++, 3);
    }

    // the monthly costs and relief and the manual corrections are the clerk's
    auto* editable = new QGroupBox(QStringLiteral("Koszty, ulga i korekty"), page);
    auto* form = new QFormLayout(editable);
    // A separate form for the totals record: KU and UL are typed here, while DUZ and DUP are made
    // read-only in showTotals.
    m_totalsForm = new zelbor::ui::RecordForm(this);
    m_totalsForm->add(form, QStringLiteral("Koszty uzysk."), QStringLiteral("KU"), Kind::Number);
    m_totalsForm->add(form, QStringLiteral("Ulga pod."), QStringLiteral("UL"), Kind::Number);
    m_totalsForm->add(form, QStringLiteral("kor. ręcz.: ZUS"), QStringLiteral("DUZ"), Kind::Number);
    m_totalsForm->add(form, QStringLiteral("kor. ręcz.: podatek"), QStringLiteral("DUP"), Kind::Number);
    auto* save = button(QStringLiteral("Zapisz"), editable);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { saveCostsAndRelief(); }); });
    form->addRow(save);
    // The group box spans rows 5–10 in columns 4–5, beside the result column.
    grid->addWidget(editable, 5, 4, 6, 2);

    auto* calculator = button(QStringLiteral("Kalkulator"), page, QStringLiteral("Kalkulator (F9)"));
    auto* gross = button(QStringLiteral("Brutto z netto"), page, QStringLiteral("Oblicz brutto z kwoty netto"));
    connect(calculator, &QPushButton::clicked, this, [this] { zelbor::payroll::ui::TfmKalkulator(this).exec(); });
    connect(gross, &QPushButton::clicked, this, [this] {
        GrossFromNetInput defaults;
        // If the defaults cannot be read, the error is reported and the dialog still opens with a
        // default-constructed GrossFromNetInput.
        reportErrors(m_ui, [&] { defaults = grossFromNetDefaults(m_session); });
        // The previous gross comes from the current employee's BRUTTO; with no employee m_totals
        // is empty and this gives 0.
        TfmOblWyn(field(m_totals, QStringLiteral("BRUTTO")).toDouble(), this, defaults).exec();
    });
    grid->addWidget(calculator, 0, 6);
    grid->addWidget(gross, 1, 6);
    grid->setRowStretch(row + 1, 1);
    return page;
}

QWidget* TfmPlaceMC::buildEntriesTab()
{
    auto* page = new QWidget(this);
    m_entries = new QTableWidget(0, 4, page);
    m_entries->setHorizontalHeaderLabels(
        {QStringLiteral("Gr"), QStringLiteral("LP"), QStringLiteral("Składnik"), QStringLiteral("WARTOŚĆ")});
    m_entries->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_entries->verticalHeader()->hide();
    m_entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first argument of currentCellChanged is the new row, which is all showEntry needs; a row
    // of -1 clears the form.
    connect(m_entries, &QTableWidget::currentCellChanged, this, [this](int row) { showEntry(row); });
    // a double click makes the grid tall or short
    connect(m_entries, &QTableWidget::cellDoubleClicked, this,
        [this] { m_entries->setMinimumHeight(m_entries->minimumHeight() > 200 ? 0 : 400); });

    auto* values = new QFormLayout;
    auto* factors = new QFormLayout;
    m_entryForm = new zelbor::ui::RecordForm(this);
    // add returns the editor, which is why a tooltip can be set on it directly.
    m_entryForm->add(values, QStringLiteral("Stawka podst."), QStringLiteral("KwotaA"), Kind::Number)
        ->setToolTip(QStringLiteral("Stawka (stała) wynikająca z definicji składnika"));
    m_entryForm->add(values, QStringLiteral("Ilosc"), QStringLiteral("ILOSC"), Kind::Number);
    m_entryForm->add(values, QStringLiteral("Kwota stała"), QStringLiteral("STALAIND"), Kind::Number);
    m_entryForm->add(values, QStringLiteral("Procent"), QStringLiteral("PROCIND"), Kind::Number);
    m_entryForm->add(values, QStringLiteral("Od:"), QStringLiteral("OD"), Kind::Date);
    m_entryForm->add(values, QStringLiteral("Do:"), QStringLiteral("DO"), Kind::Date);
    m_entryForm->add(values, QStringLiteral("Dni:"), QStringLiteral("DNI"), Kind::Number);
    // KwotaC is a display label, not a form editor, so saveEntry never writes it; showEntry fills
    // it.
    values->addRow(QStringLiteral("Wartość składnika:"), valueLabel(QStringLiteral("KwotaC")));
    m_entryForm->add(factors, QStringLiteral("Rozrachunek z pracownikiem:"), QStringLiteral("ZnR"), Kind::Number);
    m_entryForm->add(factors, QStringLiteral("Podatek dochodowy:"), QStringLiteral("ZnP"), Kind::Number);
    m_entryForm->add(factors, QStringLiteral("Ubezpieczenie zdrowotne:"), QStringLiteral("ZnU"), Kind::Number);
    m_entryForm->add(factors, QStringLiteral("Wpływ na podstawę ZUS:"), QStringLiteral("ZnZ"), Kind::Number);
    m_entryForm->add(factors, QStringLiteral("Symbol ZUS:"), QStringLiteral("SymbolZUS"), Kind::Text, 10);
    m_entryForm->add(factors, QStringLiteral("Symbol podatku:"), QStringLiteral("SymbolPodatku"), Kind::Text, 10);
    m_descriptions = new QLabel(page);
    m_descriptions->setWordWrap(true);
    auto* save = button(QStringLiteral("Zapisz pozycję"), page);
    save->setObjectName(QStringLiteral("ZapiszPozycje"));
    connect(save, &QPushButton::clicked, this, [this] { run([this] { saveEntry(); }); });

    auto* details = new QHBoxLayout;
    details->addLayout(values);
    details->addLayout(factors);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_entries, 1);
    layout->addLayout(details);
    layout->addWidget(m_descriptions);
    layout->addWidget(save, 0, Qt::AlignRight);
    return page;
}

QWidget* TfmPlaceMC::buildEmployerTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    const Shown shown[]
        = {{"Fundusze opłacane przez pracownika:", "ZUSPR"}, {"Fundusze opłacane przez pracodawcę:", "ZUSZP"},
            {"Kwota wypłacona pracownikowi:", "PracodawcaPlaci"}, {"Ubezpieczenie zdrowotne:", "UbZDR"},
            {"Zaliczka na podatek dochodowy:", "ZALICZKA"}, {"RAZEM KOSZTY PRACODAWCY:", "KosztZP"}};
    for (const auto& s : shown)
        form->addRow(QString::fromUtf8(s.label), valueLabel(QString::fromLatin1(s.field)));
    form->addRow(QStringLiteral("Kwota do przekazania dla Urzędu Skarbowego "), valueLabel(QStringLiteral("US")));
    form->addRow(QStringLiteral("Wynagrodzenia za miesiąc (koszty):"), valueLabel(QStringLiteral("OkresKoszt")));
    // Month 1–12 and year 1990–2100; showList loads the current list's MCpl and ROKpl into these
    // boxes.
    m_mcPl = new QSpinBox(page);
    m_mcPl->setRange(1, 12);
    m_rokPl = new QSpinBox(page);
    m_rokPl->setRange(1990, 2100);
    auto* save = button(QStringLiteral("Zapisz"), page);
    connect(save, &QPushButton::clicked, this, [this] {
        run([this] {
            m_workspace.setDeclarationPeriod(currentList(), m_mcPl->value(), m_rokPl->value());
            // m_listRows is reread so that a later showList loads the saved period; the chooser
            // and marks are not refilled.
            m_listRows = m_workspace.lists();
        });
    });
    auto* period = new QHBoxLayout;
    period->addWidget(m_mcPl);
    period->addWidget(m_rokPl);
    period->addWidget(save);
    period->addStretch();
    form->addRow(QStringLiteral("Ująć w deklaracji za miesiąc:"), period);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfmPlaceMC::buildZusTab()
{
    auto* page = new QWidget(this);
    auto* employee = new QGroupBox(QStringLiteral("Wypłacane w imieniu pracownika (ubezpieczonego):"), page);
    auto* employeeForm = new QFormLayout(employee);
    const Shown byEmployee[] = {{"emerytalne", "FePR"}, {"rentowe", "FrPR"}, {"chorobowe", "FcPR"}};
    for (const auto& s : byEmployee)
        employeeForm->addRow(QString::fromUtf8(s.label), valueLabel(QString::fromLatin1(s.field)));
    auto* employer = new QGroupBox(QStringLiteral("Wypłacane przez pracodawcę (płatnika):"), page);
    auto* employerForm = new QFormLayout(employer);
    const Shown byEmployer[] = {{"emerytalne", "FeZP"}, {"rentowe", "FrZP"}, {"wypadkowe", "FwZP"},
        {"zdrowotne", "UbZDR"}, {"Fundusz Pracy:", "FP"}, {"Fundusz gwarant. świad. socjal.:", "FGSS"},
        {" - kwota refundowana przez ZUS:", "REFUND"}, {"RAZEM DO ZAPŁATY DLA ZUS:", "RazemZUS"}};
    for (const auto& s : byEmployer)
        employerForm->addRow(QString::fromUtf8(s.label), valueLabel(QString::fromLatin1(s.field)));
    auto* benefits = new QGroupBox(QStringLiteral("Zasiłki refundowane, przerwy i świadczenia"), page);
    auto* benefitsForm = new QFormLayout(benefits);
    const Shown other[] = {{"Zasiłek rodzinny:", "Zrodz"}, {"osób:", "Orodz"}, {"Zasiłek wychowawczy:", "Zwych"},
        {"Zasiłek pielęgnacyjny:", "Zpiel"}, {"osób:", "Opiel"}, {"Kod przerwy:", "KodSwPrz"},
        {"Przerwa od:", "OdSwPrz"}, {"Przerwa do:", "DoSwPrz"}, {"Dni przerwy:", "DniSwPrz"},
        {"Kod choroby:", "KodChor"}, {"Kwota świadczenia:", "KwotaSwPrz"}};
    for (const auto& s : other)
        benefitsForm->addRow(QString::fromUtf8(s.label), valueLabel(QString::fromLatin1(s.field)));
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Kwota do przekazania dla ZUS "), page));
    left->addWidget(employee);
    left->addWidget(employer);
    left->addStretch();
    layout->addLayout(left);
    layout->addWidget(benefits, 0, Qt::AlignTop);
    return page;
}

QWidget* TfmPlaceMC::buildMarksTab()
{
    auto* page = new QWidget(this);
    m_marks = new QTableWidget(0, 2, page);
    m_marks->setHorizontalHeaderLabels({QStringLiteral("Drukuj"), QStringLiteral("Lista płac")});
    m_marks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_marks->verticalHeader()->hide();
    m_marks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // itemChanged also fires for the name column and while fillMarks runs; only the clerk's check
    // on column 0 is stored, keyed by the IdLista kept in UserRole.
    connect(m_marks, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading || item->column() != 0)
            return;
        run([&] {
            m_workspace.setPrintMark(item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked);
        });
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_marks);
    return page;
}

QWidget* TfmPlaceMC::buildPrintsTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* orderBox = new QGroupBox(QStringLiteral("Wydruki sortuj wg: "), page);
    auto* orderLayout = new QHBoxLayout(orderBox);
    m_orderBySymbol = new QRadioButton(QStringLiteral("symbolu pracownika"), orderBox);
    auto* byName = new QRadioButton(QStringLiteral("nazwiska pracownika"), orderBox);
    // By default printouts are ordered by name and payslips are printed for everyone.
    byName->setChecked(true);
    orderLayout->addWidget(m_orderBySymbol);
    orderLayout->addWidget(byName);
    layout->addWidget(orderBox);
    auto* slipsBox = new QGroupBox(QStringLiteral("Odcinki dla pracowników "), page);
    auto* slipsLayout = new QHBoxLayout(slipsBox);
    auto* everyone = new QRadioButton(QStringLiteral("wszystkich"), slipsBox);
    m_payslipsOfSelected = new QRadioButton(QStringLiteral("wybranego"), slipsBox);
    everyone->setChecked(true);
    slipsLayout->addWidget(everyone);
    slipsLayout->addWidget(m_payslipsOfSelected);
    layout->addWidget(slipsBox);

    struct Printout {
        const char* caption;
        const char* description;
        std::function<void()> run;  // empty: not ready yet
    };
    // a list changed since its computation is asked about before it is
    // printed or paid
    auto computed = [this](const std::function<void()>& action) {
        return [this, action] {
            requireComputed(
                m_session, m_ui, m_workspace.year(), m_workspace.month(), currentList(), UncomputedLists::Ask);
            action();
        };
    };
    const Printout printouts[] = {
        {"Miesięczna lista płac", "Lista płac z podsumowaniem wszystkich pracowników bieżącej listy.",
            computed([this] { printPayrollList(false); })},
        {"Rozszerzona lista płac", "Lista płac z podstawami składek i ubezpieczenia zdrowotnego.",
            computed([this] { printPayrollList(true); })},
        {"Odcinki dla pracowników",
            "Odcinki wypłaty: składniki wg grup obliczeń ze sposobem obliczenia, czas pracy, brutto, składki ZUS "
            "i kwota do wypłaty.",
            computed([this] { printPayslips(PayslipVariant::Groups); })},
        {"Odcinki dla pracowników z podsumowaniami",
            "Odcinki wypłaty: składniki wg typów z sumą każdego typu i kwota do wypłaty.",
            computed([this] { printPayslips(PayslipVariant::TypeSums); })},
        {"Zestawienie wynagrodzeń przel. do banku",
            "Pracownicy, którym wynagrodzenie przelewa się na rachunek: zestawienie dla banku, polecenia przelewu "
            "i przelewy elektroniczne.",
            computed([this] { openBankStatement(); })},
        {"Zestawienie wynagrodzeń wypłacanych z kasy",
            "Pracownicy bieżącej listy, którym wynagrodzenie wypłaca kasa, z kwotą do wypłaty i miejscem na podpis.",
            computed([this] { printCashPayments(); })},
        {"Zestawienie obniżonych składek ub. zdr.",
            "Pracownicy okresu wynagrodzenia bieżącej listy, którym obniżono ubezpieczenie zdrowotne do kwoty "
            "obliczonego podatku (z kartoteki rocznej).",
            [this] {
                // This printout is not wrapped by computed, so no question about recomputing is
                // asked before it.
                reports::ui::preview(reports::layoutList(annual::reducedHealthContributionsReport(m_session,
                                         m_workspace.year(), m_workspace.month(), currentList(), printOrder())),
                    m_ui, this);
            }},
    };
    m_printDescription = new QLabel(page);
    m_printDescription->setWordWrap(true);
    for (const Printout& p : printouts) {
        auto* b = button(QString::fromUtf8(p.caption), page);
        // The description is stored as a dynamic property "opis", which eventFilter reads.
        b->setProperty("opis", QString::fromUtf8(p.description));
        b->installEventFilter(this);
        if (p.run) {
            // run is captured by value so the button keeps its action after the array is gone;
            // this->run is needed because the captured name hides the member function.
            connect(b, &QPushButton::clicked, this, [this, run = p.run] { this->run(run); });
        } else {
            // Only a Printout with an empty run takes this branch; each entry listed above has
            // one.
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Funkcja w przygotowaniu"));
        }
        layout->addWidget(b);
    }
    layout->addWidget(new QLabel(QStringLiteral("Opis wydruku:"), page));
    layout->addWidget(m_printDescription);
    layout->addStretch();
    return page;
}

bool TfmPlaceMC::eventFilter(QObject* watched, QEvent* event)
{
    // a printout's description shows while it is pointed at or has the focus
    if ((event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) && watched->property("opis").isValid())
        m_printDescription->setText(watched->property("opis").toString());
    // The event is always passed on; this filter never consumes it.
    return QDialog::eventFilter(watched, event);
}

PrintOrder TfmPlaceMC::printOrder() const
{
    return m_orderBySymbol->isChecked() ? PrintOrder::Symbol : PrintOrder::Name;
}

reports::ListReport TfmPlaceMC::cashPayments() const
{
    return cashPaymentsReport(m_session, m_workspace.year(), m_workspace.month(), currentList(), printOrder());
}

void TfmPlaceMC::printPayrollList(bool extended)
{
    // Both builders take the same arguments, so either can be picked as a plain function pointer.
    const auto build = extended ? extendedPayrollListReport : payrollListReport;
    reports::ui::preview(
        reports::layoutList(build(m_session, m_workspace.year(), m_workspace.month(), currentList(), printOrder())),
        m_ui, this);
}

QList<Payslip> TfmPlaceMC::payslipsToPrint(PayslipVariant variant) const
{
    std::optional<qint64> only;
    // Limited to one employee only when "wybranego" is checked; with no employee shown,
    // currentEmployee gives 0 as the filter.
    if (m_payslipsOfSelected->isChecked())
        only = currentEmployee();
    return payslips(m_session, m_workspace.year(), m_workspace.month(), currentList(), variant, printOrder(), only);
}

void TfmPlaceMC::printPayslips(PayslipVariant variant)
{
    reports::ui::preview(layoutPayslips(payslipsToPrint(variant), variant), m_ui, this);
}

void TfmPlaceMC::openBankStatement()
{
    // a pending edit of an entry is kept before the bank list reads the totals
    if (m_entryForm->isModified())
        saveEntry();
    payments::ui::TfmRaporty(m_session, m_ui, m_workspace.year(), m_workspace.month(), printOrder(), this).exec();
}

void TfmPlaceMC::printCashPayments()
{
    reports::ui::preview(reports::layoutList(cashPayments()), m_ui, this);
}

qint64 TfmPlaceMC::currentList() const
{
    // With an empty chooser, currentData is invalid and this gives 0; compute, deleteList and
    // showList treat 0 as "no list".
    return m_lists->currentData().toLongLong();
}

qint64 TfmPlaceMC::currentEmployee() const
{
    // Gives 0 when no employee is shown (index -1) or the index is out of range.
    return m_employee >= 0 && m_employee < m_employeeRows.size()
        ? field(m_employeeRows.at(m_employee), QStringLiteral("IDPRAC")).toLongLong()
        : 0;
}

// m_listRows is refreshed first because fillMarks and showList both read it. select is matched
// against each item's IdLista; with no match the first list is chosen. With the chooser's signal
// silenced, showList is then called directly.
void TfmPlaceMC::fillLists(qint64 select)
{
    m_listRows = m_workspace.lists();
    m_loading = true;
    m_lists->clear();
    for (const auto& row : m_listRows)
        m_lists->addItem(field(row, QStringLiteral("Nazwa")).toString(), field(row, QStringLiteral("IdLista")));
    const int index = m_lists->findData(select);
    m_lists->setCurrentIndex(index >= 0 ? index : 0);
    m_loading = false;
    fillMarks();
    showList(currentList());
}

void TfmPlaceMC::fillMarks()
{
    m_loading = true;
    const auto& lists = m_listRows;
    m_marks->setRowCount(int(lists.size()));
    for (int i = 0; i < lists.size(); ++i) {
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Oznacz1 of each list sets the check box's initial state.
        mark->setCheckState(field(lists[i], QStringLiteral("Oznacz1")).toBool() ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::UserRole, field(lists[i], QStringLiteral("IdLista")));
        m_marks->setItem(i, 0, mark);
        m_marks->setItem(i, 1, new QTableWidgetItem(field(lists[i], QStringLiteral("Nazwa")).toString()));
    }
    m_loading = false;
}

void TfmPlaceMC::showList(qint64 listId)
{
    // Keeps the chooser in step when another list is shown from code, without rerunning its change
    // handler.
    if (m_lists->currentData().toLongLong() != listId) {
        const int index = m_lists->findData(listId);
        if (index >= 0) {
            m_loading = true;
            m_lists->setCurrentIndex(index);
            m_loading = false;
        }
    }
    setWindowTitle(m_workspace.title(listId));
    // Hidden for listId 0; otherwise shown while listsNeedingRecompute reports anything for this
    // list.
    m_recompute->setVisible(
        listId && !listsNeedingRecompute(m_session, m_workspace.year(), m_workspace.month(), listId).isEmpty());
    m_employeeRows = listId ? m_workspace.employees(listId) : QList<QVariantMap>();
    // Only the row of this list sets the period boxes; if no row matches, they keep their previous
    // values.
    for (const auto& row : m_listRows) {
        if (field(row, QStringLiteral("IdLista")).toLongLong() == listId) {
            m_mcPl->setValue(field(row, QStringLiteral("MCpl")).toInt());
            m_rokPl->setValue(field(row, QStringLiteral("ROKpl")).toInt());
            // The month is padded to two digits before the slash and year, so month 3 shows as
            // "03".
            showValue(QStringLiteral("OKRESKOSZT"),
                QStringLiteral("%1/%2")
                    .arg(field(row, QStringLiteral("MCkoszt")).toInt(), 2, 10, QLatin1Char('0'))
                    .arg(field(row, QStringLiteral("ROKkoszt")).toInt()));
        }
    }
    showEmployee(0);
}

void TfmPlaceMC::showEmployee(int index)
{
    // Example: five employees and index 7 give 4, index -2 gives 0; an empty list gives -1.
    m_employee = m_employeeRows.isEmpty() ? -1 : std::clamp(index, 0, int(m_employeeRows.size()) - 1);
    const QVariantMap row = m_employee >= 0 ? m_employeeRows.at(m_employee) : QVariantMap();
    m_employeeSymbol->setText(field(row, QStringLiteral("PRACOWNI")).toString());
    m_employeeName->setText(field(row, QStringLiteral("NazImie")).toString());
    m_employeeId->setText(field(row, QStringLiteral("IDPRAC")).toString());
    // The totals belong to the pair of list and employee; with no employee they are empty and
    // every total label is cleared.
    m_totals = m_employee >= 0 ? m_workspace.totals(currentList(), currentEmployee()) : QVariantMap();
    showTotals();

    m_entryRows = m_employee >= 0 ? m_workspace.entries(currentList(), currentEmployee()) : QList<QVariantMap>();
    m_entries->setRowCount(int(m_entryRows.size()));
    for (int i = 0; i < m_entryRows.size(); ++i) {
        const auto& e = m_entryRows.at(i);
        m_entries->setItem(i, 0, new QTableWidgetItem(field(e, QStringLiteral("ObliczWG")).toString()));
        m_entries->setItem(i, 1, new QTableWidgetItem(field(e, QStringLiteral("LP")).toString()));
        m_entries->setItem(i, 2, new QTableWidgetItem(field(e, QStringLiteral("NazwaSkl")).toString()));
        auto* amount = new QTableWidgetItem(formatAmount(field(e, QStringLiteral("KwotaC"))));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_entries->setItem(i, 3, amount);
    }
    // showEntry is also called directly because setCurrentCell emits currentCellChanged only when
    // the current cell actually changes.
    m_entries->setCurrentCell(m_entryRows.isEmpty() ? -1 : 0, 0);
    showEntry(m_entryRows.isEmpty() ? -1 : 0);
}

// Amounts as amounts; codes as they stand, counts of persons and days as
// whole numbers, dates as DD.MM.RRRR.
QString TfmPlaceMC::totalText(const QString& field, const QVariant& value)
{
    static const QStringList codes = {QStringLiteral("KODSWPRZ"), QStringLiteral("KODCHOR")};
    static const QStringList counts
        = {QStringLiteral("ORODZ"), QStringLiteral("OPIEL"), QStringLiteral("OWYCH"), QStringLiteral("DNISWPRZ")};
    static const QStringList dates = {QStringLiteral("ODSWPRZ"), QStringLiteral("DOSWPRZ")};
    // The name is upper-cased so the lists below match whatever case the field arrives in.
    const QString name = field.toUpper();
    // An empty value shows as blank in every format, so a zero date or empty code prints nothing.
    if (db::isEmptyValue(value))
        return QString();
    if (codes.contains(name))
        return value.toString();
    if (counts.contains(name))
        return plainNumber(value.toDouble());
    if (dates.contains(name))
        return formatDisplayDate(db::toDate(value));
    return formatAmount(value);
}

void TfmPlaceMC::showTotals()
{
    // Each registered label whose field is in m_totals is formatted; the others are cleared,
    // except OKRESKOSZT (filled by showList from the list row) and KWOTAC (filled by showEntry
    // from the entry).
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        const QString& name = it.key();
        const QVariant v = field(m_totals, name);
        if (v.isValid())
            it.value()->setText(totalText(name, v));
        else if (name != QLatin1String("OKRESKOSZT") && name != QLatin1String("KWOTAC"))
            it.value()->clear();
    }
    // The derived figures are written after the loop, which may have cleared their labels because
    // these fields are not in m_totals.
    const DerivedTotals d = derivedTotals(m_totals);
    showValue(QStringLiteral("PRACODAWCAPLACI"), formatAmount(d.pracodawcaPlaci));
    showValue(QStringLiteral("KOSZTZP"), formatAmount(d.kosztZP));
    showValue(QStringLiteral("RAZEMZUS"), formatAmount(d.razemZUS));
    showValue(QStringLiteral("US"), formatAmount(field(m_totals, QStringLiteral("ZALICZKA"))));
    // procPod is a fraction: 0.12 shows as "12.00 %"; when it is absent the label is blank.
    showValue(QStringLiteral("PROCPOD"),
        d.procPod ? QString::number(*d.procPod * 100, 'f', 2) + QStringLiteral(" %") : QString());
    m_totalsForm->setRecord(m_totals);
    // With no totals record the form is cleared and made read-only, so Zapisz has nothing to edit.
    m_totalsForm->setReadOnly(m_totals.isEmpty());
    // shown, not typed: the corrections window makes them
    for (const char* correction : {"DUZ", "DUP"}) {
        // Only line-edit editors are locked here; any other editor type is left as it is.
        if (auto* line = qobject_cast<QLineEdit*>(m_totalsForm->editor(QString::fromLatin1(correction))))
            line->setReadOnly(true);
    }
}

void TfmPlaceMC::showEntry(int row)
{
    // A row of -1 or one out of range gives an empty record, which clears the form and makes it
    // read-only.
    const QVariantMap entry = row >= 0 && row < m_entryRows.size() ? m_entryRows.at(row) : QVariantMap();
    m_entryForm->setRecord(entry);
    m_entryForm->setReadOnly(entry.isEmpty());
    showValue(QStringLiteral("KWOTAC"), formatAmount(field(entry, QStringLiteral("KwotaC"))));
    if (entry.isEmpty()) {
        m_descriptions->clear();
        return;
    }
    const QVariantMap d = m_workspace.typeDescriptions(entry);
    m_descriptions->setText(
        QStringLiteral("Typ: %1\nPodatek: %2\nZUS: %3")
            .arg(field(d, QStringLiteral("Typ")).toString(), field(d, QStringLiteral("Podatek")).toString(),
                field(d, QStringLiteral("ZUS")).toString()));
}

void TfmPlaceMC::saveEntry()
{
    const int row = m_entries->currentRow();
    // Nothing is saved when no entry is selected.
    if (row < 0 || row >= m_entryRows.size())
        return;
    QVariantMap values;
    // Only fields for which this form has an editor are sent, so a field name missing from the
    // form is never overwritten.
    for (const QString& f : MonthListWorkspace::editableEntryFields()) {
        if (m_entryForm->editor(f))
            values.insert(f, m_entryForm->value(f));
    }
    m_workspace.saveEntry(field(m_entryRows.at(row), QStringLiteral("IDSP")).toLongLong(), values);
    // The entry is saved but the totals are not recomputed, so the warning is shown until compute
    // runs.
    m_recompute->show();
    const int employee = m_employee;
    // Refilling the employee resets the current entry to the first one; the saved row is selected
    // again afterwards, which shows its stored values.
    showEmployee(employee);
    m_entries->setCurrentCell(row, 0);
}

void TfmPlaceMC::saveCostsAndRelief()
{
    // With no totals record (no employee) there is nothing to save.
    if (m_totals.isEmpty())
        return;
    QVariantMap values;
    for (const QString& f : MonthListWorkspace::editableTotalsFields())
        values.insert(f, m_totalsForm->value(f));
    // The totals record is identified by its ID field, and only the fields listed by
    // editableTotalsFields are written.
    m_workspace.saveTotals(field(m_totals, QStringLiteral("ID")).toLongLong(), values);
    m_recompute->show();
    showEmployee(m_employee);
}

void TfmPlaceMC::compute()
{
    if (!currentList())
        return;
    // If compute throws, the warning stays visible and the totals are not refreshed.
    m_workspace.compute(m_ui, currentList());
    m_recompute->hide();
    // Reshows the same employee, now with the computed totals.
    showEmployee(m_employee);
}

void TfmPlaceMC::deleteList()
{
    if (!currentList())
        return;
    // Any failure is rethrown after the chooser is refilled, so run still reports it while the
    // screen matches what is stored.
    try {
        m_workspace.deleteList(m_ui, currentList());
    } catch (...) {
        fillLists();  // the chooser is refilled whatever happened
        throw;
    }
    // After a successful delete, the chooser is filled again and, with no list to select, the
    // first list is shown.
    fillLists();
}

void TfmPlaceMC::run(const std::function<void()>& action)
{
    // Every action started from a button goes through here, so a thrown error is reported through
    // m_ui and does not leave the handler.
    reportErrors(m_ui, action);
}

}  // namespace zelbor::payroll::ui
