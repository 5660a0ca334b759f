#pragma once

#include <QMainWindow>

#include <memory>

class QLabel;

namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::ui {

// The main window "Program płacowo-kadrowy": who works, on which company,
// and which period is closed.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const app::ProgramDirectory& directory, std::unique_ptr<app::CompanySession> session,
        QWidget* parent = nullptr);
    ~MainWindow() override;

    const app::CompanySession& session() const { return *m_session; }

    void refreshLabels();

private:
    const app::ProgramDirectory& m_directory;
    std::unique_ptr<app::CompanySession> m_session;
    QLabel* m_user = nullptr;
    QLabel* m_company = nullptr;
    QLabel* m_period = nullptr;
    QLabel* m_date = nullptr;
};

}  // namespace zelbor::ui
