#pragma once

#include "reports/list_report.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

// "Pracownicy ": employed on the day (hired by then, not dismissed by
// then), dismissed on or before the day, or every employee.
enum class StaffMode { Employed, Dismissed, All };

// The four dictionaries the list narrows by, each a key or all.
enum class StaffDictionary { Branch, Division, Department, Group };
struct StaffFilter {
    std::optional<qint64> branch, division, department, group;
};

// TfmStanZatr, "Stan zatrudnienia": the employees of the mode with the
// names of their branch, division, department and occupational group
// (Oddzial, Wydzial, Dzial, GrupaZaw; empty when not set), Nazwisko, Imie,
// DataZatr, DataZwol, IDPrac, PRACOWNI, ordered by those names and the
// employee's name. Needs the rights of "Stan zatrudnienia na dzień".
QList<QVariantMap> staffOnDay(
    const app::CompanySession& session, StaffMode mode, const QDate& day, const StaffFilter& filter = {});

// A dictionary's rows in table order (Id, Nazwa), and the key of a name:
// the first row of that name.
QList<QVariantMap> staffDictionary(const app::CompanySession& session, StaffDictionary dictionary);
std::optional<qint64> staffDictionaryKey(
    const app::CompanySession& session, StaffDictionary dictionary, const QString& name);

// The printout of the list: "Stan zatrudnienia na dzień ..." (or the
// dismissed, or all employees) with the count.
reports::ListReport staffReport(
    const app::CompanySession& session, StaffMode mode, const QDate& day, const QList<QVariantMap>& rows);

}  // namespace zelbor::personnel
