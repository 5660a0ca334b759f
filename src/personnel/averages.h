#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

// An averaging rule of SRZASADY: which wage months, which component group,
// which working-day count, the monthly formula ("Wzór 1") and the final one
// ("Wzór 2") with the employee field that receives its result.
struct AverageRule {
    qint64 id = 0;
    QString opis;
    QString wzor;  // per month; S, R, N, A, B, C, I
    int ileMC = 1;
    int odMC = 1, odRok = 0, doMC = 12, doRok = 0;
    QString poleG;  // G1..G12 or GX; empty is G1
    QString poleDni;  // DniR1 or DniR2; empty is DniR1
    QString wzorKP;  // final; W is the months' total
    QString poleKP;  // the employee field, or empty
    double a = 0, b = 0, c = 0;
};

// One month of the span in which the employee was paid: the group's amount
// and the days of absence summed over his lists of that wage period.
struct AverageMonth {
    int rok = 0;
    int mc = 0;
    double sg = 0;
    double dni = 0;
};

// "Obliczanie średnich" and "Średnie pracownika". The rule and position
// tables are created when missing. Needs the rights of "Przygotowanie
// średnich".
class Averages
{
public:
    Averages(const app::CompanySession& session, Interaction& ui);

    QList<AverageRule> rules() const;
    AverageRule rule(qint64 id) const;  // refused when there is none
    // The rule checked: its group, day count and employee field are real
    // columns, its span lies within two years in order.
    void check(const AverageRule& rule) const;

    // A rule stored from the window's texts (0: a new one), each through the
    // input rule; the group, day count and employee field must exist.
    // Returns its id.
    qint64 saveRule(qint64 id, const QVariantMap& texts);
    void deleteRule(qint64 id);  // with its positions

    // The employee's months of the span, in ascending period.
    QList<AverageMonth> months(const AverageRule& rule, qint64 idPrac) const;

    // "Oblicz": the rule's positions replaced for every employee (the first
    // IleMC months of the span; fewer when fewer were paid, averaged over
    // those found) and, with PoleKP, the final value into the employee's
    // field. One transaction. Returns the employees' final values
    // (IDPrac -> value), empty without PoleKP.
    QMap<qint64, double> Oblicz(qint64 ruleId);

    // The value of the rule's employee field (PoleKP) on the card; 0 without one.
    double fieldValue(const AverageRule& rule, qint64 idPrac) const;

    // The employee's positions of a rule (IDZasadaPr, S, R, W, Wynik, Mc, Rok).
    QList<QVariantMap> positions(qint64 ruleId, qint64 idPrac) const;
    // A position corrected by hand (texts through the input rule; fields S,
    // R, W, Mc, Rok) or a new one (id 0); then all the employee's positions
    // of the rule and his field recomputed. One transaction. Returns the
    // field's new value (or 0 without PoleKP).
    double savePosition(qint64 ruleId, qint64 idPrac, qint64 positionId, const QVariantMap& texts);

private:
    double recompute(const AverageRule& rule, qint64 idPrac);
    double finalValue(const AverageRule& rule, qint64 idPrac, double total, int months);
    double monthResult(const AverageRule& rule, double s, double r, double n, int months);
    double workingDays(const AverageRule& rule, int rok, int mc) const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
};

}  // namespace zelbor::personnel
