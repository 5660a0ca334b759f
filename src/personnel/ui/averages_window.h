#pragma once

#include "personnel/averages.h"

#include <QDialog>
#include <QMap>
#include <QSet>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelbor::personnel::ui {

// TfmOblSR, "Obliczanie średnich": the averaging rules one at a time with
// their fields, "Oblicz" for every employee, "Poprawki" (TfmOblSR2) and
// "Dni robocze". Only the fields the clerk edited are saved.
class TfmOblSR : public QDialog
{
    Q_OBJECT

public:
    TfmOblSR(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QComboBox* rule() const { return m_rule; }
    QWidget* field(const QString& name) const { return m_fields.value(name); }
    void edit(const QString& name, const QString& text);  // as the clerk types it

    void showRule(int index);
    void newRule();  // "+"
    bool post();  // "Zapisz"; false when refused
    void deleteRule();  // "-"
    void compute();  // "Oblicz"
    void corrections();  // "Poprawki"
    qint64 currentRule() const;

private:
    void loadRules(qint64 select);
    QString fieldText(const QString& name) const;

    Averages m_averages;
    const app::CompanySession& m_session;
    Interaction& m_ui;
    QList<AverageRule> m_rules;
    QComboBox* m_rule;
    QMap<QString, QWidget*> m_fields;
    QSet<QString> m_edited;
    bool m_new = false;
};

// TfmOblSR2, "Średnie pracownika": one employee's positions of a rule,
// corrected in place; every correction recomputes the positions and the
// employee's field.
class TfmOblSR2 : public QDialog
{
    Q_OBJECT

public:
    TfmOblSR2(
        const app::CompanySession& session, Interaction& ui, qint64 ruleId, qint64 idPrac, QWidget* parent = nullptr);

    QComboBox* rule() const { return m_rule; }
    QComboBox* employee() const { return m_employee; }
    QTableWidget* grid() const { return m_grid; }
    QLabel* fieldValue() const { return m_value; }

    void refresh();
    void addPosition();  // a new position, filled by the clerk

private:
    void cellEdited(int row, int column);

    Averages m_averages;
    const app::CompanySession& m_session;
    Interaction& m_ui;
    QList<QVariantMap> m_rows;
    QComboBox* m_rule;
    QComboBox* m_employee;
    QLabel* m_target;
    QLabel* m_value;
    QTableWidget* m_grid;
    bool m_filling = false;
};

}  // namespace zelbor::personnel::ui
