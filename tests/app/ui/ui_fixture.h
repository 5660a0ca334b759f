#pragma once

#include "app/company_session.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace zelbor::test {

// Acts on modal windows as they appear: `onModal` gets each new modal
// window (and popup menu) and may fill it in; whatever is still open after
// it is closed. Keeps the names of the windows it saw.
class ModalDriver : public QObject
{
public:
    std::function<void(QWidget*)> onModal;
    QStringList seen;

    ModalDriver()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }

private:
    void tick()
    {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w || w == m_last)
            return;
        m_last = w;
        seen << w->objectName();
        if (onModal)
            onModal(w);
        if (w->isVisible())
            w->close();
        m_last = nullptr;
    }

    QTimer m_timer;
    QWidget* m_last = nullptr;
};

// The DEMO company in a temporary program directory, its main window for a
// user of the given level, and scripted answers.
class MainWindowFixture : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<shell::TfmPlacKadr> window;

    void open(int level = 0)
    {
        auto session = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
        session->setUser(
            {level == 0 ? 1 : 2, QStringLiteral("U"), QStringLiteral("Nowak"), QStringLiteral("Jan"), level});
        window = std::make_unique<shell::TfmPlacKadr>(home.directory(), std::move(session), &ui);
        window->setCheckTool(home.path() + QStringLiteral("/no-such-tool"));
        window->show();
    }
};

}  // namespace zelbor::test
