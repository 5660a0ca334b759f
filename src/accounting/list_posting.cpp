/*
 * Posts a month's payroll lists: fills the account fields of each entry in the month's PL table
 * and the analytics of each list row in PA. The constructor checks the user's right and that both
 * tables exist. DekretujListe and DekretujWszystko read the catalogue once (component, tax and ZUS
 * rows by id, and the employees' analytics), then postList handles each list in one transaction:
 * it copies A1/A2 from TabListy into PA and runs three passes (components, tax entries with TypSkl
 * X, ZUS entries with Y), each computing every entry through postEntry and writing it back by
 * IDSP. DekretujListy only refreshes the PA analytics of all lists.
 */
#include "accounting/list_posting.h"

#include "accounting/posting_rules.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/bulk_insert.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/component_names.h"

#include <QHash>

#include <cmath>

namespace zelbor::accounting {

namespace {

QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString().trimmed();
}

bool flag(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toBool();
}

// The name comes from Nazwa for components and from Opis otherwise; the storno flag from Obliczany
// for components and from Zaok otherwise; the work order is read only for components, A1uz/A2uz
// only for tax and PlaciPracownik only for insurance.
PostingSource sourceOf(EntryKind kind, const QVariantMap& r)
{
    PostingSource s;
    s.found = true;
    s.name = kind == EntryKind::Component ? text(r, "Nazwa") : text(r, "Opis");
    s.side = text(r, "Strona");
    s.a1 = text(r, "A1");
    s.a2 = text(r, "A2");
    s.kontoPanal = flag(r, "KontoPanal");
    s.fixedContra = flag(r, "CzyAP");
    s.contra = text(r, "AP");
    s.storno = kind == EntryKind::Component ? flag(r, "Obliczany") : flag(r, "Zaok");
    if (kind == EntryKind::Component)
        s.workOrder = text(r, "Zlecenie");
    if (kind == EntryKind::Tax) {
        s.a1uz = text(r, "A1uz");
        s.a2uz = text(r, "A2uz");
    }
    if (kind == EntryKind::Insurance)
        s.employeePays = flag(r, "PlaciPracownik");
    return s;
}

// The three passes: their filter, caption and report heading.
struct Pass {
    EntryKind kind;
    const char* condition;
    const char* caption;
    const char* heading;
};
// The order matches the tables and keys in readCatalogue and the index k in postList, so
// sources[k] describes pass k; the component pass also takes entries whose TypSkl is NULL, through
// COALESCE.
const Pass kPasses[] = {
    {EntryKind::Component, "COALESCE(TypSkl, '') NOT IN ('X', 'Y')", "Składniki płacowe...", "Składniki płacowe: "},
    {EntryKind::Tax, "TypSkl = 'X'", "Składniki podatku...", "Składniki podatku: "},
    {EntryKind::Insurance, "TypSkl = 'Y'", "Składniki ZUS...", "Składniki ZUS: "},
};

}  // namespace

// The catalogue rows and the employees, read once per run.
struct ListPosting::Catalogue {
    // Indexed like kPasses: 0 from SKLADNIK by IDSkladnik, 1 from SKLPOD and 2 from SKLZUS, both
    // by IDSkladSpec.
    QHash<qint64, PostingSource> sources[3];
    QHash<qint64, PostingEmployee> employees;
};

ListPosting::ListPosting(const app::CompanySession& session, Interaction& ui, int year, int month)
    : m_session(session), m_ui(ui), m_year(year), m_month(month),
      m_pa(db::periodTableName(db::PeriodFamily::PA, year, month)),
      m_pl(db::periodTableName(db::PeriodFamily::PL, year, month))
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDekretowanie));
    // Both month tables must exist; for March 2002 the refusal names "03/2002".
    if (!session.store().tableExists(m_pa) || !session.store().tableExists(m_pl)) {
        throw Error::refused(
            QStringLiteral("Brak list płac z miesiąca %1/%2.").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    }
}

QList<QVariantMap> ListPosting::lists() const
{
    auto& store = m_session.store();
    // DekretujWszystko posts the lists in this order, by IdLista.
    return db::rowsOf(store.exec(
        QStringLiteral("SELECT IdLista, Nazwa, A1, A2 FROM %1 ORDER BY IdLista").arg(store.quotedTable(m_pa))));
}

QList<QVariantMap> ListPosting::entries() const
{
    auto& store = m_session.store();
    // The LEFT JOIN keeps entries whose employee has no card, with empty name columns.
    return db::rowsOf(store.exec(
        QStringLiteral("SELECT PL.IDLISTA, K.Nazwisko, K.Imie, %2 AS Skladnik, PL.KwotaC, PL.Wn, PL.Ma, PL.A1skl, "
                       "PL.A2skl, PL.A1pr, PL.A2pr, PL.PoleNag, PL.WYPLACANE FROM %1 PL "
                       "LEFT JOIN KartaP K ON K.IDPrac = PL.IDPRAC %3ORDER BY PL.IDLISTA, PL.IDSP")
            .arg(store.quotedTable(m_pl), payroll::kComponentName, payroll::componentNameJoins(QStringLiteral("PL")))));
}

QStringList ListPosting::DekretujListe(qint64 listId)
{
    auto& store = m_session.store();
    // A list that is not in the month's PA is refused before any catalogue is read.
    if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdLista = ?").arg(store.quotedTable(m_pa)), {listId})
            .toInt()
        == 0) {
        throw Error::refused(QStringLiteral("Lista nr %1 nie należy do miesiąca %2/%3.")
                                 .arg(listId)
                                 .arg(m_month, 2, 10, QLatin1Char('0'))
                                 .arg(m_year));
    }
    // A single-list run reads its own catalogue; DekretujWszystko reads one and shares it across
    // all lists.
    return postList(listId, readCatalogue());
}

// The describing rows and the employees' analytics, read once per run.
ListPosting::Catalogue ListPosting::readCatalogue() const
{
    auto& store = m_session.store();
    Catalogue catalogue;
    const char* const tables[] = {"SKLADNIK", "SKLPOD", "SKLZUS"};
    const char* const keys[] = {"IDSkladnik", "IDSkladSpec", "IDSkladSpec"};
    for (int k = 0; k < 3; ++k) {
        for (const QVariantMap& r :
            db::rowsOf(store.exec(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tables[k])))))
            catalogue.sources[k].insert(
                db::field(r, QString::fromLatin1(keys[k])).toLongLong(), sourceOf(kPasses[k].kind, r));
    }
    for (const QVariantMap& r : db::rowsOf(store.exec(QStringLiteral("SELECT IDPrac, A1, A2, Nazwisko FROM KartaP"))))
        catalogue.employees.insert(
            db::field(r, QStringLiteral("IDPrac")).toLongLong(), {text(r, "A1"), text(r, "A2"), text(r, "Nazwisko")});
    return catalogue;
}

QStringList ListPosting::postList(qint64 listId, const Catalogue& catalogue)
{
    auto& store = m_session.store();
    // value(0) yields an empty map when TabListy has no row for the list.
    const QVariantMap definition = db::rowsOf(
        store.exec(QStringLiteral("SELECT Nazwa, A1, A2, KontoPanal FROM TabListy WHERE IdLista = ?"), {listId}))
                                       .value(0);

    QStringList report;
    // The PA update and all three passes are committed together.
    db::Transaction tx(store);
    store.exec(QStringLiteral("UPDATE %1 SET A1 = ?, A2 = ? WHERE IdLista = ?").arg(store.quotedTable(m_pa)),
        {db::field(definition, QStringLiteral("A1")), db::field(definition, QStringLiteral("A2")), listId});
    // The report heading uses the name stored in PA, not the one in TabListy.
    const QString name
        = store.scalar(QStringLiteral("SELECT Nazwa FROM %1 WHERE IdLista = ?").arg(store.quotedTable(m_pa)), {listId})
              .toString();
    report << QStringLiteral("Lista płac: [%1]").arg(name) << QString(50, u'-');
    for (int k = 0; k < 3; ++k)
        report << postKind(k, listId, flag(definition, "KontoPanal"), catalogue);
    tx.commit();
    return report;
}

QStringList ListPosting::postKind(int k, qint64 listId, bool listKontoPanal, const Catalogue& catalogue)
{
    auto& store = m_session.store();
    const Pass& pass = kPasses[k];
    const QList<QVariantMap> entries = db::rowsOf(store.exec(
        QStringLiteral("SELECT IDSP, IDPRAC, IDSKLADNIK, CzyUbZDR FROM %1 WHERE IDLISTA = ? AND %2 ORDER BY IDSP")
            .arg(store.quotedTable(m_pl), QString::fromLatin1(pass.condition)),
        {listId}));
    QStringList report{QString::fromUtf8(pass.heading) + QString::number(entries.size()) + QStringLiteral(" pozycji.")};
    ProgressScope progress(m_ui, QString::fromUtf8(pass.caption), {});
    // Keyed by IDSP: each update() passes the ten columns in this order and then the key.
    db::BulkUpdate update(store, m_pl,
        {QStringLiteral("Wn"), QStringLiteral("Ma"), QStringLiteral("A1skl"), QStringLiteral("A2skl"),
            QStringLiteral("A1pr"), QStringLiteral("A2pr"), QStringLiteral("PoleNag"), QStringLiteral("Pracownik"),
            QStringLiteral("WYPLACANE"), QStringLiteral("CzyUbZDR")},
        QStringLiteral("IDSP"));
    int done = 0;
    for (const QVariantMap& entry : entries) {
        // An id missing from the catalogue gives a default-constructed source or employee from
        // QHash::value, and postEntry receives that.
        const PostingSource source
            = catalogue.sources[k].value(db::field(entry, QStringLiteral("IDSKLADNIK")).toLongLong());
        const PostingEmployee employee
            = catalogue.employees.value(db::field(entry, QStringLiteral("IDPRAC")).toLongLong());
        const bool health = flag(entry, "CzyUbZDR");
        const PostedEntry e = postEntry(pass.kind, source, employee, listKontoPanal, health);
        report << e.gaps;
        // CzyUbZDR keeps the entry's own flag unless postEntry supplies a value.
        update.update({e.wn, e.ma, e.a1skl, e.a2skl, e.a1pr, e.a2pr, e.poleNag, e.pracownik, e.wyplacane,
            e.czyUbZdr.value_or(health), db::field(entry, QStringLiteral("IDSP"))});
        ++done;
        // The percentage is rounded: 1 of 3 entries done gives 33; the loop runs only when there
        // are entries, so the division never has zero below it.
        progress.percent(int(std::lround(done * 100.0 / double(entries.size()))));
    }
    report << QStringLiteral("Zakończono na pozycji: %1").arg(done);
    // The insurance pass is the last one, so it closes the list's report with the ending line.
    report << (pass.kind == EntryKind::Insurance ? QStringLiteral("------------------------------------ koniec")
                                                 : QString(43, u'-'));
    return report;
}

QStringList ListPosting::DekretujWszystko()
{
    QStringList report;
    const Catalogue catalogue = readCatalogue();
    for (const QVariantMap& list : lists())
        report << postList(db::field(list, QStringLiteral("IdLista")).toLongLong(), catalogue);
    return report;
}

QString ListPosting::DekretujListy()
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // Each PA row takes A1 and A2 from its TabListy row; a list without one gets NULL from the
    // subqueries.
    store.exec(QStringLiteral("UPDATE %1 SET A1 = (SELECT T.A1 FROM TabListy T WHERE T.IdLista = %1.IdLista), "
                              "A2 = (SELECT T.A2 FROM TabListy T WHERE T.IdLista = %1.IdLista)")
                   .arg(store.quotedTable(m_pa)));
    tx.commit();
    return QStringLiteral("Listy płac miesiąca %1/%2 - zostały podekretowane, zgodnie z analityką określoną w tabeli "
                          "list płac.")
        .arg(m_month)
        .arg(m_year);
}

}  // namespace zelbor::accounting
