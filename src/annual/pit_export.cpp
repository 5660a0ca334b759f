/*
 * Fills the DANEPIT table with one record per declaration row, then reads it back or copies it to
 * a dBase file. EksportujDanePIT checks rights, opens a transaction, makes sure the table and its
 * added fields exist, and deletes every record. For each row it then inserts a map that record()
 * builds from payer() plus the person's fields, marks and totals; fitTexts cuts texts to their
 * widths just before the insert. After the commit the records are read back by IDPit through
 * danePitRecords, which writeDanePitDbf also uses, together with danePitFields, for the dBase
 * layout.
 */
#include "annual/pit_export.h"
#include "common/text_format.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "db/dbase_file.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QDate>

namespace zelbor::annual {

namespace {

const QString kTable = QStringLiteral("DANEPIT");

// The fields the export adds to a table of the first layout.
QList<db::Field> addedFields()
{
    // These are the six totals record() fills from the row's sums. All of them are numbers, so
    // fitTexts never cuts them.
    QList<db::Field> fields;
    for (const char* name : {"BRUTTO", "KU", "DOCHOD", "ZALICZKA", "ZUSPR", "UBZDR"})
        fields.append({QString::fromLatin1(name), db::FieldType::Number});
    return fields;
}

void ensureTable(db::Store& store)
{
    // Only a missing table is created. ensureFields then adds any field of danePitFields that an
    // existing table lacks, so a table of the first layout gains the six totals.
    if (!store.tableExists(kTable))
        db::TworzTabeleDanePIT(store);
    db::ensureFields(store, kTable, danePitFields());
}

QVariant pick(const QVariantMap& map, const char* name)
{
    return db::field(map, QString::fromLatin1(name));
}

// The payer's part of every record.
QVariantMap payer(const PitContext& context, const QVariantMap& formValues)
{
    const QVariantMap& c = context.company;
    // The flag sets FOsFiz and FOsPraw as a complementary pair, so exactly one of them is true.
    const bool legalPerson = payerIsLegalPerson(c);
    QVariantMap r;
    r.insert(QStringLiteral("FNIP"), FormatujNIP(pick(c, "NIP").toString()));
    r.insert(QStringLiteral("FDO"), context.to);
    r.insert(QStringLiteral("FDOX"), pitDate(context.to));
    r.insert(QStringLiteral("FOsFiz"), !legalPerson);
    r.insert(QStringLiteral("FOsPraw"), legalPerson);
    // The name comes already formatted from pitFormValues. For a natural person it is therefore
    // surname, first name and birth date, as printed on the forms.
    r.insert(QStringLiteral("FNazwa"), formValues.value(QStringLiteral("P.nazwa")));
    const std::pair<const char*, const char*> address[]
        = {{"FKraj", "Kraj"}, {"FWoj", "Woj"}, {"FPowiat", "Powiat"}, {"FGmina", "Gmina"},
            {"FMiejscowosc", "Miejscowosc"}, {"FUlica", "Ulica"}, {"FNRDomu", "Dom"}, {"FNrLokalu", "Lokal"}};
    // Each pair copies the company parameter on the right, unchanged, into the export field on the
    // left; for example Dom goes into FNRDomu.
    for (const auto& [to, from] : address)
        r.insert(QString::fromLatin1(to), pick(c, from));
    r.insert(QStringLiteral("FKod"), FormatujKodPocztowy(pick(c, "Kod").toString()));
    return r;
}

// One person's record: the payer, the person's data and sums, the marks.
QVariantMap record(const PitContext& context, const QVariantMap& row)
{
    QVariantMap r = payer(context, pitFormValues(context, row));
    // the period starts no earlier than the employment
    const QDate hired = db::toDate(pick(row, "DataZatr"));
    // A hiring date inside the period moves the start to that date. An invalid hiring date, or one
    // not later than context.from, leaves the period's own start.
    const QDate start = hired.isValid() && hired > context.from ? hired : context.from;
    r.insert(QStringLiteral("FOD"), start);
    r.insert(QStringLiteral("FODX"), pitDate(start));
    // These are copied as raw values under the row's own names, not formatted as pitFormValues
    // formats them for print.
    for (const char* name : {"Nazwisko", "Imie", "IDPrac", "ROKpl", "BruttoOS", "KuOS", "ZUSprOS", "DochOpOS",
             "UbZdrOS", "ZaliczkaOS", "BruttoBO", "KuBO", "ZUSprBO", "DochOpBO", "UbZdrBO", "ZaliczkaBO", "ImieOjca",
             "DataUR", "ImieMatki", "NazwiskoP", "Imie2", "Kod", "Miejscowosc", "Ulica", "NrDomu", "NrLokalu", "Gmina",
             "Powiat", "Wojewodztwo", "Obywatelstwo", "Kraj", "NIP"})
        r.insert(QString::fromLatin1(name), pick(row, name));
    r.insert(QStringLiteral("DATAURX"), pitDate(pick(row, "DataUR")));
    r.insert(QStringLiteral("NazwaUS"), pick(row, "Nazwa"));
    // KU1 is always set and KU2 and KU3 always cleared. PitRT and PitRN mirror pitR as a
    // complementary pair.
    r.insert(QStringLiteral("KU1"), true);
    r.insert(QStringLiteral("KU2"), false);
    r.insert(QStringLiteral("KU3"), false);
    r.insert(QStringLiteral("PitRT"), context.pitR);
    r.insert(QStringLiteral("PitRN"), !context.pitR);
    r.insert(QStringLiteral("WystImie"), context.userFirstName);
    r.insert(QStringLiteral("WystNazwisko"), context.userSurname);
    // Only DOCHOD is renamed, taking the row's DOCHOP; the other totals keep their names.
    // db::number reads each one as a number.
    const std::pair<const char*, const char*> totals[] = {{"BRUTTO", "BRUTTO"}, {"KU", "KU"}, {"DOCHOD", "DOCHOP"},
        {"ZALICZKA", "ZALICZKA"}, {"ZUSPR", "ZUSPR"}, {"UBZDR", "UBZDR"}};
    for (const auto& [to, from] : totals)
        r.insert(QString::fromLatin1(to), db::number(row, QString::fromLatin1(from)));
    return r;
}

// Texts longer than their fields are cut, as the table holds them.
void fitTexts(QVariantMap& r)
{
    // Only Alpha fields present in r are cut, to their first f.size characters. For example, a
    // 45-character text in a 40-wide field keeps 40.
    for (const db::Field& f : danePitFields()) {
        auto it = r.find(f.name);
        if (it != r.end() && f.type == db::FieldType::Alpha && it->toString().size() > f.size)
            *it = it->toString().left(f.size);
    }
}

}  // namespace

QList<db::Field> danePitFields()
{
    // The catalogue's fields come first and the six totals follow. This is also the column order
    // of the dBase file.
    QList<db::Field> fields = db::catalog::describe(kTable)->fields;
    fields << addedFields();
    return fields;
}

QList<QVariantMap> EksportujDanePIT(
    const app::CompanySession& session, const PitContext& context, const QList<QVariantMap>& rows)
{
    // Rights are checked against the PIT declarations menu entry before the transaction opens or
    // anything is written.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    auto& store = session.store();
    db::Transaction tx(store);
    ensureTable(store);
    // The delete and the inserts share one transaction, so once committed the table holds only
    // this export's records.
    store.exec(QStringLiteral("DELETE FROM %1").arg(store.quotedTable(kTable)));
    // the payer's tax office, as the PIT-4 names it
    const QString office = app::companyTaxOffice(session, context.company);
    for (const QVariantMap& row : rows) {
        QVariantMap r = record(context, row);
        r.insert(QStringLiteral("FNazwaUS"), office);
        fitTexts(r);
        store.insert(kTable, r);
    }
    tx.commit();
    // The read-back happens after the commit, so the records returned are exactly those stored.
    return danePitRecords(session);
}

QList<QVariantMap> danePitRecords(const app::CompanySession& session)
{
    auto& store = session.store();
    // When the table has never been created, the result is an empty list and no query runs.
    if (!store.tableExists(kTable))
        return {};
    return db::rowsOf(store.exec(QStringLiteral("SELECT * FROM %1 ORDER BY IDPit").arg(store.quotedTable(kTable))));
}

void writeDanePitDbf(const app::CompanySession& session, const QString& path)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    // The same rights check as the export guards the file. The fields and records come from the
    // functions the export itself uses.
    db::writeDbaseFile(path, danePitFields(), danePitRecords(session));
}

}  // namespace zelbor::annual
