#pragma once

#include "reports/spreadsheet_export.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::reports::ui {

// TfmEksport, "Eksportowanie danych do formatu Excel": created once at
// start-up; an export button fills it with PrzepiszDoListView and shows
// it. It writes the ".XLS" file and opens it in the spreadsheet program.
class TfmEksport : public QDialog
{
    Q_OBJECT

public:
    explicit TfmEksport(Interaction& ui, QWidget* parent = nullptr);
    ~TfmEksport() override;

    // The program's one export window, made by the main window at start-up;
    // null where there is no main window (a test, kedu_export).
    static TfmEksport* program();
    void registerAsProgramWindow();

    // Fills the copy: every grid that can be exported (the lists, the
    // annual register, the query results) comes here the same way.
    void PrzepiszDoListView(
        const QList<GridColumn>& columns, const QList<QVariantList>& rows, const QString& companyConversionCode);

    QTableWidget* copyView() const { return m_view; }
    QPushButton* exportButton() const { return m_export; }
    const QString& fileName() const { return m_fileName; }

    // "&Eksport do formatu XLS" with the file name already chosen.
    bool exportTo(const QString& chosen);
    // "Uruchom program Excel"; `open` stands in for the system's opening
    // of a document (tests pass their own).
    void openInSpreadsheet(const std::function<bool(const QString&)>& open = {});

private:
    void chooseAndExport();

    Interaction& m_ui;
    QTableWidget* m_view;
    QPushButton* m_export;
    ExportCopy m_copy;
    QString m_fileName;  // the last export's file, kept between uses
};

// What every export button calls: the copy of a data set as its grid shows
// it, with the company's conversion code (KodRodzUpr), filled into the
// program's export window (or, without one, a window of its own for this
// use) and shown modally.
// - PrzepiszDoListView: records of a table, the columns naming their fields;
// - PrzepiszDoListViewQUERY: a query's rows as a plain grid shows them,
//   `fields` naming the field of each visible column (IDPrac first gives
//   "Numer ID");
// - PrzepiszDoListViewQUERYeh: the same for a grid of two-level titles.
void PrzepiszDoListView(const app::CompanySession& session, Interaction& ui, const QList<GridColumn>& columns,
    const QList<QVariantList>& rows, QWidget* parent);
void PrzepiszDoListViewQUERY(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const QStringList& fields, QWidget* parent);
void PrzepiszDoListViewQUERYeh(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const QStringList& fields, QWidget* parent);

}  // namespace zelbor::reports::ui
