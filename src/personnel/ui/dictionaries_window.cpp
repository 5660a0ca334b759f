/*
 * Builds the auxiliary-tables dialog as one tab per dictionary table, each tab holding a
 * RecordGrid over that table; the tax-office tab adds a town combo and the bank tab a name filter,
 * both of which narrow their own grid. Tabs are created in the order of the Page enum, so a Page
 * value indexes both the tabs and m_grids, and currentRow hands the selected row of a page to a
 * caller. The bold caption above the tabs follows the current tab.
 */
#include "personnel/ui/dictionaries_window.h"

#include "app/menu_ids.h"
#include "personnel/record_table.h"
#include "personnel/ui/record_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmTabPom::TfmTabPom(const app::CompanySession& session, Interaction& ui, Page page, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTabPom"));
    setWindowTitle(QStringLiteral("Tabele pomocnicze"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    layout->addWidget(m_caption);
    m_pages = new QTabWidget(this);
    // The order here must match TfmTabPom::Page: the loop appends grids in this order, and Page
    // values index m_grids and the tabs.
    const struct {
        const char* title;
        const char* table;
    } pages[] = {{"Grupy zawodowe", "TABGRZAW"}, {"Oddziały", "TabOddz"}, {"Wydziały", "TabWyd"},
        {"Działy", "TabDzial"}, {"Urzędy skarbowe", "TABUS"}, {"Banki", "Banki"}, {"Etaty", "TabEtat"}};
    for (const auto& p : pages) {
        auto* holder = new QWidget(m_pages);
        auto* holderLayout = new QVBoxLayout(holder);
        auto* grid = new RecordGrid(
            RecordTable(session, QString::fromLatin1(p.table), app::menu::kTabeleKadry), ui, {}, holder);
        m_grids << grid;
        if (QLatin1String(p.table) == QLatin1String("TABUS")) {
            auto* row = new QHBoxLayout;
            m_town = new QComboBox(holder);
            m_town->addItem(QStringLiteral("<dowolne miasto>"));
            // Item 0 is the "any town" entry, so the towns found in the table start at index 1.
            m_town->addItems(grid->table().distinct(QStringLiteral("Miasto")));
            row->addWidget(new QLabel(QStringLiteral("Miasto:"), holder));
            row->addWidget(m_town);
            row->addStretch();
            holderLayout->addLayout(row);
            connect(m_town, &QComboBox::currentIndexChanged, this, [this, grid](int index) {
                // Index 0 (any town) or -1 (empty combo) clears the narrowing; any other index
                // narrows the Miasto column to the selected text.
                grid->setNarrowing(index <= 0 ? std::nullopt
                                              : std::optional<RecordTable::Narrowing>(RecordTable::Narrowing{
                                                  QStringLiteral("Miasto"), m_town->currentText()}));
            });
        }
        if (QLatin1String(p.table) == QLatin1String("Banki")) {
            auto* row = new QHBoxLayout;
            m_bankText = new QLineEdit(holder);
            m_bankFilter = new QPushButton(QStringLiteral("Filtruj"), holder);
            row->addWidget(new QLabel(QStringLiteral("Nazwa banku zawiera:"), holder));
            row->addWidget(m_bankText);
            row->addWidget(m_bankFilter);
            holderLayout->addLayout(row);
            connect(m_bankFilter, &QPushButton::clicked, this, &TfmTabPom::toggleBankFilter);
        }
        holderLayout->addWidget(grid);
        m_pages->addTab(holder, QString::fromUtf8(p.title));
    }
    layout->addWidget(m_pages, 1);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(
        m_pages, &QTabWidget::currentChanged, this, [this](int index) { m_caption->setText(m_pages->tabText(index)); });
    // After the first addTab the tab widget is already at index 0, so setCurrentIndex(0) emits no
    // currentChanged; the caption is therefore also set directly.
    m_pages->setCurrentIndex(page);
    m_caption->setText(m_pages->tabText(page));
}

QVariantMap TfmTabPom::currentRow(Page page) const
{
    return m_grids.at(page)->currentRow();
}

void TfmTabPom::toggleBankFilter()
{
    RecordGrid* banks = m_grids.at(Banki);
    // The button caption doubles as the toggle state: "Filtruj" means no name filter is applied
    // yet. The third Narrowing member is passed as true here, while the town narrowing leaves it
    // at its default.
    if (m_bankFilter->text() == QLatin1String("Filtruj")) {
        banks->setNarrowing(RecordTable::Narrowing{QStringLiteral("NAZWA"), m_bankText->text(), true});
        m_bankFilter->setText(QStringLiteral("Pokaż wszystkie"));
    } else {
        banks->setNarrowing(std::nullopt);
        m_bankFilter->setText(QStringLiteral("Filtruj"));
    }
}

}  // namespace zelbor::personnel::ui
