#pragma once

#include "payments/prepared_transfers.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::payments::ui {

// "Przygotowane przelewy": the transfers waiting to be written, an editor
// laid out like a transfer order, the per-date summary and the bank file.
class TfmPrzelewy : public QDialog
{
    Q_OBJECT

public:
    TfmPrzelewy(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmPrzelewy() override;

    QTableWidget* grid() const { return m_grid; }
    QTableWidget* summaryGrid() const { return m_summary; }
    QLabel* countLabel() const { return m_count; }
    QLabel* sumLabel() const { return m_sum; }
    zelbor::ui::RecordForm* editor() const { return m_editor; }
    QComboBox* formatChooser() const { return m_format; }
    QComboBox* variantChooser() const { return m_variant; }
    QLineEdit* conversion() const { return m_conversion; }
    QLineEdit* fileName() const { return m_file; }
    TransferFileFormat fileFormat() const;
    std::optional<qint64> currentId() const;

    void addTransfer();  // "Dodaj do przelewów"
    void saveChanges();  // "Zapisz zmiany"
    void cancelChanges();  // "Wycofaj zmiany"
    void withdraw();  // "Wycofaj", "Usuń": the current transfer
    void withdrawAll();  // "Wycofaj wszystkie"
    void sendAll();  // "Wyślij wszystkie": asks for the file first
    bool sendTo(const QString& file);  // the file chosen

private:
    void reload(std::optional<qint64> select = std::nullopt);
    void showCurrent();
    void editing(bool pending);
    void run(const std::function<void()>& action);

    PreparedTransfers m_transfers;
    Interaction& m_ui;
    QList<PreparedTransfer> m_rows;
    zelbor::ui::RecordForm* m_editor;
    QTableWidget* m_grid;
    QTableWidget* m_summary;
    QLabel* m_count;
    QLabel* m_sum;
    QComboBox* m_format;
    QComboBox* m_variant;
    QLineEdit* m_conversion;
    QLineEdit* m_file;
    QPushButton* m_save;
    QPushButton* m_cancel;
    bool m_loading = false;
};

}  // namespace zelbor::payments::ui
