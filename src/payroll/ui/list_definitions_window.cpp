/*
 * Shows the payroll list definitions as a read-only grid beside a RecordForm holding the current
 * definition. A RecordBrowser does the loading, navigation, saving and deleting. It is given the
 * list_definitions functions for load, save and delete, plus two callbacks: one selects the
 * browser's current row in the grid, the other refills the grid from the browser's rows. The grid
 * and buttons forward to the browser. closePeriod first saves pending edits, then closes the
 * period and reloads on the same record. done lets the dialog close only when the browser's leave
 * agrees.
 */
#include "payroll/ui/list_definitions_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/list_definitions.h"
#include "ui/help_window.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using Kind = zelbor::ui::RecordForm::Kind;

TfmTabListy::TfmTabListy(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_form(new zelbor::ui::RecordForm(this))
{
    // The callbacks use m_grid only when they are called; the first load runs at the end of the
    // constructor, once the grid and all form fields exist. "IdLista" is the key field.
    m_browser = std::make_unique<zelbor::ui::RecordBrowser>(m_form, ui, QStringLiteral("IdLista"),
        zelbor::ui::RecordBrowser::Operations{[this] { return listDefinitions(m_session); },
            [this](const QVariantMap& record) { return saveListDefinition(m_session, record); },
            [this](qint64 id) { return deleteListDefinition(m_session, m_ui, id); },
            [this] {
                // With no current record (index below zero) the grid selection is left as it is.
                if (m_browser->current() >= 0)
                    m_grid->selectRow(m_browser->current());
            },
            [this] { fillGrid(); }});
    setObjectName(QStringLiteral("fmTabListy"));
    setWindowTitle(QStringLiteral("Tabela list płac"));

    m_grid = new QTableWidget(0, 5, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa listy płac"), QStringLiteral("Typ listy"),
        QStringLiteral("Stała"), QStringLiteral("MC"), QStringLiteral("ROK")});
    // The grid is never edited in place; all changes go through the form on the right.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // the list's name is what the clerk reads: it takes the room the others leave
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setMinimumSectionSize(40);
    m_grid->setMinimumWidth(520);
    m_grid->verticalHeader()->hide();
    // The clicked row index is used as an index into the browser's rows, since fillGrid writes
    // them in the same order.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { go(row); });

    auto* details = new QWidget(this);
    auto* form = new QFormLayout(details);
    m_form->add(form, QStringLiteral("Nazwa:"), QStringLiteral("Nazwa"), Kind::Text, 50);
    QList<zelbor::ui::RecordForm::Choice> types;
    // Each type's name is also kept in m_typeNames so fillGrid can show names instead of codes.
    for (const auto& [code, name] : listTypes(session)) {
        types.append({code, name});
        m_typeNames.insert(code, name);
    }
    m_form->add(form, QStringLiteral("Typ listy:"), QStringLiteral("TypL"), Kind::Choice, 0, types);
    // Each period field gets its own inner form with an empty label, so its editor sits in one
    // outer row together with the ▲ and ▼ buttons, named for example MCkosztPlus and MCkosztMinus.
    auto periodRow = [&](const QString& label, const char* fieldName) {
        auto* holder = new QWidget(details);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto* inner = new QFormLayout;
        m_form->add(inner, QString(), QString::fromLatin1(fieldName), Kind::Number);
        row->addLayout(inner);
        for (int delta : {1, -1}) {
            auto* b = new QToolButton(holder);
            b->setText(delta > 0 ? QStringLiteral("▲") : QStringLiteral("▼"));
            b->setObjectName(
                QString::fromLatin1(fieldName) + (delta > 0 ? QStringLiteral("Plus") : QStringLiteral("Minus")));
            connect(b, &QToolButton::clicked, this,
                [this, fieldName, delta] { step(QString::fromLatin1(fieldName), delta); });
            row->addWidget(b);
        }
        form->addRow(label, holder);
    };
    periodRow(QStringLiteral("Wynagrodzenia za miesiąc (koszty):"), "MCkoszt");
    periodRow(QStringLiteral("rok:"), "ROKkoszt");
    periodRow(QStringLiteral("Ująć w deklaracji za miesiąc:"), "MCpl");
    periodRow(QStringLiteral("rok:"), "ROKpl");
    m_form->add(form, QStringLiteral("Stała"), QStringLiteral("Stala"), Kind::Check);
    m_form->add(form, QStringLiteral("Na podstawie listy będzie tworzona deklaracja ZUS: "), QStringLiteral("Symbol"),
        Kind::Editable, 12,
        {{QStringLiteral("RCA"), QStringLiteral("RCA")}, {QStringLiteral("RNA"), QStringLiteral("RNA")},
            {QStringLiteral("RZA"), QStringLiteral("RZA")}});
    m_form->add(form, QStringLiteral("tyt. ubezp.:"), QStringLiteral("KODZUS"), Kind::Text, 6);
    m_form->add(form, QStringLiteral("Analityka podstawowa:"), QStringLiteral("A1"), Kind::Text, 15);
    m_form->add(form, QStringLiteral("analityka dodatkowa:"), QStringLiteral("A2"), Kind::Text, 15);
    m_form->add(form, QStringLiteral("dodaj analitykę pracownika"), QStringLiteral("KontoPanal"), Kind::Check);
    m_form->add(form, QStringLiteral("nie dekretuj na zespół \"5\""), QStringLiteral("BezPIATEK"), Kind::Check);
    m_form->add(form, QStringLiteral("Wypłata z bezosobowego funduszu płac"), QStringLiteral("Bezosob"), Kind::Check);

    auto* buttons = new QHBoxLayout;
    // The labels contain non-ASCII letters, so they are read with fromUtf8.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Nowa lista", [this] { newList(); }},
        {"Usuń listę", [this] { deleteList(); }},
        {"Zapisz", [this] { post(); }},
        {"Zamknij okres", [this] { closePeriod(); }},
    };
    for (const auto& [text, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 5); });

    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addWidget(details, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(980, 520);
    // Loads the definitions; the browser then calls back to fill the grid.
    m_browser->reload();
}

// Defined here rather than in the header, where RecordBrowser is only declared, because the
// unique_ptr needs the complete type to destroy it.
TfmTabListy::~TfmTabListy() = default;

int TfmTabListy::count() const
{
    return m_browser->count();
}

void TfmTabListy::fillGrid()
{
    const auto& rows = m_browser->rows();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows.at(i);
        const QStringList cells = {r.value(QStringLiteral("Nazwa")).toString(),
            m_typeNames.value(r.value(QStringLiteral("TypL")).toString(), r.value(QStringLiteral("TypL")).toString()),
            r.value(QStringLiteral("Stala")).toBool() ? QStringLiteral("tak") : QString(),
            r.value(QStringLiteral("MCkoszt")).toString(), r.value(QStringLiteral("ROKkoszt")).toString()};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
}

void TfmTabListy::go(int index)
{
    m_browser->go(index);
}

void TfmTabListy::goToList(qint64 idLista)
{
    m_browser->goToKey(idLista);
}

void TfmTabListy::newList()
{
    // The browser is given a factory that produces the new definition's record.
    m_browser->append([this] { return newListDefinition(m_session); });
}

bool TfmTabListy::post()
{
    return m_browser->post();
}

void TfmTabListy::deleteList()
{
    m_browser->remove();
}

void TfmTabListy::closePeriod()
{
    // Does nothing when there is no current record, or when an edited record fails to save; the
    // period is never closed over unsaved changes.
    if (m_browser->current() < 0 || (m_browser->isEdited() && !post()))
        return;
    reportErrors(m_ui, [&] {
        const qint64 id = m_browser->currentKey();
        closeListPeriod(m_session, id);
        // Reloading with the same id keeps the closed definition current, so its new period values
        // are shown.
        m_browser->reload(id);
    });
}

void TfmTabListy::step(const QString& field, int delta)
{
    // An empty or non-numeric field counts as 0, so ▲ on it gives 1.
    m_form->setValue(field, m_form->value(field).toInt() + delta);
}

void TfmTabListy::done(int result)
{
    // Every way of closing (Zamknij, Esc, the window's close button) ends here; while leave
    // returns false the dialog stays open.
    if (m_browser->leave())
        QDialog::done(result);
}

}  // namespace zelbor::payroll::ui
