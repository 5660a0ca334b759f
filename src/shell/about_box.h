#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::shell {

// "O programie": title, version, the legal notice and the connections the
// store can report. A double click on the program's picture brings an
// older employee table up to date with the personnel fields.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    AboutBox(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QLabel* picture() const { return m_picture; }
    QTableWidget* connections() const { return m_connections; }
    void upgradeEmployeeTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    QLabel* m_picture;
    QTableWidget* m_connections;
};

}  // namespace zelbor::shell
