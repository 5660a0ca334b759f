/*
 * Computes an average per employee by a rule stored in SRZASADY, keeping one line per month in
 * SRPOZ and writing the final value to the rule's KartaP field. Oblicz loads and checks the rule
 * and clears the rule's SRPOZ lines. For each employee it then reads the monthly group sums from
 * the PR year tables through months, evaluates the rule's Wzor for each month and evaluates its
 * WzorKP over their total. savePosition lets a month line be edited, after which recompute
 * evaluates the stored lines again without reading the pay tables.
 */
#include "personnel/averages.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "common/step_rounding.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/formula.h"

namespace zelbor::personnel {

namespace {

QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString().trimmed();
}

int whole(const QVariantMap& row, const char* name, int fallback)
{
    const QVariant v = db::field(row, QString::fromLatin1(name));
    // A null or empty value gives the fallback, so a rule with an empty DoRok takes OdRok.
    return v.isNull() || v.toString().isEmpty() ? fallback : v.toInt();
}

// The group's column of the year table: SG1..SG12 or SGX.
QString groupColumn(const AverageRule& rule)
{
    // An empty group means G1, and the group is upper-cased: "g3" gives SG3 and "GX" gives SGX.
    return QStringLiteral("S") + (rule.poleG.isEmpty() ? QStringLiteral("G1") : rule.poleG.toUpper());
}

QString dayColumn(const AverageRule& rule)
{
    return rule.poleDni.isEmpty() ? QStringLiteral("DniR1") : rule.poleDni;
}

// A variable set through the formula store itself ("S=1234.5").
void assign(payroll::FormulaEvaluator& formulas, const char* name, double value)
{
    // The value is written with up to 15 significant digits, so 1234.5 becomes the statement
    // S=1234.5.
    const QString statement = QString::fromLatin1(name) + QLatin1Char('=') + QString::number(value, 'g', 15);
    formulas.evaluate(statement);
}

}  // namespace

Averages::Averages(const app::CompanySession& session, Interaction& ui) : m_session(session), m_ui(ui)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kSrednie));
    auto& store = session.store();
    // The average tables are created only on a writable session, and only when one of the three is
    // missing.
    if (!session.isReadOnly()
        && (!store.tableExists(QStringLiteral("SRZASADY")) || !store.tableExists(QStringLiteral("SRPOZ"))
            || !store.tableExists(QStringLiteral("DNIROB"))))
        db::TworzTabeleSrednich(store);
}

QList<AverageRule> Averages::rules() const
{
    QList<AverageRule> result;
    for (const QVariantMap& r :
        db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM SRZASADY ORDER BY IDZasada")))) {
        AverageRule rule;
        rule.id = db::field(r, QStringLiteral("IDZasada")).toLongLong();
        rule.opis = text(r, "Opis");
        rule.wzor = text(r, "Wzor");
        // Missing numbers default to one month taken, a whole year from month 1 to month 12, and
        // an end year equal to the start year.
        rule.ileMC = whole(r, "IleMC", 1);
        rule.odMC = whole(r, "OdMC", 1);
        rule.odRok = whole(r, "OdRok", 0);
        rule.doMC = whole(r, "DoMC", 12);
        rule.doRok = whole(r, "DoRok", rule.odRok);
        rule.poleG = text(r, "PoleG");
        rule.poleDni = text(r, "PoleDni");
        rule.wzorKP = text(r, "WzorKP");
        rule.poleKP = text(r, "PoleKP");
        rule.a = db::number(r, QStringLiteral("A"));
        rule.b = db::number(r, QStringLiteral("B"));
        rule.c = db::number(r, QStringLiteral("C"));
        result << rule;
    }
    return result;
}

AverageRule Averages::rule(qint64 id) const
{
    // Reads every rule and scans them; it also serves as an existence check, refusing an unknown
    // id.
    for (const AverageRule& r : rules()) {
        if (r.id == id)
            return r;
    }
    throw Error::refused(QStringLiteral("Nie ma algorytmu średniej nr %1.").arg(id));
}

void Averages::check(const AverageRule& rule) const
{
    auto& store = m_session.store();
    static const QStringList groups
        = {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("G4"), QStringLiteral("G5"),
            QStringLiteral("G6"), QStringLiteral("G7"), QStringLiteral("G8"), QStringLiteral("G9"),
            QStringLiteral("G10"), QStringLiteral("G11"), QStringLiteral("G12"), QStringLiteral("GX")};
    // An empty group is allowed, since it means G1; otherwise the group must be G1 to G12 or GX,
    // in any letter case.
    if (!rule.poleG.isEmpty() && !groups.contains(rule.poleG, Qt::CaseInsensitive))
        throw Error::refused(QStringLiteral("Nieznana grupa składników: %1.").arg(rule.poleG));
    if (dayColumn(rule).compare(QLatin1String("DniR1"), Qt::CaseInsensitive) != 0
        && dayColumn(rule).compare(QLatin1String("DniR2"), Qt::CaseInsensitive) != 0)
        throw Error::refused(QStringLiteral("Nieznane pole dni roboczych: %1.").arg(rule.poleDni));
    if (!rule.poleKP.isEmpty() && !store.storedColumnName(QStringLiteral("KartaP"), rule.poleKP))
        throw Error::refused(QStringLiteral("W kartotece nie ma pola %1.").arg(rule.poleKP));
    // Months must be 1 to 12, and the period may end at most one year after it starts and never
    // before it: month 10 of a year to month 3 of the next passes, while month 3 to month 2 of the
    // same year is refused.
    if (rule.odMC < 1 || rule.odMC > 12 || rule.doMC < 1 || rule.doMC > 12 || rule.doRok < rule.odRok
        || rule.doRok > rule.odRok + 1 || (rule.doRok == rule.odRok && rule.doMC < rule.odMC))
        throw Error::refused(QStringLiteral("Nieprawidłowy okres algorytmu: od %1/%2 do %3/%4.")
                                 .arg(rule.odMC)
                                 .arg(rule.odRok)
                                 .arg(rule.doMC)
                                 .arg(rule.doRok));
    // Both years need their PR pay table; for a one-year period the same table is checked twice.
    for (int year : {rule.odRok, rule.doRok}) {
        if (!store.tableExists(db::periodTableName(db::PeriodFamily::PR, year))) {
            throw Error::refused(QStringLiteral("Brak tabeli wynagrodzeń z %1 roku.\nProszę wybrać prawidłowy rok i "
                                                "spróbować jeszcze raz.")
                                     .arg(year));
        }
    }
}

qint64 Averages::saveRule(qint64 id, const QVariantMap& texts)
{
    static const QMap<QString, int> widths
        = {{QStringLiteral("Opis"), 50}, {QStringLiteral("Wzor"), 30}, {QStringLiteral("PoleG"), 15},
            {QStringLiteral("PoleDni"), 15}, {QStringLiteral("WzorKP"), 30}, {QStringLiteral("PoleKP"), 15}};
    static const QMap<QString, input::NumberRange> numbers
        = {{QStringLiteral("IleMC"), input::NumberRange::whole(1, 24)},
            {QStringLiteral("OdMC"), input::NumberRange::whole(1, 12)},
            {QStringLiteral("DoMC"), input::NumberRange::whole(1, 12)},
            {QStringLiteral("OdRok"), input::NumberRange::whole(1990, 2999)},
            {QStringLiteral("DoRok"), input::NumberRange::whole(1990, 2999)}, {QStringLiteral("A"), {}},
            {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}};
    // Text fields go through input::text with their width and become null when empty. Numbers go
    // through input::number with their range, A, B and C with a default one, and become null when
    // no number results. Any other key refuses the whole save before anything is written.
    QVariantMap values;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString& field = it.key();
        if (widths.contains(field)) {
            const QString value = input::text(field, it.value().toString().trimmed(), widths.value(field));
            values.insert(field, value.isEmpty() ? QVariant() : QVariant(value));
        } else if (numbers.contains(field)) {
            const auto number = input::number(field, it.value().toString(), numbers.value(field));
            values.insert(field, number ? QVariant(*number) : QVariant());
        } else {
            throw Error::refused(QStringLiteral("Pola %1 nie można tu poprawiać.").arg(field));
        }
    }
    auto& store = m_session.store();
    db::Transaction tx(store);
    // Id 0 inserts a new rule; otherwise only the given columns are updated, and no columns means
    // no update at all.
    if (id == 0) {
        id = store.insert(QStringLiteral("SRZASADY"), values);
    } else {
        rule(id);  // refused when gone
        QStringList sets;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            sets << store.quotedColumn(QStringLiteral("SRZASADY"), it.key()) + QStringLiteral(" = ?");
            params << it.value();
        }
        if (!sets.isEmpty()) {
            params << id;
            store.exec(QStringLiteral("UPDATE SRZASADY SET %1 WHERE IDZasada = ?").arg(sets.join(QStringLiteral(", "))),
                params);
        }
    }
    // the names the rule gives must be real columns
    const AverageRule stored = rule(id);
    if (!stored.poleKP.isEmpty() && !store.storedColumnName(QStringLiteral("KartaP"), stored.poleKP))
        throw Error::refused(QStringLiteral("W kartotece nie ma pola %1.").arg(stored.poleKP));
    tx.commit();
    return id;
}

void Averages::deleteRule(qint64 id)
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // Month lines are deleted before their rule, in one transaction.
    store.exec(QStringLiteral("DELETE FROM SRPOZ WHERE IDZasada = ?"), {id});
    store.exec(QStringLiteral("DELETE FROM SRZASADY WHERE IDZasada = ?"), {id});
    tx.commit();
}

QList<AverageMonth> Averages::months(const AverageRule& rule, qint64 idPrac) const
{
    auto& store = m_session.store();
    // Per year and month of the employee's pay rows, the group column and DNI are summed; COALESCE
    // turns a month with only null values into 0.
    const QString sums = QStringLiteral("SELECT ROKks, MCks, COALESCE(SUM(%1), 0) AS SG, COALESCE(SUM(DNI), 0) AS DNI "
                                        "FROM %2 WHERE IDPRAC = ? AND ROKks = ? AND MCks BETWEEN ? AND ? "
                                        "GROUP BY ROKks, MCks");
    auto read = [&](int year, int from, int to) {
        return db::rowsOf(
            store.exec(sums.arg(store.quotedColumn(db::periodTableName(db::PeriodFamily::PR, year), groupColumn(rule)),
                           store.quotedTable(db::periodTableName(db::PeriodFamily::PR, year))),
                {idPrac, year, from, to}));
    };
    QList<QVariantMap> rows;
    // A period over the year end reads two tables: from the start month to December of the first
    // year, then January to the end month of the second.
    if (rule.odRok < rule.doRok)
        rows = read(rule.odRok, rule.odMC, 12) + read(rule.doRok, 1, rule.doMC);
    else
        rows = read(rule.odRok, rule.odMC, rule.doMC);
    QList<AverageMonth> result;
    for (const QVariantMap& r : rows)
        result.append({whole(r, "ROKks", 0), whole(r, "MCks", 0), db::number(r, QStringLiteral("SG")),
            db::number(r, QStringLiteral("DNI"))});
    // Sorting by year times 12 plus month puts December of one year before January of the next.
    std::sort(result.begin(), result.end(),
        [](const AverageMonth& x, const AverageMonth& y) { return x.rok * 12 + x.mc < y.rok * 12 + y.mc; });
    return result;
}

double Averages::workingDays(const AverageRule& rule, int rok, int mc) const
{
    return db::number(m_session.store().scalar(
        QStringLiteral("SELECT %1 FROM DNIROB WHERE ROK = ? AND MC = ?").arg(dayColumn(rule)), {rok, mc}));
}

double Averages::monthResult(const AverageRule& rule, double s, double r, double n, int months)
{
    payroll::FormulaEvaluator formulas(&m_ui);
    assign(formulas, "S", s);
    assign(formulas, "N", n);
    assign(formulas, "R", r);
    assign(formulas, "I", months);
    assign(formulas, "A", rule.a);
    assign(formulas, "B", rule.b);
    assign(formulas, "C", rule.c);
    return rule.wzor.isEmpty() ? 0.0 : R(0.01, formulas.evaluate(rule.wzor));
}

// W is the months' total; the result goes into the employee's field.
double Averages::finalValue(const AverageRule& rule, qint64 idPrac, double total, int months)
{
    // Without PoleKP nothing is written and 0 comes back; with PoleKP but an empty WzorKP, the
    // field is set to 0.
    if (rule.poleKP.isEmpty())
        return 0.0;
    payroll::FormulaEvaluator formulas(&m_ui);
    assign(formulas, "W", total);
    assign(formulas, "I", months);
    assign(formulas, "A", rule.a);
    assign(formulas, "B", rule.b);
    assign(formulas, "C", rule.c);
    const double value = rule.wzorKP.isEmpty() ? 0.0 : R(0.01, formulas.evaluate(rule.wzorKP));
    auto& store = m_session.store();
    store.exec(QStringLiteral("UPDATE KartaP SET %1 = ? WHERE IDPrac = ?")
                   .arg(store.quotedColumn(QStringLiteral("KartaP"), rule.poleKP)),
        {value, idPrac});
    return value;
}

QMap<qint64, double> Averages::Oblicz(qint64 ruleId)
{
    const AverageRule r = rule(ruleId);
    check(r);
    auto& store = m_session.store();
    QMap<qint64, double> results;
    const QList<QVariantMap> employees
        = db::rowsOf(store.exec(QStringLiteral("SELECT IDPrac FROM KartaP ORDER BY IDPrac")));
    ProgressScope progress(m_ui, QStringLiteral("Obliczanie średnich"), {});
    db::Transaction tx(store);
    // Every earlier line of the rule, for every employee, is deleted, including lines edited by
    // hand through savePosition; the whole run is one transaction.
    store.exec(QStringLiteral("DELETE FROM SRPOZ WHERE IDZasada = ?"), {ruleId});
    int done = 0;
    for (const QVariantMap& e : employees) {
        const qint64 idPrac = db::field(e, QStringLiteral("IDPrac")).toLongLong();
        // the first IleMC months; fewer when fewer were paid, averaged over those
        const QList<AverageMonth> found = months(r, idPrac).mid(0, qMax(1, r.ileMC));
        const int count = int(found.size());
        double total = 0;
        for (const AverageMonth& m : found) {
            const double days = workingDays(r, m.rok, m.mc);
            const double result = monthResult(r, m.sg, days, m.dni, count);
            // S holds the group sum, R the working days and W the paid days; these are the columns
            // recompute reads back.
            store.insert(QStringLiteral("SRPOZ"),
                {{QStringLiteral("IDZasada"), ruleId}, {QStringLiteral("IDPrac"), idPrac}, {QStringLiteral("S"), m.sg},
                    {QStringLiteral("R"), days}, {QStringLiteral("W"), m.dni}, {QStringLiteral("Wynik"), result},
                    {QStringLiteral("Mc"), m.mc}, {QStringLiteral("Rok"), m.rok}});
            total += result;
        }
        // Employees with no paid months still get a value, evaluated with W 0 and I 0.
        if (!r.poleKP.isEmpty())
            results.insert(idPrac, finalValue(r, idPrac, total, count));
        // The share of employees done, so 3 of 4 gives 75; qMax keeps the division defined.
        progress.percent(int(qint64(++done) * 100 / qMax<qsizetype>(1, employees.size())));
    }
    tx.commit();
    return results;
}

double Averages::fieldValue(const AverageRule& rule, qint64 idPrac) const
{
    if (rule.poleKP.isEmpty())
        return 0;
    auto& store = m_session.store();
    return db::number(store.scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?")
                                       .arg(store.quotedColumn(QStringLiteral("KartaP"), rule.poleKP)),
        {idPrac}));
}

QList<QVariantMap> Averages::positions(qint64 ruleId, qint64 idPrac) const
{
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT IDZasadaPr, S, R, W, Wynik, Mc, Rok FROM SRPOZ WHERE IDZasada = ? AND IDPrac = ? "
                       "ORDER BY Rok, Mc, IDZasadaPr"),
        {ruleId, idPrac}));
}

double Averages::recompute(const AverageRule& rule, qint64 idPrac)
{
    const QList<QVariantMap> rows = positions(rule.id, idPrac);
    const int count = int(rows.size());  // averaged over the months kept
    double total = 0;
    for (const QVariantMap& p : rows) {
        const double result = monthResult(rule, db::number(p, QStringLiteral("S")), db::number(p, QStringLiteral("R")),
            db::number(p, QStringLiteral("W")), count);
        // Each line's Wynik is rewritten, then the total goes through WzorKP into the card field.
        m_session.store().exec(QStringLiteral("UPDATE SRPOZ SET Wynik = ? WHERE IDZasadaPr = ?"),
            {result, db::field(p, QStringLiteral("IDZasadaPr"))});
        total += result;
    }
    return finalValue(rule, idPrac, total, count);
}

// Accepts S, R, W, Mc and Rok in any letter case: S as an amount, Mc 1 to 12, Rok 1990 to 2999,
// and R and W 0 to 31. Any other key refuses the save before anything is written.
double Averages::savePosition(qint64 ruleId, qint64 idPrac, qint64 positionId, const QVariantMap& texts)
{
    const AverageRule r = rule(ruleId);
    QVariantMap values;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString& field = it.key();
        const bool amount = field.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
        const bool known = amount
            || QStringList{QStringLiteral("R"), QStringLiteral("W"), QStringLiteral("Mc"), QStringLiteral("Rok")}
                   .contains(field, Qt::CaseInsensitive);
        if (!known)
            throw Error::refused(QStringLiteral("Pola %1 nie można tu poprawiać.").arg(field));
        const auto range = amount                                           ? input::NumberRange::amount()
            : field.compare(QLatin1String("Mc"), Qt::CaseInsensitive) == 0  ? input::NumberRange::whole(1, 12)
            : field.compare(QLatin1String("Rok"), Qt::CaseInsensitive) == 0 ? input::NumberRange::whole(1990, 2999)
                                                                            : input::NumberRange::whole(0, 31);
        const auto number = input::number(field, it.value().toString(), range);
        values.insert(field, number ? QVariant(*number) : QVariant());
    }
    auto& store = m_session.store();
    db::Transaction tx(store);
    // A new line gets the rule and employee added; an update touches only the line with that key
    // that also belongs to this rule and employee.
    if (positionId == 0) {
        values.insert(QStringLiteral("IDZasada"), ruleId);
        values.insert(QStringLiteral("IDPrac"), idPrac);
        store.insert(QStringLiteral("SRPOZ"), values);
    } else if (!values.isEmpty()) {
        QStringList sets;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            sets << store.quotedColumn(QStringLiteral("SRPOZ"), it.key()) + QStringLiteral(" = ?");
            params << it.value();
        }
        params << positionId << ruleId << idPrac;
        store.exec(QStringLiteral("UPDATE SRPOZ SET %1 WHERE IDZasadaPr = ? AND IDZasada = ? AND IDPrac = ?")
                       .arg(sets.join(QStringLiteral(", "))),
            params);
    }
    // Recomputing before the commit keeps the edited line and the new results in one transaction;
    // the returned value is the new card field value.
    const double value = recompute(r, idPrac);
    tx.commit();
    return value;
}

}  // namespace zelbor::personnel
