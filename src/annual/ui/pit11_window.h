#pragma once

#include "annual/pit11.h"
#include "annual/pit_forms.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class DateBox;
}

namespace zelbor::annual::ui {

// TfmPIT11, "Podsumowanie do informacji PIT11 za yyyy rok": the year's rows
// of the declarations, the forms printed for the current row or for every
// marked employee, and the summary.
class TfmPIT11 : public QDialog
{
    Q_OBJECT

public:
    // `companyFolder`: where "Eksportuj dane dla PIT" writes DanePIT.DBF.
    TfmPIT11(const app::CompanySession& session, Interaction& ui, int year, const QString& companyFolder,
        QWidget* parent = nullptr);

    void Przygotuj(int year);  // the year and its rows
    void PrzygotujDane();  // the rows again (address, marks, selection)

    QTableWidget* grid() const { return m_grid; }
    QCheckBox* allMarked() const { return m_allMarked; }
    QCheckBox* pitR() const { return m_pitR; }
    QRadioButton* residence() const { return m_residence; }
    const QList<QVariantMap>& rows() const { return m_rows; }

    // "PIT11 A", "PIT11B", "PIT8b A", "PIT8b B": a page of a form, for the
    // current row or every marked employee
    reports::FormReport formReport(PitForm form, int page) const;
    void printForm(PitForm form, int page);
    void printSummary();  // "Zestawienie"
    // "Eksportuj dane dla PIT": DanePIT filled from the rows, written as
    // DanePIT.DBF into the company folder and shown in the export window
    void exportPitData();
    void chooseEmployees();  // TfmWybPrac
    void openYearlyRows(int row);  // a double click: TfmPit11MC of the row's employee
    void openStatement();  // a double click on the bottom panel: the rows' statement in the query workbench
    QWidget* bottomPanel() const { return m_bottomPanel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QVariantMap> printedRows() const;
    PitContext context() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year = 0;
    QString m_companyFolder;
    QList<QVariantMap> m_rows;
    QTableWidget* m_grid;
    QWidget* m_bottomPanel = nullptr;
    zelbor::ui::DateBox* m_from;
    zelbor::ui::DateBox* m_to;
    zelbor::ui::DateBox* m_filled;
    QCheckBox* m_pitR;
    QCheckBox* m_allMarked;
    QRadioButton* m_registered;
    QRadioButton* m_residence;
};

// TfmPit11MC, "Wynagrodzenia roczne: " and the name: one employee's rows of
// the year by wage period; the amounts corrected in place and stored when
// the window closes (a refused value keeps it open).
class TfmPit11MC : public QDialog
{
    Q_OBJECT

public:
    TfmPit11MC(const app::CompanySession& session, Interaction& ui, int year, qint64 idPrac, const QString& name,
        QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    bool hasPending() const { return !m_pending.isEmpty(); }

protected:
    void done(int result) override;

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    QTableWidget* m_grid;
    QWidget* m_bottomPanel = nullptr;
    QMap<qint64, QVariantMap> m_pending;  // IDPR -> field -> typed text
    bool m_filling = false;
};

// TfmWybPrac, "Proszę wybrać pracowników do wydruku": every card with its
// mark; a double click or Insert toggles it, stored at once.
class TfmWybPrac : public QDialog
{
    Q_OBJECT

public:
    TfmWybPrac(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void toggle(int row);
    void markAll(bool marked);  // "Wybierz wszystkich", "Wyłącz wszystkich"
    void find(const QString& surname);  // "Szukaj:"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reload();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QTableWidget* m_grid;
    QWidget* m_bottomPanel = nullptr;
    QLineEdit* m_search;
};

}  // namespace zelbor::annual::ui
