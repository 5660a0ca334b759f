#pragma once

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::payroll::ui {

// "Tabela list płac": the list definitions, a grid and the definition's
// fields, with "Nowa lista", "Usuń listę", the period buttons and
// "Zamknij okres" of one definition.
class TfmTabListy : public QDialog
{
    Q_OBJECT

public:
    TfmTabListy(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    zelbor::ui::RecordForm* form() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    int count() const { return static_cast<int>(m_rows.size()); }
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
    void reload(qint64 keep);
    bool isEdited() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QTableWidget* m_grid;
    QHash<QString, QString> m_typeNames;  // list type code -> its name
    QList<QVariantMap> m_rows;
    int m_current = -1;
    bool m_new = false;
};

}  // namespace zelbor::payroll::ui
