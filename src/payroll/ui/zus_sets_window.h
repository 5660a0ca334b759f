#pragma once

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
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

// TfmSklZUS, "Składniki ZUS": the ZUS sets above, the items of the current
// set below (one at a time, or as a grid with "Lista pozycji").
class TfmSklZUS : public QDialog
{
    Q_OBJECT

public:
    TfmSklZUS(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    zelbor::ui::RecordForm* itemForm() const { return m_itemForm; }
    QLineEdit* symbolEdit() const { return m_symbol; }
    QLineEdit* descriptionEdit() const { return m_description; }
    QTableWidget* itemGrid() const { return m_grid; }
    QPushButton* payerButton() const { return m_payer; }
    QPushButton* duplicateButton() const { return m_duplicate; }
    QString currentSet() const;
    int itemCount() const { return static_cast<int>(m_items.size()); }

    void locate(const QString& symbol);
    void newSet();
    bool saveSet();
    void copySet();
    void deleteSet();
    void goItem(int index);
    void newItem();
    bool postItem();
    void deleteItem();
    void duplicateItem();
    void toggleList();
    void togglePayer();

protected:
    void done(int result) override;

private:
    void reloadSets(const QString& keep);
    void showSet(int index);
    void reloadItems(qint64 keep);
    void showItem();
    void fillGrid();
    bool itemEdited() const;
    void updateCapVisibility();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QComboBox* m_sets;
    QLineEdit* m_symbol;
    QLineEdit* m_description;
    QString m_storedSymbol;  // the symbol the shown set is stored under
    zelbor::ui::RecordForm* m_itemForm;
    QStackedWidget* m_stack;
    QTableWidget* m_grid;
    QPushButton* m_payer;
    QPushButton* m_listToggle;
    QPushButton* m_duplicate;
    QList<QVariantMap> m_items;
    int m_item = -1;
    bool m_newItem = false;
};

}  // namespace zelbor::payroll::ui
