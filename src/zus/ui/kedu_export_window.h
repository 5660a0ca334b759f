#pragma once

#include "zus/kedu_template.h"

#include <QMainWindow>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::zus::ui {

// TForm1 of kedu_export, "Przygotowanie pliku eksportu do Programu
// Płatnika": one document of one company and month from the annual
// register, with the templates and the company data at hand. No sign-in:
// the company opens as its first user without a password, when it has one;
// otherwise the templates are shown read-only.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    TForm1(const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent = nullptr);
    ~TForm1() override;

    QLineEdit* yearEdit() const { return m_year; }
    QLineEdit* monthEdit() const { return m_month; }
    QCheckBox* civilBox() const { return m_civil; }
    QComboBox* bySymbol() const { return m_bySymbol; }
    QComboBox* byDescription() const { return m_byDescription; }
    QTableWidget* fieldGrid() const { return m_fields; }
    QTableWidget* companyGrid() const { return m_companies; }
    QTableWidget* personGrid() const { return m_persons; }
    QListWidget* preview() const { return m_preview; }
    QTabWidget* tabs() const { return m_tabs; }
    QString currentCompany() const;

    void goCompany(int index);  // the company list's row: the connection follows
    void goDocument(int index);
    void goSection(int index);
    void showPersons();  // "Pokaż dane ubezpieczonych"
    QString createDocument();  // "Twórz dokument rozliczeniowy"; the file, or empty

private:
    void fillCompanies();
    void fillFields();
    void showDocumentNames();
    void storeTemplateEdit(KeduTable table, double key, const QString& field, const QString& text);
    QVariantMap companyRow() const;

    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    std::unique_ptr<app::CompanySession> m_session;
    int m_company = -1;
    QList<QVariantMap> m_documents;
    QList<QVariantMap> m_sections;
    int m_document = -1;
    int m_section = -1;
    bool m_filling = false;  // grids being filled: no edits to store

    QLineEdit* m_year;
    QLineEdit* m_month;
    QLabel* m_companyName;
    QComboBox* m_byDescription;
    QComboBox* m_bySymbol;
    QLineEdit* m_nagb;
    QLineEdit* m_opisb;
    QLineEdit* m_ilepoz;
    QCheckBox* m_civil;
    QTabWidget* m_tabs;
    QTableWidget* m_fields;
    QTableWidget* m_companies;
    QTableWidget* m_persons;
    QListWidget* m_preview;
};

}  // namespace zelbor::zus::ui
