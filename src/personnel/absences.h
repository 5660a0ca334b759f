#pragma once

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

// The day counts of an absence: all days, Monday to Friday, Saturdays,
// Sundays (public holidays are not counted apart). Nothing when the last
// day is before the first.
struct AbsenceDays {
    int dni = 0, dniR = 0, dniS = 0, dniN = 0;
};
AbsenceDays absenceDays(const QDate& from, const QDate& to);

// Absences of employees (KartaAB) and the yearly totals they give on the
// card: each kind (TabAB) adds its days to the card field it names, in the
// year the absence starts.
class Absences
{
public:
    // `year`: the year whose totals the card shows (today's, when the card opens).
    Absences(const app::CompanySession& session, int year);

    // The absences of an employee shown for a year: the first or the last
    // day in it (every year without one); a kind narrows them to that kind
    // (empty: all). Each row carries its day counts.
    QList<QVariantMap> of(qint64 idPrac, std::optional<int> year, const QString& kind = QString()) const;
    QList<std::pair<QString, QString>> kinds() const;  // symbol, description

    // Saves an absence (a row without IDAB is added): the first day is
    // required, an empty last day becomes the first, the last may not be
    // before the first; then the employee's totals are counted again.
    qint64 save(const QVariantMap& absence) const;
    void remove(qint64 idAB) const;

    // The yearly totals of one employee, or of every employee with absences
    // in the year ("Popraw nieobecności wszystkich pracowników").
    void recount(std::optional<qint64> idPrac) const;

    static const QStringList& totalFields();

private:
    const app::CompanySession& m_session;
    int m_year;
};

}  // namespace zelbor::personnel
