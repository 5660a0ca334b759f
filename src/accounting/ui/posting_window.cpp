/*
 * Runs the payroll-posting dialog. The posting object built from the session, year and month
 * supplies the month's lists and does the posting work. The combo box steps through the lists and
 * shows the current list's A1 and A2. Three buttons post the current list, every list, or the list
 * headers; their report lines accumulate in a list view. A double click switches between that
 * report and a grid of posted entries. After every action the lists are reloaded and the previous
 * position is restored by index.
 */
#include "accounting/ui/posting_window.h"

#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "ui/button_row.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::accounting::ui {

namespace {

// kEntryFields and kEntryTitles run in parallel: column c shows field kEntryFields[c] under
// kEntryTitles[c], so both arrays need the same length and order.
const char* const kEntryFields[]
    = {"IDLISTA", "Nazwisko", "Imie", "Skladnik", "KwotaC", "Wn", "Ma", "A1skl", "A2skl", "A1pr", "A2pr", "PoleNag"};
const char* const kEntryTitles[] = {"Lista", "Nazwisko", "Imię", "Składnik", "Kwota", "Konto Wn", "Konto Ma",
    "Anal. skł. 1", "Anal. skł. 2", "Anal. prac. 1", "Anal. prac. 2", "Zlecenie"};

}  // namespace

TfmDekretuj::TfmDekretuj(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_posting(session, ui, year, month), m_ui(ui)
{
    setObjectName(QStringLiteral("fmDekretuj"));
    setWindowTitle(QStringLiteral("Dekretowanie list płac"));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Lista płac:"), this));
    auto* prior = new QPushButton(QStringLiteral("<"), this);
    m_list = new QComboBox(this);
    auto* next = new QPushButton(QStringLiteral(">"), this);
    prior->setToolTip(QStringLiteral("Poprzednia lista"));
    next->setToolTip(QStringLiteral("Następna lista"));
    choice->addWidget(prior);
    choice->addWidget(m_list, 1);
    choice->addWidget(next);
    layout->addLayout(choice);
    auto* analytics = new QFormLayout;
    m_a1 = new QLabel(this);
    m_a2 = new QLabel(this);
    analytics->addRow(QStringLiteral("Analityka 1"), m_a1);
    analytics->addRow(QStringLiteral("Analityka 2"), m_a2);
    layout->addLayout(analytics);

    layout->addWidget(new QLabel(QStringLiteral("Raport z dekretowania:"), this));
    m_views = new QStackedWidget(this);
    m_report = new QListWidget(this);
    // The column count comes from kEntryFields; kEntryTitles only labels the columns.
    m_entries = new QTableWidget(0, int(std::size(kEntryFields)), this);
    QStringList titles;
    for (const char* t : kEntryTitles)
        titles << QString::fromUtf8(t);
    m_entries->setHorizontalHeaderLabels(titles);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->verticalHeader()->hide();
    m_views->addWidget(m_report);
    m_views->addWidget(m_entries);
    layout->addWidget(m_views, 1);

    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dekretuj składniki"), [this] { postCurrent(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dekretuj wszystko"), [this] { postAll(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dekretuj listy"), [this] { postHeaders(); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);

    connect(
        prior, &QPushButton::clicked, this, [this] { m_list->setCurrentIndex(qMax(0, m_list->currentIndex() - 1)); });
    connect(next, &QPushButton::clicked, this,
        [this] { m_list->setCurrentIndex(qMin(m_list->count() - 1, m_list->currentIndex() + 1)); });
    // Index changes refresh the analytics labels; loadLists blocks this signal and calls showList
    // itself.
    connect(m_list, &QComboBox::currentIndexChanged, this, &TfmDekretuj::showList);
    connect(m_report, &QListWidget::itemDoubleClicked, this, [this] { switchView(); });
    connect(m_entries, &QTableWidget::cellDoubleClicked, this, [this] { switchView(); });
    resize(820, 560);
    // The window starts on the first list; the report view is shown because it was added to the
    // stack first.
    loadLists(0);
}

void TfmDekretuj::loadLists(int current)
{
    reportErrors(m_ui, [&] {
        m_lists = m_posting.lists();
        // The blocker keeps clear() and addItem() from calling showList with intermediate indexes.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const QVariantMap& l : m_lists)
            m_list->addItem(db::field(l, QStringLiteral("Nazwa")).toString(), db::field(l, QStringLiteral("IdLista")));
        // The saved index is clamped to the reloaded lists; for example, index 5 becomes 2 when
        // only 3 lists remain.
        m_list->setCurrentIndex(qBound(0, current, int(m_lists.size()) - 1));
    });
    // showList runs outside reportErrors, so the labels are refreshed even when reloading the
    // lists failed.
    showList(m_list->currentIndex());
}

void TfmDekretuj::showList(int index)
{
    // value() returns an empty map for index -1, as with an empty combo box, instead of failing.
    const QVariantMap l = m_lists.value(index);
    m_a1->setText(db::field(l, QStringLiteral("A1")).toString());
    m_a2->setText(db::field(l, QStringLiteral("A2")).toString());
}

qint64 TfmDekretuj::currentList() const
{
    // With no list selected, the item data is invalid and converts to 0.
    return m_list->currentData().toLongLong();
}

bool TfmDekretuj::showsEntries() const
{
    return m_views->currentWidget() == m_entries;
}

void TfmDekretuj::addReport(const QStringList& lines)
{
    m_report->addItems(lines);
    // The view scrolls to the newest report lines after each posting run.
    m_report->scrollToBottom();
}

void TfmDekretuj::postCurrent()
{
    const int index = m_list->currentIndex();
    // Report lines are added only when posting succeeds. The lists are still reloaded at the same
    // index and the entries grid refilled afterwards.
    reportErrors(m_ui, [&] { addReport(m_posting.DekretujListe(currentList())); });
    loadLists(index);
    fillEntries();
}

void TfmDekretuj::postAll()
{
    reportErrors(m_ui, [&] { addReport(m_posting.DekretujWszystko()); });
    loadLists(0);  // back to the first list
    fillEntries();
}

void TfmDekretuj::postHeaders()
{
    const int index = m_list->currentIndex();
    // Posting the headers shows its result as a message rather than adding it to the report, and
    // it does not refill the entries grid.
    reportErrors(m_ui, [&] { m_ui.inform(m_posting.DekretujListy()); });
    loadLists(index);
}

void TfmDekretuj::switchView()
{
    // The entries are reloaded only when switching to the grid, so the grid is current each time
    // it is shown.
    if (!showsEntries())
        fillEntries();
    // showsEntries is read again after the refill, so each double click swaps between the two
    // views.
    m_views->setCurrentWidget(showsEntries() ? static_cast<QWidget*>(m_report) : m_entries);
}

void TfmDekretuj::fillEntries()
{
    reportErrors(m_ui, [&] {
        // The entries come from the posting object at the moment of the call, not from the list
        // chosen in the combo box.
        const auto rows = m_posting.entries();
        m_entries->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < int(std::size(kEntryFields)); ++c) {
                const QString field = QString::fromLatin1(kEntryFields[c]);
                const QVariant v = db::field(rows[r], field);
                auto* item = new QTableWidgetItem(
                    field == QLatin1String("KwotaC") ? formatAmount(db::number(v)) : v.toString());
                if (field == QLatin1String("KwotaC"))
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_entries->setItem(r, c, item);
            }
        }
    });
}

}  // namespace zelbor::accounting::ui
