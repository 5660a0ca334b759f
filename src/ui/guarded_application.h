#pragma once

#include <QApplication>

namespace zelbor::ui {

// The program's QApplication: an error that a window's slot let through is
// shown (a refusal as information, anything else as an error) instead of
// ending the program in the middle of the clerk's work. Windows still
// report their own errors; this is the net under them.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelbor::ui
