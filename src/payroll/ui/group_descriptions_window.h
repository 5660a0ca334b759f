#pragma once

#include <QDialog>

class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// "Opisy grup składników (na liście płac)": the descriptions of the
// calculation groups (GrOpis), edited in a grid.
class TfmGrOpis : public QDialog
{
    Q_OBJECT

public:
    TfmGrOpis(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void addRow();
    void deleteCurrent();

private:
    void reload();
    void storeRow(int row);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QTableWidget* m_grid;
    QStringList m_keys;  // the stored group code of each row
    bool m_loading = false;
};

}  // namespace zelbor::payroll::ui
