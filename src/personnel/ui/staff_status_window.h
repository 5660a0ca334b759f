#pragma once

#include "personnel/staff_status.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::ui {
class DateBox;
}

namespace zelbor::personnel::ui {

// TfmStanZatr, "Stan zatrudnienia": the employees employed on a day, the
// dismissed or all, narrowed by the four dictionaries, with their count;
// a double click opens the employee's card.
class TfmStanZatr : public QDialog
{
    Q_OBJECT

public:
    TfmStanZatr(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QRadioButton* employed() const { return m_modes[0]; }
    QRadioButton* dismissed() const { return m_modes[1]; }
    QRadioButton* everybody() const { return m_modes[2]; }
    zelbor::ui::DateBox* day() const { return m_day; }
    QComboBox* dictionary(StaffDictionary which) const;
    QLabel* count() const { return m_count; }
    QTableWidget* grid() const { return m_grid; }
    const QList<QVariantMap>& rows() const { return m_rows; }

    void rerun();  // the mode, the day and the narrowing as chosen
    reports::ListReport printout() const;  // "Drukuj"
    void openCard(int row);  // the double click

private:
    StaffMode mode() const;
    StaffFilter filter() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QList<QVariantMap> m_rows;
    QRadioButton* m_modes[3];
    zelbor::ui::DateBox* m_day;
    QComboBox* m_dictionaries[4];
    QLabel* m_count;
    QTableWidget* m_grid;
};

}  // namespace zelbor::personnel::ui
