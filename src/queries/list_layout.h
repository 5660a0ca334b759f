#pragma once

#include "queries/list_rtf.h"
#include "reports/list_report.h"

#include <QList>
#include <QString>

namespace zelbor::queries {

// The layout of the banded payroll list of "Własne wzorce" ("LP1.frf" in
// the program directory, kept as JSON): the title and, in order, the
// columns of the employees' totals printed with their titles, widths and
// whether they are summed.
struct LayoutColumn {
    QString field;
    QString title;
    double widthMm = 25;
    bool sum = false;
};

struct ListLayout {
    QString title = QStringLiteral("Lista płac");
    QList<LayoutColumn> columns;
};

inline constexpr const char* kListLayoutFile = "LP1.frf";

// The layout stored in the file, or the starting layout when there is no
// file yet; Error when the file is not a layout.
ListLayout loadListLayout(const QString& path);
void saveListLayout(const QString& path, const ListLayout& layout);

// The fields a column may show: the list's employee data set (B).
QStringList listLayoutFields(const app::CompanySession& session, const ListRtfRequest& list);

// "Podgląd": the list through the layout, the list's name under the title,
// amounts ",0.00", sums where asked.
reports::ListReport listLayoutReport(
    const app::CompanySession& session, const ListRtfRequest& list, const ListLayout& layout);

}  // namespace zelbor::queries
