#pragma once

#include "queries/user_statement.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::queries::ui {

// TfmSQL2, "Zapytania złożone": the clerk's own SQL over the company's
// tables, its result in a grid, filtered, printed, exported (spreadsheet,
// HTML, XML, dBase or text) and turned into a cross table.
class TfmSQL2 : public QDialog
{
    Q_OBJECT

public:
    TfmSQL2(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        QWidget* parent = nullptr);

    void setQueryText(const QString& text);
    QString queryText() const;
    void setQueryName(const QString& name) { m_queryName = name; }
    const QString& queryName() const { return m_queryName; }

    // "Wynik SQL": runs the text (with the filter when it is on); an error
    // leaves the grid empty and is shown.
    bool runQuery();
    const StatementResult& result() const { return m_result; }
    QTableWidget* grid() const { return m_grid; }
    QLineEdit* filterEdit() const { return m_filter; }
    QPushButton* filterButton() const { return m_filterButton; }

    // "Ładuj SQL" / "Zapisz SQL" with the file already chosen.
    bool loadFrom(const QString& path);
    bool saveTo(const QString& path);
    void toggleFilter();  // "filtruj" / "wyłącz filtr"
    QString writeHtml();  // the file written, or empty
    QString writeXml();
    QString writeCrossTable();  // "Generuj tabelę krzyżową"
    // "Szablon RTF": the template named after the query in the program
    // directory (asked before replacing); "Raport RTF": the result (the
    // selected rows, when several are) through it into "outfile.doc".
    QString writeTemplate();
    QString writeRtfReport();

private:
    void buildLayout();
    QPushButton* addButton(const QString& caption, const QString& hint, void (TfmSQL2::*slot)());
    void chooseAndLoad();
    void chooseAndSave();
    void print();
    void exportToSpreadsheet();
    void saveResultAs();
    QString exportFolder(const QString& kind);
    // Writes one file of the result (nothing without a result) and says where.
    QString writeResultFile(const std::function<QString()>& write);
    bool hasResult();

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QString m_queryName = QStringLiteral("Plik SQL");
    StatementResult m_result;
    bool m_filtered = false;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_resultLabel = nullptr;
    QLineEdit* m_filter = nullptr;
    QPushButton* m_filterButton = nullptr;
    QTableWidget* m_grid = nullptr;
};

}  // namespace zelbor::queries::ui
