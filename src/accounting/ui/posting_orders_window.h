#pragma once

#include "accounting/posting_orders.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::accounting::ui {

// TfmPolKS, "Polecenia księgowania z [mm\yyyy]": the month's documents one
// at a time, their positions with both accounts, the analytics of the
// current position, the totals, the search, the printout and the text
// export; a double click shows the position's entries (TfmPKlista).
class TfmPolKS : public QDialog
{
    Q_OBJECT

public:
    TfmPolKS(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QLabel* document() const { return m_document; }
    QTableWidget* positions() const { return m_positions; }
    QLabel* totalWn() const { return m_totalWn; }
    QLabel* totalMa() const { return m_totalMa; }
    QLabel* employee() const { return m_employee; }
    QComboBox* pattern() const { return m_pattern; }
    QLineEdit* search() const { return m_search; }

    void showDocument(int index);
    int documentCount() const { return int(m_documents.size()); }
    void find(const QString& typed);  // Enter in "Szukaj:"
    reports::ListReport printout() const;  // "Drukuj"
    QString exportText();  // "Eksport do txt": the file written, or empty
    void openEntries(int row);  // the double click

private:
    void showPosition(int row);
    void fillPositions();

    PostingOrders m_orders;
    Interaction& m_ui;
    QList<QVariantMap> m_documents;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    QLabel* m_document;
    QTableWidget* m_positions;
    QLabel* m_totalWn;
    QLabel* m_totalMa;
    QLabel* m_analytics;
    QLabel* m_component;
    QLabel* m_employee;
    QComboBox* m_pattern;
    QLineEdit* m_search;
};

// TfmPKlista, "Składnik: " + name: the entries of a position's list and component.
class TfmPKlista : public QDialog
{
    Q_OBJECT

public:
    TfmPKlista(const QString& component, const QList<QVariantMap>& entries, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

}  // namespace zelbor::accounting::ui
