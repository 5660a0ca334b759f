#pragma once

#include <QDialog>

class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::summaries::ui {

// TfmPrzewWY, "Przewidywane wynagrodzenia": every employee's net amount
// and the gross estimated from it; "Drukuj" prints them.
class TfmPrzewWY : public QDialog
{
    Q_OBJECT

public:
    TfmPrzewWY(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void print();

private:
    Interaction& m_ui;
    QList<QVariantMap> m_rows;
    QTableWidget* m_grid;
};

}  // namespace zelbor::summaries::ui
