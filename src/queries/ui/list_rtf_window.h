#pragma once

#include "queries/list_rtf.h"

#include <QDialog>

class QCheckBox;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::queries::ui {

// TfmxRap, "Własne wzorce": one list of a month through the clerk's own
// RTF templates ("Szablon RTF" builds one from the list's data, "Raport
// RTF" fills one into "outfile.doc").
class TfmxRap : public QDialog
{
    Q_OBJECT

public:
    TfmxRap(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
        const ListRtfRequest& list, QWidget* parent = nullptr);

    QCheckBox* detailsBox() const { return m_details; }
    QCheckBox* summaryBox() const { return m_summary; }

    // With the file already chosen: true when written.
    bool writeTemplate(const QString& path);
    QString writeReport(const QString& templatePath);  // the output, or empty
    void preview();  // "Podgląd": the list through the layout "LP1.frf"
    void design();  // "Wzorzec": the layout's designer
    QString layoutPath() const;

private:
    ListRtfRequest request() const;

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    ListRtfRequest m_list;
    QCheckBox* m_details;
    QCheckBox* m_summary;
};

}  // namespace zelbor::queries::ui
