#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

// "Kody używane w dokumentach ZUS": the codes of one group; a double click
// adds a code to "Wybrany kod:".
class TfmKodyZUS : public QDialog
{
    Q_OBJECT

public:
    TfmKodyZUS(const app::CompanySession& session, int group, const QString& current, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }
    QString chosen() const;  // "Wybrany kod:"
    void pick(int row);

private:
    QTableWidget* m_grid;
    QLineEdit* m_chosen;
    QStringList m_codes;
};

}  // namespace zelbor::personnel::ui
