/*
 * Serves the employee card window and its list. Free helpers give the caption and toggle button
 * for the three employment views, which cycle All, Employed, Dismissed and back to All; they also
 * check PESEL and NIP check digits and count calendar ages. EmployeeFile checks the user's rights
 * for the card menu entry on construction, then reads and writes KartaP through the session's
 * store. Saving runs the name check, fills place-of-work symbols from their dictionaries and
 * stores the account in its stored form, then either inserts with a width check or writes only the
 * changed fields. Removal refuses cards already in use, asks the clerk, archives, then deletes the
 * dependent rows and the card in one transaction.
 */
#include "personnel/employee_card.h"

#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/account_number.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "personnel/employee_filter.h"

#include <QSqlQuery>

#include <algorithm>

namespace zelbor::personnel {

using db::field;

// The All case breaks out to the shared fallback, which also answers for any value outside the
// three enumerators.
QString cardCaption(Employment employment)
{
    switch (employment) {
    case Employment::Employed: return QStringLiteral("Kartoteka pracownicza - zatrudnieni");
    case Employment::Dismissed: return QStringLiteral("Kartoteka pracownicza - zwolnieni");
    case Employment::All: break;
    }
    return QStringLiteral("Kartoteka pracownicza - wszyscy pracownicy");
}

// The button names the view it leads to: from Employed it reads "Zwoln.", and nextEmployment turns
// Employed into Dismissed.
QString employmentButton(Employment employment)
{
    switch (employment) {
    case Employment::Employed: return QStringLiteral("Zwoln.");
    case Employment::Dismissed: return QStringLiteral("Wszyscy");
    case Employment::All: break;
    }
    return QStringLiteral("Zatrud.");
}

Employment nextEmployment(Employment employment)
{
    switch (employment) {
    case Employment::All: return Employment::Employed;
    case Employment::Employed: return Employment::Dismissed;
    case Employment::Dismissed: break;
    }
    return Employment::All;
}

bool isValidPesel(const QString& pesel)
{
    static const int weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    // Anything but exactly eleven digits fails at once; unlike the NIP, spaces or dashes are not
    // stripped here.
    if (pesel.size() != 11 || !std::all_of(pesel.cbegin(), pesel.cend(), [](QChar c) { return c.isDigit(); }))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += weights[i] * pesel.at(i).digitValue();
    // The first ten digits are weighted 1, 3, 7, 9 in turn, and the check digit is ten minus the
    // sum's last digit, with 10 folded to 0. A sum of 101 needs 9; a sum of 120 needs 0.
    return (10 - sum % 10) % 10 == pesel.at(10).digitValue();
}

bool isValidNip(const QString& nip)
{
    static const int weights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    QString digits = nip;
    // Dashes and spaces are stripped first, so a number typed in groups is checked on its ten
    // digits alone.
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (digits.size() != 10 || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * digits.at(i).digitValue();
    // The check digit is the weighted sum modulo 11: a sum of 123 leaves 2, so the tenth digit
    // must be 2. A remainder of 10 matches no single digit and always fails.
    return sum % 11 != 10 && sum % 11 == digits.at(9).digitValue();
}

Age employmentLength(const QDate& from, const QDate& to)
{
    // Both ends count as days of employment. From the 1st to the 30th of a 30-day month, the end
    // moves to the 1st of the next month, giving one month and zero days instead of 29 days.
    return ageOf(from, to.addDays(1));
}

Age ageOf(const QDate& birth, const QDate& today)
{
    // An invalid birth date, or a today before it, gives the empty Age rather than negative
    // counts.
    if (!birth.isValid() || today < birth)
        return {};
    // completed years, months and days of the calendar
    int years = today.year() - birth.year();
    // A year is not complete until the birth day-of-month is reached: for someone born on the
    // 20th, on the 10th of the birth month the count is one lower.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    const QDate anniversary = birth.addYears(years);
    int months = 0;
    // Whole months are counted from the last anniversary, and at most 11 fit before the next one.
    // The remainder becomes the days since the last month boundary reached.
    while (months < 11 && anniversary.addMonths(months + 1) <= today)
        ++months;
    return {years, months, static_cast<int>(anniversary.addMonths(months).daysTo(today))};
}

namespace {

// The default employee's settings a new employee starts with.
const char* const kCopiedFromDefault[] = {"Plec", "Krewny", "KodPok", "Obywatelstwo", "Kraj", "CudzStP", "CudzCzP",
    "KodDok", "KodKCH", "NazwaKCH", "Etat", "Rok1", "KUmc1", "KUro1", "ULmc1", "ULro1", "Rok2", "KUmc2", "KUro2",
    "ULmc2", "ULro2", "KodPrac", "KodWyrej", "KodWyksz", "KodZawodu", "KodPrSzW", "SGrZaw", "IdGrZaw", "SOddzial",
    "IdOddzial", "SWydzial", "IdWydzial", "SDzial", "IdDzial", "A1", "A2"};

// The employee's own rows in the dependent tables.
const char* const kDependentTables[] = {"KartaSA", "Rodzina", "KartaAB", "KartaBA", "KartaUP", "KartaPop"};

double number(const QVariantMap& row, const char* name)
{
    // A null or non-numeric value converts to 0, so absent fields add nothing to the sums below.
    return field(row, QString::fromLatin1(name)).toDouble();
}

}  // namespace

EmployeeFile::EmployeeFile(const app::CompanySession& session) : m_session(session)
{
    // Every EmployeeFile starts with the rights check for the card menu entry, so each use of the
    // class passes through it.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kKartoteki));
}

QList<QVariantMap> EmployeeFile::employees(
    Employment employment, EmployeeOrder order, const EmployeeFilter* filter) const
{
    // Employed and dismissed differ only in whether DataZwol is set; All adds no WHERE clause.
    QString where;
    if (employment == Employment::Employed)
        where = QStringLiteral(" WHERE DataZwol IS NULL");
    else if (employment == Employment::Dismissed)
        where = QStringLiteral(" WHERE DataZwol IS NOT NULL");
    // Symbol order breaks ties on PRACOWNI by IDPrac; the name order comes from the SQL dialect
    // helper.
    const QString orderBy = order == EmployeeOrder::Symbol ? QStringLiteral("PRACOWNI, IDPrac")
        : order == EmployeeOrder::Id                       ? QStringLiteral("IDPrac")
                                                           : db::dialect::employeeNameOrder();
    QList<QVariantMap> rows
        = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM KartaP%1 ORDER BY %2").arg(where, orderBy)));
    // The filter runs in memory on full rows after the query, so it can test any card column. A
    // null or empty filter keeps every row.
    if (filter && !filter->isEmpty())
        rows.removeIf([filter](const QVariantMap& row) { return !filter->matches(row); });
    return rows;
}

QVariantMap EmployeeFile::record(qint64 idPrac) const
{
    const auto rows
        = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac = ?"), {idPrac}));
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma kartoteki pracownika o numerze %1.").arg(idPrac));
    return rows.first();
}

QVariantMap EmployeeFile::newEmployee() const
{
    // Narachun and WypPrzel keep these values in every case. KodPrac is overwritten when a default
    // employee exists, because it is in the copied list.
    QVariantMap record = {{QStringLiteral("Narachun"), QStringLiteral("N")}, {QStringLiteral("WypPrzel"), false},
        {QStringLiteral("KodPrac"), QStringLiteral("011000")}};
    const QVariant idDefault
        = m_session.store().scalar(QStringLiteral("SELECT IDPracD FROM PARAM WHERE Firma = ?"), {m_session.firma()});
    const auto defaults
        = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac = ?"), {idDefault}));
    // With no default employee set in PARAM for this firm, or when that card is gone, the bare
    // record is returned without the placeholder names.
    if (idDefault.isNull() || defaults.isEmpty())
        return record;
    record.insert(QStringLiteral("Nazwisko"), QStringLiteral("Nowy"));
    record.insert(QStringLiteral("Imie"), QStringLiteral("Pracownik"));
    // Every listed field is copied even when the default card leaves it empty, so the new card
    // starts with exactly the template's settings.
    for (const char* name : kCopiedFromDefault) {
        const QString f = QString::fromLatin1(name);
        record.insert(f, field(defaults.first(), f));
    }
    return record;
}

// A text longer than its field is refused, never cut.
void EmployeeFile::checkWidths(const QVariantMap& values)
{
    const auto description = db::catalog::findFixed(QStringLiteral("KartaP"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only Alpha fields of the fixed KartaP description are checked, with the length counted
        // in characters. A key the description does not know, or a missing description, passes.
        const db::Field* f = description ? description->field(it.key()) : nullptr;
        if (f && f->type == db::FieldType::Alpha && it.value().toString().size() > f->size)
            throw Error::refused(QStringLiteral("Pole %1: tekst \"%2\" jest dłuższy niż %3 znaków - proszę skrócić.")
                                     .arg(f->name, it.value().toString())
                                     .arg(f->size));
    }
}

void EmployeeFile::checkBeforeSave(const QVariantMap& record)
{
    // A blank or whitespace-only surname and first name are refused before anything is written,
    // the surname first.
    if (field(record, QStringLiteral("Nazwisko")).toString().trimmed().isEmpty())
        throw Error::refused(QStringLiteral("Nazwisko pracownika musi być wpisane - proszę wypełnić."));
    if (field(record, QStringLiteral("Imie")).toString().trimmed().isEmpty())
        throw Error::refused(QStringLiteral("Imię pracownika musi być wpisane - proszę uzupełnić."));
}

QHash<QString, QString> EmployeeFile::fieldTitles() const
{
    QHash<QString, QString> titles;
    QSqlQuery q = m_session.store().exec(
        QStringLiteral("SELECT Pole, Tytul FROM POLAWZ WHERE Tabela = 'KartaP' AND Tytul IS NOT NULL"));
    while (q.next())
        titles.insert(q.value(0).toString().toUpper(), q.value(1).toString());
    return titles;
}

// These only collect messages. An empty PESEL or NIP is not checked at all.
QStringList EmployeeFile::warningsOnSave(const QVariantMap& record)
{
    QStringList warnings;
    const QString pesel = field(record, QStringLiteral("PESEL")).toString().trimmed();
    if (!pesel.isEmpty() && !isValidPesel(pesel))
        warnings << QStringLiteral("Numer PESEL %1 ma błędną cyfrę kontrolną - proszę sprawdzić.").arg(pesel);
    const QString nip = field(record, QStringLiteral("NIP")).toString().trimmed();
    if (!nip.isEmpty() && !isValidNip(nip))
        warnings << QStringLiteral("Numer NIP %1 ma błędną cyfrę kontrolną - proszę sprawdzić.").arg(nip);
    const QString account = nrbWarning(field(record, QStringLiteral("Rachunek")).toString(),
        QStringLiteral("pracownika %1 %2")
            .arg(field(record, QStringLiteral("Nazwisko")).toString().trimmed(),
                field(record, QStringLiteral("Imie")).toString().trimmed()));
    if (!account.isEmpty())
        warnings << account;
    // The costs warning needs both the monthly costs and the monthly relief empty; either one
    // being set silences it.
    if (db::isEmptyValue(field(record, QStringLiteral("KUmc2")))
        && db::isEmptyValue(field(record, QStringLiteral("ULmc2"))))
        warnings << QStringLiteral("Pracownik nie ma miesięcznych kosztów uzyskania ani ulgi podatkowej - podatek "
                                   "zostanie obliczony bez nich.");
    return warnings;
}

namespace {

// The place-of-work choices store the key; the card keeps the symbol too,
// which printouts and filters read.
const struct {
    // id is the card's key column and symbol the card column that copies the dictionary's Symbol.
    // table is the dictionary, and key is the dictionary's own key column, whose name differs from
    // the card's for TABGRZAW.
    const char* id;
    const char* symbol;
    const char* table;
    const char* key;
} kPlaceOfWork[] = {{"IdOddzial", "SOddzial", "TabOddz", "IdOddzial"}, {"IdWydzial", "SWydzial", "TabWyd", "IdWydzial"},
    {"IdDzial", "SDzial", "TabDzial", "IdDzial"}, {"IdGrZaw", "SGrZaw", "TABGRZAW", "IdGrZawod"}};

// A key given without its symbol brings the dictionary's symbol along.
void followPlaceOfWork(db::Store& store, QVariantMap& values)
{
    for (const auto& p : kPlaceOfWork) {
        // Only place-of-work keys present in the values are handled, so a save without IdOddzial
        // leaves SOddzial as it is.
        const QString key = db::matchingField(values.keys(), QString::fromLatin1(p.id));
        if (key.isEmpty())
            continue;
        const QVariant id = values.value(key);
        QVariant symbol;
        // An empty key clears the symbol to a null value. A key missing from the dictionary
        // refuses the whole save instead of storing a symbol with no dictionary entry.
        if (!db::isEmptyValue(id)) {
            const QString table = QString::fromLatin1(p.table);
            symbol = store.scalar(
                QStringLiteral("SELECT Symbol FROM %1 WHERE %2 = ?")
                    .arg(store.quotedTable(table), store.quotedColumn(table, QString::fromLatin1(p.key))),
                {id});
            if (!symbol.isValid())
                throw Error::refused(QStringLiteral("Nie ma pozycji %1 w tabeli %2.").arg(id.toString(), table));
        }
        const QString symbolField = db::matchingField(values.keys(), QString::fromLatin1(p.symbol));
        // The symbol is written under the caller's spelling of its field if present, otherwise
        // under the listed name, replacing any symbol the caller sent.
        values.insert(symbolField.isEmpty() ? QString::fromLatin1(p.symbol) : symbolField, symbol);
    }
}

}  // namespace

qint64 EmployeeFile::save(const QVariantMap& record) const
{
    checkBeforeSave(record);
    QVariantMap values = record;
    // The copy is filled after the name check. An unknown dictionary key can still refuse the save
    // here, before any write.
    followPlaceOfWork(m_session.store(), values);
    // an account typed as an NRB ("PL", groups of four) keeps its 26 digits
    const QString account = db::matchingField(values.keys(), QStringLiteral("Rachunek"));
    if (!account.isEmpty() && !db::isEmptyValue(values.value(account)))
        values.insert(account, storedAccount(values.value(account).toString()));
    const QString key = db::matchingField(values.keys(), QStringLiteral("IDPrac"));
    const qint64 id = key.isEmpty() ? 0 : values.value(key).toLongLong();
    // The key is taken out so it is neither inserted nor compared as a changed field. A missing or
    // non-positive IDPrac means a new card.
    if (!key.isEmpty())
        values.remove(key);
    auto& store = m_session.store();
    if (id <= 0) {
        // A new card has every value width-checked, and the store's insert supplies the returned
        // id.
        checkWidths(values);
        return store.insert(QStringLiteral("KartaP"), values);
    }
    // only what the clerk changed is written: a value never changes by
    // being looked at, nor is an untouched one cut to its field
    const auto stored = db::rowsOf(store.exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac = ?"), {id}));
    if (stored.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma kartoteki pracownika o numerze %1.").arg(id));
    // When nothing differs from the stored row, the store is not written and the same id is
    // returned.
    const QVariantMap changed = db::changedFields(stored.first(), values);
    if (changed.isEmpty())
        return id;
    checkWidths(changed);
    store.update(QStringLiteral("KartaP"), changed, QStringLiteral("IDPrac = ?"), {id});
    return id;
}

bool EmployeeFile::remove(Interaction& ui, qint64 idPrac) const
{
    auto& store = m_session.store();
    // One query adds the employee's rows in ListPrac and SKLADP. Any row in either refuses removal
    // before the question is asked.
    const bool inUse = store
                           .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ListPrac WHERE IDPRAC = ?) + "
                                                  "(SELECT COUNT(*) FROM SKLADP WHERE IDPRAC = ?)"),
                               {idPrac, idPrac})
                           .toInt()
        > 0;
    if (inUse)
        throw Error::refused(QStringLiteral("Nie można usunąć kartoteki pracownika, którego przypisano już do listy "
                                            "prac, i (lub) wykorzystano te dane we wzorcach miesięcznych list płac."));
    // record() refuses a number with no card, so a missing employee never reaches the question.
    const QVariantMap employee = record(idPrac);
    const QString question
        = QStringLiteral("Zamierzasz usunąć kartotekę pracownika: \n%1\n"
                         "Jeżeli było generowane wynagrodzenie dla tego pracownika, \n"
                         "nie będzie możliwe przeglądanie ani drukowanie żadnych zestawień z nim związanych.\n"
                         "Jeżeli nie ma pewności, że wykorzystano już tą kartotekę do generowania płac, lepiej jej "
                         "nie usuwać.\nJeśli chcesz zrezygnować wciśnij klawisz <Rezygnuj>.")
              .arg(field(calculated(employee), QStringLiteral("NazIm")).toString());
    // Only an explicit Yes goes on; any other answer returns false with nothing changed.
    if (ui.ask(question, QuestionButtons::OkCancel) != Answer::Yes)
        return false;
    // The archive is made after the clerk confirms and before the transaction opens, so the copy
    // still holds the card being removed.
    app::archiveBeforeChange(m_session, QStringLiteral("przed usunięciem kartoteki pracownika %1").arg(idPrac));
    db::Transaction tx(store);
    // Dependent tables absent from this company's database are skipped. The employee's rows are
    // deleted before the card, all in one transaction.
    for (const char* table : kDependentTables) {
        if (store.tableExists(QString::fromLatin1(table)))
            store.exec(
                QStringLiteral("DELETE FROM %1 WHERE IDPrac = ?").arg(store.quotedTable(QString::fromLatin1(table))),
                {idPrac});
    }
    store.exec(QStringLiteral("DELETE FROM KartaP WHERE IDPrac = ?"), {idPrac});
    tx.commit();
    return true;
}

QVariant expectedGross(const QVariantMap& card, const QVariantMap& parameters)
{
    if (db::isEmptyValue(field(card, QStringLiteral("Srednia3"))))
        return {};
    const double lowest = number(parameters, "WynNaj");
    const double factor = number(parameters, "WynSred");
    // A lowest of 1 would make the divisor 1 - lowest zero, so no value is given.
    if (lowest == 1)
        return {};
    // Example: Srednia3 1000, KUmc2 100, ULmc2 50, WynNaj 0.2 and WynSred 1 give (1000 - 20 - 50)
    // * 1 / 0.8 = 1162.5.
    return (number(card, "Srednia3") - number(card, "KUmc2") * lowest - number(card, "ULmc2")) * factor / (1 - lowest);
}

QVariantMap EmployeeFile::calculated(const QVariantMap& r, const QDate& today) const
{
    QVariantMap c;
    c.insert(QStringLiteral("NazIm"),
        QString(field(r, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(r, QStringLiteral("Imie")).toString()));
    // UrWypZost is UrWypZal plus UrWypWyk minus UrWypRok, e.g. 26 + 4 - 10 = 20. UrSzkZost
    // subtracts UrSzkWyk from UrSzkNal.
    c.insert(QStringLiteral("UrWypZost"), number(r, "UrWypZal") + number(r, "UrWypWyk") - number(r, "UrWypRok"));
    c.insert(QStringLiteral("UrSzkZost"), number(r, "UrSzkNal") - number(r, "UrSzkWyk"));
    // The parameters are read on every call for the session's firm. With no PARAM row, value(0) is
    // an empty map.
    const auto params = db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT WynNaj, WynSred, OgraniczFUS FROM PARAM WHERE Firma = ?"), {m_session.firma()}));
    const QVariantMap p = params.value(0);
    if (const QVariant gross = expectedGross(r, p); !db::isEmptyValue(gross))
        c.insert(QStringLiteral("xBrutto"), gross);
    // FRzostalo is OgraniczFUS minus PodstFERrok, e.g. 1000 - 400 = 600.
    c.insert(QStringLiteral("FRzostalo"), number(p, "OgraniczFUS") - number(r, "PodstFERrok"));
    // Age is counted up to the given today by ageOf's rules, so an invalid DataUR gives the empty
    // Age.
    const Age age = ageOf(db::toDate(field(r, QStringLiteral("DataUR"))), today);
    c.insert(QStringLiteral("WiekLAT"), age.years);
    c.insert(QStringLiteral("WiekMC"), age.months);
    c.insert(QStringLiteral("WiekDNI"), age.days);
    double absent = 0;
    // DniNieobec sums these seven day counts, with empty ones adding 0.
    for (const char* f : {"OpiekaND", "Opiek", "Macierz", "UrOkol", "UrBezp", "DniNN", "DniCh"})
        absent += number(r, f);
    c.insert(QStringLiteral("DniNieobec"), absent);
    return c;
}

void EmployeeFile::switchPayment(qint64 idPrac) const
{
    // Only "N" becomes "T"; any other value, including an empty one, becomes "N".
    const QString now = field(record(idPrac), QStringLiteral("Narachun")).toString();
    m_session.store().update(QStringLiteral("KartaP"),
        {{QStringLiteral("Narachun"), now == QLatin1String("N") ? QStringLiteral("T") : QStringLiteral("N")}},
        QStringLiteral("IDPrac = ?"), {idPrac});
}

int EmployeeFile::changeCostsAndRelief(const CostsChange& change) const
{
    auto& store = m_session.store();
    // Each entry pairs the current field with the field that keeps its previous value, together
    // with the old value to match and the new one to set.
    const struct {
        const char* current;
        const char* previous;
        double oldValue, newValue;
    } fields[]
        = {{"KUmc2", "KUmc1", change.kuMcOld, change.kuMcNew}, {"KUro2", "KUro1", change.kuRoOld, change.kuRoNew},
            {"ULmc2", "ULmc1", change.ulMcOld, change.ulMcNew}, {"ULro2", "ULro1", change.ulRoOld, change.ulRoNew}};
    db::Transaction tx(store);
    int changed = 0;
    // Every card is read in IDPrac order inside one transaction, which is committed after the last
    // card.
    for (const QVariantMap& e : db::rowsOf(store.exec(
             QStringLiteral("SELECT IDPrac, KUmc2, KUro2, ULmc2, ULro2, Rok2 FROM KartaP ORDER BY IDPrac")))) {
        QVariantMap values;
        for (const auto& f : fields) {
            const QVariant current = field(e, QString::fromLatin1(f.current));
            // a pair with equal old and new values (the annual ones at 0 by
            // default) changes nothing, so it does not move the years either
            if (f.oldValue == f.newValue || db::isEmptyValue(current) || current.toDouble() != f.oldValue)
                continue;
            values.insert(QString::fromLatin1(f.previous), current);
            values.insert(QString::fromLatin1(f.current), f.newValue);
        }
        if (values.isEmpty())
            continue;
        // When any field moved, the years shift once per card: Rok2 goes to Rok1 and the change's
        // year becomes Rok2.
        values.insert(QStringLiteral("Rok1"), field(e, QStringLiteral("Rok2")));
        values.insert(QStringLiteral("Rok2"), change.year);
        store.update(
            QStringLiteral("KartaP"), values, QStringLiteral("IDPrac = ?"), {field(e, QStringLiteral("IDPrac"))});
        ++changed;
    }
    tx.commit();
    // The count is of cards updated, not of fields.
    return changed;
}

}  // namespace zelbor::personnel
