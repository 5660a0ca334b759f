/*
 * Shows one employee's tabular records: basic fields with ten extra info lines, one grid per
 * dependent table, and the absences. The employee combo drives everything. Changing it saves
 * pending basic edits, reloads the form, rebuilds each dependent grid for the new id and refills
 * the absence table. Closing saves pending edits first and keeps the window open while the form
 * stays modified. The window geometry is kept in settings between openings.
 */
#include "personnel/ui/employee_tables_window.h"
#include "personnel/ui/personnel_rtf.h"

#include "app/menu_ids.h"
#include "ui/cell_text.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/store.h"
#include "personnel/absences.h"
#include "personnel/employee_card.h"
#include "personnel/record_table.h"
#include "personnel/ui/record_grid.h"
#include "ui/period_dialogs.h"
#include "ui/record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

namespace {

// The order matters: entry i lives on tab i + 1, after the basics tab, and in slot i of m_grids.
const struct {
    const char* title;
    const char* table;
} kTables[] = {{"Historia zatrudnienia w firmie", "KartaSA"}, {"Poprzednie zakłady pracy", "KartaPop"},
    {"Uprawnienia", "KartaUP"}, {"Badania", "KartaBA"}, {"Osoby na utrzymaniu", "Rodzina"}};

}  // namespace

// The employee list is read once here. m_ids runs parallel to the combo items, so combo index i
// selects m_ids[i].
TfmKartBU::TfmKartBU(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_form(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmKartBU"));
    setWindowTitle(QStringLiteral("Kartoteka pracownicza - dane tabelaryczne"));
    resize(1000, 620);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Karta B"));
    if (settings.contains(QStringLiteral("geometria")))
        restoreGeometry(settings.value(QStringLiteral("geometria")).toByteArray());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_employee = new QComboBox(this);
    for (const QVariantMap& e : EmployeeFile(session).employees()) {
        m_ids << db::field(e, QStringLiteral("IDPrac")).toLongLong();
        m_employee->addItem(db::field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + db::field(e, QStringLiteral("Imie")).toString());
    }
    top->addWidget(new QLabel(QStringLiteral("Pracownik:"), this));
    top->addWidget(m_employee, 1);
    for (const char* caption : {"Szablon RTF", "Raport RTF"}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Funkcja w przygotowaniu"));
        top->addWidget(b);
    }
    layout->addLayout(top);

    m_pages = new QTabWidget(this);
    auto* basics = new QWidget(m_pages);
    auto* basicsLayout = new QVBoxLayout(basics);
    auto* form = new QFormLayout;
    basicsLayout->addLayout(form);
    using Kind = zelbor::ui::RecordForm::Kind;
    m_form->add(form, QStringLiteral("Nazwisko:"), QStringLiteral("Nazwisko"), Kind::Text, 30);
    m_form->add(form, QStringLiteral("Imię:"), QStringLiteral("Imie"), Kind::Text, 20);
    for (int i = 1; i <= 10; ++i)
        m_form->add(form, QStringLiteral("Info %1:").arg(i), QStringLiteral("Dod%1").arg(i), Kind::Text, 40);
    auto* save = new QPushButton(QStringLiteral("Zapisz zmiany"), basics);
    connect(save, &QPushButton::clicked, this, &TfmKartBU::saveBasics);
    basicsLayout->addWidget(save);
    basicsLayout->addStretch();
    m_pages->addTab(basics, QStringLiteral("Dane podstawowe"));
    // Each table gets an empty holder tab with a layout and a null grid slot. showEmployee fills
    // them later.
    for (const auto& t : kTables) {
        auto* holder = new QWidget(m_pages);
        new QVBoxLayout(holder);
        m_pages->addTab(holder, QString::fromUtf8(t.title));
        m_grids << nullptr;
    }
    auto* absencePage = new QWidget(m_pages);
    auto* absenceLayout = new QVBoxLayout(absencePage);
    m_currentYear = new QCheckBox(QStringLiteral("tylko bieżący rok"), absencePage);
    m_currentYear->setChecked(true);
    absenceLayout->addWidget(m_currentYear);
    m_absences = new QTableWidget(absencePage);
    m_absences->setColumnCount(5);
    m_absences->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Opis"), QStringLiteral("OD"),
        QStringLiteral("DO"), QStringLiteral("Dni")});
    m_absences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    absenceLayout->addWidget(m_absences);
    QStringList legend;
    // The legend lists the absence kinds of the current year, joined as "symbol - name" pairs.
    for (const auto& [symbol, name] : Absences(session, QDate::currentDate().year()).kinds())
        legend << symbol + QStringLiteral(" - ") + name;
    absenceLayout->addWidget(new QLabel(legend.join(QStringLiteral(", ")), absencePage));
    m_pages->addTab(absencePage, QStringLiteral("Nieobecności"));
    layout->addWidget(m_pages, 1);
    auto* rtfTemplate = new QPushButton(QStringLiteral("Szablon RTF"), this);
    connect(rtfTemplate, &QPushButton::clicked, this, [this] { personnelRtfTemplate(m_session, m_ui, this); });
    auto* rtfReport = new QPushButton(QStringLiteral("Raport RTF"), this);
    connect(rtfReport, &QPushButton::clicked, this,
        [this] { personnelRtfReport(m_session, m_ui, documents::PersonnelRtfSource::Tables, this); });
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rtfTemplate);
    buttons->addWidget(rtfReport);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // These are connected only after the combo is filled. Otherwise the first addItem would
    // trigger showEmployee before the pages and grids exist. The explicit call below then shows
    // the first employee.
    connect(m_employee, &QComboBox::currentIndexChanged, this, &TfmKartBU::showEmployee);
    connect(m_currentYear, &QCheckBox::toggled, this, &TfmKartBU::showAbsences);
    // With no employees, -1 gives a blank form, no grids and an empty absence table.
    showEmployee(m_ids.isEmpty() ? -1 : 0);
}

// Writes to the same group and key that the constructor reads.
TfmKartBU::~TfmKartBU()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Karta B"));
    settings.setValue(QStringLiteral("geometria"), saveGeometry());
}

// The name match ignores case. The result is null while no employee is shown, since every slot is
// then empty.
RecordGrid* TfmKartBU::grid(const QString& table) const
{
    for (auto* g : m_grids) {
        if (g && g->table().table().compare(table, Qt::CaseInsensitive) == 0)
            return g;
    }
    return nullptr;
}

void TfmKartBU::showEmployee(int index)
{
    // The form still holds the previous employee here, so pending edits are saved to that employee
    // before the switch.
    if (m_form->isModified())
        saveBasics();
    // An out-of-range index maps to id 0, which clears the form and leaves every grid slot null.
    const qint64 id = index >= 0 && index < m_ids.size() ? m_ids.at(index) : 0;
    m_form->setRecord(id > 0 ? EmployeeFile(m_session).record(id) : QVariantMap());
    // the dependent grids are made anew for the chosen employee
    for (int i = 0; i < m_grids.size(); ++i) {
        QWidget* holder = m_pages->widget(i + 1);
        delete m_grids.at(i);
        m_grids[i] = id > 0 ? new RecordGrid(
                         RecordTable(m_session, QString::fromLatin1(kTables[i].table), app::menu::kKartotekiTab, id),
                         m_ui, {}, holder)
                            : nullptr;
        if (m_grids.at(i))
            holder->layout()->addWidget(m_grids.at(i));
    }
    // a previous employment's length, and its notes in their own window
    if (RecordGrid* previous = grid(QStringLiteral("KartaPop"))) {
        const struct {
            const char* title;
            int Age::*part;
        } lengths[] = {{"Lata", &Age::years}, {"Mce", &Age::months}, {"Dni", &Age::days}};
        for (const auto& l : lengths) {
            previous->addComputedColumn(QString::fromLatin1(l.title), [part = l.part](const QVariantMap& row) {
                const QDate from = db::toDate(db::field(row, QStringLiteral("ZatrOD")));
                const QDate to = db::toDate(db::field(row, QStringLiteral("ZatrDO")));
                return from.isValid() && to.isValid() ? QString::number(employmentLength(from, to).*part) : QString();
            });
        }
        // The grid is the connection's context, so the connection ends when the grid is deleted on
        // the next switch.
        connect(
            previous->grid(), &QTableWidget::cellDoubleClicked, previous, [this, previous] { editNotes(previous); });
    }
    showAbsences();
}

// Edits the "Inne" text of the selected previous-employer row in a modal dialog. With no row
// selected, nothing opens.
void TfmKartBU::editNotes(RecordGrid* previous)
{
    const QVariantMap row = previous->currentRow();
    if (row.isEmpty())
        return;
    QDialog notes(this);
    notes.setWindowTitle(QStringLiteral("Informacje dodatkowe"));
    auto* layout = new QVBoxLayout(&notes);
    auto* text = new QPlainTextEdit(db::field(row, QStringLiteral("Inne")).toString(), &notes);
    layout->addWidget(text);
    layout->addWidget(zelbor::ui::okCancel(&notes));
    if (notes.exec() != QDialog::Accepted)
        return;
    // The row is updated by the table's key field, then the grid is reloaded to show the change.
    // Both steps run inside reportErrors, so a failure goes to m_ui and skips the reload.
    reportErrors(m_ui, [&] {
        previous->table().update(
            db::field(row, previous->table().key()), {{QStringLiteral("Inne"), text->toPlainText()}});
        previous->reload();
    });
}

// On success the saved record is set back into the form. done relies on this to see the edits as
// saved.
void TfmKartBU::saveBasics()
{
    reportErrors(m_ui, [&] {
        EmployeeFile(m_session).save(m_form->record());
        m_form->setRecord(m_form->record());
    });
}

// If the form is still modified after a save attempt, the save failed, and the dialog stays open
// so the edits are not lost.
void TfmKartBU::done(int result)
{
    if (m_form->isModified()) {
        saveBasics();
        if (m_form->isModified())
            return;
    }
    QDialog::done(result);
}

// The table is cleared first, so when no employee is selected it simply stays empty.
void TfmKartBU::showAbsences()
{
    const int index = m_employee->currentIndex();
    m_absences->setRowCount(0);
    if (index < 0 || index >= m_ids.size())
        return;
    // A checked box limits the rows to the current year; nullopt asks for absences of every year.
    const std::optional<int> year
        = m_currentYear->isChecked() ? std::optional<int>(QDate::currentDate().year()) : std::nullopt;
    const auto rows = Absences(m_session, QDate::currentDate().year()).of(m_ids.at(index), year);
    m_absences->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        int c = 0;
        // The field order matches the five header labels set in the constructor.
        for (const char* f : {"Symbol", "Opis", "OD", "DO", "Dni"})
            m_absences->setItem(
                r, c++, new QTableWidgetItem(zelbor::ui::cellText(db::field(rows.at(r), QString::fromLatin1(f)))));
    }
}

}  // namespace zelbor::personnel::ui
