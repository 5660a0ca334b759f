#include "payroll/ui/list_definitions_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/list_definitions.h"
#include "ui/help_window.h"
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
    setObjectName(QStringLiteral("fmTabListy"));
    setWindowTitle(QStringLiteral("Tabela list płac"));

    m_grid = new QTableWidget(0, 5, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa listy płac"), QStringLiteral("Typ listy"),
        QStringLiteral("Stała"), QStringLiteral("MC"), QStringLiteral("ROK")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // the list's name is what the clerk reads: it takes the room the others leave
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setMinimumSectionSize(40);
    m_grid->setMinimumWidth(520);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { go(row); });

    auto* details = new QWidget(this);
    auto* form = new QFormLayout(details);
    m_form->add(form, QStringLiteral("Nazwa:"), QStringLiteral("Nazwa"), Kind::Text, 50);
    QList<zelbor::ui::RecordForm::Choice> types;
    for (const auto& [code, name] : listTypes(session)) {
        types.append({code, name});
        m_typeNames.insert(code, name);
    }
    m_form->add(form, QStringLiteral("Typ listy:"), QStringLiteral("TypL"), Kind::Choice, 0, types);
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
    reload(0);
}

void TfmTabListy::reload(qint64 keep)
{
    m_rows = listDefinitions(m_session);
    m_new = false;
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto& r = m_rows.at(i);
        const QStringList cells = {r.value(QStringLiteral("Nazwa")).toString(),
            m_typeNames.value(r.value(QStringLiteral("TypL")).toString(), r.value(QStringLiteral("TypL")).toString()),
            r.value(QStringLiteral("Stala")).toBool() ? QStringLiteral("tak") : QString(),
            r.value(QStringLiteral("MCkoszt")).toString(), r.value(QStringLiteral("ROKkoszt")).toString()};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
        if (r.value(QStringLiteral("IdLista")).toLongLong() == keep)
            m_current = i;
    }
    m_form->setRecord(m_current >= 0 ? m_rows.at(m_current) : QVariantMap());
    if (m_current >= 0)
        m_grid->selectRow(m_current);
}

bool TfmTabListy::isEdited() const
{
    return m_current >= 0 && (m_new || m_form->isModified());
}

void TfmTabListy::go(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    if (isEdited() && !post())
        return;
    m_current = index;
    m_form->setRecord(m_rows.at(index));
    m_grid->selectRow(index);
}

void TfmTabListy::goToList(qint64 idLista)
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).value(QStringLiteral("IdLista")).toLongLong() == idLista)
            return go(i);
    }
}

void TfmTabListy::newList()
{
    if (isEdited() && !post())
        return;
    try {
        m_rows.append(newListDefinition(m_session));
        m_current = count() - 1;
        m_new = true;
        m_form->setRecord(m_rows.last());
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

bool TfmTabListy::post()
{
    if (m_current < 0)
        return true;
    try {
        reload(saveListDefinition(m_session, m_form->record()));
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

void TfmTabListy::deleteList()
{
    if (m_current < 0)
        return;
    if (m_new) {
        reload(0);
        return;
    }
    try {
        if (deleteListDefinition(m_session, m_ui, m_rows.at(m_current).value(QStringLiteral("IdLista")).toLongLong()))
            reload(0);
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmTabListy::closePeriod()
{
    if (m_current < 0 || (isEdited() && !post()))
        return;
    try {
        const qint64 id = m_rows.at(m_current).value(QStringLiteral("IdLista")).toLongLong();
        closeListPeriod(m_session, id);
        reload(id);
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmTabListy::step(const QString& field, int delta)
{
    m_form->setValue(field, m_form->value(field).toInt() + delta);
}

void TfmTabListy::done(int result)
{
    if (isEdited() && !post())
        return;
    QDialog::done(result);
}

}  // namespace zelbor::payroll::ui
