#pragma once

#include <QDialog>

#include <memory>

class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordBrowser;
class RecordForm;
}  // namespace zelbor::ui

namespace zelbor::orders::ui {

// TfmZlecRej, "Tabela zleceń": the work orders in a grid, the current one
// in a form below it. Typing a symbol fills the order's account symbol and
// name, typing a kind copies the pattern order. Opened with a symbol, it
// starts with a new order of that symbol.
class TfmZlecRej : public QDialog
{
    Q_OBJECT

public:
    TfmZlecRej(const app::CompanySession& session, Interaction& ui, const QString& newSymbol = QString(),
        QWidget* parent = nullptr);
    ~TfmZlecRej() override;

    zelbor::ui::RecordForm* form() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    int current() const;
    int count() const;

    void go(int index);
    void insertOrder(const QString& symbol = QString());  // "+"
    bool post();  // false when refused
    void cancelEdit();
    void deleteOrder();  // "-"
    void print();  // "Drukuj"

protected:
    void done(int result) override;

private:
    void fillGrid();
    void fieldEdited(const QString& field);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QTableWidget* m_grid;
    std::unique_ptr<zelbor::ui::RecordBrowser> m_browser;
};

}  // namespace zelbor::orders::ui
