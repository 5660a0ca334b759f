/*
 * The program's main window. It builds the menu bar from the app::mainMenu entry table, a speed
 * bar that mirrors some of those entries, and a form showing the user, company, closed period,
 * date and connection. handler maps each menu action either to a method of this window or to a
 * subsystem command registered in the constructor. run wraps every call with a rights check, the
 * period dialog the entry asks for and error reporting, then refreshes the labels and the
 * own-queries menu. The window owns the company session, which changeCompany swaps, and a set of
 * shared dialogs created once as its children.
 */
#include "shell/main_window.h"

#include "accounting/ui/accounting_menu.h"
#include "annual/ui/annual_menu.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_ids.h"
#include "app/outside_programs.h"
#include "app/period_closing.h"
#include "app/program_directory.h"
#include "app/table_presence.h"
#include "app/ui/archive_window.h"
#include "app/ui/change_history_window.h"
#include "app/ui/close_period_window.h"
#include "app/ui/company_dialog.h"
#include "app/ui/parameters_window.h"
#include "app/ui/sign_in_dialog.h"
#include "app/ui/users_window.h"
#include "common/error.h"
#include "documents/ui/template_editor_window.h"
#include "ipsforms/ui/ips_print_window.h"
#include "orders/ui/orders_menu.h"
#include "payments/ui/payments_menu.h"
#include "payroll/ui/calculator_window.h"
#include "payroll/ui/payroll_menu.h"
#include "personnel/ui/calendar_window.h"
#include "personnel/ui/personnel_links.h"
#include "queries/ui/queries_menu.h"
#include "reports/ui/export_window.h"
#include "shell/about_box.h"
#include "summaries/ui/summaries_menu.h"
#include "ui/help_window.h"
#include "ui/menu_commands.h"
#include "ui/period_dialogs.h"
#include "ui/progress_window.h"
#include "ui/question_window.h"
#include "ui/widget_interaction.h"
#include "zus/ui/zus_menu.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace zelbor::shell {

// the shared widgets, help and menu commands
using namespace zelbor::ui;
using namespace zelbor::app::ui;

namespace {

// text and hint are read as UTF-8; entry is the id of the menu action the button triggers.
struct SpeedButton {
    const char* text;
    const char* hint;
    const char* entry;
};

// Each entry must name an id in app::mainMenu, because buildSpeedBar uses the action found under
// it directly.
constexpr SpeedButton kSpeedButtons[] = {
    {"Tabela", "Tabela list płac", "tabela_list"},
    {"Składniki", "Składniki", "skladniki"},
    {"Listy", "Przypisanie pracowników do list", "przypisanie"},
    {"Wzorce", "Wzorce list płac", "wzorce"},
    {"Oprac.", "Opracowanie miesięcznej listy płac", "lista_miesieczna"},
    {"Pracownik", "Kartoteka pracownicza", "kartoteki"},
    {"Zlecenia", "Rejestracja czasu pracy na zleceniach", "zlecenia_miesiac"},
};

}  // namespace

// The tooltip shared by menu entries and speed buttons that have no handler and so stay disabled.
QString TfmPlacKadr::notReadyHint()
{
    return QStringLiteral("Funkcja w przygotowaniu");
}

TfmPlacKadr::TfmPlacKadr(const app::ProgramDirectory& directory, std::unique_ptr<app::CompanySession> session,
    Interaction* ui, QWidget* parent)
    : QMainWindow(parent), m_directory(directory), m_session(std::move(session))
{
    setObjectName(QStringLiteral("fmPlacKadr"));
    setWindowTitle(QStringLiteral("Program płacowo-kadrowy"));
    // Without an interaction passed in, the window makes its own as its child. m_ownUi keeps it
    // alive and also decides below whether the progress window is attached to it.
    if (!ui) {
        m_ownUi = std::make_unique<WidgetInteraction>(this);
        ui = m_ownUi.get();
    }
    m_ui = ui;
    // The data-check tool is expected next to the program's executable.
    m_checkTool = QApplication::applicationDirPath() + QStringLiteral("/zelbor-check");

    // The shared windows, created once and kept until the program ends.
    personnel::ui::registerWindowLinks();
    // Subsystem commands are registered before buildMenu, because buildMenu asks handler about
    // each entry once and disables those with nothing registered.
    personnel::ui::registerMenuCommands();
    payroll::ui::registerMenuCommands();
    annual::ui::registerMenuCommands();
    zus::ui::registerMenuCommands();
    payments::ui::registerMenuCommands();
    accounting::ui::registerMenuCommands();
    orders::ui::registerMenuCommands();
    summaries::ui::registerMenuCommands();
    queries::ui::registerMenuCommands();
    queries::ui::registerWindowLinks(m_directory);
    documents::ui::registerMenuCommands();
    documents::ui::registerWindowLinks(m_directory);
    ipsforms::ui::registerMenuCommands();
    // The month and year choosers keep their last choice; the commands built by handler read the
    // period back from them.
    m_fmPytanie = new TfmPytanie(this);
    m_dlgWybierzR = new TdlgWybierzR(this);
    m_fmPostep = new TfmPostep(this);
    m_dlgWybierz = new TdlgWybierz(this);
    m_calculator = new TfmKalkulator(this);
    m_export = new reports::ui::TfmEksport(*m_ui, this);
    m_export->registerAsProgramWindow();
    // A progress window is attached only to an interaction this window created; one passed in is
    // left as it is.
    if (m_ownUi)
        m_ownUi->setProgressWindow(m_fmPostep);

    buildLabels();
    buildMenu();
    buildSpeedBar();
    m_hint = new QLabel(QStringLiteral("Zelbor - program płacowo-kadrowy"), this);
    statusBar()->addWidget(m_hint, 1);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Pomoc - F1 "), this));
    // An empty status message restores the default text, so the hint label never goes blank when a
    // tip disappears.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        m_hint->setText(text.isEmpty() ? QStringLiteral("Zelbor - program płacowo-kadrowy") : text);
    });
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { showCalculator(); });
    // Fills the labels and the own-queries menu once; event() fills them again each time the
    // window is activated.
    refreshLabels();
    rebuildOwnMenu();
    resize(1000, 680);
}

TfmPlacKadr::~TfmPlacKadr() = default;

void TfmPlacKadr::buildLabels()
{
    auto* central = new QWidget(this);
    auto* form = new QFormLayout(central);
    m_user = new QLabel(central);
    m_company = new QLabel(central);
    m_period = new QLabel(central);
    m_date = new QLabel(central);
    m_connection = new QLabel(central);
    form->addRow(QStringLiteral("Pracuje: "), m_user);
    form->addRow(QStringLiteral("Dane firmy: "), m_company);
    form->addRow(QStringLiteral("Zamknięty okres: "), m_period);
    form->addRow(QStringLiteral("Data: "), m_date);
    form->addRow(QString(), m_connection);
    // The calendar is a hidden child of the central widget, outside the form layout.
    // toggleCalendar places it over the form.
    m_calendar = new QCalendarWidget(central);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->hide();
    setCentralWidget(central);
}

namespace {

// The top menus reached with Alt and a letter, one letter each.
QString withMnemonic(const QString& menu)
{
    static const QHash<QString, QString> captions = {{QStringLiteral("Płace"), QStringLiteral("&Płace")},
        {QStringLiteral("Zestawienia"), QStringLiteral("&Zestawienia")},
        {QStringLiteral("Kadry"), QStringLiteral("&Kadry")}, {QStringLiteral("Zlecenia"), QStringLiteral("Z&lecenia")},
        {QStringLiteral("Zestawienia własne"), QStringLiteral("Zestawienia &własne")},
        {QStringLiteral("Inne"), QStringLiteral("&Inne")}, {QStringLiteral("Pomoc"), QStringLiteral("P&omoc")}};
    // The name is trimmed before lookup, and '&' marks the Alt letter. A menu not in the table
    // keeps its caption without one.
    return captions.value(menu.trimmed(), menu);
}

}  // namespace

// Walks mainMenu in order. A top menu is created the first time its name appears, and a submenu
// the first time its "menu/submenu" key appears, so entries sharing a menu keep table order. The
// combined key keeps submenus with the same name under different menus apart.
void TfmPlacKadr::buildMenu()
{
    QMap<QString, QMenu*> menus;
    QMap<QString, QMenu*> submenus;
    for (const auto& entry : app::mainMenu()) {
        QMenu*& menu = menus[entry.menu];
        if (!menu) {
            menu = menuBar()->addMenu(withMnemonic(entry.menu));
            menu->setToolTipsVisible(true);
            if (entry.menu == QLatin1String("Zestawienia własne"))
                m_ownMenu = menu;
        }
        QMenu* target = menu;
        if (!entry.submenu.isEmpty()) {
            QMenu*& sub = submenus[entry.menu + QLatin1Char('/') + entry.submenu];
            if (!sub)
                sub = menu->addMenu(entry.submenu);
            target = sub;
        }
        auto* action = target->addAction(entry.caption);
        action->setObjectName(entry.id);
        action->setStatusTip(entry.opens);
        if (!entry.key.isEmpty())
            action->setShortcut(QKeySequence(entry.key));
        if (entry.hidden) {
            action->setVisible(false);
            addAction(action);  // its key still works
        }
        // handler is called here only to see whether one exists. The connected lambda goes through
        // run, which looks it up again when the entry is chosen.
        if (handler(entry.id)) {
            connect(action, &QAction::triggered, this, [this, id = entry.id] { run(app::menuEntry(id)); });
        } else {
            action->setEnabled(false);
            action->setToolTip(notReadyHint());
        }
        if (entry.separatorAfter)
            (entry.submenu.isEmpty() ? target : menu)->addSeparator();
        // m_actions lets buildSpeedBar find these actions by entry id.
        m_actions.insert(entry.id, action);
    }
    m_helpMenu = menus.value(QStringLiteral("Pomoc"));
    // The table must contain a "Pomoc" menu. Its entry count marks where listActiveWindows may
    // start removing items.
    m_helpMenuFixedEntries = static_cast<int>(m_helpMenu->actions().size());
}

void TfmPlacKadr::showCalculator()
{
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}

// Installed on the speed bar only; the qobject_cast keeps it to the toolbar itself and not its
// buttons.
bool TfmPlacKadr::eventFilter(QObject* watched, QEvent* event)
{
    // a double click on the speed bar opens the calculator
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QToolBar*>(watched)) {
        showCalculator();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmPlacKadr::buildSpeedBar()
{
    auto* bar = addToolBar(QStringLiteral("Pasek skrótów"));
    bar->installEventFilter(this);
    bar->setObjectName(QStringLiteral("SpeedBar"));
    bar->setIconSize(QSize(55, 55));
    for (const auto& b : kSpeedButtons) {
        // A button triggers the menu action itself, so it takes the same path through run, with
        // the rights check and period dialog.
        QAction* menuAction = m_actions.value(QString::fromLatin1(b.entry));
        auto* button = new QToolButton(bar);
        button->setText(QString::fromUtf8(b.text));
        // The enabled state and tooltip are copied from the action once, when the bar is built.
        button->setToolTip(menuAction->isEnabled() ? QString::fromUtf8(b.hint) : notReadyHint());
        button->setMinimumSize(55, 55);
        button->setEnabled(menuAction->isEnabled());
        connect(button, &QToolButton::clicked, menuAction, &QAction::trigger);
        bar->addWidget(button);
    }
    auto* spacer = new QWidget(bar);
    // The expanding spacer pushes the Koniec button to the far end of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    auto* quit = new QToolButton(bar);
    quit->setText(QStringLiteral("Koniec"));
    quit->setToolTip(QStringLiteral("koniec"));
    quit->setObjectName(QStringLiteral("Koniec"));
    quit->setMinimumSize(55, 55);
    // Closes the main window rather than quitting the application directly.
    connect(quit, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(quit);
}

// Rebuilds this table on each call. The window's own method wins over a subsystem command with the
// same id. An empty function comes back when neither exists, and buildMenu treats that as not
// ready.
std::function<void()> TfmPlacKadr::handler(const QString& id)
{
    const QMap<QString, std::function<void()>> handlers = {
        {app::menu::kZamknijOkres, [this] { closePeriod(); }},
        {app::menu::kParametry, [this] { editParameters(); }},
        {app::menu::kZmienFirme, [this] { changeCompany(); }},
        {app::menu::kUzytkownicy, [this] { editUsers(); }},
        {app::menu::kArchiwizacja, [this] { archive(); }},
        {app::menu::kHistoriaZmian, [this] { showHistory(); }},
        {app::menu::kZmienUzytkownika, [this] { changeUser(); }},
        {app::menu::kSprawdzDane, [this] { checkData(); }},
        {app::menu::kObslugaKas, [this] { loanFund(); }},
        {app::menu::kSpisTresci, [this] { showHelp(this, 0); }},
        {app::menu::kPomoc, [this] { showHelp(this, 1); }},
        {app::menu::kOProgramie, [this] { about(); }},
        {app::menu::kAktywneOkna, [this] { listActiveWindows(); }},
        {app::menu::kKalkulator, [this] { showCalculator(); }},
    };
    if (auto own = handlers.value(id))
        return own;
    // the windows of the subsystems, with the period the entry asked for
    const ui::MenuCommand command = ui::menuCommand(id);
    if (!command)
        return {};
    // The period is read from the chooser dialogs when the command runs, after run has shown the
    // dialog. A month entry gets year and month from m_dlgWybierz, a year entry only the year from
    // m_dlgWybierzR, and an entry without a period gets 0 and 0.
    return [this, id, command] {
        const app::PeriodKind period = app::menuEntry(id).period;
        CommandContext context{*m_session, *m_ui, 0, 0, this, &m_directory};
        if (period == app::PeriodKind::Month) {
            context.year = m_dlgWybierz->year();
            context.month = m_dlgWybierz->month();
        } else if (period == app::PeriodKind::Year) {
            context.year = m_dlgWybierzR->year();
        }
        command(context);
    };
}

// Rights are checked before the period dialog, so a user without rights never sees it. A cancelled
// period dialog returns at once and skips the refresh below.
void TfmPlacKadr::run(const app::MenuEntry& entry)
{
    try {
        app::SprawdzPrawa(m_session->signedInUser(), entry);
        if (!choosePeriod(entry.period))
            return;
        handler(entry.id)();
    } catch (const Error& e) {
        reportError(*m_ui, e);
    }
    // Runs after a command finished or failed with an Error, since a command can change the
    // period, the user or the own queries.
    refreshLabels();
    rebuildOwnMenu();
}

// An entry with no period needs no dialog and counts as chosen.
bool TfmPlacKadr::choosePeriod(app::PeriodKind kind)
{
    switch (kind) {
    case app::PeriodKind::Month: return m_dlgWybierz->exec() == QDialog::Accepted;
    case app::PeriodKind::Year: return m_dlgWybierzR->exec() == QDialog::Accepted;
    case app::PeriodKind::None: break;
    }
    return true;
}

void TfmPlacKadr::rebuildOwnMenu()
{
    // Skipped until the own-queries menu exists, the session is connected and a user is signed in.
    if (m_ownMenu && m_session && m_session->isConnected() && m_session->user())
        queries::ui::TworzMenu(*m_ownMenu, *m_session, m_directory, *m_ui, this);
}

void TfmPlacKadr::refreshLabels()
{
    m_user->setText(m_session->user() ? m_session->user()->nazIm() : QString());
    m_company->setText(QStringLiteral("(%1) %2").arg(m_session->firma(), app::companyName(*m_session)));
    const auto [month, year] = m_session->settlementPeriod();
    m_period->setText(QStringLiteral("%1/%2").arg(month).arg(year));
    m_date->setText(QDate::currentDate().toString(Qt::ISODate));
    // A read-only session adds a note after the company directory on the connection line.
    m_connection->setText(QStringLiteral("Połączenie: %1%2")
                              .arg(m_directory.companyDirectory(m_session->firma()),
                                  m_session->isReadOnly() ? QStringLiteral(" (tylko do odczytu)") : QString()));
}

bool TfmPlacKadr::event(QEvent* event)
{
    // Refreshes on each activation, so changes made in other windows show here. The label refresh
    // is wrapped in reportErrors.
    if (event->type() == QEvent::WindowActivate && m_session && m_session->isConnected()) {
        reportErrors(*m_ui, [this] { refreshLabels(); });
        rebuildOwnMenu();
    }
    return QMainWindow::event(event);
}

// A double click on the main window's free area shows or hides the calendar.
void TfmPlacKadr::mouseDoubleClickEvent(QMouseEvent* event)
{
    toggleCalendar();
    QMainWindow::mouseDoubleClickEvent(event);
}

void TfmPlacKadr::toggleCalendar()
{
    if (m_calendar->isVisible()) {
        m_calendar->hide();
        return;
    }
    m_calendar->adjustSize();
    QWidget* area = centralWidget();
    // Centred horizontally; vertically it is centred in a height 63 pixels shorter and never goes
    // above the top. Example: a 600-pixel area and a 200-pixel calendar give y = (600 − 200 − 63)
    // / 2 = 168.
    m_calendar->move(
        (area->width() - m_calendar->width()) / 2, std::max(0, (area->height() - m_calendar->height() - 63) / 2));
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->show();
    m_calendar->raise();
}

// Removes the items added after the fixed help entries by an earlier call. It then appends one
// entry for each visible top-level window that has a title, and pops the menu up at the window's
// top centre.
void TfmPlacKadr::listActiveWindows()
{
    const auto actions = m_helpMenu->actions();
    for (int i = m_helpMenuFixedEntries; i < actions.size(); ++i) {
        m_helpMenu->removeAction(actions.at(i));
        // Actions owned by the menu are deleted as well, since removing alone would leave them
        // alive.
        if (actions.at(i)->parent() == m_helpMenu)
            delete actions.at(i);
    }
    m_helpMenu->addSeparator()->setText(QStringLiteral("-"));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows and windows without a title are left out.
        if (!window->isVisible() || window->windowTitle().isEmpty())
            continue;
        auto* entry = m_helpMenu->addAction(window->windowTitle());
        entry->setToolTip(window->objectName());
        // With the window as the connection context, the entry stops acting once that window is
        // destroyed.
        connect(entry, &QAction::triggered, window, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
    m_helpMenu->popup(mapToGlobal(QPoint(width() / 2, 0)));
}

// The dialog gets the current settlement month and year. Only when it is accepted does
// app::ZamknijOkres close the period.
void TfmPlacKadr::closePeriod()
{
    const auto [month, year] = m_session->settlementPeriod();
    if (showModal<TfmZamknij>(month, year, this) != QDialog::Accepted)
        return;
    app::ZamknijOkres(*m_session);
    m_ui->inform(QStringLiteral("Miesiąc został zamknięty."));
}

void TfmPlacKadr::editParameters()
{
    showModal<TfmParam>(*m_session, *m_ui, this);
}

void TfmPlacKadr::editUsers()
{
    showModal<TfmUzytkow>(*m_session, *m_ui, this);
}

void TfmPlacKadr::archive()
{
    showModal<TfmArchiwizacja>(*m_session, m_directory, *m_ui, this);
}

void TfmPlacKadr::showHistory()
{
    showModal<TfmHistoriaZmian>(*m_session, *m_ui, this);
}

// The new session is opened and signed into before it replaces m_session. A cancelled dialog, or
// an Error from opening, which run reports, keeps the current company. A failed sign-in instead
// ends the program through endRequested.
void TfmPlacKadr::changeCompany()
{
    TfmWyborFirmy dialog(m_directory, *m_ui, false, this);
    dialog.selectCompany(m_session->firma());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenCompany().isEmpty())
        return;
    auto chosen = app::CompanySession::open(m_directory, dialog.chosenCompany());
    const auto user = signInInteractively(chosen->store(), *m_ui, this);
    if (!user) {
        m_ui->inform(QStringLiteral("Nie podano prawidłowego hasła. Program kończy pracę."));
        Q_EMIT endRequested();
        return;
    }
    chosen->setUser(*user);
    // Replacing the pointer destroys the old session. The remembered company then follows the new
    // one.
    m_session = std::move(chosen);
    QSettings().setValue(QStringLiteral("ostatnia firma"), m_session->firma());
}

void TfmPlacKadr::changeUser()
{
    // Returns without asking for a password when app::firstUserWithoutPassword finds a user.
    if (app::firstUserWithoutPassword(m_session->store()))
        return;
    TfmHaslo dialog(m_session->store(), *m_ui, this);
    // The dialog reopens after each failed sign-in until one succeeds or the user cancels; only
    // cancelling reaches the message below.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            const app::User user = app::signIn(m_session->store(), dialog.symbol(), dialog.password());
            m_session->setUser(user);
            m_ui->inform(app::signedInMessage(user));
            return;
        } catch (const Error& e) {
            reportError(*m_ui, e);
        }
    }
    m_ui->inform(QStringLiteral("Nie podano prawidłowego hasła. Użytkownik nie został zmieniony."));
}

void TfmPlacKadr::checkData()
{
    app::SprawdzDane(*m_session, m_directory, *m_ui, m_checkTool);
}

void TfmPlacKadr::loanFund()
{
    // The outside program can ask for the whole program to end, which goes through endRequested
    // like a failed company change.
    if (app::ObslugaKas(*m_session, m_directory, *m_ui) == app::OutsideRun::EndProgram)
        Q_EMIT endRequested();
}

void TfmPlacKadr::about()
{
    showModal<AboutBox>(*m_session, *m_ui, this);
}

}  // namespace zelbor::shell
