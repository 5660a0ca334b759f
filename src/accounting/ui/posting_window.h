#pragma once

#include "accounting/list_posting.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTableWidget;

namespace zelbor::accounting::ui {

// TfmDekretuj, "Dekretowanie list płac": the month's lists one at a time
// with their analytics, the report of the postings, and the month's
// entries with their accounts (a double click on the report switches).
class TfmDekretuj : public QDialog
{
    Q_OBJECT

public:
    TfmDekretuj(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QComboBox* list() const { return m_list; }
    QListWidget* report() const { return m_report; }
    QTableWidget* entries() const { return m_entries; }
    QLabel* analytics1() const { return m_a1; }
    QLabel* analytics2() const { return m_a2; }
    bool showsEntries() const;

    void postCurrent();  // "Dekretuj składniki"
    void postAll();  // "Dekretuj wszystko"
    void postHeaders();  // "Dekretuj listy"
    void switchView();  // the double click

private:
    void loadLists(int current);
    void showList(int index);
    void addReport(const QStringList& lines);
    void fillEntries();
    qint64 currentList() const;

    ListPosting m_posting;
    Interaction& m_ui;
    QList<QVariantMap> m_lists;
    QComboBox* m_list;
    QLabel* m_a1;
    QLabel* m_a2;
    QStackedWidget* m_views;
    QListWidget* m_report;
    QTableWidget* m_entries;
};

}  // namespace zelbor::accounting::ui
