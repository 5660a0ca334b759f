/*
 * A dialog over the order catalogue: a read-only grid lists the orders and a form below edits the
 * current one. A RecordBrowser keeps the rows, the current index and the edit state. It receives
 * operations that load, save and delete orders, reselect the grid row and refill the grid, and
 * every navigator button and grid click goes through it. Typing a symbol or a kind fills further
 * fields. Opened with a symbol, the dialog starts a new order with it, and closing waits for the
 * browser to let go of the current record.
 */
#include "orders/ui/order_catalogue_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "orders/order_catalogue.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/cell_text.h"
#include "ui/column_choice.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::orders::ui {

using Kind = zelbor::ui::RecordForm::Kind;
using db::field;

namespace {

// The grid's columns: title and field.
const QList<std::pair<const char*, const char*>>& gridColumns()
{
    // Fourteen columns; the list and component appear by name, not by the ids the form edits.
    static const QList<std::pair<const char*, const char*>> columns
        = {{"Symbol", "Symbol"}, {"Rodzaj", "Rodzaj"}, {"Nazwa", "Nazwa"}, {"J. m.", "A2"}, {"Analityka FK", "A1"},
            {"Stawka", "Stawka1"}, {"Przelicz.", "Stawka3"}, {"Tylko dni rob.", "StawkaInd"},
            {"Stała stawka z kart.", "StawkaPoleKP"}, {"Lista", "ListaNazwa"}, {"Składnik", "SkladnikNazwa"},
            {"Wzorzec", "Wzorzec"}, {"Dla wszystkich list (1)", "Deklaracja"}, {"Symbol w graf.", "SymbolG"}};
    return columns;
}

template <class Key>
QList<zelbor::ui::RecordForm::Choice> choicesOf(const QList<std::pair<Key, QString>>& items)
{
    // The first choice has a null key and empty text, so a field can hold no list, component or
    // rate field.
    QList<zelbor::ui::RecordForm::Choice> choices{{QVariant(), QString()}};
    for (const auto& [key, name] : items)
        choices.append({QVariant(key), name});
    return choices;
}

}  // namespace

TfmZlecRej::TfmZlecRej(const app::CompanySession& session, Interaction& ui, const QString& newSymbol, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_form(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmZlecRej"));
    setWindowTitle(QStringLiteral("Tabela zleceń"));
    resize(1000, 640);
    m_browser = std::make_unique<zelbor::ui::RecordBrowser>(m_form, ui, QStringLiteral("IDZlecenie"),
        zelbor::ui::RecordBrowser::Operations{[this] { return listOrders(m_session); },
            [this](const QVariantMap& record) { return saveOrder(m_session, record); },
            [this](qint64 id) {
                // Answering No returns false before anything is deleted.
                if (m_ui.ask(QStringLiteral("Czy usunąć zlecenie?"), QuestionButtons::YesNo) != Answer::Yes)
                    return false;
                orders::deleteOrder(m_session, id);
                return true;
            },
            [this] {
                // The browser's current index maps directly to a grid row because fillGrid draws
                // the browser's rows in the same order.
                const QSignalBlocker quiet(m_grid);
                m_grid->selectRow(current());
            },
            [this] { fillGrid(); }});

    m_grid = new QTableWidget(this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    zelbor::ui::enableColumnChoice(m_grid);
    // Clicking any cell moves the browser to that row.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { go(row); });

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    m_form->add(left, QStringLiteral("Symbol:"), QStringLiteral("Symbol"), Kind::Text, 12);
    m_form->add(left, QStringLiteral("Rodzaj:"), QStringLiteral("Rodzaj"), Kind::Text, 12);
    m_form->add(left, QStringLiteral("Nazwa:"), QStringLiteral("Nazwa"), Kind::Text, 50);
    m_form->add(left, QStringLiteral("J. m.:"), QStringLiteral("A2"), Kind::Text, 15);
    m_form->add(left, QStringLiteral("Analityka FK:"), QStringLiteral("A1"), Kind::Text, 15);
    m_form->add(left, QStringLiteral("Symbol w graf.:"), QStringLiteral("SymbolG"), Kind::Text, 2);
    m_form->add(
        left, QStringLiteral("Lista:"), QStringLiteral("IDLista"), Kind::Choice, 0, choicesOf(orderLists(session)));
    m_form->add(left, QStringLiteral("Składnik:"), QStringLiteral("IDSkladnik"), Kind::Choice, 0,
        choicesOf(orderComponents(session)));
    m_form->add(right, QStringLiteral("Stawka:"), QStringLiteral("Stawka1"), Kind::Number);
    m_form->add(right, QStringLiteral("Stawka 2:"), QStringLiteral("Stawka2"), Kind::Number);
    m_form->add(right, QStringLiteral("Przelicz.:"), QStringLiteral("Stawka3"), Kind::Number);
    m_form->add(right, QStringLiteral("Tylko dni rob."), QStringLiteral("StawkaInd"), Kind::Check);
    QList<std::pair<QString, QString>> constants;
    // A rate field without a description is offered under its own field name.
    for (const auto& [pole, opis] : employeeRateFields(session))
        constants.append({pole, opis.isEmpty() ? pole : opis});
    m_form->add(right, QStringLiteral("Stała stawka z kart.:"), QStringLiteral("StawkaPoleKP"), Kind::Choice, 0,
        choicesOf(constants));
    m_form->add(right, QStringLiteral("Wzorzec"), QStringLiteral("Wzorzec"), Kind::Check);
    m_form->add(right, QStringLiteral("Dla wszystkich list (1):"), QStringLiteral("Deklaracja"), Kind::Number);
    connect(m_form, &zelbor::ui::RecordForm::edited, this, &TfmZlecRej::fieldEdited);

    auto* navigator = new QHBoxLayout;
    zelbor::ui::addButton(this, navigator, QStringLiteral("|<"), [this] { go(0); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("<"), [this] { go(current() - 1); });
    zelbor::ui::addButton(this, navigator, QStringLiteral(">"), [this] { go(current() + 1); });
    // On an empty catalogue ">|" passes -1 to the browser as it is.
    zelbor::ui::addButton(this, navigator, QStringLiteral(">|"), [this] { go(count() - 1); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("+"), [this] { insertOrder(); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("-"), [this] { deleteOrder(); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("Zapisz"), [this] { post(); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("Anuluj"), [this] { cancelEdit(); });
    navigator->addStretch();
    zelbor::ui::addButton(this, navigator, QStringLiteral("Drukuj"), [this] { print(); });
    zelbor::ui::addButton(this, navigator, QStringLiteral("Zamknij"), [this] { accept(); });

    auto* forms = new QHBoxLayout;
    forms->addLayout(left, 1);
    forms->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addWidget(m_grid, 1);
    layout->addLayout(forms);
    // Loading first means a new order opened for a symbol is appended after the existing ones.
    m_browser->reload();
    if (!newSymbol.trimmed().isEmpty())
        insertOrder(newSymbol);
}

TfmZlecRej::~TfmZlecRej() = default;

// Position and count come from the browser; the dialog keeps no copy of its own.
int TfmZlecRej::current() const
{
    return m_browser->current();
}

int TfmZlecRej::count() const
{
    return m_browser->count();
}

void TfmZlecRej::fillGrid()
{
    const QSignalBlocker quiet(m_grid);
    const auto& columns = gridColumns();
    m_grid->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const auto& c : columns)
        titles << QString::fromUtf8(c.first);
    m_grid->setHorizontalHeaderLabels(titles);
    const auto& rows = m_browser->rows();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c)
            m_grid->setItem(r, c,
                new QTableWidgetItem(
                    zelbor::ui::cellText(field(rows.at(r), QString::fromLatin1(columns.at(c).second)))));
    }
}

// Typing a symbol or a kind fills the order's other fields, as the clerk
// would have typed them.
void TfmZlecRej::fieldEdited(const QString& name)
{
    // The whole record is taken so the fill rules see every value typed so far.
    QVariantMap order = m_form->record();
    if (name == QLatin1String("Symbol")) {
        // symbolTyped may set more fields, but only A1 and Nazwa are written back to the form.
        symbolTyped(order);
        for (const char* f : {"A1", "Nazwa"})
            m_form->setValue(QString::fromLatin1(f), order.value(QString::fromLatin1(f)));
    } else if (name == QLatin1String("Rodzaj")) {
        const QVariantMap before = order;
        bool copied = false;
        // An error or a false result from kindTyped leaves the form untouched.
        if (!reportErrors(m_ui, [&] { copied = kindTyped(m_session, order); }) || !copied)
            return;
        for (auto it = order.cbegin(); it != order.cend(); ++it) {
            // Only fields that changed and have an editor are written, so unchanged values are not
            // set again and fields without an editor are skipped.
            if (!zelbor::ui::RecordForm::sameValue(before.value(it.key()), it.value()) && m_form->editor(it.key()))
                m_form->setValue(it.key(), it.value());
        }
    }
}

void TfmZlecRej::go(int index)
{
    m_browser->go(index);
}

void TfmZlecRej::insertOrder(const QString& symbol)
{
    m_browser->append([symbol] {
        // A symbol gives newOrder's fields, and an empty symbol gives an empty record.
        QVariantMap order = symbol.isEmpty() ? QVariantMap() : newOrder(symbol);
        // Both check boxes start unchecked rather than empty.
        order.insert(QStringLiteral("StawkaInd"), false);
        order.insert(QStringLiteral("Wzorzec"), false);
        return order;
    });
}

// Returns the browser's answer, so callers know whether the record was saved.
bool TfmZlecRej::post()
{
    return m_browser->post();
}

void TfmZlecRej::cancelEdit()
{
    m_browser->cancel();
}

void TfmZlecRej::deleteOrder()
{
    m_browser->remove();
}

void TfmZlecRej::print()
{
    reports::ui::preview(
        reports::layoutList(reports::ui::gridReport(*m_grid, QStringLiteral("Tabela zleceń"))), m_ui, this);
}

void TfmZlecRej::done(int result)
{
    // accept reaches done as well, so "Zamknij" also keeps the dialog open while leave() returns
    // false.
    if (m_browser->leave())
        QDialog::done(result);
}

}  // namespace zelbor::orders::ui
