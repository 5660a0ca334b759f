#pragma once

#include "queries/report_menu.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::queries::ui {

// TfmSQLpokaz, "Zapytania złożone": runs one stored query of the report
// menu. A query with "%s" lines waits for its parameters and "POKAŻ"; the
// values are remembered for the next run.
class TfmSQLpokaz : public QDialog
{
    Q_OBJECT

public:
    TfmSQLpokaz(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        const MenuRow& row, QWidget* parent = nullptr);

    // PokazSQL: reads the file; runs it at once when it takes no parameters.
    void PokazSQL();
    bool pokaz();  // "POKAŻ"
    QString writeHtml();  // "-> Html": the file written, or empty
    void poprawSql();  // "Popraw SQL"

    QTableWidget* grid() const { return m_grid; }
    QGroupBox* parameterPanel() const { return m_parameters; }
    QLineEdit* valueEdit(int i) const { return m_values.at(static_cast<size_t>(i)); }
    QLineEdit* nameEdit(int i) const { return m_names.at(static_cast<size_t>(i)); }
    const StatementResult& result() const { return m_result; }

protected:
    void done(int result) override;

private:
    std::array<QString, 3> values() const;
    bool run();
    void print();

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    MenuRow m_row;
    QString m_text;
    StatementResult m_result;
    QTableWidget* m_grid;
    QGroupBox* m_parameters;
    std::array<QLineEdit*, 3> m_names{};
    std::array<QLineEdit*, 3> m_values{};
    QCheckBox* m_onTop;
    QCheckBox* m_amountFormat;
};

// Opens the viewer for a stored query and frees it when closed.
void showStoredQuery(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    const MenuRow& row, QWidget* parent);

}  // namespace zelbor::queries::ui
