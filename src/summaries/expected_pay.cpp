/*
 * Builds the "Przewidywane wynagrodzenia" view. expectedPay checks the user's rights for its menu
 * entry, loads the company parameters once, reads every employee card in the dialect's name order
 * and estimates a gross amount per card. expectedPayReport lays those rows out as a three-column
 * list report. The row keys NazIm, Srednia3 and xBrutto are what ties the two functions together.
 */
#include "summaries/expected_pay.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "personnel/employee_card.h"

namespace zelbor::summaries {

using db::field;

QList<QVariantMap> expectedPay(const app::CompanySession& session)
{
    // The rights check comes before any query on the store.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kPrzewidywane));
    // Loaded once and handed to each card's estimate rather than read again per employee.
    const QVariantMap parameters = app::loadParameters(session);
    QList<QVariantMap> rows;
    for (const QVariantMap& card : db::rowsOf(session.store().exec(
             QStringLiteral("SELECT IDPrac, Nazwisko, Imie, Srednia3, KUmc2, ULmc2 FROM KartaP ORDER BY %1")
                 .arg(db::dialect::employeeNameOrder())))) {
        // NazIm joins surname and first name with a single space.
        rows << QVariantMap{{QStringLiteral("IDPrac"), field(card, QStringLiteral("IDPrac"))},
            {QStringLiteral("NazIm"),
                QString(field(card, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                    + field(card, QStringLiteral("Imie")).toString())},
            {QStringLiteral("Srednia3"), field(card, QStringLiteral("Srednia3"))},
            {QStringLiteral("xBrutto"), personnel::expectedGross(card, parameters)}};
    }
    return rows;
}

reports::ListReport expectedPayReport(const QList<QVariantMap>& rows)
{
    reports::ListReport report;
    report.title = QStringLiteral("Przewidywane wynagrodzenia pracowników");
    report.printedAt = false;
    report.summarySums = false;
    // The order of these three columns must match the three values in each ListRow below: name,
    // Srednia3 under the net heading, then xBrutto.
    report.columns = {{QStringLiteral("Nazwisko i imię"), QString(), 80},
        {QStringLiteral("Należna kwota netto"), QString(), 40, reports::CellFormat::Amount},
        {QStringLiteral("Obliczona kwota brutto"), QString(), 40, reports::CellFormat::Amount}};
    QList<reports::ListRow> lines;
    for (const QVariantMap& r : rows)
        lines << reports::ListRow::single({field(r, QStringLiteral("NazIm")), field(r, QStringLiteral("Srednia3")),
            field(r, QStringLiteral("xBrutto"))});
    report.setRows(lines);
    return report;
}

}  // namespace zelbor::summaries
