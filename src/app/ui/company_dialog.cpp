/*
 * Lets the clerk pick the current company and create a new one. TfmWyborFirmy lists the symbol and
 * name of each company from ProgramDirectory, and chosenCompany reports the symbol in the current
 * row. Its "Nowa firma" button opens TfmDodFirma modally; when that dialog is accepted, the list
 * is reloaded and the new symbol made current. TfmDodFirma gathers symbol, name, template and last
 * closed period and hands them to ZalozFirme, and it stays open when that throws Error.
 */
#include "app/ui/company_dialog.h"

#include "app/company_creator.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "common/interaction.h"
#include "ui/help_window.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::app::ui {

// the shared widgets, help and menu commands
using namespace zelbor::ui;

TfmWyborFirmy::TfmWyborFirmy(const app::ProgramDirectory& directory, Interaction& ui, bool atStartup, QWidget* parent)
    : QDialog(parent), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("fmWyborFirmy"));
    setWindowTitle(QStringLiteral("Wybór bieżącej firmy"));
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Firma"), QStringLiteral("Nazwa firmy")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_chosen = new QLabel(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click accepts the dialog, and chosenCompany then reads whichever row is current.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The label follows the name column of the new current row and is cleared when no row is
        // current.
        m_chosen->setText(row >= 0 && m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    // At start-up neither a new company nor help is offered, so the list can only be chosen from.
    if (!atStartup) {
        auto* add = new QPushButton(QStringLiteral("Nowa firma"), this);
        add->setObjectName(QStringLiteral("NowaFirma"));
        auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
        help->setObjectName(QStringLiteral("Pomoc"));
        connect(add, &QPushButton::clicked, this, &TfmWyborFirmy::newCompany);
        connect(help, &QPushButton::clicked, this, [this] { showHelp(this, 36); });
        buttons->addWidget(add);
        buttons->addWidget(help);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    auto* chosenRow = new QHBoxLayout;
    chosenRow->addWidget(new QLabel(QStringLiteral("Wybrana firma:"), this));
    chosenRow->addWidget(m_chosen, 1);
    layout->addLayout(chosenRow);
    layout->addLayout(buttons);
    resize(520, 320);
    reload();
}

void TfmWyborFirmy::reload()
{
    // The current symbol is read before the rows are replaced, so a reload keeps the same company
    // current while it is still listed. Otherwise the first row becomes current.
    const QString current = chosenCompany();
    const auto companies = m_directory.companies();
    m_grid->setRowCount(static_cast<int>(companies.size()));
    for (int i = 0; i < companies.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(companies.at(i).firma));
        m_grid->setItem(i, 1, new QTableWidgetItem(companies.at(i).nazwaFirmy));
    }
    selectCompany(current);
    if (m_grid->currentRow() < 0 && m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
}

QString TfmWyborFirmy::chosenCompany() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && m_grid->item(row, 0) ? m_grid->item(row, 0)->text() : QString();
}

void TfmWyborFirmy::selectCompany(const QString& firma)
{
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        // Symbols are compared ignoring case. Each matching row is made current in turn, so the
        // last match wins, and no match leaves the current row unchanged.
        if (m_grid->item(i, 0)->text().compare(firma, Qt::CaseInsensitive) == 0)
            m_grid->setCurrentCell(i, 0);
    }
}

void TfmWyborFirmy::newCompany()
{
    TfmDodFirma window(m_directory, m_ui, this);
    // The new symbol is read from the edit after exec returns, which works because the dialog
    // object lives to the end of this block.
    if (window.exec() == QDialog::Accepted) {
        reload();
        selectCompany(window.symbolEdit()->text());
    }
}

TfmDodFirma::TfmDodFirma(const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("fmDodFirma"));
    setWindowTitle(QStringLiteral("Nowa firma"));
    m_firma = new QLineEdit(this);
    m_firma->setMaxLength(25);
    m_nazwa = new QLineEdit(this);
    m_nazwa->setMaxLength(80);
    m_year = new QSpinBox(this);
    // The spin box ranges bound what can be entered: years 1990 to 2999, months 1 to 12.
    m_year->setRange(1990, 2999);
    m_month = new QSpinBox(this);
    m_month->setRange(1, 12);
    // The period first proposed comes from today's date through initialSettlementPeriod.
    const auto [month, year] = app::initialSettlementPeriod(QDate::currentDate());
    setPeriod(month, year);
    m_szablon = new QComboBox(this);
    m_szablon->addItem(QStringLiteral("DEMO - przepisy z 2002 roku"), QStringLiteral("DEMO"));
    m_szablon->addItem(QStringLiteral("DEMO2026 - przepisy z 2026 roku"), QStringLiteral("DEMO2026"));
    // a template with its own first month proposes it
    connect(m_szablon, &QComboBox::activated, this, [this] {
        const auto own = app::templateSettlementPeriod(app::templateSetOf(m_szablon->currentData().toString()));
        const auto [m, y] = own.value_or(app::initialSettlementPeriod(QDate::currentDate()));
        setPeriod(m, y);
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Symbol firmy (katalog danych):"), m_firma);
    form->addRow(QStringLiteral("Nazwa firmy"), m_nazwa);
    form->addRow(QStringLiteral("Firma wzorcowa:"), m_szablon);
    auto* period = new QGroupBox(QStringLiteral("Ostatni zamknięty okres "), this);
    auto* periodForm = new QFormLayout(period);
    periodForm->addRow(QStringLiteral("Rok:"), m_year);
    periodForm->addRow(QStringLiteral("Miesiąc:"), m_month);

    auto* create = new QPushButton(QStringLiteral("Załóż firmę"), this);
    create->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(create, &QPushButton::clicked, this, [this] {
        // this-> is needed because, inside the constructor, the local button pointer named create
        // hides the member function.
        if (this->create())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "Zamknij" stores a company whose symbol is filled in, as "Załóż firmę" does.
    connect(close, &QPushButton::clicked, this, [this] {
        // An empty symbol closes without creating anything. Any other symbol is created first, and
        // the dialog closes only on success.
        if (m_firma->text().isEmpty())
            reject();
        else if (this->create())
            accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(period);
    layout->addLayout(buttons);
}

void TfmDodFirma::setPeriod(int month, int year)
{
    m_month->setValue(month);
    m_year->setValue(year);
}

bool TfmDodFirma::create()
{
    try {
        // Symbol and name are trimmed. The period goes in as the pair (month, year), together with
        // today's date and the template set of the chosen entry.
        app::ZalozFirme(m_directory, m_ui,
            {m_firma->text().trimmed(), m_nazwa->text().trimmed(), QDate::currentDate(),
                std::make_pair(m_month->value(), m_year->value()),
                app::templateSetOf(m_szablon->currentData().toString())});
        return true;
    } catch (const Error& e) {
        // On Error the message is shown as a warning, focus moves to the symbol field, and false
        // keeps the dialog open.
        m_ui.message(MessageKind::Warning, e.message());
        m_firma->setFocus();
        return false;
    }
}

}  // namespace zelbor::app::ui
