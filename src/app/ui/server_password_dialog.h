#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zelbor::app {
class ProgramDirectory;
}

namespace zelbor::app::ui {

// "Hasło do serwera": the password of the database server's user, for
// this run of the program only (it is never written anywhere).
class TfmHasloSerwera : public QDialog
{
    Q_OBJECT

public:
    TfmHasloSerwera(const QString& server, const QString& user, QWidget* parent = nullptr);

    QString password() const;
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* okButton() const { return m_ok; }

private:
    QLineEdit* m_password;
    QPushButton* m_ok;
};

// Runs `connect`; while the directory's server refuses it for want of a
// password, asks the clerk for one (three times at most) and runs it
// again. The error stands when the clerk gives up.
void connectAskingPassword(const ProgramDirectory& directory, QWidget* parent, const std::function<void()>& connect);

}  // namespace zelbor::app::ui
