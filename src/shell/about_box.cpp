/*
 * A dialog showing the program picture, version, legal notice and a one-row table about this
 * process's database connection. A double click on the picture is caught by the event filter and
 * runs upgradeEmployeeTable. That adds the missing personnel fields to the company's employee
 * table and tells the user which ones were added, or that none were missing. The dialog holds
 * references to the session and the interaction object, so both must outlive it.
 */
#include "shell/about_box.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/schema_upgrade.h"
#include "personnel/card_fields.h"
#include "shell/program_picture.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::shell {

AboutBox::AboutBox(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmOProgramie"));
    setWindowTitle(QStringLiteral("O programie"));
    m_picture = new QLabel(this);
    m_picture->setPixmap(programPicture(64, 64, 20, QStringLiteral("Z")));
    // The filter sits on the label itself so that its double clicks reach eventFilter.
    m_picture->installEventFilter(this);
    auto* title = new QLabel(
        QStringLiteral("<h2>Zelbor</h2>program płacowo-kadrowy<br>wersja %1").arg(QStringLiteral(ZELBOR_VERSION)),
        this);
    auto* legal = new QLabel(QStringLiteral("Program jest chroniony prawem autorskim. Nieuprawnione kopiowanie lub "
                                            "rozpowszechnianie programu albo jego części jest zabronione."),
        this);
    legal->setWordWrap(true);

    // The connections the store knows of: this program's own connection to
    // the company database.
    m_connections = new QTableWidget(1, 4, this);
    m_connections->setHorizontalHeaderLabels({QStringLiteral("USERNAME"), QStringLiteral("SERIALNUM"),
        QStringLiteral("NETSESSION"), QStringLiteral("PRODCLASS")});
    m_connections->verticalHeader()->hide();
    m_connections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no signed-in user the USERNAME cell stays empty.
    const QString user = session.user() ? session.user()->symbol : QString();
    const QString engine = session.store().engineName();
    // Fills the four columns in header order: user symbol, this process's id under SERIALNUM, the
    // company symbol under NETSESSION, and the database engine name under PRODCLASS.
    const QStringList row = {user, QString::number(QApplication::applicationPid()), session.firma(), engine};
    for (int c = 0; c < row.size(); ++c)
        m_connections->setItem(0, c, new QTableWidgetItem(row.at(c)));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(legal);
    layout->addWidget(m_connections);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(480, 360);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        upgradeEmployeeTable();
        // Returning true consumes the double click, so the label never handles it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::upgradeEmployeeTable()
{
    reportErrors(m_ui, [this] {
        const QStringList added = personnel::addMissingCardFields(m_session);
        // An empty list means every field was already present, and the message says so instead of
        // listing names.
        m_ui.inform(added.isEmpty()
                ? QStringLiteral("Tabela pracowników ma już wszystkie pola.")
                : QStringLiteral("Dodano pola tabeli pracowników: %1.").arg(added.join(QStringLiteral(", "))));
    });
}

}  // namespace zelbor::shell
