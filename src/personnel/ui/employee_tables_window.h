#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::personnel::ui {

class RecordGrid;

// "Kartoteka pracownicza - dane tabelaryczne": an employee's history,
// previous employers, qualifications, checks, dependants and absences.
class TfmKartBU : public QDialog
{
    Q_OBJECT

public:
    TfmKartBU(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmKartBU() override;

    QComboBox* employee() const { return m_employee; }
    QTabWidget* pages() const { return m_pages; }
    RecordGrid* grid(const QString& table) const;
    QTableWidget* absences() const { return m_absences; }
    QCheckBox* currentYearOnly() const { return m_currentYear; }
    zelbor::ui::RecordForm* form() const { return m_form; }

    void showEmployee(int index);
    void saveBasics();  // name and "Info 1" … "Info 10"
    void showAbsences();
    void editNotes(RecordGrid* previous);  // "Informacje dodatkowe" of a previous employer

    // Closing keeps what was typed: the edited fields are saved first, and
    // a refused save keeps the window open.
    void done(int result) override;

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    QList<qint64> m_ids;
    QComboBox* m_employee;
    QTabWidget* m_pages;
    zelbor::ui::RecordForm* m_form;
    QList<RecordGrid*> m_grids;
    QTableWidget* m_absences;
    QCheckBox* m_currentYear;
};

}  // namespace zelbor::personnel::ui
