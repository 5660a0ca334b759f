/*
 * Signs a user in against a db::Store. TfmHaslo asks for a symbol and a password, and keeps OK
 * disabled until checkSymbol has found the symbol through app::findUser. Any edit of the symbol
 * disables OK again. signInInteractively skips the dialog when the lowest-id user has no password.
 * Otherwise it reruns the same dialog object until app::signIn accepts the typed pair or the clerk
 * cancels.
 */
#include "app/ui/sign_in_dialog.h"

#include "app/password.h"
#include "common/error.h"
#include "common/interaction.h"
#include "ui/help_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::app::ui {

// the shared widgets, help and menu commands
using namespace zelbor::ui;

TfmHaslo::TfmHaslo(db::Store& store, Interaction& ui, QWidget* parent) : QDialog(parent), m_store(store), m_ui(ui)
{
    setObjectName(QStringLiteral("fmHaslo"));
    setWindowTitle(QStringLiteral("Sprawdzenie użytkownika"));
    m_symbol = new QLineEdit(this);
    m_symbol->setObjectName(QStringLiteral("Symbol"));
    // Symbols are limited to eight characters at entry.
    m_symbol->setMaxLength(8);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Haslo"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(app::kMaxPasswordLength);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // Only checkSymbol turns OK on, so the dialog cannot be accepted with an unchecked symbol.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    auto* help = new QPushButton(QStringLiteral("Pomoc"), this);

    // editingFinished fires on Enter or on leaving the field, and that is when the symbol is
    // looked up.
    connect(m_symbol, &QLineEdit::editingFinished, this, &TfmHaslo::checkSymbol);
    // Any keystroke in the symbol invalidates the earlier lookup, so OK waits for the next check.
    connect(m_symbol, &QLineEdit::textEdited, this, [this] { m_ok->setEnabled(false); });
    connect(m_symbol, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        // Enter in the password field moves focus to OK only when OK is enabled; with an unknown
        // symbol focus stays put.
        if (m_ok->isEnabled())
            m_ok->setFocus();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, 37); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Symbol użytkownika:"), m_symbol);
    form->addRow(QStringLiteral("Wprowadź hasło:"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QString TfmHaslo::symbol() const
{
    return m_symbol->text();
}

QString TfmHaslo::password() const
{
    return m_password->text();
}

void TfmHaslo::checkSymbol()
{
    // An empty symbol is neither looked up nor reported; OK keeps its state, which textEdited has
    // already cleared.
    if (m_symbol->text().isEmpty())
        return;
    if (app::findUser(m_store, m_symbol->text())) {
        m_ok->setEnabled(true);
        return;
    }
    m_ok->setEnabled(false);
    // An unknown symbol is reported and focus returns to the symbol field for correction.
    m_ui.inform(app::unknownUserMessage(m_symbol->text()));
    m_symbol->setFocus();
}

std::optional<app::User> signInInteractively(db::Store& store, Interaction& ui, QWidget* parent)
{
    // Such a company starts without any dialog, and no password is checked.
    if (auto first = app::firstUserWithoutPassword(store))
        return first;
    TfmHaslo dialog(store, ui, parent);
    // The dialog is reused after a refusal, so the typed symbol and password are still there.
    // Rejecting or closing ends the loop with nullopt.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            const app::User user = app::signIn(store, dialog.symbol(), dialog.password());
            ui.inform(app::signedInMessage(user));
            return user;
        } catch (const Error& e) {
            reportError(ui, e);
        }
    }
    return std::nullopt;
}

}  // namespace zelbor::app::ui
