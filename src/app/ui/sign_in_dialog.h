#pragma once

#include "app/users.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace zelbor {
class Interaction;
}
namespace zelbor::db {
class Store;
}

namespace zelbor::app::ui {

// fmHaslo, "Sprawdzenie użytkownika": symbol and password. OK is enabled
// once a known symbol has been entered; Enter moves to the next field.
class TfmHaslo : public QDialog
{
    Q_OBJECT

public:
    TfmHaslo(db::Store& store, Interaction& ui, QWidget* parent = nullptr);

    QString symbol() const;
    QString password() const;
    QLineEdit* symbolEdit() const { return m_symbol; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* okButton() const { return m_ok; }

private:
    void checkSymbol();

    db::Store& m_store;
    Interaction& m_ui;
    QLineEdit* m_symbol;
    QLineEdit* m_password;
    QPushButton* m_ok;
};

// The sign-in of start-up and of a company change: the first user when it
// has no password, otherwise the dialog until a right password or a
// refusal (nullopt).
std::optional<app::User> signInInteractively(db::Store& store, Interaction& ui, QWidget* parent);

}  // namespace zelbor::app::ui
