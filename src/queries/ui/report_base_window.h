#pragma once

#include "queries/report_menu.h"

#include <QDialog>

#include <array>

class QCheckBox;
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
namespace zelbor::ui {
class DateBox;
}

namespace zelbor::queries::ui {

// TfmMMenu, "Baza rozwiązań SQL": the stored queries of every user with
// their groups, descriptions, definitions and parameters, the constants of
// queries, and the web pages of a group.
class TfmMMenu : public QDialog
{
    Q_OBJECT

public:
    TfmMMenu(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QPlainTextEdit* definition() const { return m_definition; }
    QPlainTextEdit* description() const { return m_description; }
    QPushButton* saveDefinitionButton() const { return m_saveDefinition; }
    const QList<MenuRow>& rows() const { return m_rows; }
    int currentRow() const;
    void goTo(int row);

    bool addFile(const QString& path);  // "Dodaj plik SQL" with the file chosen
    void findFiles();  // "Znajdź pliki i dopisz"
    bool saveDefinition();  // "Zapisz zmiany"
    void testSql();  // "Testuj SQL"
    QString writeHtml();  // "HTML": the folder written, or empty
    QString groupRtfReport();  // "Raport RTF": the output written, or empty (no template: nothing)
    QString groupRtfTemplate();  // "Szablon RTF": the template written, or empty
    void deleteCurrent();  // "Usuń"
    QueryConstants constants() const;

protected:
    void done(int result) override;

private:
    void reload(qint64 keepId = 0);
    void rowChanged();
    void cellEdited(int row, int column);
    void storePendingDescription();
    void descriptionMenu(const QPoint& at);

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QList<MenuRow> m_rows;
    bool m_filling = false;
    int m_shownRow = -1;
    bool m_descriptionEdited = false;
    bool m_constantsEdited = false;
    QTableWidget* m_grid;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_definition;
    QPushButton* m_saveDefinition;
    zelbor::ui::DateBox* m_dataA;
    zelbor::ui::DateBox* m_dataB;
    std::array<QLineEdit*, 4> m_stale{};
};

}  // namespace zelbor::queries::ui
