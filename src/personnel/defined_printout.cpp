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
    rows.removeIf([&](const QVariantMap& r) {
        return db::matchingField(columns, field(r, QStringLiteral("Pole")).toString()).isEmpty();
    });
    return rows;
}

QList<QVariantMap> DefinedPrintout::columns() const
{
    return db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM PolaDR ORDER BY Kolej, IDPola")));
}

void DefinedPrintout::add(qint64 idPola) const
{
    auto& store = m_session.store();
    const auto rows = db::rowsOf(store.exec(QStringLiteral("SELECT * FROM POLAWZ WHERE IDPola = ?"), {idPola}));
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma takiego pola w katalogu."));
    const QVariantMap& f = rows.first();
    const int count = store.scalar(QStringLiteral("SELECT COUNT(*) FROM PolaDR")).toInt();
    store.insert(QStringLiteral("PolaDR"),
        {{QStringLiteral("Tabela"), field(f, QStringLiteral("Tabela"))},
            {QStringLiteral("Pole"), field(f, QStringLiteral("Pole"))},
            {QStringLiteral("Opis"), field(f, QStringLiteral("Opis"))},
            {QStringLiteral("Tytul"), field(f, QStringLiteral("Tytul"))},
            {QStringLiteral("Typ"), field(f, QStringLiteral("Typ"))},
            {QStringLiteral("Dlugosc"), field(f, QStringLiteral("Dlugosc"))}, {QStringLiteral("Kolej"), count + 1}});
}

void DefinedPrintout::remove(qint64 idPolaDR) const
{
    m_session.store().exec(QStringLiteral("DELETE FROM PolaDR WHERE IDPola = ?"), {idPolaDR});
}

void DefinedPrintout::move(qint64 idPolaDR, int step) const
{
    const QList<QVariantMap> chosen = columns();
    qsizetype at = -1;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (field(chosen.at(i), QStringLiteral("IDPola")).toLongLong() == idPolaDR)
            at = i;
    }
    const qsizetype other = at + step;
    if (at < 0 || other < 0 || other >= chosen.size())
        return;
    // the two columns exchange their positions together
    auto& store = m_session.store();
    db::Transaction tx(store);
    store.update(QStringLiteral("PolaDR"),
        {{QStringLiteral("Kolej"), field(chosen.at(other), QStringLiteral("Kolej"))}}, QStringLiteral("IDPola = ?"),
        {idPolaDR});
    store.update(QStringLiteral("PolaDR"), {{QStringLiteral("Kolej"), field(chosen.at(at), QStringLiteral("Kolej"))}},
        QStringLiteral("IDPola = ?"), {field(chosen.at(other), QStringLiteral("IDPola"))});
    tx.commit();
}

int DefinedPrintout::width() const
{
    int sum = 0;
    for (const QVariantMap& c : columns())
        sum += field(c, QStringLiteral("Dlugosc")).toInt() + 1;
    return sum;
}

QString DefinedPrintout::widthLabel(int width)
{
    const QString layout = width <= 98 ? QStringLiteral(" ,strona A4, układ pionowy")
        : width <= 143                 ? QStringLiteral(" ,strona A4, układ poziomy")
                       : QStringLiteral(" ,strona A4, niektóre kolumny nie mieszczą się na wydruku!");
    return QStringLiteral("Znaków: %1").arg(width) + layout;
}

reports::ListReport DefinedPrintout::report(
    const QString& title, EmployeeOrder order, const EmployeeFilter* filter) const
{
    const QList<QVariantMap> chosen = columns();
    if (chosen.isEmpty())
        throw Error::refused(QStringLiteral("Proszę wybrać pola do wydruku."));
    reports::ListReport report;
    report.title = title.trimmed().isEmpty() ? QStringLiteral("Tytuł wydruku") : title;
    report.orientation = width() <= 98 ? QPageLayout::Portrait : QPageLayout::Landscape;
    const QStringList cardColumns = m_session.store().columns(QStringLiteral("KartaP"));
    QStringList fields;
    for (const QVariantMap& c : chosen) {
        const QString name = db::matchingField(cardColumns, field(c, QStringLiteral("Pole")).toString());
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
