/*
 * Asks for the database server password when a connection is refused for want of one, and retries.
 * TfmHasloSerwera is a modal prompt that shows the server and user name and has a masked password
 * field. connectAskingPassword runs the caller's connect callable. When it throws an Error of kind
 * PasswordNeeded and the directory's store settings name a server, it shows the prompt, passes the
 * typed text to db::setServerPassword and loops. Any other error, an absent server, a cancelled
 * prompt or too many attempts rethrow the caught error unchanged.
 */
#include "app/ui/server_password_dialog.h"

#include "app/program_directory.h"
#include "common/error.h"
#include "db/server_password.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::app::ui {

TfmHasloSerwera::TfmHasloSerwera(const QString& server, const QString& user, QWidget* parent)
    : QDialog(parent), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fmHasloSerwera"));
    setWindowTitle(QStringLiteral("Hasło do serwera"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Serwer bazy danych %1 wymaga hasła.").arg(server), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Użytkownik:"), new QLabel(user, this));
    m_password->setObjectName(QStringLiteral("edHaslo"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Hasło:"), m_password);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(QStringLiteral("Rezygnuj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Focus goes to the password field so the clerk can type as soon as the dialog opens.
    m_password->setFocus();
}

QString TfmHasloSerwera::password() const
{
    return m_password->text();
}

void connectAskingPassword(const ProgramDirectory& directory, QWidget* parent, const std::function<void()>& connect)
{
    constexpr int kTries = 3;
    // Attempts 1 to 3 may prompt; when the call made after the third password fails, attempt is 4
    // and the error is rethrown. So connect runs at most four times and the prompt shows at most
    // three times.
    for (int attempt = 1;; ++attempt) {
        try {
            connect();
            return;
        } catch (const Error& e) {
            const auto& server = directory.storeSettings().server;
            // The server is checked before it is dereferenced below; without a server there is
            // nobody to ask a password for.
            if (e.kind() != Error::Kind::PasswordNeeded || !server || attempt > kTries)
                throw;
            TfmHasloSerwera dialog(server->url(), server->user, parent);
            // A bare throw rethrows the original PasswordNeeded error, so the caller sees the
            // server's refusal, not a new error.
            if (dialog.exec() != QDialog::Accepted)
                throw;
            db::setServerPassword(*server, dialog.password());
        }
    }
}

}  // namespace zelbor::app::ui
