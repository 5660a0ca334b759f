/*
 * Declares the dialog that builds a defined employee printout: columns move between a catalogue
 * table and a chosen table, a preview and a width label follow the choice, and the result is
 * handed out as a list report. The accessors expose the inner widgets so callers can read or drive
 * them directly.
 */
#pragma once

#include "personnel/defined_printout.h"
#include "personnel/employee_filter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::personnel::ui {

// "Wydruki definiowane": the employee list with the columns the user
// chooses, its width, order, filter, print and export.
class TfmKartCO : public QDialog
{
    Q_OBJECT

public:
    TfmKartCO(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* catalogue() const { return m_catalogue; }
    QTableWidget* chosen() const { return m_chosen; }
    QTableWidget* preview() const { return m_preview; }
    QLabel* widthLabel() const { return m_width; }
    QLineEdit* title() const { return m_title; }
    QRadioButton* bySymbol() const { return m_bySymbol; }

    void addCurrent();  // ">"
    void removeCurrent();  // "<"
    void moveCurrent(int step);  // the arrows
    void setFilter(const EmployeeFilter& filter);
    reports::ListReport report() const;  // "Drukuj"

private:
    void rebuild(int chosenRow = -1);

    // Both are held by reference, so the session and the interaction object must outlive the
    // dialog.
    const app::CompanySession& m_session;
    Interaction& m_ui;
    DefinedPrintout m_printout;
    EmployeeFilter m_filter;
    QList<QVariantMap> m_catalogueRows;
    QList<QVariantMap> m_chosenRows;
    QTableWidget* m_catalogue;
    QTableWidget* m_chosen;
    QTableWidget* m_preview;
    QLabel* m_width;
    QLineEdit* m_title;
    QRadioButton* m_bySymbol;
};

}  // namespace zelbor::personnel::ui
