#pragma once

#include <QDialog>

#include <QVariantMap>
#include <memory>

class QComboBox;
class QLabel;
class QTableWidget;
class QTabWidget;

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

// TfmSkladnik, "Opracowanie składników płacowych": the component catalogue
// on six tabs, with a navigator and look-ups by symbol and by name.
class TfmSkladnik : public QDialog
{
    Q_OBJECT

public:
    TfmSkladnik(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmSkladnik() override;

    zelbor::ui::RecordForm* form() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    QTabWidget* tabs() const { return m_tabs; }
    int current() const;
    int count() const;

    void go(int index);  // navigator: a row of the catalogue
    void findBySymbol(const QString& symbol);
    void goToComponent(qint64 idSkladnik);  // opened from another window
    void findByName(const QString& name);
    void insertComponent();  // "+"
    bool post();  // store the edited component; false when refused
    void cancelEdit();
    void deleteComponent();  // "-"
    void openDescription();  // "Opis składnika"
    void openTaxTypes();  // double click on the tax type
    void openZusSets();  // double click on the ZUS set
    void pickZusCode(const QString& field);  // the code buttons of KodSkl and KodSwPrz
    void openGroupDescriptions();
    void printCatalogue();  // "Tabela składników"

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDefinitionTab(QWidget* page);
    void buildCalculationTab(QWidget* page);
    void buildAdditionalTab(QWidget* page);
    void buildTaxTab(QWidget* page);
    void buildGroupsTab(QWidget* page);
    void reorder(const QString& orderBy);
    void fillGrid();
    void refreshChoices();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QTabWidget* m_tabs;
    QTableWidget* m_grid;
    QComboBox* m_bySymbol;
    QComboBox* m_byName;
    QTableWidget* m_groupTitles;
    QString m_order = QStringLiteral("Nazwa");
    std::unique_ptr<zelbor::ui::RecordBrowser> m_browser;
};

}  // namespace zelbor::payroll::ui
