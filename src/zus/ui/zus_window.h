#pragma once

#include "zus/zus_settlement.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app
namespace zelbor::ui {
class DateBox;
}

namespace zelbor::zus::ui {

// TfmZUS, "Przygotowanie pliku eksportu do Programu Płatnika": the month's
// declaration and personal reports as KEDU files for Płatnik, one file per
// document ("Twórz dokumenty") or one set ("Tworz zestaw").
class TfmZUS : public QDialog
{
    Q_OBJECT

public:
    TfmZUS(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, int year,
        int month, QWidget* parent = nullptr);

    void PrzygotujTabele(int year, int month);  // the declaration period and the caption

    QCheckBox* documentBox(ZusDocument document) const { return m_boxes.value(document); }
    QCheckBox* overwriteBox() const { return m_overwrite; }
    QTableWidget* listGrid() const { return m_lists; }
    zelbor::ui::DateBox* declarationDate() const { return m_declaration; }

    void showLists(const QString& kind);  // "Listy do RCA" ...
    void createDocuments();  // "Twórz dokumenty"
    void createSet();  // "Tworz zestaw"

Q_SIGNALS:
    // the summary of a run, as it is shown in "Podpowiedź"
    void summaryShown(const QStringList& lines);

private:
    SettlementRequest request() const;
    void run(bool set);
    void showSummary(const QStringList& lines);

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    int m_year = 0;
    int m_month = 0;
    QMap<ZusDocument, QCheckBox*> m_boxes;
    QCheckBox* m_overwrite;
    zelbor::ui::DateBox* m_declaration;
    zelbor::ui::DateBox* m_paidFrom;
    zelbor::ui::DateBox* m_paidTo;
    QTableWidget* m_lists;
};

}  // namespace zelbor::zus::ui
