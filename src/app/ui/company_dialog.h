#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class ProgramDirectory;
}

namespace zelbor::app::ui {

// "Wybór bieżącej firmy": the company list. At start-up it has neither
// "Nowa firma" nor "Pomoc".
class TfmWyborFirmy : public QDialog
{
    Q_OBJECT

public:
    TfmWyborFirmy(const app::ProgramDirectory& directory, Interaction& ui, bool atStartup, QWidget* parent = nullptr);

    QString chosenCompany() const;
    void selectCompany(const QString& firma);
    QTableWidget* grid() const { return m_grid; }

private:
    void reload();
    void newCompany();

    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QTableWidget* m_grid;
    QLabel* m_chosen;
};

// "Nowa firma": symbol, name and the last closed period of a new company.
class TfmDodFirma : public QDialog
{
    Q_OBJECT

public:
    TfmDodFirma(const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent = nullptr);

    QLineEdit* symbolEdit() const { return m_firma; }
    QLineEdit* nameEdit() const { return m_nazwa; }
    QComboBox* templateBox() const { return m_szablon; }
    void setPeriod(int month, int year);
    // "Załóż firmę"; true when the company was created.
    bool create();

private:
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QLineEdit* m_firma;
    QLineEdit* m_nazwa;
    QSpinBox* m_year;
    QSpinBox* m_month;
    QComboBox* m_szablon;
};

}  // namespace zelbor::app::ui
