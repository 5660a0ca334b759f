// The window's question for the database server's password: asked only
// when the server wants one, kept for the run, and the error stands when
// the clerk gives up.

#include "app/program_directory.h"
#include "app/store_settings.h"
#include "app/ui/server_password_dialog.h"
#include "common/error.h"
#include "db/server_password.h"
#include "ui_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace zelbor::test {
namespace {

class ServerPasswordWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        app::StoreSettings settings;
        settings.usesServer = true;
        settings.server = db::ServerAddress::parse(
            QStringLiteral("postgres://kadry@localhost:5432/haslo_%1").arg(QCoreApplication::applicationPid()));
        settings.write(m_dir.path());
        directory = std::make_unique<app::ProgramDirectory>(m_dir.path());
    }

    // A connection that the server takes only with `expected`; counts tries.
    std::function<void()> serverWanting(const QString& expected)
    {
        return [this, expected] {
            ++tries;
            if (db::serverPassword(*directory->storeSettings().server) != expected)
                throw Error(QStringLiteral("Serwer wymaga hasła."), Error::Kind::PasswordNeeded);
        };
    }

    QTemporaryDir m_dir;
    std::unique_ptr<app::ProgramDirectory> directory;
    int tries = 0;
};

TEST_F(ServerPasswordWindow, AWrongPasswordIsAskedAgainAndTheRightOneKept)
{
    ModalDriver driver;
    QStringList typed{QStringLiteral("zle"), QStringLiteral("tajne")};
    driver.onModal = [&](QWidget* w) {
        auto* dialog = qobject_cast<app::ui::TfmHasloSerwera*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->passwordEdit()->echoMode(), QLineEdit::Password);
        dialog->passwordEdit()->setText(typed.takeFirst());
        dialog->okButton()->click();
    };
    app::ui::connectAskingPassword(*directory, nullptr, serverWanting(QStringLiteral("tajne")));
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(driver.seen, (QStringList{QStringLiteral("fmHasloSerwera"), QStringLiteral("fmHasloSerwera")}));
    // nothing of it in the directory's settings
    QFile ini(m_dir.filePath(QStringLiteral("baza.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("tajne"));
}

TEST_F(ServerPasswordWindow, GivingUpLeavesTheServersRefusal)
{
    ModalDriver driver;
    driver.onModal = [](QWidget* w) { w->close(); };
    try {
        app::ui::connectAskingPassword(*directory, nullptr, serverWanting(QStringLiteral("inne")));
        ADD_FAILURE() << "connected without the password";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::PasswordNeeded);
    }
    EXPECT_EQ(tries, 1);
    int asked = 0;
    auto other = [&] {
        ++asked;
        throw Error(QStringLiteral("Brak połączenia."));
    };
    EXPECT_THROW(app::ui::connectAskingPassword(*directory, nullptr, other), Error);
    EXPECT_EQ(asked, 1);  // any other failure is not a question of the password
}

}  // namespace
}  // namespace zelbor::test
