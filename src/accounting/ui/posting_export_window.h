#pragma once

#include "accounting/posting_export.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace zelbor::accounting::ui {

// TfmExportFK, "Eksport pliku poleceń księgowania": the file's format, the
// export folder and the company's symbol (read-only, from the parameters);
// "Eksportuj" asks for the month and exports it.
class TfmExportFK : public QDialog
{
    Q_OBJECT

public:
    // `companyFolder`: where the dBase file is written.
    TfmExportFK(
        const app::CompanySession& session, Interaction& ui, const QString& companyFolder, QWidget* parent = nullptr);

    QRadioButton* formatFK() const { return m_fk; }
    QRadioButton* formatKG() const { return m_kg; }
    QLabel* folder() const { return m_folder; }
    QLabel* symbol() const { return m_symbol; }

    // "Eksportuj" with the month already chosen.
    bool exportMonth(int year, int month, const QDate& runDate = QDate::currentDate());

private:
    void chooseMonthAndExport();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QString m_companyFolder;
    QRadioButton* m_fk;
    QRadioButton* m_kg;
    QLabel* m_folder;
    QLabel* m_symbol;
};

}  // namespace zelbor::accounting::ui
