#pragma once

#include <QDialog>

class QTextBrowser;

namespace zelbor::ui {

// The help of the program: one page per help topic, and a contents page.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(int topic);  // 0: the contents
    QString currentTitle() const;

private:
    QTextBrowser* m_browser;
};

// Opens the help at a topic (windows call it for F1 and their help buttons).
void showHelp(QWidget* parent, int topic);

// Whether a page exists for the topic.
bool hasHelpTopic(int topic);

}  // namespace zelbor::ui
