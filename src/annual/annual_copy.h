#pragma once

#include "db/table_description.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// "Przepisywanie dochodów roku do kartoteki pracownika".
enum class YearToDate {
    WithMonth = 0,  // "dodaj do dotychczas. dochodów pracownika bieżący m-c"
    WithoutMonth = 1  // "nie dodawaj bieżącego miesiąca do dochodów pracownika"
};

// The income-tax scale of the company's tax type.
struct TaxScale {
    double prog[5] = {};
    double proc[5] = {};
};

// The rate of the scale bracket the year's income falls into; joint
// taxation moves the brackets one threshold up. Above the fifth threshold
// the highest (fifth) rate applies.
double taxScaleRate(const TaxScale& scale, std::optional<double> income, bool joint);

// Copies a month's payroll lists into the year tables (the annual
// register) and brings the employees' year-to-date figures up to date.
// Every run is one transaction: it happens whole or not at all.
class AnnualCopy
{
public:
    // PrzygotujTabele: refused when the month has no list tables.
    AnnualCopy(const app::CompanySession& session, Interaction& ui, int year, int month);

    QString caption() const;  // "Przepisz dane z [mm\yyyy]"
    static QStringList idleLabels();
    QStringList runningLabels() const;
    QStringList finishedLabels() const;

    void run(YearToDate yearToDate);  // "Przepisz dane"
    void runLoanFundOnly();  // "Tylko kasa"

private:
    QStringList registerTables() const;
    void PrzygotujROK(bool nextYear);
    void PrzygotujPRrok(bool nextYear);
    void updateCardsFromPR(YearToDate yearToDate) const;
    void updateCardsFromROK(YearToDate yearToDate) const;
    void PrzygotujPSrok() const;
    void PrzygotujSklROK() const;
    void PrzygotujKASApr() const;
    void setSettlementPeriod() const;

    // The name of a year table of a family, created when missing.
    QString yearTable(db::PeriodFamily family, int year) const;
    // Removes the chosen period's rows of a table.
    void clearPeriod(const QString& quotedTable, const char* monthColumn, const char* yearColumn) const;
    QString periodCondition(YearToDate yearToDate) const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    QString m_pa, m_pb, m_pl;  // quoted month tables
    std::optional<int> m_nextYear;  // the declaration year of December lists paid in January
};

}  // namespace zelbor::annual
