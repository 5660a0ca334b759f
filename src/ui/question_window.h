#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zelbor::ui {

// fmPytanie, "Ostrzeżenie": a question with its text in lines, OK
// (consent), "Rezygnuj" and "Pomoc". Callers may relabel the buttons.
class TfmPytanie : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPytanie(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    void setButtonTexts(const QString& ok, const QString& cancel);
    void setHelpTopic(int topic) { m_helpTopic = topic; }

private:
    QPlainTextEdit* m_opis;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_helpTopic = 1;
};

}  // namespace zelbor::ui
