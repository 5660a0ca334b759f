/*
 * Reads and changes the open company's row of PARAM, looked up by the session's symbol, and lists
 * the rows that id-valued parameters may name. saveParameters checks rights first, then vets each
 * change against the stored row, normalising account numbers, and writes all accepted fields in
 * one update. The period fields are validated together, so a change to one is checked with the
 * stored value of the other.
 */
#include "app/company_parameters.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/account_number.h"
#include "common/error.h"
#include "db/record.h"
#include "db/store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelbor::app {

bool namesLocked(const QString& firma)
{
    // Case does not matter: "demo" is locked, but "DEMO2026" is not.
    return firma.toUpper() == QLatin1String("DEMO");
}

QVariantMap loadParameters(const CompanySession& session)
{
    // A company with no PARAM row raises an error instead of returning an empty map.
    QSqlQuery q = session.store().exec(QStringLiteral("SELECT * FROM PARAM WHERE Firma = ?"), {session.firma()});
    if (!q.next())
        throw Error(QStringLiteral("Brak firmy %1 w tabeli PARAM.").arg(session.firma()));
    return db::rowOf(q);
}

QVariant parameter(const CompanySession& session, const QString& field)
{
    auto& store = session.store();
    // The column name cannot be a bound parameter, so it is quoted by the store and built into the
    // text; the symbol is bound.
    return store.scalar(
        QStringLiteral("SELECT %1 FROM PARAM WHERE Firma = ?").arg(store.quotedColumn(QStringLiteral("PARAM"), field)),
        {session.firma()});
}

QString companyName(const CompanySession& session)
{
    return parameter(session, QStringLiteral("NazwaFirmy")).toString();
}

QString companyTaxOffice(const CompanySession& session, const QVariantMap& parameters)
{
    const QVariant office = db::field(parameters, QStringLiteral("IDUrzad"));
    // An empty IDUrzad gives an empty name without querying TABUS.
    if (db::isEmptyValue(office))
        return {};
    return session.store()
        .scalar(QStringLiteral("SELECT Nazwa FROM TABUS WHERE IdUrzad = ?"), {office})
        .toString()
        .trimmed();
}

void saveParameters(const CompanySession& session, const QVariantMap& changes)
{
    // Rights are checked before anything is read or written.
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kParametry));
    const QVariantMap current = loadParameters(session);
    QVariantMap values;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString& field = it.key();
        // The symbol may be sent only unchanged, and it is never written.
        if (field.compare(QLatin1String("Firma"), Qt::CaseInsensitive) == 0) {
            if (it.value().toString() != session.firma())
                throw Error::refused(QStringLiteral("Symbolu firmy nie można zmienić."));
            continue;
        }
        const bool nameField = field.compare(QLatin1String("NazwaFirmy"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("NazwaSkr"), Qt::CaseInsensitive) == 0;
        // The comparison is with the stored value, so resending DEMO's unchanged names passes.
        if (nameField && namesLocked(session.firma()) && it.value() != current.value(field))
            throw Error::refused(QStringLiteral("Nazwy firmy wzorcowej DEMO nie można zmienić."));
        const bool account = field.compare(QLatin1String("NrRach"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("NrRach2"), Qt::CaseInsensitive) == 0;
        // an NRB as typed ("PL", groups of four) keeps its 26 digits
        values.insert(field,
            account && !db::isEmptyValue(it.value()) ? QVariant(storedAccount(it.value().toString())) : it.value());
    }
    // Each half of the period falls back to its stored value. Example: stored 12/2025 with only
    // ROKks changed to 2026 checks 12/2026; changing MCks to 13 is refused.
    const QVariant month = values.value(QStringLiteral("MCks"), current.value(QStringLiteral("MCks")));
    const QVariant year = values.value(QStringLiteral("ROKks"), current.value(QStringLiteral("ROKks")));
    // The range check runs only when a period key is among the changes, and the key must match
    // exactly.
    if (values.contains(QStringLiteral("MCks")) || values.contains(QStringLiteral("ROKks"))) {
        if (month.toInt() < 1 || month.toInt() > 12 || year.toInt() < 1900 || year.toInt() > 2099)
            throw Error::refused(QStringLiteral("Nieprawidłowy ostatni zamknięty okres: %1/%2 (miesiąc 1–12, rok "
                                                "1900–2099).")
                                     .arg(month.toString(), year.toString()));
    }
    // Only the changed fields are updated, and only in the session company's row.
    session.store().update(QStringLiteral("PARAM"), values, QStringLiteral("Firma = ?"), {session.firma()});
}

QList<db::KeyCaption> parameterChoices(const CompanySession& session, ParameterChoice choice)
{
    auto& store = session.store();
    const QStringList name{QStringLiteral("Nazwa")};
    switch (choice) {
    case ParameterChoice::TaxOffice:
        return db::keyCaptions(store, QStringLiteral("TABUS"), QStringLiteral("IdUrzad"), name);
    case ParameterChoice::Component:
        return db::keyCaptions(store, QStringLiteral("SKLADNIK"), QStringLiteral("IDSkladnik"), name);
    case ParameterChoice::Employee: {
        const QStringList person{QStringLiteral("Nazwisko"), QStringLiteral("Imie")};
        return db::keyCaptions(
            store, QStringLiteral("KartaP"), QStringLiteral("IDPrac"), person, person, QStringLiteral(" "));
    }
    // The list definitions are returned after the switch, which also covers any value outside the
    // enum.
    case ParameterChoice::List: break;
    }
    return db::keyCaptions(store, QStringLiteral("TabListy"), QStringLiteral("IdLista"), name);
}

}  // namespace zelbor::app
