/*
 * Dialog over a BankList built for one year and month. It lists the employees paid by transfer,
 * filtered by a payroll-list choice and a bank choice. The list choice refills the bank choices
 * (refresh), and the bank choice refills the rows (fillRows). m_rows caches the rows shown in the
 * grid, and the statement, the orders and the electronic transfers are all built from it. Each
 * button runs through print, so a thrown error is reported through the Interaction instead of
 * leaving the slot.
 */
#include "payments/ui/bank_statement_window.h"

#include "ui/date_box.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "payments/bank_printouts.h"
#include "payments/prepared_transfers.h"
#include "payments/ui/prepared_transfers_window.h"
#include "reports/ui/report_preview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payments::ui {

TfmRaporty::TfmRaporty(const app::CompanySession& session, Interaction& ui, int year, int month,
    payroll::PrintOrder order, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_bankList(session, year, month), m_order(order)
{
    setObjectName(QStringLiteral("fmRaporty"));
    setWindowTitle(QStringLiteral("Wydruk zestawienia dla banku"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QFormLayout;
    m_lists = new QComboBox(this);
    // This entry has no data, so chosenList returns nullopt for it; its label says it stands for
    // the lists marked for printing.
    m_lists->addItem(QStringLiteral("<listy oznaczone do wydruku>"));
    // Each further entry stores the list's id as item data.
    for (const auto& [id, name] : m_bankList.listChoices())
        m_lists->addItem(name, id);
    m_banks = new QComboBox(this);
    choices->addRow(QStringLiteral("Lista:"), m_lists);
    choices->addRow(QStringLiteral("Bank:"), m_banks);
    layout->addLayout(choices);

    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(9);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Nazwa banku"),
        QStringLiteral("Nr ewid."), QStringLiteral("Nazwisko"), QStringLiteral("Imie"), QStringLiteral("Kwota"),
        QStringLiteral("kier."), QStringLiteral("nr rach."), QStringLiteral("Numer rachunku")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto* fields = new QGridLayout;
    m_title = new QLineEdit(m_bankList.defaultTitle(), this);
    // 140 characters fill exactly the four 35-character lines that titleLines cuts.
    m_title->setMaxLength(140);
    m_date = new zelbor::ui::DateBox(QDate::currentDate(), this);
    m_left = new QSpinBox(this);
    // The margins only shift the pre-printed orders; orders() passes them nowhere else.
    m_left->setRange(0, 50);
    m_left->setValue(6);
    m_top = new QSpinBox(this);
    m_top->setRange(0, 50);
    m_top->setValue(3);
    fields->addWidget(new QLabel(QStringLiteral("Tytułem (na przelewie):"), this), 0, 0);
    fields->addWidget(m_title, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Data na przelewie:"), this), 1, 0);
    fields->addWidget(m_date, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Margines lewy:"), this), 2, 0);
    fields->addWidget(m_left, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Margines górny:"), this), 2, 2);
    fields->addWidget(m_top, 2, 3);
    layout->addLayout(fields);

    auto* buttons = new QGridLayout;
    // Three buttons per grid row: indexes 0-2 go in row 0 and 3-5 in row 1, leaving cell (2,2) for
    // Zamknij.
    const struct {
        const char* caption;
        std::function<void()> run;
    } actions[] = {
        {"Drukuj zestawienie", [this] { reports::ui::preview(reports::layoutList(statement()), m_ui, this); }},
        {"Przelew dla wybranego",
            [this] { reports::ui::preview(reports::layoutForm(orders(false, false)), m_ui, this); }},
        {"Komplet przelewów", [this] { reports::ui::preview(reports::layoutForm(orders(true, false)), m_ui, this); }},
        {"Przelewy na nowy wzorzec",
            [this] { reports::ui::preview(reports::layoutForm(orders(false, true)), m_ui, this); }},
        {"Komplet - nowy wzorzec",
            [this] { reports::ui::preview(reports::layoutForm(orders(true, true)), m_ui, this); }},
        {"Przelewy elektroniczne",
            [this] {
                // The rows are appended before TfmPrzelewy opens, so the new transfers show in its
                // grid. If append throws, print reports the error and the dialog does not open.
                prepareElectronicTransfers();
                TfmPrzelewy(m_session, m_ui, this).exec();
            }},
    };
    int i = 0;
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), this);
        // The std::function is copied into the connection because the actions array is local to
        // the constructor.
        connect(b, &QPushButton::clicked, this, [this, run = a.run] { print(run); });
        buttons->addWidget(b, i / 3, i % 3);
        ++i;
    }
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close, 2, 2);
    layout->addLayout(buttons);

    connect(m_lists, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            refresh();
    });
    // m_loading is set while refresh clears and refills m_banks. Without this guard, each of those
    // steps would run fillRows on a half-filled bank list.
    connect(m_banks, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            fillRows();
    });
    refresh();
}

std::optional<qint64> TfmRaporty::chosenList() const
{
    const QVariant id = m_lists->currentData();
    // Only the placeholder entry lacks data.
    return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

QString TfmRaporty::chosenBank() const
{
    // The placeholder has no data, so this returns an empty symbol; the rest of the dialog reads
    // that as all banks.
    return m_banks->currentData().toString();
}

void TfmRaporty::refresh()
{
    m_loading = true;
    m_banks->clear();
    m_banks->addItem(QStringLiteral("<wszystkie banki>"));
    for (const auto& [name, symbol] : m_bankList.bankChoices(chosenList()))
        m_banks->addItem(name, symbol);
    m_loading = false;
    // fillRows runs once here, after the bank choices are complete.
    fillRows();
}

void TfmRaporty::fillRows()
{
    // m_rows is replaced first and the grid is filled in the same order, so grid row r is
    // m_rows[r] for orders().
    m_rows = m_bankList.rows(chosenList(), chosenBank(), m_order);
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const BankListRow& row = m_rows.at(r);
        const QStringList cells = {row.bank, row.nazwa, row.pracowni, row.nazwisko, row.imie,
            formatAmount(row.doWyplaty), row.kierO(), row.rachO(), row.rachunek};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // Selecting the first row lets "Przelew dla wybranego" work without a click.
    if (!m_rows.isEmpty())
        m_grid->selectRow(0);
    m_grid->setUpdatesEnabled(true);
}

reports::ListReport TfmRaporty::statement() const
{
    // An empty symbol prints the placeholder's text; otherwise the bank's name as shown in the
    // combo.
    const QString bank = chosenBank().isEmpty() ? QStringLiteral("<wszystkie banki>") : m_banks->currentText();
    return bankStatementReport(CompanyAccount::of(m_session), m_rows, bank);
}

reports::FormReport TfmRaporty::orders(bool allRows, bool preprinted) const
{
    QList<BankListRow> chosen = m_rows;
    if (!allRows) {
        const int row = m_grid->currentRow();
        // A missing selection refuses the printout with a message instead of printing nothing.
        if (row < 0 || row >= m_rows.size())
            throw Error::refused(QStringLiteral("Proszę wybrać pracownika."));
        chosen = {m_rows.at(row)};
    }
    const TransferText text{m_title->text(), m_date->requiredDate(QStringLiteral("Data na przelewie"))};
    const CompanyAccount company = CompanyAccount::of(m_session);
    // Only the pre-printed form takes the two margins.
    return preprinted ? preprintedTransferOrders(company, chosen, text, m_left->value(), m_top->value())
                      : transferOrders(company, chosen, text);
}

int TfmRaporty::prepareElectronicTransfers() const
{
    // All shown rows are appended, not only the selected one, with the bank list's year and month
    // and the title and date typed here. RepeatedTransfers::Ask is passed for rows already added;
    // the return value is what append returns.
    return PreparedTransfers(m_session).append(m_rows, m_bankList.year(), m_bankList.month(), m_title->text(),
        m_date->requiredDate(QStringLiteral("Data na przelewie")), m_ui, RepeatedTransfers::Ask);
}

void TfmRaporty::print(const std::function<void()>& printout)
{
    reportErrors(m_ui, printout);
}

}  // namespace zelbor::payments::ui
