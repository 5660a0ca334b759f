#pragma once

#include "reports/form_report.h"
#include "reports/list_report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payments {

// TfmUrzadMC, "Podsumowanie podatku należnego wg US": the tax withheld in a
// declaration month, by the tax office of each employee's card. Lists of
// the civil-contract fund (`civil`) or of the others.
struct TaxOfficeQuery {
    int year = 0;
    int month = 0;
    bool civil = true;  // "Z funduszu bezosobowego"
};

// One row per office (IdUrzad, Nazwa, Ulica, Nrdomu, Miasto, Kod, Bank,
// Rachunek and the sums PODSTAWA, KU, PodstUZ, DOCHOP, UL, UbZDR, ZALICZKA,
// NETTO, ZALWYN, DOZAPL); the employees without an office form a row of
// their own with an empty IdUrzad. Refused when the year has no register.
QList<QVariantMap> taxOffices(const app::CompanySession& session, const TaxOfficeQuery& query);

// "Listy płac:": the lists of an office's row with their tax (IDLista,
// Nazwa, ZALICZKA); "Pracownicy:": the employees of one of those lists
// (IDPrac, Nazwisko, Imie, ZALICZKA). `office` is the row's IdUrzad (an
// invalid value for the row without office).
QList<QVariantMap> taxOfficeLists(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QVariant& office);
QList<QVariantMap> taxOfficeEmployees(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QVariant& office, qint64 idLista);

// The office's name as printed: "<nieokreślony Urząd Skarbowy>" for the
// row without office.
QString taxOfficeName(const QVariantMap& office);

// "Drukuj przelewy": "POLECENIE PRZELEWU" in parts A-D to each office,
// from the company's account, for the office's tax.
reports::FormReport taxOfficeTransfers(const app::CompanySession& session, const TaxOfficeQuery& query,
    const QList<QVariantMap>& offices, const QDate& date);

// "Drukuj listę szczegółową": per office its employees and their tax.
reports::ListReport taxOfficeDetails(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QList<QVariantMap>& offices);

// "Drukuj zestawienie": the offices numbered, titled "Zestawienie
// należnych zaliczek na podatek dochodowy wg US [mm/yyyy]".
reports::ListReport taxOfficeSummary(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QList<QVariantMap>& offices);

}  // namespace zelbor::payments
