/*
 * The dialog "Własne wzorce" for one payroll list of a month. It builds the list's request from
 * the fixed list fields plus the two check boxes, read each time request() is called. The RTF,
 * preview and designer actions all use that request, so ticking "szczegóły" or "podsumowanie"
 * changes what the next action produces. Templates and the layout file live in the program's home
 * folder. The filled report goes to the company's output file and opens in the document viewer;
 * when it cannot be opened, its path is shown instead.
 */
#include "queries/ui/list_rtf_window.h"

#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "payroll/month_lists.h"
#include "queries/list_layout.h"
#include "queries/rtf_reports.h"
#include "queries/ui/list_layout_window.h"
#include "reports/rtf_document.h"
#include "reports/ui/report_preview.h"
#include "ui/document_opener.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::queries::ui {

namespace {

const QString kFilter = QStringLiteral("Pliki RTF (*.rtf)");

}  // namespace

TfmxRap::TfmxRap(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui,
    const ListRtfRequest& list, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui), m_list(list),
      m_details(new QCheckBox(QStringLiteral("szczegóły"), this)),
      m_summary(new QCheckBox(QStringLiteral("podsumowanie"), this))
{
    setObjectName(QStringLiteral("TfmxRap"));
    setWindowTitle(QStringLiteral("Własne wzorce"));
    m_details->setToolTip(QStringLiteral("Lista płac z rozpisaniem składników dla każdej osoby"));
    m_summary->setToolTip(QStringLiteral("Podsumowanie listy płac zgodnie z nagłówkami"));
    // The heading names the month's list the dialog was opened for.
    auto* title = new QLabel(payroll::monthListName(session, list.year, list.month, list.listId), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));

    auto* show = new QPushButton(QStringLiteral("Podgląd"), this);
    auto* layoutButton = new QPushButton(QStringLiteral("Wzorzec"), this);
    connect(show, &QPushButton::clicked, this, [this] { preview(); });
    connect(layoutButton, &QPushButton::clicked, this, [this] { design(); });
    auto* report = new QPushButton(QStringLiteral("Raport RTF"), this);
    auto* makeTemplate = new QPushButton(QStringLiteral("Szablon RTF"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    report->setDefault(true);
    connect(report, &QPushButton::clicked, this, [this] {
        // "Raport RTF" picks an existing template to fill, so it uses an open dialog, not a save
        // dialog.
        const QString path
            = QFileDialog::getOpenFileName(this, QStringLiteral("Raport RTF"), m_directory.home(), kFilter);
        if (!path.isEmpty())
            writeReport(path);
    });
    connect(makeTemplate, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Szablon RTF"), m_directory.home(),
            kFilter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            writeTemplate(path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ? path : path + ".rtf");
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_details);
    boxes->addWidget(m_summary);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(layoutButton);
    buttons->addWidget(report);
    buttons->addWidget(makeTemplate);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

QString TfmxRap::layoutPath() const
{
    // The layout file sits in the program's home folder, so every company shares one payroll
    // layout.
    return QDir(m_directory.home()).filePath(QString::fromLatin1(kListLayoutFile));
}

void TfmxRap::preview()
{
    reportErrors(m_ui, [&] {
        // The layout is loaded again on each preview, so changes saved in the designer show on the
        // next "Podgląd".
        reports::ui::preview(
            reports::layoutList(listLayoutReport(m_session, request(), loadListLayout(layoutPath()))), m_ui, this);
    });
}

void TfmxRap::design()
{
    reportErrors(m_ui, [&] {
        // The designer offers the fields that the current request yields, so the check box states
        // affect which fields can be picked.
        TfmWzorzecLP designer(layoutPath(), listLayoutFields(m_session, request()), m_ui, this);
        designer.exec();
    });
}

ListRtfRequest TfmxRap::request() const
{
    ListRtfRequest r = m_list;
    // Copies the fixed request and adds the check box states as they are at the moment of the
    // call.
    r.details = m_details->isChecked();
    r.summary = m_summary->isChecked();
    return r;
}

bool TfmxRap::writeTemplate(const QString& path)
{
    bool written = false;
    reportErrors(m_ui, [&] {
        written = writeTemplateFile(path, QFileInfo(path).fileName(), listTemplateLines(m_session, request()), m_ui);
        // The file opens even when the clerk declined overwriting it, so the existing template is
        // shown. The result stays false if any step raised an error.
        zelbor::ui::openDocument(path);
    });
    return written;
}

QString TfmxRap::writeReport(const QString& templatePath)
{
    QString out;
    reportErrors(m_ui, [&] {
        // The list's data and today's date fill the template, and the result goes to the output
        // file in the current company's folder.
        out = writeRtfReport(templatePath, listRtfData(m_session, request(), QDate::currentDate()),
            rtfOutputPath(m_directory.companyDirectory(m_session.firma())), m_ui);
        // When the document cannot be opened, the clerk is told where the report was written.
        if (!zelbor::ui::openDocument(out))
            m_ui.inform(QStringLiteral("Zapisano raport: %1").arg(QDir::toNativeSeparators(out)));
    });
    return out;
}

}  // namespace zelbor::queries::ui
