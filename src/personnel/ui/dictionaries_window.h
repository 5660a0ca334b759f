#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

class RecordGrid;

// "Tabele pomocnicze": occupation groups, branches, divisions, departments,
// tax offices (with a town choice), banks (with a name filter) and the
// working-time codes ("Etaty").
class TfmTabPom : public QDialog
{
    Q_OBJECT

public:
    enum Page { GrupyZawodowe, Oddzialy, Wydzialy, Dzialy, UrzedySkarbowe, Banki, Etaty };

    TfmTabPom(
        const app::CompanySession& session, Interaction& ui, Page page = GrupyZawodowe, QWidget* parent = nullptr);

    RecordGrid* page(Page page) const { return m_grids.at(page); }
    QTabWidget* pages() const { return m_pages; }
    QLabel* caption() const { return m_caption; }
    QComboBox* town() const { return m_town; }
    QLineEdit* bankText() const { return m_bankText; }
    QPushButton* bankFilter() const { return m_bankFilter; }
    QVariantMap currentRow(Page page) const;  // what a search button takes over

    void toggleBankFilter();  // "Filtruj" / "Pokaż wszystkie"

private:
    QTabWidget* m_pages;
    QLabel* m_caption;
    QList<RecordGrid*> m_grids;
    QComboBox* m_town;
    QLineEdit* m_bankText;
    QPushButton* m_bankFilter;
};

}  // namespace zelbor::personnel::ui
