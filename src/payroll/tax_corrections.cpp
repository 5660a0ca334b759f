/*
 * Backs the correction screen for one month's tax and health entries. The constructor checks the
 * user's right to the menu entry, derives the month's PA, PB and PL table names, and requires the
 * PB table. The readers list employees, an employee's totals rows per list, and one list's "X"
 * (tax and health) and "Y" (contribution) entries. correct checks the typed values against
 * editableFields and asks for confirmation. Then, in one transaction, it reads the entry again,
 * writes the changes, and moves the employee's PB row by the change in KwotaC.
 */
#include "payroll/tax_corrections.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "app/table_presence.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/list_computation.h"

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

TaxCorrections::TaxCorrections(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kKorekty));
    m_pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    m_pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    m_pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    // Only the PB table is required here; PA and PL are not checked.
    app::requireTable(session.store(), m_pb + QStringLiteral(".db"));
}

QString TaxCorrections::title() const
{
    // The month is padded to two digits: month 3 of 2024 gives "[03\2024]", the doubled backslash
    // in the literal being one backslash.
    return QStringLiteral("Podatek dochodowy i składki ZUS [%1\\%2]").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year);
}

QList<QVariantMap> TaxCorrections::employees() const
{
    return rowsOf(m_session.store().exec(QStringLiteral("SELECT IDPrac, PRACOWNI, Nazwisko, Imie FROM KartaP ORDER BY ")
        + db::dialect::employeeNameOrder()));
}

int TaxCorrections::findEmployee(const QList<QVariantMap>& employees, const QString& text, int from)
{
    // A negative `from` starts at 0, so a search continuing after a hit passes hit + 1; only
    // Nazwisko is matched, never Imie.
    for (int i = std::max(0, from); i < employees.size(); ++i) {
        if (field(employees.at(i), QStringLiteral("Nazwisko")).toString().contains(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QList<QVariantMap> TaxCorrections::totalsRows(qint64 idPrac) const
{
    auto& store = m_session.store();
    // The LEFT JOIN keeps totals rows whose list is not in PA; their Nazwa is null.
    return rowsOf(store.exec(QStringLiteral("SELECT PB.*, PA.Nazwa FROM %1 PB LEFT JOIN %2 PA ON PA.IdLista = "
                                            "PB.IDLISTA WHERE PB.IDPRAC = ? ORDER BY PB.IDLISTA")
                                 .arg(store.quotedTable(m_pb), store.quotedTable(m_pa)),
        {idPrac}));
}

QList<QVariantMap> TaxCorrections::taxEntries(qint64 listId, qint64 idPrac) const
{
    auto& store = m_session.store();
    // An entry with CzyUbZDR set gets the fixed health description instead of its tax type's Opis,
    // whatever SymbolPodatku holds.
    return rowsOf(store.exec(
        QStringLiteral("SELECT E.*, CASE WHEN E.CzyUbZDR THEN 'Ubezpieczenie zdrowotne' ELSE T.Opis END AS Opis "
                       "FROM %1 E LEFT JOIN SKLPOD T ON T.Symbol = E.SymbolPodatku "
                       "WHERE E.IDLISTA = ? AND E.IDPRAC = ? AND E.ObliczWG = 'X' ORDER BY E.IDSP")
            .arg(store.quotedTable(m_pl)),
        {listId, idPrac}));
}

QList<QVariantMap> TaxCorrections::contributionEntries(qint64 listId, qint64 idPrac) const
{
    auto& store = m_session.store();
    return rowsOf(store.exec(QStringLiteral("SELECT E.*, Z.Opis FROM %1 E LEFT JOIN SKLZUS Z ON Z.IDSkladSpec = "
                                            "E.IDSKLADNIK WHERE E.IDLISTA = ? AND E.IDPRAC = ? AND E.ObliczWG = 'Y' "
                                            "ORDER BY E.IDSP")
                                 .arg(store.quotedTable(m_pl)),
        {listId, idPrac}));
}

const QStringList& TaxCorrections::editableFields()
{
    // correct matches each typed key against these names; a key not found here refuses the whole
    // correction before anything is asked or written.
    static const QStringList fields = {QStringLiteral("KwotaC"), QStringLiteral("STALAIND"), QStringLiteral("PROCIND"),
        QStringLiteral("KwotaB"), QStringLiteral("STAWIND")};
    return fields;
}

bool TaxCorrections::correct(Interaction& ui, qint64 idSP, const QVariantMap& values) const
{
    auto& store = m_session.store();
    // This first read only confirms that the entry exists before the question; the row that is
    // actually written is read again inside the transaction.
    const auto rows = rowsOf(store.exec(
        QStringLiteral("SELECT * FROM %1 WHERE IDSP = ? AND ObliczWG = 'X'").arg(store.quotedTable(m_pl)), {idSP}));
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma takiej pozycji podatku ani ubezpieczenia zdrowotnego."));
    QVariantMap entry = rows.first();
    QVariantMap changes;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = matchingField(editableFields(), it.key());
        if (name.isEmpty())
            throw Error::refused(QStringLiteral("Pola %1 nie można poprawiać.").arg(it.key()));
        // amounts in grosze, a rate in any precision; never a value that
        // is not finite, so the totals corrected by difference cannot drift
        const input::NumberRange range
            = name == QLatin1String("PROCIND") ? input::NumberRange{} : input::NumberRange::amount();
        const QVariant& typed = it.value();
        const std::optional<double> number = typed.typeId() == QMetaType::QString
            ? input::number(name, typed.toString(), range)
            : std::optional<double>(input::checkedNumber(name, typed.toDouble(), range));
        // Only a string can end here without a number, since the other path always wraps a value.
        if (!number)
            throw Error::refused(QStringLiteral("Pole %1: proszę podać kwotę.").arg(name));
        changes.insert(name, *number);
    }
    // The question comes before the transaction, so no write lock is held while the clerk decides.
    if (ui.ask(QStringLiteral("Dokonano zmian w kwotach podatku i ubezpieczeniu zdrowotnym.\r\nCzy napewno zapisać te "
                              "zmiany?"),
            QuestionButtons::YesNo)
        != Answer::Yes) {
        ui.inform(QStringLiteral("Zmiany nie zostały zapisane."));
        return false;
    }
    // read again and written under the write lock, with the month's lock
    // checked there
    db::Transaction tx(store);
    checkOpenPeriod(m_session, m_year, m_month);
    const auto current = rowsOf(store.exec(
        QStringLiteral("SELECT * FROM %1 WHERE IDSP = ? AND ObliczWG = 'X'").arg(store.quotedTable(m_pl)), {idSP}));
    if (current.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma takiej pozycji podatku ani ubezpieczenia zdrowotnego."));
    entry = current.first();
    // `before` comes from the row read under the transaction, so the difference is taken against
    // the stored value, not the one shown on screen.
    const double before = field(entry, QStringLiteral("KwotaC")).toDouble();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        entry.insert(it.key(), it.value());
    auto v = [&](const char* name) { return field(entry, QString::fromLatin1(name)).toDouble(); };
    // delta is how far the advance fell. Lowering KwotaC from 300 to 250 gives 50, which raises
    // NETTO and DOWYPLATY by 50 and lowers RAZEMPOTR by 50. A change to other fields alone gives
    // 0.
    const double delta = before - v("KwotaC");

    const auto totalsRows = rowsOf(
        store.exec(QStringLiteral("SELECT * FROM %1 WHERE IDLISTA = ? AND IDPRAC = ?").arg(store.quotedTable(m_pb)),
            {field(entry, QStringLiteral("IDLISTA")), field(entry, QStringLiteral("IDPRAC"))}));
    if (totalsRows.isEmpty())
        throw Error::refused(QStringLiteral("Brak wiersza podsumowania pracownika na tej liście."));
    const QVariantMap& totals = totalsRows.first();
    auto t = [&](const char* name) { return field(totals, QString::fromLatin1(name)).toDouble(); };
    QVariantMap corrected;
    // A health entry sets UbZDR to its amount and moves DUZ by delta. A tax entry copies its
    // figures into the totals: UbZDR and ODLICZENIA from KwotaPom, ZALICZKA, KU, UL, DOZAPL, and
    // DOCHOP as KwotaA less the costs, with DUP moved by delta. KwotaA and KwotaPom are not
    // editable, so their stored values are used: KwotaA 5000 with STALAIND corrected to 250 gives
    // DOCHOP 4750.
    if (field(entry, QStringLiteral("CzyUbZDR")).toBool()) {
        corrected.insert(QStringLiteral("UbZDR"), v("KwotaC"));
        corrected.insert(QStringLiteral("DUZ"), t("DUZ") + delta);
    } else {
        corrected.insert(QStringLiteral("UbZDR"), v("KwotaPom"));
        corrected.insert(QStringLiteral("ODLICZENIA"), v("KwotaPom"));
        corrected.insert(QStringLiteral("ZALICZKA"), v("KwotaC"));
        corrected.insert(QStringLiteral("KU"), v("STALAIND"));
        corrected.insert(QStringLiteral("UL"), v("STAWIND"));
        corrected.insert(QStringLiteral("DOCHOP"), v("KwotaA") - v("STALAIND"));
        corrected.insert(QStringLiteral("DOZAPL"), v("KwotaB"));
        corrected.insert(QStringLiteral("DUP"), t("DUP") + delta);
    }
    corrected.insert(QStringLiteral("NETTO"), t("NETTO") + delta);
    corrected.insert(QStringLiteral("RAZEMPOTR"), t("RAZEMPOTR") - delta);
    corrected.insert(QStringLiteral("DOWYPLATY"), t("DOWYPLATY") + delta);

    // Only the typed fields go to the entry; the totals row is found by the ID read under the
    // transaction.
    store.update(m_pl, changes, QStringLiteral("IDSP = ?"), {idSP});
    store.update(m_pb, corrected, QStringLiteral("ID = ?"), {field(totals, QStringLiteral("ID"))});
    tx.commit();
    ui.inform(QStringLiteral("Zmiany zostały zapisane. Proszę pamiętać o ponownym przepisaniu danych z wybranego "
                             "okresu do tabeli rocznej."));
    return true;
}

}  // namespace zelbor::payroll
