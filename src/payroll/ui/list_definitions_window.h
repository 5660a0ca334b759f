#pragma once

#include <QDialog>
#include <QHash>
#include <QVariantMap>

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

namespace zelbor::payroll::ui {

// "Tabela list płac": the list definitions, a grid and the definition's
// fields, with "Nowa lista", "Usuń listę", the period buttons and
// "Zamknij okres" of one definition.
class TfmTabListy : public QDialog
{
    Q_OBJECT

public:
    TfmTabListy(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmTabListy() override;

    zelbor::ui::RecordForm* form() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    int count() const;
    void go(int index);
    void goToList(qint64 idLista);  // opened from another window
    void newList();
    bool post();
    void deleteList();
    void closePeriod();
    void step(const QString& field, int delta);  // the up and down buttons

protected:
    void done(int result) override;

private:
    void fillGrid();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QTableWidget* m_grid;
    QHash<QString, QString> m_typeNames;  // list type code -> its name
    std::unique_ptr<zelbor::ui::RecordBrowser> m_browser;
};

}  // namespace zelbor::payroll::ui
