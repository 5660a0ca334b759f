#pragma once

#include "summaries/group_summary.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::summaries::ui {

// TFormDAT1, "Wynagrodzenie pracowników wg grup": the year's group sums per
// employee, built again after every change of the grouping, restrictions
// or sort; "Eksport" writes AlaMA.XLS into `folder`, "Otwórz" opens it.
class TFormDAT1 : public QDialog
{
    Q_OBJECT

public:
    TFormDAT1(const app::CompanySession& session, Interaction& ui, int year, const QString& folder,
        QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QCheckBox* grouping(int index) const { return m_grouping[index]; }  // Rok/Miesiąc koszty, Rok/Miesiąc dekl.
    QCheckBox* onlyEmployee() const { return m_onlyEmployee; }
    QCheckBox* declarationRange() const { return m_declarationRange; }
    QCheckBox* costRange() const { return m_costRange; }
    QSpinBox* declarationFrom() const { return m_declarationFrom; }
    QRadioButton* bySymbol() const { return m_bySymbol; }
    GroupOptions options() const;

    void rebuild();
    void exportResult();  // "Eksport"
    // "Otwórz"; `open` stands in for the system's opening of a document
    void openExported(const std::function<bool(const QString&)>& open = {});
    void openPrintout();  // "Raport"
    void showChart();  // "Wykres": the year's group totals by month

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    GroupSummary m_summary;
    QString m_folder;
    QList<QVariantMap> m_rows;
    QCheckBox* m_grouping[4];
    QCheckBox* m_onlyEmployee;
    QCheckBox* m_declarationRange;
    QCheckBox* m_costRange;
    QSpinBox* m_declarationFrom;
    QSpinBox* m_declarationTo;
    QSpinBox* m_costFrom;
    QSpinBox* m_costTo;
    QRadioButton* m_bySymbol;
    QTableWidget* m_grid;
    qint64 m_employee = 0;
};

// TfmRapGR, "Wydruki definiowane": the columns of the printout of the
// group sums chosen from the catalogue, their order, a preview of the
// result, the width label, printing and export.
class TfmRapGR : public QDialog
{
    Q_OBJECT

public:
    TfmRapGR(const app::CompanySession& session, Interaction& ui, const GroupSummary& summary,
        const GroupOptions& options, QWidget* parent = nullptr);

    QTableWidget* catalogue() const { return m_catalogue; }
    QTableWidget* chosen() const { return m_chosen; }
    QTableWidget* preview() const { return m_preview; }
    QLabel* widthLabel() const { return m_width; }
    QLineEdit* title() const { return m_title; }

    void addCurrent();  // ">"
    void removeCurrent();  // "<"
    void moveCurrent(int step);  // the arrows
    void print();
    void exportPreview();

private:
    void layOut(int selectChosen = 0);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    const GroupSummary& m_summary;
    GroupOptions m_options;
    QList<QVariantMap> m_resultRows;  // the result, read once for the preview
    QList<QVariantMap> m_catalogueRows;
    QList<QVariantMap> m_chosenRows;
    QTableWidget* m_catalogue;
    QTableWidget* m_chosen;
    QTableWidget* m_preview;
    QLabel* m_width;
    QLineEdit* m_title;
};

}  // namespace zelbor::summaries::ui
