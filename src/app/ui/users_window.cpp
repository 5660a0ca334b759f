/*
 * Edits the company's users in a six-column grid. reload fills the grid from app::listUsers. Each
 * change to a cell calls storeRow, which sends the whole row to app::saveUser. m_loading is raised
 * whenever the code itself writes cells, so those writes do not count as edits. New rows exist
 * only in the grid (id 0) until a symbol is entered. Deleting and setting passwords go through
 * app::deleteUser and app::setUserPassword, then reload the grid.
 */
#include "app/ui/users_window.h"

#include "app/company_session.h"
#include "app/user_admin.h"
#include "common/error.h"
#include "common/interaction.h"
#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::app::ui {

// the shared widgets, help and menu commands
using namespace zelbor::ui;

TfmUzytkow::TfmUzytkow(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmUzytkow"));
    setWindowTitle(QStringLiteral("Lista użytkowników"));
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Symbol"), QStringLiteral("Nazwisko"),
        QStringLiteral("Imię"), QStringLiteral("Priorytet"), QStringLiteral("Hasło")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    // itemChanged also fires for cells set by code; the m_loading check keeps reload, addUser and
    // the id write-back from storing rows.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            storeRow(item->row());
    });

    auto button = [this](const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("Dodaj"), [this] { addUser(); }));
    buttons->addWidget(button(QStringLiteral("Usuń"), [this] { deleteCurrent(); }));
    buttons->addWidget(button(QStringLiteral("Ustaw hasło..."), [this] {
        bool ok = false;
        const QString password = QInputDialog::getText(this, QStringLiteral("Hasło użytkownika"),
            QStringLiteral("Nowe hasło (puste - bez hasła):"), QLineEdit::Password, QString(), &ok);
        if (ok)
            setPasswordOfCurrent(password);
    }));
    buttons->addStretch();
    buttons->addWidget(button(QStringLiteral("Zamknij"), [this] { accept(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { showHelp(this, 38); });
    resize(640, 320);
    // The grid is filled at once; listUsers checks the session's rights before it reads.
    reload();
}

void TfmUzytkow::reload()
{
    m_loading = true;
    const auto users = app::listUsers(m_session);
    // Setting the row count first lets setItem replace every cell of each row. Rows beyond the new
    // count, such as unsaved new ones, are dropped.
    m_grid->setRowCount(static_cast<int>(users.size()));
    for (int i = 0; i < users.size(); ++i) {
        const auto& u = users.at(i);
        auto* id = new QTableWidgetItem(QString::number(u.id));
        id->setFlags(id->flags() & ~Qt::ItemIsEditable);
        // The password column shows only a marker when a password exists, never the stored value,
        // and cannot be edited.
        auto* password = new QTableWidgetItem(u.hasPassword ? QStringLiteral("ustawione") : QString());
        password->setFlags(password->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(i, ColId, id);
        m_grid->setItem(i, ColSymbol, new QTableWidgetItem(u.symbol));
        m_grid->setItem(i, ColNazwisko, new QTableWidgetItem(u.nazwisko));
        m_grid->setItem(i, ColImie, new QTableWidgetItem(u.imie));
        m_grid->setItem(i, ColPriorytet, new QTableWidgetItem(u.priorytet.toString()));
        m_grid->setItem(i, ColHaslo, password);
    }
    m_loading = false;
}

void TfmUzytkow::storeRow(int row)
{
    // A missing cell reads as an empty string, not a null dereference.
    auto text = [&](int column) { return m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString(); };
    app::UserRow user;
    user.id = text(ColId).toLongLong();
    user.symbol = text(ColSymbol);
    user.nazwisko = text(ColNazwisko);
    user.imie = text(ColImie);
    // Blank priority becomes a null QVariant, which saveUser refuses with the priority message.
    user.priorytet = text(ColPriorytet).trimmed().isEmpty() ? QVariant() : QVariant(text(ColPriorytet));
    // A new row waits for its symbol before it is stored.
    if (user.id == 0 && user.symbol.trimmed().isEmpty())
        return;
    try {
        const qint64 id = app::saveUser(m_session, user);
        // The new id is written back under m_loading so this write does not store the row again.
        // From then on, edits of the row update instead of insert.
        m_loading = true;
        m_grid->item(row, ColId)->setText(QString::number(id));
        m_loading = false;
    } catch (const Error& e) {
        reportError(m_ui, e);
        // A refused change to a stored user is undone by reloading the stored values. A refused
        // new row stays as typed so the clerk can correct it.
        if (user.id != 0)
            reload();
    }
}

void TfmUzytkow::addUser()
{
    // The empty row is built under m_loading, so nothing is stored yet. Id and password cells are
    // read-only, and priority starts at 1, matching UserRow's default.
    m_loading = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* id = new QTableWidgetItem(QStringLiteral("0"));
    id->setFlags(id->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, ColId, id);
    for (int c : {ColSymbol, ColNazwisko, ColImie})
        m_grid->setItem(row, c, new QTableWidgetItem());
    m_grid->setItem(row, ColPriorytet, new QTableWidgetItem(QStringLiteral("1")));
    auto* password = new QTableWidgetItem();
    password->setFlags(password->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, ColHaslo, password);
    m_loading = false;
    m_grid->setCurrentCell(row, ColSymbol);
    m_grid->editItem(m_grid->item(row, ColSymbol));
}

void TfmUzytkow::deleteCurrent()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const qint64 id = m_grid->item(row, ColId)->text().toLongLong();
    try {
        // A row with id 0 was never stored, so reloading simply removes it. A stored user is
        // reloaded only when deleteUser reports that it deleted.
        if (id == 0 || app::deleteUser(m_session, m_ui, id))
            reload();
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

void TfmUzytkow::setPasswordOfCurrent(const QString& password)
{
    const int row = m_grid->currentRow();
    // Nothing happens without a current row or for an unsaved row, since there is no stored id to
    // update.
    if (row < 0 || m_grid->item(row, ColId)->text().toLongLong() == 0)
        return;
    try {
        app::setUserPassword(m_session, m_grid->item(row, ColId)->text().toLongLong(), password);
        // Reloading refreshes the password marker of the row.
        reload();
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

}  // namespace zelbor::app::ui
