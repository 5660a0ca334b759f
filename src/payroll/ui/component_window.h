#pragma once

#include <QDialog>
#include <QVariantMap>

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
class RecordForm;
}

namespace zelbor::payroll::ui {

// TfmSkladnik, "Opracowanie składników płacowych": the component catalogue
// on six tabs, with a navigator and look-ups by symbol and by name.
class TfmSkladnik : public QDialog
{
    Q_OBJECT

public:
    TfmSkladnik(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    zelbor::ui::RecordForm* form() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    QTabWidget* tabs() const { return m_tabs; }
    int current() const { return m_current; }
    int count() const { return static_cast<int>(m_rows.size()); }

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
    void reload(const QString& orderBy, qint64 keep);
    void fillGrid();
    void showCurrent();
    void refreshChoices();
    bool isEdited() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QTabWidget* m_tabs;
    QTableWidget* m_grid;
    QComboBox* m_bySymbol;
    QComboBox* m_byName;
    QTableWidget* m_groupTitles;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    QVariantMap m_shown;  // the record as last shown or stored
    QString m_order = QStringLiteral("Nazwa");
};

}  // namespace zelbor::payroll::ui
