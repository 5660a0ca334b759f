#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::app::ui {

// fmArchiwizacja, "Archiwizacja danych": the company's copies, newest
// first; a copy taken now, a chosen copy restored into the company or as a
// new company, and the days the automatic copies are kept.
class TfmArchiwizacja : public QDialog
{
    Q_OBJECT

public:
    TfmArchiwizacja(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* keepDays() const { return m_days; }
    QLineEdit* newSymbol() const { return m_symbol; }

    void backupNow();
    void restoreCurrent();
    void restoreCurrentAsNew();
    void saveKeepDays();
    QString currentPath() const;  // the file of the chosen copy, empty when none

    enum Column { ColUtworzono, ColPowod, ColOkres, ColPlik };

private:
    void reload();

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QTableWidget* m_grid;
    QLineEdit* m_days;
    QLineEdit* m_symbol;
    QLabel* m_folder;
};

}  // namespace zelbor::app::ui
