#pragma once

#include "queries/result_export.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace zelbor {
class Interaction;
}

namespace zelbor::queries::ui {

// "Zapisz" ("zapisz wynik"): the result written to or appended to a dBase
// file or a tab-separated text file.
class TfmZapiszWynik : public QDialog
{
    Q_OBJECT

public:
    TfmZapiszWynik(const StatementResult& result, Interaction& ui, const QString& folder, QWidget* parent = nullptr);

    QComboBox* choice() const { return m_choice; }
    QLineEdit* fileEdit() const { return m_file; }

    // "Wykonaj": writes with the chosen entry and file; true when written.
    bool execute();

private:
    const StatementResult& m_result;
    Interaction& m_ui;
    QComboBox* m_choice;
    QLineEdit* m_file;
};

}  // namespace zelbor::queries::ui
