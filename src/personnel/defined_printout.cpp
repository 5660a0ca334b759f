/*
 * Builds the user-defined employee list. The constructor checks the signed-in user's rights for
 * the list-printout menu entry, and the catalogue offers only those POLAWZ fields that match a
 * KartaP column. The chosen columns live in PolaDR and are handled through a PrintoutColumns
 * object built afresh on each call. report turns the chosen columns into report columns and
 * fetches the filtered employees through EmployeeFile, giving one cell for each column whose field
 * exists in the card table.
 */
#include "personnel/defined_printout.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "personnel/employee_filter.h"
#include "reports/printout_columns.h"

namespace zelbor::personnel {

using db::field;

DefinedPrintout::DefinedPrintout(const app::CompanySession& session) : m_session(session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWydrukListy));
}

QList<QVariantMap> DefinedPrintout::catalogue() const
{
    const QStringList columns = m_session.store().columns(QStringLiteral("KartaP"));
    QList<QVariantMap> rows = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM POLAWZ ORDER BY Opis")));
    // Entries whose Pole names no card column are dropped, so the catalogue never offers a field
    // the card table lacks.
    rows.removeIf([&](const QVariantMap& r) {
        return db::matchingField(columns, field(r, QStringLiteral("Pole")).toString()).isEmpty();
    });
    return rows;
}

QList<QVariantMap> DefinedPrintout::columns() const
{
    return chosenColumns().columns();
}

void DefinedPrintout::add(qint64 idPola) const
{
    chosenColumns().add(idPola);
}

void DefinedPrintout::remove(qint64 idPolaDR) const
{
    chosenColumns().remove(idPolaDR);
}

void DefinedPrintout::move(qint64 idPolaDR, int step) const
{
    chosenColumns().move(idPolaDR, step);
}

int DefinedPrintout::width() const
{
    return chosenColumns().width();
}

QString DefinedPrintout::widthLabel(int width)
{
    return reports::PrintoutColumns::widthLabel(width);
}

// A new PrintoutColumns over the POLAWZ catalogue and the PolaDR choices is built on every call,
// so the next call sees what add, remove or move changed.
reports::PrintoutColumns DefinedPrintout::chosenColumns() const
{
    return {m_session.store(), QStringLiteral("POLAWZ"), QStringLiteral("PolaDR")};
}

QStringList DefinedPrintout::fields() const
{
    const QStringList cardColumns = m_session.store().columns(QStringLiteral("KartaP"));
    QStringList result;
    for (const QVariantMap& c : columns()) {
        const QString name = db::matchingField(cardColumns, field(c, QStringLiteral("Pole")).toString());
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

reports::ListReport DefinedPrintout::report(
    const QString& title, EmployeeOrder order, const EmployeeFilter* filter) const
{
    const QList<QVariantMap> chosen = columns();
    if (chosen.isEmpty())
        throw Error::refused(QStringLiteral("Proszę wybrać pola do wydruku."));
    reports::ListReport report;
    report.title = title.trimmed().isEmpty() ? QStringLiteral("Tytuł wydruku") : title;
    // width() counts each chosen column's width plus one. Up to 98 characters the page stays
    // portrait; 99 or more turn it landscape.
    report.orientation = width() <= 98 ? QPageLayout::Portrait : QPageLayout::Landscape;
    const QStringList cardColumns = m_session.store().columns(QStringLiteral("KartaP"));
    QStringList fields;
    for (const QVariantMap& c : chosen) {
        const QString name = db::matchingField(cardColumns, field(c, QStringLiteral("Pole")).toString());
        // A chosen column naming no card field gets neither a report column nor a cell, which
        // keeps each row aligned with report.columns.
        if (name.isEmpty())
            continue;
        const QString type = field(c, QStringLiteral("Typ")).toString();
        const auto format = type == QLatin1String("N") ? reports::CellFormat::Number
            : type == QLatin1String("D")               ? reports::CellFormat::Date
                                                       : reports::CellFormat::Text;
        // a character of the report's font is about 1.9 mm wide
        report.columns.append({field(c, QStringLiteral("Tytul")).toString(), QString(),
            std::max(10.0, field(c, QStringLiteral("Dlugosc")).toInt() * 1.9), format});
        fields << name;
    }
    QList<reports::ListRow> rows;
    // Employment::All means dismissed employees are printed too, and the filter, if any, applies
    // to the ordered read.
    for (const QVariantMap& e : EmployeeFile(m_session).employees(Employment::All, order, filter)) {
        QVariantList line;
        for (const QString& f : fields)
            line << field(e, f);
        rows << reports::ListRow::single(line);
    }
    report.setRows(rows);
    report.summarySums = false;
    return report;
}

}  // namespace zelbor::personnel
