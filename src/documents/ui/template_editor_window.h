#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QTextEdit;
class QVBoxLayout;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::documents::ui {

// TfmEdytor, "Wzorce dokumentów": a small rich-text editor for document
// templates with field markers "(*Pole*)", and their filling with one
// employee's data. A filled text is never offered for storing, so a
// template cannot be overwritten with one person's data by accident.
class TfmEdytor : public QDialog
{
    Q_OBJECT

public:
    TfmEdytor(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        QWidget* parent = nullptr);

    QTextEdit* editor() const { return m_editor; }
    const QString& fileName() const { return m_fileName; }
    bool isFilled() const { return m_filled; }
    bool isModified() const;

    void newTemplate();  // "Nowy wzorzec"
    bool openFile(const QString& path);  // after the question about a modified template
    bool saveTo(const QString& path);  // "Zapisz jako..." with the name chosen
    bool save();  // "Zapisz wzorzec"
    void insertField(const QString& pole);  // "(*Pole*)" at the caret
    bool fillFor(qint64 idPrac);  // "Wypełnij wzorzec danymi" for the employee chosen
    // "Zapisać zmiany do %s?": true when the action may go on.
    bool maybeSave();
    // From the employee card: the template chosen, opened and filled.
    bool prepareFor(qint64 idPrac, const QString& path);

protected:
    void done(int result) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildToolBar(QVBoxLayout* layout);
    void buildRuler(QVBoxLayout* layout);
    void chooseAndOpen();
    bool load(const QString& path);
    void saveAs();
    void chooseField();
    void chooseEmployeeAndFill();
    void print();
    void showPosition();
    void setFileName(const QString& name);

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QString m_fileName;
    bool m_filled = false;
    QTextEdit* m_editor;
    QFontComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QDoubleSpinBox* m_firstIndent = nullptr;
    QDoubleSpinBox* m_leftIndent = nullptr;
    QDoubleSpinBox* m_rightIndent = nullptr;
    QLabel* m_position;
    QLabel* m_modified;
    QLabel* m_hint;
};

// "Przygotuj druk dla pracownika" of the employee card.
void registerWindowLinks(const app::ProgramDirectory& directory);
void registerMenuCommands();

}  // namespace zelbor::documents::ui
