/*
 * Shows HTML help pages from the :/help resources, one file per topic number; a topic without a
 * page falls back to the contents page, and the window that showHelp opens deletes itself when
 * closed.
 */
#include "ui/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zelbor::ui {

namespace {

QString pageOf(int topic)
{
    // Topic 7 gives :/help/07.html; 0 or less gives the contents page.
    return topic > 0 ? QStringLiteral(":/help/%1.html").arg(topic, 2, 10, QLatin1Char('0'))
                     : QStringLiteral(":/help/index.html");
}

}  // namespace

bool hasHelpTopic(int topic)
{
    return QFile::exists(pageOf(topic));
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Pomoc"));
    setWindowTitle(QStringLiteral("Pomoc"));
    m_browser = new QTextBrowser(this);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    resize(560, 420);
}

void HelpWindow::showTopic(int topic)
{
    // qrc plus ":/help/07.html" makes the URL qrc:/help/07.html.
    m_browser->setSource(QUrl(QStringLiteral("qrc") + (hasHelpTopic(topic) ? pageOf(topic) : pageOf(0))));
}

QString HelpWindow::currentTitle() const
{
    return m_browser->documentTitle();
}

void showHelp(QWidget* parent, int topic)
{
    auto* help = new HelpWindow(parent);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->showTopic(topic);
    help->show();
}

}  // namespace zelbor::ui
