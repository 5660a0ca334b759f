/*
 * Declares the ZUS-sets dialog. It exposes its editors and grid through getters, and it exposes
 * operations on sets and on their items that can be called directly as well as through its
 * buttons. The RecordBrowser is owned through a std::unique_ptr. The widgets, including the
 * RecordForm, are parented to the dialog.
 */
#pragma once

#include <QDialog>
#include <QVariantMap>

#include <memory>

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
class RecordBrowser;
class RecordForm;
}  // namespace zelbor::ui

namespace zelbor::payroll::ui {

// TfmSklZUS, "Składniki ZUS": the ZUS sets above, the items of the current
// set below (one at a time, or as a grid with "Lista pozycji").
class TfmSklZUS : public QDialog
{
    Q_OBJECT

public:
    TfmSklZUS(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmSklZUS() override;

    // The getters return widgets owned by the dialog. They stay valid as long as the dialog
    // exists.
    zelbor::ui::RecordForm* itemForm() const { return m_itemForm; }
    QLineEdit* symbolEdit() const { return m_symbol; }
    QLineEdit* descriptionEdit() const { return m_description; }
    QTableWidget* itemGrid() const { return m_grid; }
    QPushButton* payerButton() const { return m_payer; }
    QPushButton* duplicateButton() const { return m_duplicate; }
    // Returns the stored symbol, not the text currently in the symbol edit.
    QString currentSet() const;
    int itemCount() const;

    void locate(const QString& symbol);
    void newSet();
    // Returns false after the error has been reported.
    bool saveSet();
    void copySet();
    void deleteSet();
    void goItem(int index);
    void newItem();
    // Returns the browser's post result for the current item.
    bool postItem();
    void deleteItem();
    void duplicateItem();
    void toggleList();
    void togglePayer();

protected:
    // Overridden so that closing the dialog first settles the current item's edits.
    void done(int result) override;

private:
    void reloadSets(const QString& keep);
    void showSet(int index);
    void showItem();
    void fillGrid();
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
    // Built in the constructor after m_itemForm, which it is given as its form.
    std::unique_ptr<zelbor::ui::RecordBrowser> m_items;
};

}  // namespace zelbor::payroll::ui
