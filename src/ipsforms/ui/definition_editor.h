#pragma once

#include "ipsforms/print_definition.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::ipsforms::ui {

// "Edycja powiązania formularza z bazą danych": a print definition's name,
// form symbol, data file and its type, the list fields, the character
// codes and the grid of links from form fields to data fields. "Akceptuj"
// stores it in the definition file.
class TfmPowiazania : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kLinkRows = 998;

    TfmPowiazania(Powiazania definition, QString definitionFile, Interaction& ui, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* symbolEdit() const { return m_symbol; }
    QLineEdit* dataEdit() const { return m_data; }
    QComboBox* typeBox() const { return m_type; }
    QLineEdit* listField(int i) const { return m_listFields.at(static_cast<size_t>(i)); }
    QCheckBox* recalculateBox() const { return m_recalculate; }
    QRadioButton* codesButton(int i) const { return m_codes.at(static_cast<size_t>(i)); }
    QTableWidget* linkGrid() const { return m_links; }

    // "Akceptuj": true when the definition was stored.
    bool Akceptuj();
    // The definition as stored (its number given on storing).
    const Powiazania& definition() const { return m_definition; }

private:
    QWidget* buildFields();
    void fill();
    void chooseDataFile();
    Powiazania edited() const;

    Powiazania m_definition;
    QString m_file;
    Interaction& m_ui;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_symbol = nullptr;
    QLineEdit* m_data = nullptr;
    QComboBox* m_type = nullptr;
    std::array<QLineEdit*, 3> m_listFields{};
    QCheckBox* m_recalculate = nullptr;
    std::array<QRadioButton*, 3> m_codes{};
    QTableWidget* m_links = nullptr;
};

}  // namespace zelbor::ipsforms::ui
