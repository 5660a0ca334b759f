/*
 * Edits the income-tax type records one at a time, in a form whose fields are bound to record
 * columns. Buttons move between records, add, delete, save and cancel, and a chooser jumps to a
 * record by its description. Loading, saving and deleting are handed to a RecordBrowser as
 * callbacks. Two more callbacks put the chooser on the browser's current record and rebuild it
 * from the browser's rows, so chooser index and row index match. Closing goes through done, which
 * asks the browser before the dialog may close.
 */
#include "payroll/ui/tax_types_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/zus_sets.h"
#include "ui/help_window.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using Kind = zelbor::ui::RecordForm::Kind;

TfmSklPod::TfmSklPod(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_form(new zelbor::ui::RecordForm(this))
{
    // The callbacks read m_byDescription, which is created below, so none of them may run before
    // it exists. The constructor ends with reload, after every widget is built.
    m_browser = std::make_unique<zelbor::ui::RecordBrowser>(m_form, ui, QStringLiteral("IDSkladSpec"),
        zelbor::ui::RecordBrowser::Operations{[this] { return listTaxTypes(m_session); },
            [this](const QVariantMap& record) { return saveTaxType(m_session, record); },
            [this](qint64 id) {
                // Qualified because, inside this member, the unqualified name would find the
                // member deleteTaxType, which takes no id.
                payroll::deleteTaxType(m_session, id);
                return true;
            },
            [this] { m_byDescription->setCurrentIndex(m_browser->current()); }, [this] { fillChooser(); }});
    setObjectName(QStringLiteral("fmSklPod"));
    setWindowTitle(QStringLiteral("Podatki"));

    m_byDescription = new QComboBox(this);
    // activated is emitted only for a choice made by the user, so refilling or repositioning the
    // chooser never moves the browser.
    connect(m_byDescription, &QComboBox::activated, this, [this](int index) { go(index); });

    // Makes a titled group box with a form layout inside it. Each form field below goes into one
    // of these.
    auto group = [this](const QString& title) {
        auto* box = new QGroupBox(title, this);
        return std::make_pair(box, new QFormLayout(box));
    };
    auto [identity, identityForm] = group(QStringLiteral("Podatek"));
    m_form->add(identityForm, QStringLiteral("Symbol:"), QStringLiteral("Symbol"), Kind::Text, 8);
    m_form->add(identityForm, QStringLiteral("Opis:"), QStringLiteral("Opis"), Kind::Text, 50);

    auto [scale, scaleForm] = group(QStringLiteral("Podatek dochodowy - progi podatkowe"));
    // Adds five threshold and rate pairs, bound to Prog1 with Proc1 up to Prog5 with Proc5.
    for (int k = 1; k <= 5; ++k) {
        m_form->add(scaleForm, QStringLiteral("do kwoty:"), QStringLiteral("Prog%1").arg(k), Kind::Number);
        m_form->add(scaleForm, QStringLiteral("stawka (ułamek):"), QStringLiteral("Proc%1").arg(k), Kind::Number);
    }
    m_form->add(scaleForm, QStringLiteral("w miesiącu przekroczenia progu nadwyżka wg wyższej stawki"),
        QStringLiteral("ProgWMc"), Kind::Check);
    m_form->add(scaleForm, QStringLiteral("Ulga dla młodych (\"P\") - roczny limit przychodów zwolnionych:"),
        QStringLiteral("UlgaMlLimit"), Kind::Number);
    m_form->add(
        scaleForm, QStringLiteral("Ulga dla młodych - do ukończenia lat:"), QStringLiteral("UlgaMlWiek"), Kind::Number);

    auto [flat, flatForm] = group(QStringLiteral("Podatek dochodowy - ryczałt"));
    m_form->add(flatForm, QStringLiteral("Podatek dochodowy - zryczałtowany"), QStringLiteral("Ryczalt"), Kind::Check);
    m_form->add(
        flatForm, QStringLiteral("Procent podatku zryczałtowanego:"), QStringLiteral("ProcPodRycz"), Kind::Number);
    m_form->add(flatForm, QStringLiteral("Procent kosztów uzyskania :"), QStringLiteral("ProcKosztRycz"), Kind::Number);
    // The first choice stores no value and shows empty text, so a record with PoleSPR unset shows
    // blank.
    m_form->add(flatForm, QStringLiteral("Koszty uzyskania licz od kwoty:"), QStringLiteral("PoleSPR"), Kind::Choice, 0,
        {{QVariant(), QString()}, {QStringLiteral("Brutto"), QStringLiteral("Brutto")},
            {QStringLiteral("Netto"), QStringLiteral("Netto")}});

    auto [health, healthForm] = group(QStringLiteral("Ubezpieczenie zdrowotne"));
    m_form->add(
        healthForm, QStringLiteral("Procent ubezpieczenia zdrowotnego:"), QStringLiteral("ProcUbZ"), Kind::Number);
    m_form->add(healthForm, QStringLiteral("Odliczana od podatku część (ułamek podstawy; puste = cała składka):"),
        QStringLiteral("ProcUbZOdl"), Kind::Number);
    // Three states: unset is shown as the default tak, alongside explicit true and false.
    m_form->add(healthForm, QStringLiteral("Składka ograniczana do wysokości podatku:"), QStringLiteral("UbZOgr"),
        Kind::Choice, 0,
        {{QVariant(), QStringLiteral("tak (domyślnie)")}, {true, QStringLiteral("tak")},
            {false, QStringLiteral("nie")}});
    m_form->add(healthForm, QStringLiteral("Konto:"), QStringLiteral("A1uz"), Kind::Text, 15);
    m_form->add(healthForm, QStringLiteral("Analityka:"), QStringLiteral("A2uz"), Kind::Text, 15);

    auto [rounding, roundingForm] = group(QStringLiteral("Zaokrąglenia"));
    m_form->add(roundingForm, QStringLiteral("Zaokrągalnie zgodnie z poniższymi parametrami:"), QStringLiteral("ZaokP"),
        Kind::Check);
    const QString hint = QStringLiteral("Proszę wpisać 0.01 = do 1 gr, 0.1 = do 10 gr, 1 = do zł, 10 = do 10 zł");
    // add returns the created field widget, which takes the shared rounding hint as its tooltip.
    m_form->add(roundingForm, QStringLiteral("podstawa do:"), QStringLiteral("ZaokWyn"), Kind::Number)
        ->setToolTip(hint);
    m_form->add(roundingForm, QStringLiteral("podatek do:"), QStringLiteral("ZaokPod"), Kind::Number)->setToolTip(hint);

    auto [accounts, accountsForm] = group(QStringLiteral("Dekretacja"));
    m_form->add(accountsForm, QStringLiteral("Konto:"), QStringLiteral("A1"), Kind::Text, 15);
    m_form->add(accountsForm, QStringLiteral("Analityka:"), QStringLiteral("A2"), Kind::Text, 15);
    // An unset Strona is shown as Wn, the same as an explicit Wn.
    m_form->add(accountsForm, QStringLiteral("Strona:"), QStringLiteral("Strona"), Kind::Choice, 0,
        {{QVariant(), QStringLiteral("Wn")}, {QStringLiteral("Wn"), QStringLiteral("Wn")},
            {QStringLiteral("Ma"), QStringLiteral("Ma")}});
    m_form->add(accountsForm, QStringLiteral("stałe konto przeciwstawne"), QStringLiteral("CzyAP"), Kind::Check);
    m_form->add(accountsForm, QStringLiteral("Konto przeciwstawne:"), QStringLiteral("AP"), Kind::Text, 15);
    m_form->add(accountsForm, QStringLiteral("dodaj analitykę pracownika"), QStringLiteral("KontoPanal"), Kind::Check);
    m_form->add(accountsForm, QStringLiteral("Storno (zapis \"czerwony\")"), QStringLiteral("Zaok"), Kind::Check);

    auto* navigator = new QHBoxLayout;
    // Each pair is a button caption and its action. The buttons are laid out in this order,
    // followed by the description chooser.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"|<", [this] { go(0); }},
        {"<", [this] { go(current() - 1); }},
        {">", [this] { go(current() + 1); }},
        {">|", [this] { go(count() - 1); }},
        {"+", [this] { insertTaxType(); }},
        {"-", [this] { deleteTaxType(); }},
        {"Zapisz", [this] { post(); }},
        {"Anuluj", [this] { m_browser->cancel(); }},
    };
    for (const auto& [text, action] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        connect(b, &QPushButton::clicked, this, action);
        navigator->addWidget(b);
    }
    navigator->addWidget(new QLabel(QStringLiteral("Szukaj wg opisu:"), this));
    navigator->addWidget(m_byDescription, 1);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // F1 opens help topic 13 for this dialog.
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 13); });

    auto* grid = new QGridLayout;
    grid->addWidget(identity, 0, 0);
    // The threshold group spans the four rows that the flat-rate, health, rounding and accounting
    // groups fill on the right.
    grid->addWidget(scale, 1, 0, 3, 1);
    grid->addWidget(flat, 0, 1);
    grid->addWidget(health, 1, 1);
    grid->addWidget(rounding, 2, 1);
    grid->addWidget(accounts, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addLayout(grid);
    layout->addWidget(close, 0, Qt::AlignRight);
    m_browser->reload();
}

// Defined here, where RecordBrowser is a complete type, so the unique_ptr can delete it.
TfmSklPod::~TfmSklPod() = default;

int TfmSklPod::current() const
{
    return m_browser->current();
}

int TfmSklPod::count() const
{
    return m_browser->count();
}

void TfmSklPod::fillChooser()
{
    // The blocker stops clear and addItem from emitting the chooser's signals.
    const QSignalBlocker quiet(m_byDescription);
    m_byDescription->clear();
    // Items follow the order of the browser's rows, which keeps item index and row index the same.
    for (const QVariantMap& row : m_browser->rows())
        m_byDescription->addItem(row.value(QStringLiteral("Opis")).toString());
}

void TfmSklPod::locate(const QString& symbol)
{
    // Moves to the record whose Symbol equals symbol.
    m_browser->goTo(QStringLiteral("Symbol"), symbol);
}

void TfmSklPod::go(int index)
{
    m_browser->go(index);
}

void TfmSklPod::insertTaxType()
{
    // A new record starts with ZaokP false, so the rounding box begins unchecked instead of unset.
    m_browser->append([] { return QVariantMap{{QStringLiteral("ZaokP"), false}}; });
}

bool TfmSklPod::post()
{
    // Returns the browser's result of saving the current record.
    return m_browser->post();
}

void TfmSklPod::deleteTaxType()
{
    m_browser->remove();
}

void TfmSklPod::done(int result)
{
    // Accept, reject and closing the window all reach this. The dialog closes only when leave
    // returns true.
    if (m_browser->leave())
        QDialog::done(result);
}

}  // namespace zelbor::payroll::ui
