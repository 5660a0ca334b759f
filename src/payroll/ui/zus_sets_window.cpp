/*
 * A dialog for editing ZUS sets and the items each set holds. The combo box lists the stored sets,
 * and the symbol and description edits show the chosen one. m_storedSymbol records which set is
 * shown. The RecordBrowser loads that set's items through listZusItems and stamps every saved item
 * with the same symbol. A RecordForm edits one item at a time. A stacked widget switches between
 * that form and a read-only grid of all items. Switching sets, hiding the form or closing the
 * dialog each happen only when m_items->leave() returns true.
 */
#include "payroll/ui/zus_sets_window.h"
#include "common/percent.h"
#include "payroll/payroll_choices.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/lookups.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "payroll/zus_sets.h"
#include "ui/button_row.h"
#include "ui/help_window.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using Kind = zelbor::ui::RecordForm::Kind;
using Choice = zelbor::ui::RecordForm::Choice;

using zelbor::ui::addButton;

namespace {

// Choices for the form fields that name a numeric field of the PB period template. The leading
// entry has a null value and an empty caption, so the field can be left unset. Each field name
// serves as both the stored value and the caption.
QList<Choice> totalsFields()
{
    QList<Choice> choices = {{QVariant(), QString()}};
    for (const auto& f : db::catalog::periodTemplate(db::PeriodFamily::PB).fields) {
        if (f.type == db::FieldType::Number)
            choices.append({f.name, f.name});
    }
    return choices;
}

// Caption of the payer button. It reflects the stored PlaciPracownik flag, not an edit in
// progress.
QString payerCaption(bool employee)
{
    return employee ? QStringLiteral("Składnik opłacany przez pracownika")
                    : QStringLiteral("Składnik opłacany przez pracodawcę");
}

}  // namespace

TfmSklZUS::TfmSklZUS(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_itemForm(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmSklZUS"));
    setWindowTitle(QStringLiteral("Składniki ZUS"));
    // a throw-away rights check: the window opens only for those who may edit
    listZusSets(session);
    // The browser keys rows on IDSkladSpec. Its load and save callbacks read m_storedSymbol when
    // they run, not when they are built, so they always act on the set shown at that moment. The
    // last two callbacks run this window's showItem and fillGrid.
    m_items = std::make_unique<zelbor::ui::RecordBrowser>(m_itemForm, ui, QStringLiteral("IDSkladSpec"),
        zelbor::ui::RecordBrowser::Operations{[this] { return listZusItems(m_session, m_storedSymbol); },
            [this](const QVariantMap& record) {
                QVariantMap item = record;
                // Stamping Symbol here means an item is saved into the shown set, whatever Symbol
                // the edited record carried.
                item.insert(QStringLiteral("Symbol"), m_storedSymbol);
                return saveZusItem(m_session, item);
            },
            [this](qint64 id) {
                deleteZusItem(m_session, id);
                // Reports success whenever deleteZusItem returns normally.
                return true;
            },
            [this] { showItem(); }, [this] { fillGrid(); }});

    // the sets
    m_sets = new QComboBox(this);
    // activated fires only on a user's choice, so the programmatic setCurrentIndex in showSet does
    // not call back into showSet.
    connect(m_sets, &QComboBox::activated, this, [this](int index) { showSet(index); });
    m_symbol = new QLineEdit(this);
    // The editors cap input at 8 characters for the symbol and 50 for the description.
    m_symbol->setMaxLength(8);
    m_description = new QLineEdit(this);
    m_description->setMaxLength(50);
    auto* setRow = new QHBoxLayout;
    // At the first or last set the index goes out of range, and showSet then does nothing.
    addButton(this, setRow, QStringLiteral("Poprzedni zestaw"), [this] { showSet(m_sets->currentIndex() - 1); });
    addButton(this, setRow, QStringLiteral("Następny zestaw"), [this] { showSet(m_sets->currentIndex() + 1); });
    addButton(this, setRow, QStringLiteral("Nowy zestaw"), [this] { newSet(); });
    addButton(this, setRow, QStringLiteral("Zapisz zmiany w zestawie"), [this] { saveSet(); });
    // Discards edits to the symbol and description by reloading from the store and reselecting the
    // set under its stored symbol.
    addButton(this, setRow, QStringLiteral("Wycofaj zmiany w zestawie"), [this] { reloadSets(m_storedSymbol); });
    addButton(this, setRow, QStringLiteral("Usuń zestaw"), [this] { deleteSet(); });
    addButton(this, setRow, QStringLiteral("Kopiuj zestaw"), [this] {
        copySet();
    })->setToolTip(QStringLiteral("Kopiuje bieżący zestaw składników ZUS i zapisuje jako nowy"));
    auto* setForm = new QFormLayout;
    setForm->addRow(QStringLiteral("Zestaw:"), m_sets);
    setForm->addRow(QStringLiteral("Symbol zestawu:"), m_symbol);
    setForm->addRow(QStringLiteral("Opis zestawu:"), m_description);

    // the items of the set
    auto* itemRow = new QHBoxLayout;
    addButton(this, itemRow, QStringLiteral("Poprzedni element zestawu"), [this] { goItem(m_items->current() - 1); });
    addButton(this, itemRow, QStringLiteral("Następny element zestawu"), [this] { goItem(m_items->current() + 1); });
    addButton(this, itemRow, QStringLiteral("Nowy element zestawu"), [this] { newItem(); });
    addButton(this, itemRow, QStringLiteral("Usuń element zestawu"), [this] { deleteItem(); });
    m_listToggle = addButton(this, itemRow, QStringLiteral("Lista pozycji"), [this] { toggleList(); });
    // The duplicate action works on the grid page, so the button stays hidden until toggleList
    // shows the grid.
    m_duplicate = addButton(this, itemRow, QStringLiteral("Powiel bieżący rekord"), [this] { duplicateItem(); });
    m_duplicate->hide();

    // Page 0 holds the item form and page 1 the grid. toggleList depends on this order.
    m_stack = new QStackedWidget(this);
    auto* details = new QWidget(m_stack);
    auto* detailsLayout = new QHBoxLayout(details);
    auto* left = new QWidget(details);
    auto* leftForm = new QFormLayout(left);
    m_itemForm->add(leftForm, QStringLiteral("Pozycja zestawu ZUS:"), QStringLiteral("Opis"), Kind::Text, 50);
    m_itemForm->add(leftForm, QStringLiteral("Równa ułamkowi podstawy:"), QStringLiteral("Proc1"), Kind::Percent);
    m_itemForm->add(leftForm, QStringLiteral("Pominięta część sumy:"), QStringLiteral("Proc2"), Kind::Percent);
    m_itemForm->add(leftForm, QStringLiteral("Procent dodatkowy:"), QStringLiteral("Proc3"), Kind::Percent);
    // The payer flag has no editor in the form. The button saves the flipped flag at once through
    // togglePayer.
    m_payer = new QPushButton(left);
    connect(m_payer, &QPushButton::clicked, this, &TfmSklZUS::togglePayer);
    leftForm->addRow(QString(), m_payer);
    QList<Choice> targets;
    // An empty target becomes a null value, so picking it stores nothing rather than an empty
    // string.
    for (const auto& t : zusTargetChoices())
        targets.append({t.isEmpty() ? QVariant() : QVariant(t), t});
    // Editable with a 15-character limit: a field name not in the list can also be typed.
    m_itemForm->add(leftForm, QStringLiteral("Dodaj do pola:"), QStringLiteral("PoleSPR"), Kind::Editable, 15, targets);
    // totalsFields is called once per field, so each choice gets its own list.
    m_itemForm->add(leftForm, QStringLiteral("Podstawę dodaj do pola:"), QStringLiteral("PolePodst"), Kind::Choice, 0,
        totalsFields());
    m_itemForm->add(leftForm, QStringLiteral("Liczbę osób wpisz do pola:"), QStringLiteral("PoleSPR2"), Kind::Choice, 0,
        totalsFields());
    // The null first choice leaves SymbolPodatku unset, meaning the item does not affect any tax
    // base.
    QList<Choice> taxes = {{QVariant(), QStringLiteral("<nie ma wpływu na podatek>")}};
    for (const auto& [symbol, caption] : choices::taxTypes(session))
        taxes.append({symbol, caption});
    m_itemForm->add(
        leftForm, QStringLiteral("Dotyczy podstawy podatku:"), QStringLiteral("SymbolPodatku"), Kind::Choice, 0, taxes);
    m_itemForm->add(leftForm, QStringLiteral("ograniczenie"), QStringLiteral("Ogranicz"), Kind::Check);
    m_itemForm->add(leftForm, QStringLiteral("podstawa nie przekroczy:"), QStringLiteral("ZaokPod"), Kind::Number);
    m_itemForm->add(leftForm, QStringLiteral("nie naliczaj przy podstawie miesiąca poniżej:"),
        QStringLiteral("MinPodst"), Kind::Number);
    m_itemForm->add(
        leftForm, QStringLiteral("nie naliczaj po ukończeniu lat - kobiety:"), QStringLiteral("WiekK"), Kind::Number);
    m_itemForm->add(
        leftForm, QStringLiteral("nie naliczaj po ukończeniu lat - mężczyźni:"), QStringLiteral("WiekM"), Kind::Number);
    m_itemForm->add(leftForm, QStringLiteral("nie naliczaj przez miesięcy po powrocie z urlopu:"),
        QStringLiteral("McPoUrlopie"), Kind::Number);
    auto* right = new QWidget(details);
    auto* rightForm = new QFormLayout(right);
    rightForm->addRow(new QLabel(QStringLiteral("Współczynniki do podsumowań "), right));
    m_itemForm->add(rightForm, QStringLiteral("Rozrachunek z pracownikiem:"), QStringLiteral("ZnR"), Kind::Number);
    m_itemForm->add(rightForm, QStringLiteral("Podstawa opodatkowania:"), QStringLiteral("ZnP"), Kind::Number);
    m_itemForm->add(rightForm, QStringLiteral("Podstawa rozrachunku  z ZUS"), QStringLiteral("ZnZ"), Kind::Number);
    m_itemForm->add(rightForm, QStringLiteral("Odliczenia od podatku"), QStringLiteral("ZnO"), Kind::Number);
    m_itemForm->add(rightForm, QStringLiteral("Podstawa ubezpieczenia zdrowot.:"), QStringLiteral("ZnU"), Kind::Number);
    m_itemForm->add(rightForm, QStringLiteral("Konto:"), QStringLiteral("A1"), Kind::Text, 15);
    m_itemForm->add(rightForm, QStringLiteral("Analityka:"), QStringLiteral("A2"), Kind::Text, 15);
    // A null side is captioned "Wn", so an unset side looks the same as an explicit Wn.
    m_itemForm->add(rightForm, QStringLiteral("Strona:"), QStringLiteral("Strona"), Kind::Choice, 0,
        {{QVariant(), QStringLiteral("Wn")}, {QStringLiteral("Wn"), QStringLiteral("Wn")},
            {QStringLiteral("Ma"), QStringLiteral("Ma")}});
    m_itemForm->add(rightForm, QStringLiteral("stałe konto przeciwstawne"), QStringLiteral("CzyAP"), Kind::Check);
    m_itemForm->add(rightForm, QStringLiteral("Konto przeciwstawne:"), QStringLiteral("AP"), Kind::Text, 15);
    m_itemForm->add(rightForm, QStringLiteral("dodaj analitykę pracownika"), QStringLiteral("KontoPanal"), Kind::Check);
    m_itemForm->add(rightForm, QStringLiteral("Storno (zapis \"czerwony\")"), QStringLiteral("Zaok"), Kind::Check);
    m_itemForm->add(rightForm, QStringLiteral("Nie tworzy zapisów księgowych:"), QStringLiteral("BezPK"), Kind::Check);
    m_itemForm->add(rightForm, QStringLiteral("Filar:"), QStringLiteral("FILAR"), Kind::Text, 15);
    detailsLayout->addWidget(left);
    detailsLayout->addWidget(right);
    m_stack->addWidget(details);

    // Ten columns, in the same order fillGrid builds its cells.
    m_grid = new QTableWidget(0, 10, m_stack);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Opis"), QStringLiteral("Prac."), QStringLiteral("Podat."),
        QStringLiteral("K.ch."), QStringLiteral("ZUS"), QStringLiteral("Odlicz."), QStringLiteral("Płaci pracownik?"),
        QStringLiteral("Wartość"), QStringLiteral("Pole nagłówka"), QStringLiteral("Symbol podatku")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    // Clicking any cell of a row moves the browser to that item, which keeps the form and the grid
    // in step.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { goItem(row); });
    m_stack->addWidget(m_grid);

    connect(m_itemForm, &zelbor::ui::RecordForm::edited, this, [this](const QString& field) {
        // Only the cap checkbox triggers a reaction. Every other edited field is ignored here.
        if (field != QLatin1String("Ogranicz"))
            return;
        // ticking the cap copies the company's annual cap; clearing sets 0
        const bool capped = m_itemForm->value(QStringLiteral("Ogranicz")).toBool();
        // Ticking the box puts the company parameter OgraniczFUS into ZaokPod, and clearing it
        // puts 0.0 there.
        m_itemForm->setValue(QStringLiteral("ZaokPod"),
            capped ? app::parameter(m_session, QStringLiteral("OgraniczFUS")) : QVariant(0.0));
        updateCapVisibility();
    });

    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 4); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(setForm);
    layout->addLayout(setRow);
    layout->addLayout(itemRow);
    layout->addWidget(m_stack);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 620);
    // An empty symbol to keep makes reloadSets fall back to the first set.
    reloadSets(QString());
}

// Defined here rather than in the header because std::unique_ptr needs RecordBrowser to be a
// complete type where the destructor is generated.
TfmSklZUS::~TfmSklZUS() = default;

int TfmSklZUS::itemCount() const
{
    return m_items->count();
}

// The symbol the set is stored under, which can differ from unsaved text in the symbol edit.
QString TfmSklZUS::currentSet() const
{
    return m_storedSymbol;
}

// Rebuilds the combo with captions of the form "symbol - opis" and the symbol as item data. It
// then shows the set whose symbol equals keep, or else the first one. With no sets the index is
// -1, and showSet leaves the window as it was.
void TfmSklZUS::reloadSets(const QString& keep)
{
    const auto sets = listZusSets(m_session);
    m_sets->clear();
    int index = sets.isEmpty() ? -1 : 0;
    for (int i = 0; i < sets.size(); ++i) {
        m_sets->addItem(sets.at(i).symbol + QStringLiteral(" - ") + sets.at(i).opis, sets.at(i).symbol);
        if (sets.at(i).symbol == keep)
            index = i;
    }
    showSet(index);
}

void TfmSklZUS::showSet(int index)
{
    if (index < 0 || index >= m_sets->count())
        return;
    // Pending edits of the current item are settled before the set changes. If leave refuses, the
    // switch is abandoned.
    if (!m_items->leave())
        return;
    m_sets->setCurrentIndex(index);
    m_storedSymbol = m_sets->itemData(index).toString();
    m_symbol->setText(m_storedSymbol);
    // A stored set's symbol is read-only here. newSet unlocks it for a set that was just created.
    m_symbol->setReadOnly(true);
    // section from field 1 to the end keeps a description that itself contains " - ", for example
    // "A - b - c" gives "b - c".
    m_description->setText(m_sets->currentText().section(QStringLiteral(" - "), 1));
    m_items->reload();
}

void TfmSklZUS::locate(const QString& symbol)
{
    // A symbol that is not listed leaves the current set unchanged.
    const int index = m_sets->findData(symbol);
    if (index >= 0)
        showSet(index);
}

void TfmSklZUS::newSet()
{
    try {
        // newZusSet returns the new set's symbol, and reloadSets then selects that set.
        const QString symbol = newZusSet(m_session);
        reloadSets(symbol);
        m_symbol->setReadOnly(false);  // editable until stored
        m_symbol->setFocus();
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

bool TfmSklZUS::saveSet()
{
    try {
        // Saves under the stored symbol while passing the edited symbol, so a set can be renamed.
        // The reload then looks the set up by its new, trimmed symbol.
        saveZusSet(m_session, m_storedSymbol, {m_symbol->text(), m_description->text()});
        reloadSets(m_symbol->text().trimmed());
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        // On failure the previous state stays shown and focus goes back to the symbol so it can be
        // corrected. Callers see false.
        m_symbol->setFocus();
        return false;
    }
}

void TfmSklZUS::copySet()
{
    try {
        // copyZusSet returns the copy's symbol, so the copy becomes the shown set.
        reloadSets(copyZusSet(m_session, m_storedSymbol));
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmSklZUS::deleteSet()
{
    try {
        // deleteZusSet receives the interaction object and reports whether it deleted. Only then
        // do the sets reload, falling back to the first one.
        if (deleteZusSet(m_session, m_ui, m_storedSymbol))
            reloadSets(QString());
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmSklZUS::fillGrid()
{
    // Rows come from the browser's loaded items, so the grid shows stored values, not unsaved form
    // edits.
    const auto& items = m_items->rows();
    m_grid->setRowCount(static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const auto& r = items.at(i);
        // A missing or null value converts to 0 and shows as "0".
        auto number = [&](const char* f) { return QString::number(r.value(QString::fromLatin1(f)).toDouble()); };
        // ZnU is placed before ZnZ to match the headers K.ch. and ZUS. Proc1 is stored as a
        // fraction and shown as a percentage.
        const QStringList cells = {r.value(QStringLiteral("Opis")).toString(), number("ZnR"), number("ZnP"),
            number("ZnU"), number("ZnZ"), number("ZnO"),
            r.value(QStringLiteral("PlaciPracownik")).toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie"),
            fractionToPercent(r.value(QStringLiteral("Proc1"))), r.value(QStringLiteral("PoleSPR")).toString(),
            r.value(QStringLiteral("SymbolPodatku")).toString()};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
}

// after the browser showed the current item: the grid's selection, the payer's caption
void TfmSklZUS::showItem()
{
    const QVariantMap item = m_items->currentRow();
    // current() is negative when the set has no items. The grid selection is then left alone and
    // the payer button is disabled.
    if (m_items->current() >= 0)
        m_grid->selectRow(m_items->current());
    m_payer->setText(payerCaption(item.value(QStringLiteral("PlaciPracownik")).toBool()));
    m_payer->setEnabled(m_items->current() >= 0);
    updateCapVisibility();
}

void TfmSklZUS::updateCapVisibility()
{
    // ZaokPod is shown only while the cap is ticked. This runs both after the browser shows an
    // item and after the checkbox is edited.
    m_itemForm->editor(QStringLiteral("ZaokPod"))->setVisible(m_itemForm->value(QStringLiteral("Ogranicz")).toBool());
}

void TfmSklZUS::goItem(int index)
{
    m_items->go(index);
}

void TfmSklZUS::newItem()
{
    // Defaults for a new item: it belongs to the shown set, the employer pays, there is no cap,
    // and the four summary coefficients are 0.0. All other fields start unset.
    m_items->append([this] {
        return QVariantMap{{QStringLiteral("Symbol"), m_storedSymbol}, {QStringLiteral("PlaciPracownik"), false},
            {QStringLiteral("Ogranicz"), false}, {QStringLiteral("ZnR"), 0.0}, {QStringLiteral("ZnP"), 0.0},
            {QStringLiteral("ZnZ"), 0.0}, {QStringLiteral("ZnO"), 0.0}};
    });
}

bool TfmSklZUS::postItem()
{
    return m_items->post();
}

void TfmSklZUS::deleteItem()
{
    m_items->remove();
}

void TfmSklZUS::duplicateItem()
{
    // Settling pending edits first means the copy is taken from the current row as the browser
    // holds it once leave returns.
    if (m_items->current() < 0 || !m_items->leave())
        return;
    QVariantMap copy = m_items->currentRow();
    // Without its key, saveZusItem treats the copy as a new item. The browser then reloads with
    // the id that saveZusItem returns.
    copy.remove(QStringLiteral("IDSkladSpec"));
    reportErrors(m_ui, [&] { m_items->reload(saveZusItem(m_session, copy)); });
}

void TfmSklZUS::toggleList()
{
    // Leaving the form for the grid requires leave, but returning to the form does not, because
    // the grid cannot edit.
    const bool toGrid = m_stack->currentIndex() == 0;
    if (toGrid && !m_items->leave())
        return;
    m_stack->setCurrentIndex(toGrid ? 1 : 0);
    m_listToggle->setText(toGrid ? QStringLiteral("Szczegóły poz.") : QStringLiteral("Lista pozycji"));
    m_duplicate->setVisible(toGrid);
}

void TfmSklZUS::togglePayer()
{
    if (m_items->current() < 0)
        return;
    // Starts from the form's record, so unsaved edits are saved along with the flag. The flag
    // itself is flipped from the stored row, not from the form.
    QVariantMap item = m_itemForm->record();
    item.insert(
        QStringLiteral("PlaciPracownik"), !m_items->currentRow().value(QStringLiteral("PlaciPracownik")).toBool());
    item.insert(QStringLiteral("Symbol"), m_storedSymbol);
    reportErrors(m_ui, [&] { m_items->reload(saveZusItem(m_session, item)); });
}

void TfmSklZUS::done(int result)
{
    // Accept, reject and the close button all pass through here. The dialog stays open when leave
    // refuses.
    if (m_items->leave())
        QDialog::done(result);
}

}  // namespace zelbor::payroll::ui
