#pragma once

#include <QDialog>

namespace zelbor::app::ui {

// fmZamknij, "Zamknięcie okresu": shows the month to be closed and asks
// for "Zamknij miesiąc" (confirm) or "Rezygnuj" (the default).
class TfmZamknij : public QDialog
{
    Q_OBJECT

public:
    TfmZamknij(int month, int year, QWidget* parent = nullptr);
};

}  // namespace zelbor::app::ui
