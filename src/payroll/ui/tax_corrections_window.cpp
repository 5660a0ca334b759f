/*
 * Shows one employee at a time with the payroll lists of the chosen month and their totals, the
 * tax and health entries of the selected list, and its contribution entries, and lets the editable
 * tax columns be corrected. Choosing an employee runs showEmployee, which loads the totals rows
 * from TaxCorrections and fills the two lower grids through showTotalsRow and fillTax. An edit in
 * the tax grid goes to taxEdited, which stores it through TaxCorrections and reloads everything.
 * The combo box shares its indexes with m_employeeRows, and each grid shares its row indexes with
 * m_totalsRows or m_taxRows.
 */
#include "payroll/ui/tax_corrections_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// One grid column: its header text, the record field it shows and whether its cells may be edited.
// Its position in the tables below is its column index.
struct Column {
    const char* caption;
    const char* field;
    bool editable = false;
};

const Column kTotals[] = {{"ID", "ID"}, {"Lista", "Nazwa"}, {"Podatek nal.", "ZALICZKA"}, {"Ubezp. zdr.", "UbZDR"},
    {"Podstawa", "PODSTAWA"}, {"Koszty uz.", "KU"}, {"Ulga", "UL"}, {"Doch. do opod.", "DOCHOP"},
    {"Podst. ub. zdr.", "PodstUZ"}, {"Razem potrącenia", "RAZEMPOTR"}, {"Kwota netto", "NETTO"},
    {"Do wypłaty", "DOWYPLATY"}, {"Zmiana podatku doch.", "DUP"}, {"Zmiana ubezp. zdr.", "DUZ"}};
// Only the five columns marked true accept edits. taxEdited reads this flag by column index, so
// reordering the entries changes which fields an edit writes.
const Column kTax[] = {{"ID", "IDSP"}, {"Opis", "Opis"}, {"Kwota podatku", "KwotaC", true}, {"Podstawa", "KwotaA"},
    {"Koszty uz.", "STALAIND", true}, {"Procent", "PROCIND", true}, {"Przed odlicz.", "KwotaB", true},
    {"Ulga", "STAWIND", true}, {"Odliczenia (ub. zdr.)", "KwotaPom"}, {"Symb.pod.", "SymbolPodatku"}};
const Column kContributions[] = {{"Opis", "Opis"}, {"Kwota ZUS", "KwotaC"}, {"Podstawa", "KwotaA"},
    {"Procent", "PROCIND"}, {"Symbol ZUS", "SymbolZUS"}, {"Symb.pod.", "SymbolPodatku"}};

template <std::size_t N>
QTableWidget* grid(const Column (&columns)[N], QWidget* parent)
{
    auto* table = new QTableWidget(0, int(N), parent);
    QStringList captions;
    for (const auto& c : columns)
        captions << QString::fromUtf8(c.caption);
    table->setHorizontalHeaderLabels(captions);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

// Replaces the grid's contents with one cell per row and column. Double values go through
// formatAmount and are right-aligned, and other values are shown as strings. Cells of columns that
// are not editable lose the editable flag. An empty list leaves zero rows.
template <std::size_t N>
void fill(QTableWidget* table, const Column (&columns)[N], const QList<QVariantMap>& rows)
{
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < int(N); ++c) {
            const QVariant v = field(rows[r], QString::fromLatin1(columns[c].field));
            const bool amount = v.typeId() == QMetaType::Double;
            auto* item = new QTableWidgetItem(amount ? formatAmount(v) : v.toString());
            if (amount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!columns[c].editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(r, c, item);
        }
    }
}

}  // namespace

TfmPoprawPD::TfmPoprawPD(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_corrections(session, year, month), m_ui(ui)
{
    setObjectName(QStringLiteral("fmPoprawPD"));
    setWindowTitle(m_corrections.title());
    m_search = new QLineEdit(this);
    m_search->setToolTip(QStringLiteral("wpisz fragment nazwiska i naciśnij [Enter]"));
    // textEdited fires only when the user types, so the next Enter restarts the search at the
    // first employee.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_searchChanged = true; });
    connect(m_search, &QLineEdit::returnPressed, this, &TfmPoprawPD::findNext);
    m_employees = new QComboBox(this);
    m_employeeRows = m_corrections.employees();
    // Each item reads PRACOWNI, Nazwisko and Imie. Its index is the index of the same employee in
    // m_employeeRows.
    for (const auto& e : m_employeeRows)
        m_employees->addItem(
            QStringLiteral("%1  %2 %3")
                .arg(field(e, QStringLiteral("PRACOWNI")).toString(), field(e, QStringLiteral("Nazwisko")).toString(),
                    field(e, QStringLiteral("Imie")).toString()));
    // This is connected after the items are added, so the move to index 0 made by the first
    // addItem is not delivered. The call at the end of the constructor does that first load.
    connect(m_employees, &QComboBox::currentIndexChanged, this, &TfmPoprawPD::showEmployee);

    m_totals = grid(kTotals, this);
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_totals, &QTableWidget::currentCellChanged, this, [this](int row) { showTotalsRow(row); });
    m_tax = grid(kTax, this);
    connect(m_tax, &QTableWidget::cellChanged, this, &TfmPoprawPD::taxEdited);
    m_contributions = grid(kContributions, this);
    m_contributions->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Szukaj pracownika:"), m_search);
    top->addRow(QStringLiteral("Pracownik:"), m_employees);
    auto* lists = new QGroupBox(QStringLiteral("Listy płac wybranego okresu"), this);
    (new QVBoxLayout(lists))->addWidget(m_totals);
    auto* tax = new QGroupBox(QStringLiteral("Podatek dochodowy oraz ubezpieczenie społeczne"), this);
    (new QVBoxLayout(tax))->addWidget(m_tax);
    auto* zus = new QGroupBox(QStringLiteral("Kwoty składek ZUS"), this);
    (new QVBoxLayout(zus))->addWidget(m_contributions);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] {
        // a cell still in edit is stored first
        m_tax->setCurrentCell(-1, -1);
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lists);
    layout->addWidget(tax);
    layout->addWidget(zus);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(980, 640);
    showEmployee(0);
}

void TfmPoprawPD::findNext()
{
    // After the text changes, the search starts at the first employee; otherwise it starts after
    // the current one. With index 3 and unchanged text, it starts at 4.
    const int from = m_searchChanged ? 0 : m_employees->currentIndex() + 1;
    m_searchChanged = false;
    const int found = TaxCorrections::findEmployee(m_employeeRows, m_search->text(), from);
    if (found < 0) {
        m_ui.inform(QStringLiteral("Zakończono przeszukiwanie danych."));
        m_employees->setCurrentIndex(0);
        return;
    }
    m_employees->setCurrentIndex(found);
}

void TfmPoprawPD::showEmployee(int index)
{
    // An index out of range, such as -1 from an empty combo box, empties the totals grid and,
    // through showTotalsRow, both lower grids.
    if (index < 0 || index >= m_employeeRows.size()) {
        m_totalsRows.clear();
    } else {
        m_totalsRows = m_corrections.totalsRows(field(m_employeeRows[index], QStringLiteral("IDPrac")).toLongLong());
    }
    // Keeps the combo box in step when this is called directly rather than from its signal.
    if (m_employees->currentIndex() != index && index >= 0)
        m_employees->setCurrentIndex(index);
    fill(m_totals, kTotals, m_totalsRows);
    m_totals->setCurrentCell(m_totalsRows.isEmpty() ? -1 : 0, 0);
    // Called explicitly because setCurrentCell emits currentCellChanged only when the cell
    // changes. The lower grids must be refilled even when row 0 stays current.
    showTotalsRow(m_totalsRows.isEmpty() ? -1 : 0);
}

void TfmPoprawPD::showTotalsRow(int row)
{
    if (row < 0 || row >= m_totalsRows.size()) {
        fillTax(0, 0);
        return;
    }
    fillTax(field(m_totalsRows[row], QStringLiteral("IDLISTA")).toLongLong(),
        field(m_totalsRows[row], QStringLiteral("IDPRAC")).toLongLong());
}

// With listId 0, both grids are emptied without asking TaxCorrections.
void TfmPoprawPD::fillTax(qint64 listId, qint64 idPrac)
{
    // m_loading makes taxEdited ignore any cellChanged raised while the grids are being filled.
    m_loading = true;
    m_taxRows = listId ? m_corrections.taxEntries(listId, idPrac) : QList<QVariantMap>();
    fill(m_tax, kTax, m_taxRows);
    fill(m_contributions, kContributions,
        listId ? m_corrections.contributionEntries(listId, idPrac) : QList<QVariantMap>());
    m_loading = false;
}

void TfmPoprawPD::taxEdited(int row, int column)
{
    // Edits to rows outside m_taxRows, or to columns not marked editable, are ignored.
    if (m_loading || row < 0 || row >= m_taxRows.size() || !kTax[column].editable)
        return;
    // Saved before the reload, because showEmployee moves the selection back to the first list.
    const int totalsRow = m_totals->currentRow();
    try {
        const QString name = QString::fromLatin1(kTax[column].field);
        QString text = m_tax->item(row, column)->text();
        // Spaces and no-break spaces are removed, so an amount typed as 1 234.50 is passed as
        // 1234.50.
        text.remove(QLatin1Char(' ')).remove(QChar(0xA0));
        m_corrections.correct(m_ui, field(m_taxRows[row], QStringLiteral("IDSP")).toLongLong(), {{name, text}});
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
    // the rows as stored: corrected, or as before when the answer was No
    showEmployee(m_employees->currentIndex());
    // When the saved row is not the first, restoring it refills the lower grids for that row
    // through currentCellChanged.
    m_totals->setCurrentCell(totalsRow, 0);
}

}  // namespace zelbor::payroll::ui
