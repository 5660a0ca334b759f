/*
 * Builds ZUS registration documents (ZUA, ZWUA, ZIUA, ZZA) for employees chosen by a mark on their
 * card. The kinds map to template symbols and captions; employee lists are read from KartaP, split
 * by the WypPrzel mark, and setRegistrationMark moves an employee between them.
 * TworzZestawDokumentow loads the kind's template, reads the chosen cards with the payer's
 * parameters merged into each row and has KeduWriter write one .kdu file. Each public function
 * that reads or writes the store checks the "Dokumenty ZUS" menu right first.
 */
#include "zus/registration_documents.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/record.h"
#include "db/store.h"
#include "zus/kedu_generator.h"
#include "zus/kedu_template.h"

#include <QDir>

namespace zelbor::zus {

using db::field;

namespace {

void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDokumentyZus));
}

// The condition is spliced into the SQL as text; callers pass only fixed fragments whose values
// are bound through params. The name is trimmed so a missing first name leaves no trailing space,
// and a null or unparseable date becomes an invalid QDate.
QList<RegistrationEmployee> employeesOf(
    const app::CompanySession& session, const QString& condition, const QVariantList& params)
{
    QList<RegistrationEmployee> employees;
    for (const QVariantMap& r : db::rowsOf(session.store().exec(
             QStringLiteral("SELECT IDPrac, Nazwisko, Imie, DataZatr, DataZwol FROM KartaP WHERE %1 "
                            "ORDER BY Nazwisko, Imie, IDPrac")
                 .arg(condition),
             params))) {
        employees.append({field(r, QStringLiteral("IDPrac")).toLongLong(),
            QString(field(r, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                + field(r, QStringLiteral("Imie")).toString())
                .trimmed(),
            QDate::fromString(field(r, QStringLiteral("DataZatr")).toString().left(10), Qt::ISODate),
            QDate::fromString(field(r, QStringLiteral("DataZwol")).toString().left(10), Qt::ISODate)});
    }
    return employees;
}

// The payer's data under the names the registration templates read.
const std::pair<const char*, const char*> kPayerFields[] = {{"NazwaSkr", "NazwaSkr"}, {"NIPF", "NIP"},
    {"RegonF", "REGON"}, {"PeselF", "PESEL"}, {"NazwiskoF", "Nazwisko"}, {"ImieF", "Imie1"}};

}  // namespace

QList<RegistrationKind> allRegistrationKinds()
{
    // This order is the order registrationKindOf tries the kinds in.
    return {RegistrationKind::ZUA, RegistrationKind::ZWUA, RegistrationKind::ZIUA, RegistrationKind::ZZA};
}

QString registrationSymbol(RegistrationKind kind)
{
    switch (kind) {
    case RegistrationKind::ZUA: return QStringLiteral("ZUSZUA");
    case RegistrationKind::ZWUA: return QStringLiteral("ZUSZWUA");
    case RegistrationKind::ZIUA: return QStringLiteral("ZUSZIUA");
    case RegistrationKind::ZZA: return QStringLiteral("ZUSZZA");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString registrationCaption(RegistrationKind kind)
{
    switch (kind) {
    case RegistrationKind::ZUA:
        return QStringLiteral("ZUA - Zgłoszenie do ubezpieczeń/zgłoszenie zmiany danych osoby ubezpieczonej");
    case RegistrationKind::ZWUA:
        return QStringLiteral("ZWUA - Wyrejestrowanie z ubezpieczeń/kontynuowanie ubezpieczeń");
    case RegistrationKind::ZIUA:
        return QStringLiteral("ZIUA - Zgłoszenie zmiany danych identyfikacyjnych osoby ubezpieczonej");
    case RegistrationKind::ZZA:
        return QStringLiteral("ZZA - Zgłoszenie do ubezpieczenia zdrowotnego/zgłoszenie zmiany danych");
    }
    return {};
}

RegistrationKind registrationKindOf(const QString& code)
{
    for (RegistrationKind kind : allRegistrationKinds()) {
        // mid(3) drops the "ZUS" prefix, and the code is trimmed and compared without case, so "
        // zua " matches ZUA; the full comparison keeps ZUA from matching ZWUA or ZIUA.
        if (registrationSymbol(kind).mid(3).compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return kind;
    }
    throw Error::refused(QStringLiteral("Nieznany dokument zgłoszeniowy: %1 (ZUA, ZWUA, ZIUA, ZZA).").arg(code));
}

QList<RegistrationEmployee> registrationCandidates(
    const app::CompanySession& session, EmployeeState state, const QDate& day)
{
    checkRights(session);
    // A NULL mark counts as no mark.
    const QString unmarked = QStringLiteral("COALESCE(WypPrzel, 0) = 0");
    switch (state) {
    case EmployeeState::Employed:
        // Employed on the day means hired on or before it and not dismissed, or dismissed after
        // it; someone dismissed exactly on the day falls under Dismissed instead.
        return employeesOf(session,
            unmarked + QStringLiteral(" AND DataZatr <= ? AND (DataZwol IS NULL OR DataZwol > ?)"), {day, day});
    case EmployeeState::Dismissed: return employeesOf(session, unmarked + QStringLiteral(" AND DataZwol <= ?"), {day});
    case EmployeeState::All: return employeesOf(session, unmarked, {});
    }
    return {};
}

QList<RegistrationEmployee> registrationSelected(const app::CompanySession& session)
{
    checkRights(session);
    return employeesOf(session, QStringLiteral("COALESCE(WypPrzel, 0) <> 0"), {});
}

void setRegistrationMark(const app::CompanySession& session, qint64 idPrac, bool marked)
{
    checkRights(session);
    // The mark is stored at once, with no separate save step.
    session.store().exec(QStringLiteral("UPDATE KartaP SET WypPrzel = ? WHERE IDPrac = ?"), {marked, idPrac});
}

QList<QVariantMap> registrationPersonRows(const app::CompanySession& session, const QList<qint64>& employees)
{
    checkRights(session);
    // Returning early avoids building an empty "IN ()" list.
    if (employees.isEmpty())
        return {};
    QVariantList ids;
    for (qint64 id : employees)
        ids << id;
    // One placeholder per id, e.g. three ids give "?, ?, ?".
    QList<QVariantMap> rows = db::rowsOf(
        session.store().exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac IN (%1) ORDER BY Nazwisko, Imie, IDPrac")
                                 .arg(QStringList(ids.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            ids));
    // Parameters are read once; inserting the payer values replaces any card column of the same
    // name in each row.
    const QVariantMap payer = app::loadParameters(session);
    for (QVariantMap& row : rows) {
        for (const auto& [name, parameter] : kPayerFields)
            row.insert(QString::fromLatin1(name), field(payer, QString::fromLatin1(parameter)));
    }
    return rows;
}

RegistrationResult TworzZestawDokumentow(const app::CompanySession& session, const app::ProgramDirectory& directory,
    RegistrationKind kind, const QList<qint64>& employees, const QString& folder)
{
    checkRights(session);
    const KeduTemplate form = loadKeduTemplate(session.store(), registrationSymbol(kind));
    const QList<QVariantMap> rows = registrationPersonRows(session, employees);
    KeduContext context;
    context.parameters = app::loadParameters(session);
    // The file is named after the template's symbol, e.g. "ZUSZUA.kdu", in the folder keduFolder
    // chooses from the given folder, the parameters and the program home.
    const QString path
        = QDir(keduFolder(folder, context.parameters, directory.home())).filePath(form.symbol + QStringLiteral(".kdu"));
    KeduWriter(directory.home()).writePersonDocuments(path, form, rows, context);
    // The count is the number of rows read, which is smaller than the id list when some ids have
    // no card.
    return {path, static_cast<int>(rows.size())};
}

}  // namespace zelbor::zus
