#pragma once

#include "personnel/employee_card.h"
#include "personnel/employee_filter.h"
#include "personnel/ui/employee_card_pages.h"
#include "reports/list_report.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::personnel::ui {

// "Kartoteka pracownicza - wszyscy pracownicy": the employee records with
// their list, ten pages of data, the absences and the dictionaries.
class TfmKart : public QDialog
{
    Q_OBJECT

public:
    TfmKart(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmKart() override;

    QTabWidget* pages() const { return m_pages; }
    QTableWidget* list() const { return m_list; }
    zelbor::ui::RecordForm* form() const { return m_form; }
    QComboBox* bySymbol() const { return m_bySymbol; }
    QComboBox* byName() const { return m_byName; }
    QPushButton* employmentButton() const { return m_employment; }
    QPushButton* paymentButton() const { return m_payment; }
    QTableWidget* absenceGrid() const { return m_absences; }
    QComboBox* absenceKind() const { return m_absenceKind; }
    QSpinBox* absenceYear() const { return m_absenceYear; }
    QLabel* age() const { return m_age; }
    int count() const { return int(m_rows.size()); }
    qint64 currentId() const;

    // the navigator
    void showEmployee(int index);
    void goToEmployee(qint64 idPrac);  // opened from another window
    void first() { showEmployee(0); }
    void prior() { showEmployee(m_current - 1); }
    void next() { showEmployee(m_current + 1); }
    void last() { showEmployee(count() - 1); }
    bool post();  // false when the record is refused; it stays in edit
    void cancel();
    void refresh();
    void orderBy(EmployeeOrder order);

    void append();  // "+"
    void deleteCurrent();  // "-"
    void cycleEmployment();  // "Zatrud."
    void setFilter(const EmployeeFilter& filter);
    void pickZusCode(const QString& field);  // the code buttons
    void pickFromDictionary(const QString& field);  // the bank and tax-office search buttons
    void switchPayment();  // "KASA" / "BANK"
    void showAverages();  // "Średnie": TfmOblSR2 of the current employee
    void changeCostsAndRelief();  // "Zmień koszty i ulgę"

    // absences of the current employee
    void saveAbsence(const QVariantMap& absence);
    void absenceCellDoubleClicked(int row, int column);
    // How the kind of an absence is chosen (a list to pick from; tests
    // answer it themselves). Empty: the clerk cancelled.
    using AbsenceKindChooser = std::function<std::optional<QString>(const QString& current)>;
    void setAbsenceKindChooser(AbsenceKindChooser chooser) { m_chooseAbsenceKind = std::move(chooser); }
    QPushButton* addAbsenceButton() const { return m_addAbsence; }
    void deleteAbsence();
    void recountAllAbsences();  // "Popraw nieobecności wszystkich pracowników"
    void showAbsences();

    reports::ListReport employeeList() const;  // "Drukuj listę pracowników": the visible columns

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::optional<QString> askAbsenceKind(const QString& current);
    AbsenceKindChooser m_chooseAbsenceKind = [this](const QString& current) { return askAbsenceKind(current); };
    QPushButton* m_addAbsence = nullptr;
    QWidget* buildTop();
    void buildListPage();
    void buildExtras(const QList<CardPage>& cardPages);
    void reload(qint64 select = 0);
    void fillChoosers();
    void showCalculated();
    bool postIfModified();
    QString layoutKey() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    EmployeeFile m_file;
    Employment m_employmentState = Employment::All;
    EmployeeOrder m_order = EmployeeOrder::Name;
    EmployeeFilter m_filter;
    QList<QVariantMap> m_rows;
    QList<QVariantMap> m_absenceRows;
    int m_current = -1;
    bool m_appending = false;
    bool m_loading = false;
    int m_absenceYearOfTotals;

    zelbor::ui::RecordForm* m_form;
    QTabWidget* m_pages;
    QTableWidget* m_list;
    QComboBox* m_bySymbol;
    QComboBox* m_byName;
    QPushButton* m_employment;
    QPushButton* m_payment;
    QTableWidget* m_absences;
    QComboBox* m_absenceKind;
    QSpinBox* m_absenceYear;
    QLabel* m_age;
    QLabel* m_calculated;
};

}  // namespace zelbor::personnel::ui
