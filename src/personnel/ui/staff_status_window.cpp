/*
 * Lists employees by employment state, a day and four dictionary narrowings. Changing the mode,
 * the day or any dictionary list calls rerun, which queries staffOnDay, keeps the result in
 * m_rows, refills the grid and updates the count. m_rows then serves the printout, the sheet
 * export and the card opened by a double click, so all three always match what is shown. The
 * dictionary lists are filled once, when the window is built.
 */
#include "personnel/ui/staff_status_window.h"

#include "app/company_parameters.h"
#include "common/interaction.h"
#include "db/record.h"
#include "personnel/ui/employee_card_window.h"
#include "reports/ui/export_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

namespace {

// kDictionaries, kCaptions and kAll are parallel: index i pairs a dictionary with its caption, its
// "all" entry and m_dictionaries[i], so they must keep the same order and length.
const StaffDictionary kDictionaries[]
    = {StaffDictionary::Branch, StaffDictionary::Division, StaffDictionary::Department, StaffDictionary::Group};
const char* const kCaptions[] = {"Oddział:", "Wydział:", "Dział:", "Grupa zawodowa:"};
const char* const kAll[] = {"<wszystkie oddziały>", "<wszystkie wydziały>", "<wszystkie działy>", "<wszystkie grupy>"};
// Field names for the grid's six columns, in header order; the export passes the same names.
const char* const kShown[] = {"Nazwisko", "Imie", "GrupaZaw", "Dzial", "Wydzial", "Oddzial"};

}  // namespace

TfmStanZatr::TfmStanZatr(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmStanZatr"));
    setWindowTitle(QStringLiteral("Stan zatrudnienia"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* modes = new QGroupBox(QStringLiteral("Pracownicy "), this);
    auto* modesLayout = new QVBoxLayout(modes);
    // Button index 0 is employed, 1 dismissed and 2 all, which is how mode() reads them.
    const char* const modeCaptions[] = {"zatrudnieni", "zwolnieni", "wszyscy"};
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(QString::fromUtf8(modeCaptions[i]), modes);
        modesLayout->addWidget(m_modes[i]);
    }
    // Checked before any connection exists, so this triggers no query; the rerun at the end of the
    // constructor does the first load.
    m_modes[0]->setChecked(true);
    top->addWidget(modes);
    auto* choices = new QFormLayout;
    m_day = new zelbor::ui::DateBox(QDate::currentDate(), this);
    choices->addRow(QStringLiteral("Stan na dzień:"), m_day);
    for (int i = 0; i < 4; ++i) {
        m_dictionaries[i] = new QComboBox(this);
        // Index 0 is the "all" entry; filter() narrows only when an index above 0 is chosen.
        m_dictionaries[i]->addItem(QString::fromUtf8(kAll[i]));
        // A failed load is reported per list, and that list keeps its "all" entry plus any names
        // added before the error.
        reportErrors(ui, [&] {
            for (const QVariantMap& row : staffDictionary(session, kDictionaries[i]))
                m_dictionaries[i]->addItem(db::field(row, QStringLiteral("Nazwa")).toString());
        });
        choices->addRow(QString::fromUtf8(kCaptions[i]), m_dictionaries[i]);
    }
    top->addLayout(choices, 1);
    layout->addLayout(top);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Grupa zawodowa"), QStringLiteral("Dział"),
            QStringLiteral("Wydział"), QStringLiteral("Oddział")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    bottom->addWidget(m_count);
    bottom->addStretch();
    zelbor::ui::addButton(this, bottom, QStringLiteral("Drukuj"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(printout()), m_ui, this); }); });
    zelbor::ui::addButton(this, bottom, QStringLiteral("Eksportuj do arkusza"), [this] {
        reportErrors(m_ui, [&] {
            reports::ui::PrzepiszDoListViewQUERY(m_session, m_ui, *m_grid,
                {QStringLiteral("Nazwisko"), QStringLiteral("Imie"), QStringLiteral("GrupaZaw"),
                    QStringLiteral("Dzial"), QStringLiteral("Wydzial"), QStringLiteral("Oddzial")},
                this);
        });
    });
    zelbor::ui::addButton(this, bottom, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(bottom);

    for (auto* mode : m_modes) {
        // toggled fires for the button switched off as well as the one switched on; reacting only
        // to "on" makes one switch run a single query.
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rerun();
        });
    }
    connect(m_day, &zelbor::ui::DateBox::dateChanged, this, &TfmStanZatr::rerun);
    for (auto* box : m_dictionaries)
        connect(box, &QComboBox::currentIndexChanged, this, &TfmStanZatr::rerun);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { openCard(row); });
    resize(860, 560);
    rerun();
}

QComboBox* TfmStanZatr::dictionary(StaffDictionary which) const
{
    for (int i = 0; i < 4; ++i) {
        if (kDictionaries[i] == which)
            return m_dictionaries[i];
    }
    // A dictionary that is not one of the four gives nullptr.
    return nullptr;
}

StaffMode TfmStanZatr::mode() const
{
    // Employed is the fallback when neither of the other two buttons is checked.
    return m_modes[1]->isChecked() ? StaffMode::Dismissed
        : m_modes[2]->isChecked()  ? StaffMode::All
                                   : StaffMode::Employed;
}

// The name chosen in each list narrows by the first dictionary row of that name.
StaffFilter TfmStanZatr::filter() const
{
    // An empty key means no narrowing by that dictionary.
    std::optional<qint64> keys[4];
    for (int i = 0; i < 4; ++i) {
        if (m_dictionaries[i]->currentIndex() > 0)
            keys[i] = staffDictionaryKey(m_session, kDictionaries[i], m_dictionaries[i]->currentText());
    }
    return {keys[0], keys[1], keys[2], keys[3]};
}

void TfmStanZatr::rerun()
{
    // The day box is disabled in the "wszyscy" mode.
    m_day->setEnabled(mode() != StaffMode::All);
    reportErrors(m_ui, [&] {
        // If the query throws, m_rows and the grid keep the previous result, and the count below
        // still reflects those rows.
        m_rows = staffOnDay(m_session, mode(), m_day->date(), filter());
        m_grid->setRowCount(int(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r) {
            for (int c = 0; c < 6; ++c)
                m_grid->setItem(
                    r, c, new QTableWidgetItem(db::field(m_rows[r], QString::fromLatin1(kShown[c])).toString()));
        }
    });
    m_count->setText(QStringLiteral("liczba pracowników: %1").arg(m_rows.size()));
}

reports::ListReport TfmStanZatr::printout() const
{
    // The printout uses the rows already shown with the current mode and day, without querying
    // again.
    return staffReport(m_session, mode(), m_day->date(), m_rows);
}

void TfmStanZatr::openCard(int row)
{
    // Rows outside the result are ignored; the card runs modally and its errors are reported here.
    if (row < 0 || row >= m_rows.size())
        return;
    reportErrors(m_ui, [&] {
        TfmKart card(m_session, m_ui, this);
        card.goToEmployee(db::field(m_rows.at(row), QStringLiteral("IDPrac")).toLongLong());
        card.exec();
    });
}

}  // namespace zelbor::personnel::ui
