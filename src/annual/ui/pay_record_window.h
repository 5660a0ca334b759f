#pragma once

#include "annual/declaration_months.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::annual::ui {

class FundChoice;

// TfmTabROK, "Kartoteka wynagrodzeń za yyyy rok": the chosen employee's
// declaration months with their sums and the year's footer; a double
// click shows the month's lists (TfmROKsz).
class TfmTabROK : public QDialog
{
    Q_OBJECT

public:
    TfmTabROK(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent = nullptr);

    QComboBox* employee() const { return m_employee; }
    QTableWidget* grid() const { return m_grid; }
    QTableWidget* footer() const { return m_footer; }
    QCheckBox* printAll() const { return m_printAll; }
    FundChoice* fundChoice() const { return m_fund; }
    const QList<QVariantMap>& rows() const { return m_rows; }

    void chooseEmployee(qint64 idPrac);
    void rebuild();
    reports::ListReport printout() const;  // "Drukuj", for the employee or everybody
    void openMonth(int row);  // the double click

private:
    qint64 currentEmployee() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    QList<QVariantMap> m_rows;
    QComboBox* m_employee;
    QTableWidget* m_grid;
    QTableWidget* m_footer;
    QCheckBox* m_printAll;
    FundChoice* m_fund;
};

// TfmROKsz, "Listy płac": an employee's lists of one declaration month and,
// below, the component entries of the current list.
class TfmROKsz : public QDialog
{
    Q_OBJECT

public:
    TfmROKsz(const app::CompanySession& session, Interaction& ui, int year, int month, Fund fund, qint64 idPrac,
        const QString& name, QWidget* parent = nullptr);

    QTableWidget* lists() const { return m_lists; }
    QTableWidget* components() const { return m_components; }
    QLabel* componentsTitle() const { return m_title; }

private:
    void showComponents(int row);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    qint64 m_idPrac;
    QString m_name;
    QList<QVariantMap> m_rows;
    QTableWidget* m_lists;
    QLabel* m_title;
    QTableWidget* m_components;
};

}  // namespace zelbor::annual::ui
