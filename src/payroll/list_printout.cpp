#include "payroll/list_printout.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/rights.h"
#include "app/table_presence.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "payroll/record.h"

#include <QSqlQuery>

namespace zelbor::payroll {

namespace {

// The company's name and address lines of the page header.
QStringList companyLines(const app::CompanySession& session)
{
    const auto rows = rowsOf(session.store().exec(
        QStringLiteral("SELECT NazwaFirmy, Ulica, Dom, Lokal, Kod, Miejscowosc FROM PARAM WHERE Firma = ?"),
        {session.firma()}));
    const QVariantMap p = rows.isEmpty() ? QVariantMap() : rows.first();
    auto text = [&](const char* name) { return field(p, QString::fromLatin1(name)).toString(); };
    const QString street = text("Ulica").isEmpty() ? QString()
                                                   : QStringLiteral("ul.: ") + text("Ulica") + QLatin1Char(' ')
            + text("Dom") + QStringLiteral(" / ") + text("Lokal");
    return {text("NazwaFirmy"), street, text("Kod") + QLatin1Char(' ') + text("Miejscowosc")};
}

struct AmountColumn {
    const char* title;
    const char* group;
    const char* field;  // a totals field, or a value computed below
};

const AmountColumn kAmounts[] = {{"Wynagr.\npracow.\nbrutto", "", "BRUTTO"},
    {"ubezp.\nemeryt.", "Ubezpieczenia społeczne", "FePR"}, {"ubezp.\nrent.", "Ubezpieczenia społeczne", "FrPR"},
    {"ubezp.\nchorob.", "Ubezpieczenia społeczne", "FcPR"}, {"Wynagr.\npracow.\nnetto", "", "PODSTAWA"},
    {"Koszty\nuzysk.\nprzych.", "", "KU"}, {"Ulga\npodatk.", "", "UL"}, {"Ubezpiecz.\nzdrowotne", "", "UbZDR"},
    {"Zaliczka\nna\npodatek", "", "ZALICZKA"}, {"Inne\npotrącenia", "", "POTRACENIA"},
    {"Zas. rodz.\n+wych.", "Zasiłki i dodatki", "ZasRodzWych"}, {"Inne zasił.\nz ZUS", "Zasiłki i dodatki", "REFUND"},
    {"Inne\ndodatki", "Zasiłki i dodatki", "ZALWYN"}, {"Do\nwypłaty", "", "DOWYPLATY"}};

}  // namespace

reports::ListReport payrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("lista_miesieczna")));
    const auto& store = session.store();
    const QString paName = db::periodTableName(db::PeriodFamily::PA, year, month);
    app::requireTable(store, paName + QStringLiteral(".db"));
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const auto headers = rowsOf(
        store.exec(QStringLiteral("SELECT * FROM %1 WHERE IdLista = ?").arg(store.quotedTable(paName)), {listId}));
    if (headers.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma listy płac %1 w miesiącu %2/%3.")
                                 .arg(listId)
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(year));
    const QString name = field(headers.first(), QStringLiteral("Nazwa")).toString();

    reports::ListReport report;
    report.title = name;
    report.orientation = QPageLayout::Landscape;
    report.headerLines
        = QStringList{name + QStringLiteral("   ID: ") + QString::number(listId)} + companyLines(session);
    report.columns = {{QStringLiteral("L.p."), QString(), 8}, {QStringLiteral("Nr\newid."), QString(), 10},
        {QStringLiteral("Nazwisko i imię"), QString(), 35}};
    for (const auto& a : kAmounts) {
        report.columns.append(
            {QString::fromUtf8(a.title), QString::fromUtf8(a.group), 16, reports::CellFormat::Amount, true});
    }

    const auto employees = rowsOf(store.exec(
        QStringLiteral("SELECT K.Nazwisko, K.Imie, K.PRACOWNI, PB.* FROM %1 PB JOIN KartaP K ON PB.IDPRAC = K.IDPrac "
                       "WHERE PB.IDLISTA = ? ORDER BY %2")
            .arg(pb,
                order == PrintOrder::Symbol ? QStringLiteral("K.PRACOWNI, K.IDPrac")
                                            : QStringLiteral("K.Nazwisko, K.Imie, K.IDPrac")),
        {listId}));
    QList<reports::ListRow> rows;
    for (const QVariantMap& e : employees) {
        auto number = [&](const QString& f) { return field(e, f).toDouble(); };
        const QString lp = QString::number(rows.size() + 1) + QLatin1Char('.');
        const QString fullName = field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie")).toString();
        QVariantList line = {lp, field(e, QStringLiteral("PRACOWNI")), fullName};
        for (const auto& a : kAmounts) {
            const QString f = QString::fromLatin1(a.field);
            line << (f == QLatin1String("ZasRodzWych") ? number(QStringLiteral("Zrodz"))
                        + number(QStringLiteral("Zwych")) + number(QStringLiteral("Zpiel"))
                                                       : number(f));
        }
        rows << reports::ListRow::single(line);
    }
    report.setRows(rows);
    report.closingLines = {QString(),
        QStringLiteral("Sporządził(a): data ............ podpis ....................          "
                       "Zatwierdził(a): data ............ podpis ...................."),
        QString()};
    return report;
}

}  // namespace zelbor::payroll
