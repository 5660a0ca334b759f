/*
 * Shows one month's posting orders. TfmPolKS keeps the month's documents from PostingOrders and an
 * index to the current one. For that document it loads the positions into m_rows and fills the
 * grid from them, formatting both accounts with the chosen display pattern. Selecting a row fills
 * the three analytics lines. Enter in the search box selects a position by its number. A double
 * click opens TfmPKlista with that position's list entries. Printing uses the document shown, the
 * text export covers the whole month, and failures from PostingOrders are shown through
 * reportErrors.
 */
#include "accounting/ui/posting_orders_window.h"

#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/help_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::accounting::ui {

namespace {

// Every string taken from a row is trimmed, including the document number that is passed back to
// positions() and shown in the label that printout() reads.
QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString().trimmed();
}

// Amounts are formatted with formatAmount and right-aligned in both grids.
QTableWidgetItem* amountItem(double value)
{
    auto* item = new QTableWidgetItem(formatAmount(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TfmPolKS::TfmPolKS(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_orders(session, year, month), m_ui(ui)
{
    setObjectName(QStringLiteral("fmPolKS"));
    // The month is zero-padded to two digits, so month 3 appears as "03" before the backslash and
    // the year.
    setWindowTitle(QStringLiteral("Polecenia księgowania z [%1\\%2]").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    auto* layout = new QVBoxLayout(this);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(new QLabel(QStringLiteral("Dowód nr:"), this));
    m_document = new QLabel(this);
    navigation->addWidget(m_document);
    zelbor::ui::addButton(this, navigation, QStringLiteral("|<"), [this] { showDocument(0); });
    // These buttons pass indexes without checking them; showDocument clamps them, so "<" on the
    // first document and ">" on the last leave it in place.
    zelbor::ui::addButton(this, navigation, QStringLiteral("<"), [this] { showDocument(m_current - 1); });
    zelbor::ui::addButton(this, navigation, QStringLiteral(">"), [this] { showDocument(m_current + 1); });
    zelbor::ui::addButton(this, navigation, QStringLiteral(">|"), [this] { showDocument(documentCount() - 1); });
    navigation->addStretch();
    navigation->addWidget(new QLabel(QStringLiteral("Sposób wyświetlania kont:"), this));
    m_pattern = new QComboBox(this);
    m_pattern->addItems(accountPatterns());
    // The index is set before the currentIndexChanged connection below, so this does not call
    // fillPositions before any rows are loaded.
    m_pattern->setCurrentIndex(4);  // 000-00-00
    navigation->addWidget(m_pattern);
    layout->addLayout(navigation);

    m_positions = new QTableWidget(0, 6, this);
    m_positions->setHorizontalHeaderLabels({QStringLiteral("Poz."), QStringLiteral("Konto WN"),
        QStringLiteral("Konto MA"), QStringLiteral("Kwota WN"), QStringLiteral("Kwota MA"), QStringLiteral("Treść")});
    m_positions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_positions->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_positions->verticalHeader()->hide();
    m_positions->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_positions, 1);

    auto* details = new QFormLayout;
    m_analytics = new QLabel(this);
    m_component = new QLabel(this);
    m_employee = new QLabel(this);
    details->addRow(
        QStringLiteral("Analityka listy płac i miejsce pracy pracownika (tworzy zapis na zespół \"5\"):"), m_analytics);
    details->addRow(QStringLiteral("Analityka składnika:"), m_component);
    details->addRow(QStringLiteral("Analityka pracownika:"), m_employee);
    m_totalWn = new QLabel(this);
    m_totalMa = new QLabel(this);
    details->addRow(QStringLiteral("Razem Wn:"), m_totalWn);
    details->addRow(QStringLiteral("Razem Ma:"), m_totalMa);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Wpisz nr pozycji i przyciśnij [Enter]"));
    details->addRow(QStringLiteral("Szukaj:"), m_search);
    layout->addLayout(details);

    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Drukuj"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(printout()), m_ui, this); }); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Eksport do txt"), [this] { exportText(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Pomoc"), [this] { zelbor::ui::showHelp(this, 42); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);

    // currentCellChanged passes the new row first; the column and the previous cell are ignored.
    connect(m_positions, &QTableWidget::currentCellChanged, this, [this](int row) { showPosition(row); });
    connect(m_positions, &QTableWidget::cellDoubleClicked, this, [this](int row) { openEntries(row); });
    connect(m_pattern, &QComboBox::currentIndexChanged, this, [this] { fillPositions(); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { find(m_search->text()); });
    resize(900, 620);
    // Documents are loaded only after every label and grid exists, because showDocument writes
    // into all of them.
    m_documents = m_orders.documents();
    showDocument(0);
}

void TfmPolKS::showDocument(int index)
{
    // With no documents nothing is shown, the labels stay empty and m_current stays -1.
    if (m_documents.isEmpty())
        return;
    // Example: with 5 documents, index -1 becomes 0 and index 7 becomes 4.
    m_current = qBound(0, index, documentCount() - 1);
    const QVariantMap& d = m_documents.at(m_current);
    m_document->setText(text(d, "NODOW"));
    m_totalWn->setText(formatAmount(db::number(d, QStringLiteral("RazemWN"))));
    m_totalMa->setText(formatAmount(db::number(d, QStringLiteral("RazemMA"))));
    // The trimmed NODOW is the key for loading the document's positions; a failure is reported,
    // and the grid is then refilled from whatever m_rows holds.
    reportErrors(m_ui, [&] { m_rows = m_orders.positions(text(d, "NODOW")); });
    fillPositions();
}

void TfmPolKS::fillPositions()
{
    const QString pattern = m_pattern->currentText();
    // The blocker stops currentCellChanged from firing for every rebuilt row; showPosition is
    // called once at the end instead.
    const QSignalBlocker quiet(m_positions);
    m_positions->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap& p = m_rows[r];
        m_positions->setItem(r, 0, new QTableWidgetItem(text(p, "NOPOZ")));
        m_positions->setItem(r, 1, new QTableWidgetItem(formatAccount(text(p, "KontoWN"), pattern)));
        m_positions->setItem(r, 2, new QTableWidgetItem(formatAccount(text(p, "KontoMA"), pattern)));
        m_positions->setItem(r, 3, amountItem(db::number(p, QStringLiteral("KwotaWN"))));
        m_positions->setItem(r, 4, amountItem(db::number(p, QStringLiteral("KwotaMA"))));
        m_positions->setItem(r, 5, new QTableWidgetItem(text(p, "TRESC")));
    }
    if (!m_rows.isEmpty())
        m_positions->selectRow(qMax(0, m_positions->currentRow()));
    // An out-of-range row, as with a document that has no positions, clears the three detail
    // labels.
    showPosition(m_positions->currentRow());
}

void TfmPolKS::showPosition(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        m_analytics->clear();
        m_component->clear();
        m_employee->clear();
        return;
    }
    const QVariantMap& p = m_rows.at(row);
    m_analytics->setText(QStringLiteral("podstawowa: %1  pomocnicza: %2  oddział: %3  wydział: %4  dział: %5  grupa "
                                        "zawodowa: %6")
                             .arg(text(p, "A1"), text(p, "A2"), text(p, "A1odd"), text(p, "A1wyd"), text(p, "A1dzial"),
                                 text(p, "A1grzaw")));
    m_component->setText(QStringLiteral("%1  podstawowa: %2  pomocnicza: %3")
                             .arg(text(p, "NazwaSKL"), text(p, "A1skl"), text(p, "A2skl")));
    // The employee's name is looked up by A2pr, the same value shown as the employee's second
    // analytic.
    m_employee->setText(QStringLiteral("%1  podstawowa: %2  pomocnicza: %3")
                            .arg(m_orders.employeeOf(text(p, "A2pr")), text(p, "A1pr"), text(p, "A2pr")));
}

void TfmPolKS::find(const QString& typed)
{
    // findPosition refuses unknown or non-numeric input by raising an error; reportErrors shows
    // the message and the selection stays as it was.
    reportErrors(m_ui, [&] { m_positions->selectRow(findPosition(m_rows, typed)); });
}

reports::ListReport TfmPolKS::printout() const
{
    // The document is identified by the label's text, which is the current document's trimmed
    // NODOW.
    return m_orders.documentReport(m_document->text());
}

QString TfmPolKS::exportText()
{
    QString file;
    reportErrors(m_ui, [&] {
        // The file name is only set when the write succeeds, so a failed export returns an empty
        // string and shows no confirmation.
        file = m_orders.writeTextExport(QDate::currentDate());
        m_ui.inform(QStringLiteral("Zapisano %1.").arg(file));
    });
    return file;
}

void TfmPolKS::openEntries(int row)
{
    // Double clicks outside the loaded rows are ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap& p = m_rows.at(row);
    reportErrors(m_ui, [&] {
        // Both ids are read as 64-bit integers; a value that does not convert becomes 0.
        TfmPKlista window(text(p, "NazwaSKL"),
            m_orders.listFragment(db::field(p, QStringLiteral("IDLISTA")).toLongLong(),
                db::field(p, QStringLiteral("IDSKLADNIK")).toLongLong()),
            this);
        // The entries window runs modally inside reportErrors, so an error while loading the
        // fragment is shown and no window opens.
        window.exec();
    });
}

// One grid row per entry with seven read-only columns. The column count comes from the titles
// list, and the amount comes from KwotaC.
TfmPKlista::TfmPKlista(const QString& component, const QList<QVariantMap>& entries, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPKlista"));
    setWindowTitle(QStringLiteral("Składnik: ") + component);
    auto* layout = new QVBoxLayout(this);
    const QStringList titles = {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Kwota"),
        QStringLiteral("Anal. podst. (karta)"), QStringLiteral("Anal. pomoc. (karta)"),
        QStringLiteral("Anal. podst. (lista)"), QStringLiteral("Anal. pomoc. (lista)")};
    m_grid = new QTableWidget(int(entries.size()), int(titles.size()), this);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < entries.size(); ++r) {
        const QVariantMap& e = entries[r];
        m_grid->setItem(r, 0, new QTableWidgetItem(text(e, "Nazwisko")));
        m_grid->setItem(r, 1, new QTableWidgetItem(text(e, "Imie")));
        m_grid->setItem(r, 2, amountItem(db::number(e, QStringLiteral("KwotaC"))));
        m_grid->setItem(r, 3, new QTableWidgetItem(text(e, "A1")));
        m_grid->setItem(r, 4, new QTableWidgetItem(text(e, "A2")));
        m_grid->setItem(r, 5, new QTableWidgetItem(text(e, "A1pr")));
        m_grid->setItem(r, 6, new QTableWidgetItem(text(e, "A2pr")));
    }
    layout->addWidget(m_grid);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 420);
}

}  // namespace zelbor::accounting::ui
