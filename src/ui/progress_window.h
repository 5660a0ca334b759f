#pragma once

#include <QDialog>

class QListWidget;
class QProgressBar;
class QPushButton;

namespace zelbor::ui {

// fmPostep, "Postęp prac": stays on top while a long operation runs, with a
// checklist of its steps (ticked as they are done) and two gauges. Driven
// through the core's progress interface.
class TfmPostep : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPostep(QWidget* parent = nullptr);

    void begin(const QString& title, const QStringList& steps);
    void stepDone(int step);
    void setPercent(int percent);
    void finish();

    QStringList tickedSteps() const;

private:
    QListWidget* m_steps;
    QProgressBar* m_gauge;
    QProgressBar* m_overall;
    QPushButton* m_ok;
};

}  // namespace zelbor::ui
