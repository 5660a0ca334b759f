#pragma once

#include "reports/spreadsheet_export.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zelbor {
class Interaction;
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

}  // namespace zelbor::reports::ui
