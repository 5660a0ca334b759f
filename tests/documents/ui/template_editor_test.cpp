/*
 * Tests the TfmEdytor window on a demo company: opening a template, filling it for an employee,
 * inserting a field marker and saving, with questions and answers going through
 * ScriptedInteraction. A filled text closes without a save question and never reaches the template
 * file. Cancel on the save question keeps the window open, saving over a different existing file
 * asks first, and a failed open leaves the text unchanged.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "documents/ui/template_editor_window.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class TemplateEditor : public ::testing::Test
{
protected:
    QString homeFile(const QString& name) const { return QDir(home.path()).filePath(name); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    // The editor is declared last because it takes the session, the home directory and the
    // interaction.
    documents::ui::TfmEdytor editor{*demo, home.directory(), ui};
};

TEST_F(TemplateEditor, FilledTextIsNeverOfferedForStoring)
{
    EXPECT_EQ(editor.fileName(), QStringLiteral("Bez nazwy"));
    ASSERT_TRUE(editor.openFile(homeFile(QStringLiteral("swiadectwo_pracy.rtf"))));
    EXPECT_TRUE(editor.windowTitle().startsWith(QStringLiteral("swiadectwo_pracy.rtf - ")));
    // Filling makes the text modified yet marks it as filled.
    ASSERT_TRUE(editor.fillFor(1));
    EXPECT_TRUE(editor.isFilled());
    EXPECT_TRUE(editor.editor()->toPlainText().contains(QStringLiteral("Pan(i) Jan Kowalski")));
    EXPECT_TRUE(editor.isModified());
    // Closing a filled text asks nothing, despite isModified.
    editor.reject();
    EXPECT_TRUE(ui.questions.isEmpty());
    // the template on disk still holds its markers
    QFile file(homeFile(QStringLiteral("swiadectwo_pracy.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("(*Nazwisko*)"));
}

TEST_F(TemplateEditor, AModifiedTemplateIsAskedAboutAndCancelKeepsTheWindow)
{
    editor.show();
    editor.insertField(QStringLiteral("Nazwisko"));
    EXPECT_EQ(editor.editor()->toPlainText(), QStringLiteral("(*Nazwisko*)"));
    // The scripted Cancel answers the next question asked.
    ui.answers = {Answer::Cancel};
    editor.reject();
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Zapisać zmiany do Bez nazwy?")});
    EXPECT_TRUE(editor.isVisible());
    // stored under a name; replacing another file is asked first
    const QString path = homeFile(QStringLiteral("moj.rtf"));
    ASSERT_TRUE(editor.saveTo(path));
    EXPECT_FALSE(editor.isModified());
    ui.answers = {Answer::Cancel};
    // Cancel on the replace question makes saveTo return false and writes nothing.
    EXPECT_FALSE(editor.saveTo(homeFile(QStringLiteral("wniosek_urlopowy.rtf"))));
    EXPECT_TRUE(ui.questions.last().startsWith(QStringLiteral("Naciśnij OK aby zamienić ")));
    // opened again: the marker is there, the text unmodified
    ASSERT_TRUE(editor.openFile(path));
    EXPECT_EQ(editor.editor()->toPlainText(), QStringLiteral("(*Nazwisko*)"));
    EXPECT_FALSE(editor.isModified());
    // a file that cannot be read leaves the text as it was
    EXPECT_FALSE(editor.openFile(homeFile(QStringLiteral("nie_ma.rtf"))));
    EXPECT_EQ(editor.editor()->toPlainText(), QStringLiteral("(*Nazwisko*)"));
    editor.reject();
}

}  // namespace
}  // namespace zelbor::test
