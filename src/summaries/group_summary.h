#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::summaries {

// What "Wynagrodzenie pracowników wg grup" groups by and restricts to.
struct GroupOptions {
    bool costMonth = false;  // "Miesiąc (koszty)"
    bool costYear = true;  // "Rok (koszty)"
    bool declarationMonth = false;  // "Miesiąc (deklaracja)"
    bool declarationYear = false;  // "Rok (deklaracja)"
    std::optional<qint64> employee;  // "tylko wybrany pracownik"
    std::optional<std::pair<int, int>> declarationMonths;  // "wybrany okres deklar." od, do
    std::optional<std::pair<int, int>> costMonths;  // "wybrany okres koszty" od, do
    bool bySymbol = false;  // "Sortuj wg: symbolu pracownika"
};

// TFormDAT1: the year's annual register (PRyyyy) summed per employee over
// the twelve component groups and the rest (SG1..SG12, SGx), split by the
// ticked periods, with its defined printout (TfmRapGR, the columns chosen
// in GRUPYDR from the catalogue GrupyWZ). Needs the rights of
// "Zestawienie wynagrodzeń wg grup"; refused when the year has no register.
class GroupSummary
{
public:
    GroupSummary(const app::CompanySession& session, int year);

    int year() const { return m_year; }
    // The result's fields in column order: IDPrac, PRACOWNI, Nazwisko, Imie,
    // the ticked periods, SG1..SG12, SGx.
    static QStringList fields(const GroupOptions& options);
    QList<QVariantMap> rows(const GroupOptions& options) const;
    // The column titles: "Numer ID" over IDPrac, the groups' Opis (Grupy by
    // Symbol) over SG1 onwards, the field names elsewhere.
    QStringList titles(const GroupOptions& options) const;

    // The year's group sums per wage month (MCks, SG1..SG12, SGx).
    QList<QVariantMap> monthTotals() const;

    // "Eksport": the result as a ".XLS" file, replaced (the window writes
    // "AlaMA.XLS" into the program's folder; kExportFile).
    void exportTo(const QString& file, const GroupOptions& options) const;
    static constexpr const char* kExportFile = "AlaMA.XLS";

    // The printout definition.
    QList<QVariantMap> catalogue() const;  // GrupyWZ by Opis
    QList<QVariantMap> chosen() const;  // GRUPYDR by Kolej
    void add(qint64 idPola) const;  // ">": a catalogue field as the last column
    void remove(qint64 idPolaDR) const;  // "<"
    void move(qint64 idPolaDR, int step) const;  // the arrows: -1 up, +1 down
    int width() const;  // each chosen column's display width + 1
    static int displayWidth(const QString& field);
    reports::ListReport report(const QString& title, const GroupOptions& options) const;

private:
    const app::CompanySession& m_session;
    int m_year;
    QString m_table;
};

}  // namespace zelbor::summaries
