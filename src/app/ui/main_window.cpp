/*
 * Builds the main window, which takes ownership of the company session. It shows four labels: the
 * working user, the company symbol and name, the closed settlement period and today's date.
 * refreshLabels fills them; the constructor calls it once, and it can be called again to redraw
 * them.
 */
#include "app/ui/main_window.h"

#include "app/company_session.h"
#include "app/program_directory.h"

#include <QAction>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSqlQuery>
#include <QStatusBar>

namespace zelbor::ui {

MainWindow::MainWindow(
    const app::ProgramDirectory& directory, std::unique_ptr<app::CompanySession> session, QWidget* parent)
    : QMainWindow(parent), m_directory(directory), m_session(std::move(session))
{
    setWindowTitle(QStringLiteral("Program płacowo-kadrowy"));
    auto* central = new QWidget(this);
    auto* form = new QFormLayout(central);
    m_user = new QLabel(central);
    m_company = new QLabel(central);
    m_period = new QLabel(central);
    m_date = new QLabel(central);
    form->addRow(QStringLiteral("Pracuje: "), m_user);
    form->addRow(QStringLiteral("Dane firmy: "), m_company);
    form->addRow(QStringLiteral("Zamknięty okres: "), m_period);
    form->addRow(QStringLiteral("Data: "), m_date);
    setCentralWidget(central);

    auto* other = menuBar()->addMenu(QStringLiteral("Inne"));
    auto* quit = other->addAction(QStringLiteral("Koniec"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    statusBar()->showMessage(QStringLiteral("Korvan - Zidav i Vivov"));
    refreshLabels();
}

// Defined here, where CompanySession is a complete type, because destroying the unique_ptr needs
// the full type.
MainWindow::~MainWindow() = default;

void MainWindow::refreshLabels()
{
    // With no user the label is empty.
    m_user->setText(m_session->user() ? m_session->user()->nazIm() : QString());
    QString name;
    QSqlQuery q
        = m_session->store().exec(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = ?"), {m_session->firma()});
    // If PARAM has no row for the symbol, the name stays empty and the label shows only the symbol
    // in brackets.
    if (q.next())
        name = q.value(0).toString();
    m_company->setText(QStringLiteral("(%1) %2").arg(m_session->firma(), name));
    const auto [month, year] = m_session->settlementPeriod();
    m_period->setText(QStringLiteral("%1/%2").arg(month).arg(year));
    m_date->setText(QDate::currentDate().toString(Qt::ISODate));
}

}  // namespace zelbor::ui
