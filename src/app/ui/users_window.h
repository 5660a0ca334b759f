#pragma once

#include <QDialog>

class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::app::ui {

// fmUzytkow, "Lista użytkowników": users edited in the grid and stored row
// by row; passwords are set apart and never shown.
class TfmUzytkow : public QDialog
{
    Q_OBJECT

public:
    TfmUzytkow(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void addUser();
    void deleteCurrent();
    void setPasswordOfCurrent(const QString& password);

    enum Column { ColId, ColSymbol, ColNazwisko, ColImie, ColPriorytet, ColHaslo };

private:
    void reload();
    void storeRow(int row);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QTableWidget* m_grid;
    bool m_loading = false;
};

}  // namespace zelbor::app::ui
