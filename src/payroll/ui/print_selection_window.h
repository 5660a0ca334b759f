#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// "Wybór list do wydruku": the lists of a month with their print marks,
// "Zaznacz wszystko", "Wyłącz wszystko" and the summaries in "RAPORT".
class TfmWyborList : public QDialog
{
    Q_OBJECT

public:
    TfmWyborList(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QTableWidget* lists() const { return m_lists; }
    QComboBox* report() const { return m_report; }
    void markAll(bool marked);
    void print();

private:
    void reload();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    QTableWidget* m_lists;
    QComboBox* m_report;
    bool m_loading = false;
};

}  // namespace zelbor::payroll::ui
