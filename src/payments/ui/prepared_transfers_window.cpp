/*
 * Dialog that edits the prepared transfers kept by PreparedTransfers and writes them to a bank
 * file. reload rebuilds the grid, the counters and the per-date summary, then calls showCurrent.
 * showCurrent loads the current row's record into the RecordForm editor, and saving reads it back
 * through PreparedTransfer::fromRecord. The file options come from QSettings in the constructor
 * and go back in the destructor. Sending first looks for an incomplete transfer, then asks for the
 * file name. m_loading keeps grid signals from reloading the editor while reload rebuilds the
 * rows.
 */
#include "payments/ui/prepared_transfers_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "reports/ui/report_preview.h"
#include "ui/record_form.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payments::ui {

namespace {

using Kind = zelbor::ui::RecordForm::Kind;

// QSettings group holding the keys format, wariant, konwersja and plik.
const char* const kSettings = "Przelewy";

QPushButton* button(const char* caption, QWidget* parent)
{
    // Captions are UTF-8 literals, so their Polish letters are decoded with fromUtf8.
    return new QPushButton(QString::fromUtf8(caption), parent);
}

}  // namespace

TfmPrzelewy::TfmPrzelewy(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_transfers(session), m_ui(ui), m_editor(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmPrzelewy"));
    setWindowTitle(QStringLiteral("Przygotowane przelewy"));
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);

    // the editor, laid out like the order form
    auto* order = new QGroupBox(QStringLiteral("POLECENIE PRZELEWU"), this);
    auto* orderLayout = new QHBoxLayout(order);
    // the ordering party and the beneficiary share the field layout of the form
    const struct {
        const char* label;
        const char* payerField;
        const char* payeeField;
        int payerWidth, payeeWidth;
    } parties[] = {{"Nazwa:", "Nazwa", "KlNazwa", 50, 60}, {"Kod:", "Kod", "KlKod", 6, 6},
        {"Miasto:", "Miasto", "KlMiasto", 25, 25}, {"Adres:", "Adres", "KlAdres", 30, 30},
        {"Bank:", "Bank", "KlBank", 35, 35}, {"Rachunek:", "Rach", "KlRach", 35, 35}};
    auto* payer = new QFormLayout;
    auto* payee = new QFormLayout;
    payer->addRow(new QLabel(QStringLiteral("W ciężar rachunku firmy:"), order));
    payee->addRow(new QLabel(QStringLiteral("Przelew dla:"), order));
    for (const auto& p : parties) {
        m_editor->add(payer, QString::fromUtf8(p.label), QString::fromLatin1(p.payerField), Kind::Text, p.payerWidth);
        m_editor->add(payee, QString::fromUtf8(p.label), QString::fromLatin1(p.payeeField), Kind::Text, p.payeeWidth);
    }
    auto* amount = new QFormLayout;
    m_editor->add(amount, QStringLiteral("Kwota:"), QStringLiteral("Saldo"), Kind::Number);
    // 140 characters match the four 35-character title lines the file writers cut.
    m_editor->add(amount, QStringLiteral("Treść:"), QStringLiteral("Tresc"), Kind::Text, 140);
    m_editor->add(amount, QStringLiteral("Data przelewu:"), QStringLiteral("Termin"), Kind::Date);
    m_save = button("Zapisz zmiany", order);
    m_cancel = button("Wycofaj zmiany", order);
    amount->addRow(m_save, m_cancel);
    orderLayout->addLayout(payer);
    orderLayout->addLayout(payee);
    orderLayout->addLayout(amount);
    layout->addWidget(order);

    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(11);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Klient"), QStringLiteral("Saldo"),
        QStringLiteral("Tresc"), QStringLiteral("Termin"), QStringLiteral("KlKod"), QStringLiteral("KlMiasto"),
        QStringLiteral("KlAdres"), QStringLiteral("KlBank"), QStringLiteral("KlRach"), QStringLiteral("Wyslane")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* counters = new QFormLayout;
    m_count = new QLabel(this);
    m_sum = new QLabel(this);
    counters->addRow(QStringLiteral("Ilość:"), m_count);
    counters->addRow(QStringLiteral("Wartość:"), m_sum);
    bottom->addLayout(counters);
    auto* summaryBox = new QGroupBox(QStringLiteral("Podsumowanie przelewów"), this);
    auto* summaryLayout = new QVBoxLayout(summaryBox);
    m_summary = new QTableWidget(summaryBox);
    m_summary->setColumnCount(3);
    m_summary->setHorizontalHeaderLabels(
        {QStringLiteral("Na dzień"), QStringLiteral("Ile"), QStringLiteral("Na kwotę")});
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->horizontalHeader()->setStretchLastSection(true);
    summaryLayout->addWidget(m_summary);
    auto* printSummary = button("Drukuj podsumowanie", summaryBox);
    summaryLayout->addWidget(printSummary);
    bottom->addWidget(summaryBox, 1);

    // the file settings, remembered between runs
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettings));
    auto* file = new QFormLayout;
    m_format = new QComboBox(this);
    m_format->addItems({QStringLiteral("Elixir"), QStringLiteral("Videotel")});
    // Index 0 is Elixir and 1 Videotel; fileFormat reads the same index.
    m_format->setCurrentIndex(settings.value(QStringLiteral("format"), 0).toInt());
    m_variant = new QComboBox(this);
    m_variant->addItems({QStringLiteral("A"), QStringLiteral("B")});
    // On this non-editable combo, a stored value that matches neither A nor B leaves the first
    // item selected.
    m_variant->setCurrentText(settings.value(QStringLiteral("wariant"), QStringLiteral("B")).toString());
    m_conversion = new QLineEdit(settings.value(QStringLiteral("konwersja"), QStringLiteral("WL")).toString(), this);
    m_conversion->setMaxLength(2);
    // The stored path if there is one, else defaultTransferFileName().
    m_file = new QLineEdit(settings.value(QStringLiteral("plik"), defaultTransferFileName()).toString(), this);
    file->addRow(QStringLiteral("Format"), m_format);
    file->addRow(QStringLiteral("format"), m_variant);
    file->addRow(QStringLiteral("Format polskich czcionek:"), m_conversion);
    file->addRow(QStringLiteral("Plik eksportu:"), m_file);
    bottom->addLayout(file);
    layout->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* caption;
        // Member-function pointers invoked on this; "Usuń" runs the same withdraw as "Wycofaj".
        void (TfmPrzelewy::*action)();
    } actions[] = {{"Dodaj do przelewów", &TfmPrzelewy::addTransfer}, {"Wyślij wszystkie", &TfmPrzelewy::sendAll},
        {"Wycofaj", &TfmPrzelewy::withdraw}, {"Wycofaj wszystkie", &TfmPrzelewy::withdrawAll},
        {"Usuń", &TfmPrzelewy::withdraw}};
    for (const auto& a : actions) {
        auto* b = button(a.caption, this);
        connect(b, &QPushButton::clicked, this, [this, action = a.action] { (this->*action)(); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* close = button("Zamknij", this);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_save, &QPushButton::clicked, this, &TfmPrzelewy::saveChanges);
    connect(m_cancel, &QPushButton::clicked, this, &TfmPrzelewy::cancelChanges);
    connect(printSummary, &QPushButton::clicked, this, [this] {
        run([this] { reports::ui::preview(reports::layoutList(m_transfers.summaryReport()), m_ui, this); });
    });
    // Save and cancel are shown only while the editor reports a change.
    connect(m_editor, &zelbor::ui::RecordForm::edited, this, [this] { editing(m_editor->isModified()); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // During reload the signal is ignored; reload calls showCurrent itself once the grid is
        // complete. A change of column on the same row does not reload the editor.
        if (m_loading || row == previous)
            return;
        showCurrent();
    });
    // a bank file cut short by an earlier end of the program is settled first
    reportErrors(m_ui, [this] { m_transfers.recover(m_ui); });
    reload();
}

// The options are stored on destruction, so a changed format or path is kept even when nothing was
// sent.
TfmPrzelewy::~TfmPrzelewy()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettings));
    settings.setValue(QStringLiteral("format"), m_format->currentIndex());
    settings.setValue(QStringLiteral("wariant"), m_variant->currentText());
    settings.setValue(QStringLiteral("konwersja"), m_conversion->text());
    settings.setValue(QStringLiteral("plik"), m_file->text());
}

TransferFileFormat TfmPrzelewy::fileFormat() const
{
    // Any index other than 1 gives Elixir; the variant is the first character of the combo's text.
    return {m_format->currentIndex() == 1 ? TransferFormat::Videotel : TransferFormat::Elixir,
        m_variant->currentText().at(0), m_conversion->text()};
}

std::optional<qint64> TfmPrzelewy::currentId() const
{
    const int row = m_grid->currentRow();
    // currentRow is -1 with no selection, which gives nullopt.
    return row >= 0 && row < m_rows.size() ? std::optional<qint64>(m_rows.at(row).idGot) : std::nullopt;
}

void TfmPrzelewy::reload(std::optional<qint64> select)
{
    m_loading = true;
    m_rows = m_transfers.all();
    m_grid->setRowCount(int(m_rows.size()));
    // The first row is the default. If select is given and found, that row wins; if the id is
    // gone, the first row stays.
    int selected = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const PreparedTransfer& t = m_rows.at(r);
        const QStringList cells = {t.symbol, t.klNazwa, formatAmount(t.saldo), t.tresc, formatDisplayDate(t.termin),
            t.klKod, t.klMiasto, t.klAdres, t.klBank, t.klRach, t.wyslane ? QStringLiteral("T") : QString()};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        if (select && t.idGot == *select)
            selected = r;
    }
    // The current cell changes while m_loading is set, so the editor is loaded only once, by the
    // showCurrent at the end.
    if (selected >= 0)
        m_grid->setCurrentCell(selected, 0);
    m_loading = false;

    // The counters and the per-date summary are queried again on every reload, so they follow each
    // save and removal.
    const auto totals = m_transfers.totals();
    m_count->setText(QStringLiteral("%1 poz.").arg(totals.count));
    m_sum->setText(formatAmount(totals.sum) + QStringLiteral(" PLN"));
    const auto days = m_transfers.summaryByDate();
    m_summary->setRowCount(int(days.size()));
    for (int r = 0; r < days.size(); ++r) {
        m_summary->setItem(r, 0, new QTableWidgetItem(formatDisplayDate(days.at(r).date)));
        m_summary->setItem(r, 1, new QTableWidgetItem(QString::number(days.at(r).count)));
        m_summary->setItem(r, 2, new QTableWidgetItem(formatAmount(days.at(r).sum)));
    }
    showCurrent();
}

void TfmPrzelewy::showCurrent()
{
    const int row = m_grid->currentRow();
    const bool any = row >= 0 && row < m_rows.size();
    // With no row, the editor gets an empty record and turns read-only, so nothing can be typed
    // with nowhere to save it.
    m_editor->setRecord(any ? m_rows.at(row).record() : QVariantMap());
    m_editor->setReadOnly(!any);
    // A record just loaded is unmodified, so the save and cancel buttons are hidden.
    editing(false);
}

void TfmPrzelewy::editing(bool pending)
{
    m_save->setVisible(pending);
    m_cancel->setVisible(pending);
}

void TfmPrzelewy::run(const std::function<void()>& action)
{
    reportErrors(m_ui, action);
}

void TfmPrzelewy::addTransfer()
{
    run([this] {
        // The new empty transfer is selected by its id and the cursor goes to the beneficiary's
        // name.
        const qint64 id = m_transfers.addEmpty();
        reload(id);
        if (QWidget* name = m_editor->editor(QStringLiteral("KlNazwa")))
            name->setFocus();
    });
}

void TfmPrzelewy::saveChanges()
{
    const auto id = currentId();
    if (!id)
        return;
    run([&] {
        // The editor's record has no IDGot, since record() leaves it out, so the id comes from the
        // current row.
        PreparedTransfer t = PreparedTransfer::fromRecord(m_editor->record());
        t.idGot = *id;
        m_transfers.save(t);
        // Reloading with the id keeps the edited row selected.
        reload(id);
    });
}

void TfmPrzelewy::cancelChanges()
{
    showCurrent();
}

void TfmPrzelewy::withdraw()
{
    const auto id = currentId();
    if (!id)
        return;
    run([&] {
        m_transfers.remove(*id);
        // Without an id, reload returns to the first row.
        reload();
    });
}

void TfmPrzelewy::withdrawAll()
{
    if (m_rows.isEmpty())
        return;
    // The question is asked only when there is something to withdraw.
    if (m_ui.ask(QStringLiteral("Czy wycofać wszystkie przygotowane przelewy?"), QuestionButtons::YesNo) != Answer::Yes)
        return;
    run([this] {
        m_transfers.removeAll();
        reload();
    });
}

void TfmPrzelewy::sendAll()
{
    if (const auto incomplete = m_transfers.firstIncomplete()) {
        // The incomplete transfer is selected, so the editor shows it for completing before any
        // file is chosen.
        reload(incomplete);
        m_ui.message(
            MessageKind::Warning, QStringLiteral("Niekompletne dane na wskazanym przelewie. Proszę uzupełnić."));
        return;
    }
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Plik eksportu"), m_file->text());
    if (file.isEmpty())
        return;
    // The chosen path is kept in m_file, so the destructor stores it for the next run.
    m_file->setText(file);
    sendTo(file);
}

bool TfmPrzelewy::sendTo(const QString& file)
{
    // reportErrors tells whether the send went through; that decides which row reload selects.
    const bool sent = reportErrors(m_ui, [&] {
        const int count = m_transfers.send(file, fileFormat(), m_ui);
        m_ui.inform(QStringLiteral("Zapisano przelewów: %1 w pliku %2.").arg(count).arg(file));
    });
    // a refused file shows the transfer that lacks data
    reload(sent ? std::nullopt : m_transfers.firstIncomplete());
    return sent;
}

}  // namespace zelbor::payments::ui
