#pragma once

#include "app/menu_catalog.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>

class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::reports::ui {
class TfmEksport;
}

namespace zelbor::payroll::ui {
class TfmKalkulator;
}

namespace zelbor::ui {
class TdlgWybierz;
class TdlgWybierzR;
class TfmPostep;
class TfmPytanie;
class WidgetInteraction;
}  // namespace zelbor::ui

namespace zelbor::shell {

using zelbor::payroll::ui::TfmKalkulator;
using zelbor::ui::TdlgWybierz;
using zelbor::ui::TdlgWybierzR;
using zelbor::ui::TfmPostep;
using zelbor::ui::TfmPytanie;
using zelbor::ui::WidgetInteraction;

// The main window "Program płacowo-kadrowy": who works, on which company,
// which period is closed; the main menu and the speed bar. Every command
// checks the signed-in user's rights first.
class TfmPlacKadr : public QMainWindow
{
    Q_OBJECT

public:
    // `ui` answers the questions of the commands; the window's own message
    // boxes when null.
    TfmPlacKadr(const app::ProgramDirectory& directory, std::unique_ptr<app::CompanySession> session,
        Interaction* ui = nullptr, QWidget* parent = nullptr);
    ~TfmPlacKadr() override;

    const app::CompanySession& session() const { return *m_session; }
    QAction* action(const QString& id) const { return m_actions.value(id); }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* ownMenu() const { return m_ownMenu; }  // "Zestawienia własne"
    QCalendarWidget* calendar() const { return m_calendar; }
    TdlgWybierz* dlgWybierz() const { return m_dlgWybierz; }
    TdlgWybierzR* dlgWybierzR() const { return m_dlgWybierzR; }
    TfmPostep* fmPostep() const { return m_fmPostep; }
    TfmPytanie* fmPytanie() const { return m_fmPytanie; }
    TfmKalkulator* calculator() const { return m_calculator; }
    reports::ui::TfmEksport* exportWindow() const { return m_export; }
    void showCalculator();

    void refreshLabels();
    void rebuildOwnMenu();  // TworzMenu: the user's own reports under "Zestawienia własne"
    void toggleCalendar();
    void listActiveWindows();  // "Aktywne okna"

    // Where "Sprawdź dane" finds the table check tool.
    void setCheckTool(const QString& path) { m_checkTool = path; }

    static QString notReadyHint();  // "Funkcja w przygotowaniu"

Q_SIGNALS:
    // The program is to end (refused sign-in after a company change, or the
    // loan-fund program failed and the clerk chose to stop).
    void endRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildMenu();
    void buildSpeedBar();
    void buildLabels();
    void run(const app::MenuEntry& entry);
    bool choosePeriod(app::PeriodKind kind);
    std::function<void()> handler(const QString& id);

    void closePeriod();
    void editParameters();
    void changeCompany();
    void editUsers();
    void archive();
    void showHistory();
    void changeUser();
    void checkData();
    void loanFund();
    void about();

    const app::ProgramDirectory& m_directory;
    std::unique_ptr<app::CompanySession> m_session;
    std::unique_ptr<WidgetInteraction> m_ownUi;
    Interaction* m_ui;
    QMap<QString, QAction*> m_actions;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_ownMenu = nullptr;
    int m_helpMenuFixedEntries = 0;
    QLabel* m_user = nullptr;
    QLabel* m_company = nullptr;
    QLabel* m_period = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_connection = nullptr;
    QLabel* m_hint = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    TdlgWybierz* m_dlgWybierz = nullptr;
    TdlgWybierzR* m_dlgWybierzR = nullptr;
    TfmPostep* m_fmPostep = nullptr;
    TfmPytanie* m_fmPytanie = nullptr;
    TfmKalkulator* m_calculator = nullptr;
    reports::ui::TfmEksport* m_export = nullptr;
    QString m_checkTool;
};

}  // namespace zelbor::shell
