/*
 * Two dialogs over one Averages object. TfmOblSR pages through the averaging rules in a combo box
 * and shows each rule's fields in line edits or drop-downs built from ruleFields. When saving, it
 * sends only the field names collected in m_edited. TfmOblSR2 shows one employee's positions of a
 * rule in a grid, saves each edited cell on its own and then reloads everything. In TfmOblSR,
 * loadRules fills m_rules and the combo box together, so a combo index is also an index into
 * m_rules; m_new marks an unsaved rule, for which currentRule is 0. In TfmOblSR2, m_filling keeps
 * refresh's own writes to the grid from being saved back as edits.
 */
#include "personnel/ui/averages_window.h"

#include "app/company_session.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "personnel/card_fields.h"
#include "personnel/ui/working_days_window.h"
#include "ui/button_row.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

namespace {

// The rule's fields: name, caption, and the choices of a drop-down field.
struct RuleField {
    const char* name;
    const char* caption;
    // An empty list gets a line edit; otherwise a combo box with these texts, where the empty
    // first entry stands for no value.
    QStringList choices;
};

// The order of this list is the order of the form rows. PoleG offers 14 choices (empty, G1 to G12,
// GX) and PoleKP offers 21 (empty and the 20 constant names).
QList<RuleField> ruleFields()
{
    QStringList groups{QString()};
    for (int i = 1; i <= 12; ++i)
        groups << QStringLiteral("G%1").arg(i);
    groups << QStringLiteral("GX");
    QStringList constants{QString()};
    for (const char* f : {"StalA", "StalB", "StalC", "StalD", "IleA", "IleB", "IleC", "IleD", "StawA", "StawB", "StawC",
             "StawD", "StawE", "StawF", "StawG", "StawH", "ProcA", "ProcB", "ProcC", "ProcD"})
        constants << QString::fromLatin1(f);
    return {{"Opis", "Opis algorytmu wyliczania średniej:", {}}, {"Wzor", "Wzór 1:", {}}, {"IleMC", "Z ilu m-cy:", {}},
        {"OdMC", "Od m-ca:", {}}, {"OdRok", "Od roku:", {}}, {"DoMC", "Do m-ca:", {}}, {"DoRok", "Do roku:", {}},
        {"PoleG", "Obliczenia wg grupy:", groups},
        {"PoleDni", "Dni robocze:", {QString(), QStringLiteral("DniR1"), QStringLiteral("DniR2")}},
        {"WzorKP", "Wzór 2 (średnia dzienna), wynik zostanie zapisany do kartoteki:", {}},
        {"PoleKP", "Pole w kartotece:", constants}, {"A", "Stała A:", {}}, {"B", "Stała B:", {}},
        {"C", "Stała C:", {}}};
}

// Gives the text an editor shows for one field of a rule. Integer fields always print, so 0 shows
// as "0". The constants A, B and C go through the number lambda below.
QString ruleValue(const AverageRule& r, const QString& name)
{
    // Zero shows as an empty field; other values use up to 12 significant digits with a decimal
    // comma, e.g. 2.5 gives "2,5".
    auto number = [](double v) { return v == 0.0 ? QString() : QString::number(v, 'g', 12).replace(u'.', u','); };
    if (name == QLatin1String("Opis"))
        return r.opis;
    if (name == QLatin1String("Wzor"))
        return r.wzor;
    if (name == QLatin1String("IleMC"))
        return QString::number(r.ileMC);
    if (name == QLatin1String("OdMC"))
        return QString::number(r.odMC);
    if (name == QLatin1String("OdRok"))
        return QString::number(r.odRok);
    if (name == QLatin1String("DoMC"))
        return QString::number(r.doMC);
    if (name == QLatin1String("DoRok"))
        return QString::number(r.doRok);
    if (name == QLatin1String("PoleG"))
        return r.poleG;
    if (name == QLatin1String("PoleDni"))
        return r.poleDni;
    if (name == QLatin1String("WzorKP"))
        return r.wzorKP;
    if (name == QLatin1String("PoleKP"))
        return r.poleKP;
    if (name == QLatin1String("A"))
        return number(r.a);
    if (name == QLatin1String("B"))
        return number(r.b);
    // Any name not matched above, "C" included, yields constant C.
    return number(r.c);
}

}  // namespace

TfmOblSR::TfmOblSR(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_averages(session, ui), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmOblSR"));
    setWindowTitle(QStringLiteral("Obliczanie średnich"));
    auto* layout = new QVBoxLayout(this);
    auto* navigation = new QHBoxLayout;
    m_rule = new QComboBox(this);
    navigation->addWidget(m_rule, 1);
    // All four moves go through showRule, which clamps the index, so "<" on the first rule stays
    // there.
    zelbor::ui::addButton(this, navigation, QStringLiteral("|<"), [this] { showRule(0); });
    zelbor::ui::addButton(this, navigation, QStringLiteral("<"), [this] { showRule(m_rule->currentIndex() - 1); });
    zelbor::ui::addButton(this, navigation, QStringLiteral(">"), [this] { showRule(m_rule->currentIndex() + 1); });
    zelbor::ui::addButton(this, navigation, QStringLiteral(">|"), [this] { showRule(m_rule->count() - 1); });
    zelbor::ui::addButton(this, navigation, QStringLiteral("+"), [this] { newRule(); });
    zelbor::ui::addButton(this, navigation, QStringLiteral("-"), [this] { deleteRule(); });
    zelbor::ui::addButton(this, navigation, QStringLiteral("Zapisz"), [this] { post(); });
    // Re-showing the current rule drops the typed values, a pending new rule and the set of edited
    // names.
    zelbor::ui::addButton(this, navigation, QStringLiteral("Anuluj"), [this] { showRule(m_rule->currentIndex()); });
    layout->addLayout(navigation);

    auto* form = new QFormLayout;
    // Each field's editor is stored in m_fields under its name. Edits are recorded through
    // textEdited and activated, which Qt emits only for user actions, so showRule filling the
    // editors never marks a field as edited.
    for (const RuleField& f : ruleFields()) {
        const QString name = QString::fromLatin1(f.name);
        QWidget* editor = nullptr;
        if (f.choices.isEmpty()) {
            auto* line = new QLineEdit(this);
            connect(line, &QLineEdit::textEdited, this, [this, name] { m_edited.insert(name); });
            editor = line;
        } else {
            auto* box = new QComboBox(this);
            box->addItems(f.choices);
            connect(box, &QComboBox::activated, this, [this, name] { m_edited.insert(name); });
            editor = box;
        }
        editor->setObjectName(name);
        m_fields.insert(name, editor);
        form->addRow(QString::fromUtf8(f.caption), editor);
    }
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(QStringLiteral("Symbole używane we wzorach: S - wartość wskazanej grupy, R - ilość dni "
                                  "roboczych, N - ilość dni nieobecności, W - wynik wg wzoru 1 (suma m-cy), "
                                  "A, B, C - stałe, I - ilość miesięcy"),
            this));
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Oblicz"), [this] { compute(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Poprawki"), [this] { corrections(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dni robocze"),
        [this] { reportErrors(m_ui, [&] { TfmDniR(m_session, m_ui, this).exec(); }); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);
    // activated, not currentIndexChanged, so setCurrentIndex inside showRule does not call
    // showRule again.
    connect(m_rule, &QComboBox::activated, this, [this](int index) { showRule(index); });
    loadRules(0);
}

// Reloads the rules and refills the combo with each description as text and its id as item data.
// It then shows the rule whose id equals select, or index 0 when no id matches.
void TfmOblSR::loadRules(qint64 select)
{
    m_rules = m_averages.rules();
    // Silences the combo's signals while it is cleared and refilled.
    const QSignalBlocker quiet(m_rule);
    m_rule->clear();
    int index = 0;
    for (int i = 0; i < m_rules.size(); ++i) {
        m_rule->addItem(m_rules[i].opis, m_rules[i].id);
        if (m_rules[i].id == select)
            index = i;
    }
    showRule(index);
}

// 0 while a new rule is pending, so saveRule receives 0 for it; otherwise the id kept as the combo
// item's data.
qint64 TfmOblSR::currentRule() const
{
    return m_new ? 0 : m_rule->currentData().toLongLong();
}

// Resets the new-rule flag and the edited set, then copies the rule's values into the editors.
// With no rules it returns after the reset and leaves the editors as they are.
void TfmOblSR::showRule(int index)
{
    m_new = false;
    m_edited.clear();
    if (m_rules.isEmpty())
        return;
    // E.g. with 3 rules, 5 becomes 2 and -1 becomes 0.
    index = qBound(0, index, int(m_rules.size()) - 1);
    m_rule->setCurrentIndex(index);
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString value = ruleValue(m_rules.at(index), it.key());
        // A combo uses MatchFixedString, so the match ignores case; a value not among the choices
        // selects entry 0, the empty one.
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setText(value);
        else if (auto* box = qobject_cast<QComboBox*>(it.value()))
            box->setCurrentIndex(qMax(0, box->findText(value, Qt::MatchFixedString)));
    }
}

// Sets a field as if the clerk typed or picked it, and marks it edited even when a combo holds no
// such text; in that case findText gives -1, which leaves no entry selected.
void TfmOblSR::edit(const QString& name, const QString& text)
{
    QWidget* editor = m_fields.value(name);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(box->findText(text));
    m_edited.insert(name);
}

QString TfmOblSR::fieldText(const QString& name) const
{
    QWidget* editor = m_fields.value(name);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return qobject_cast<QComboBox*>(editor)->currentText();
}

void TfmOblSR::newRule()
{
    m_new = true;
    m_edited.clear();
    // The combo box still shows the rule that was current. Because m_edited was cleared, only
    // fields entered after "+" are saved.
    for (QWidget* editor : std::as_const(m_fields)) {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->clear();
        else if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(0);
    }
}

// Builds a map of field name to current text for the edited fields only, and saves it under
// currentRule(). On success the list is reloaded with the saved id selected; on failure the form
// keeps the clerk's input.
bool TfmOblSR::post()
{
    qint64 saved = 0;
    const bool ok = reportErrors(m_ui, [&] {
        QVariantMap texts;
        for (const QString& name : std::as_const(m_edited))
            texts.insert(name, fieldText(name));
        saved = m_averages.saveRule(currentRule(), texts);
    });
    if (ok)
        loadRules(saved);
    return ok;
}

void TfmOblSR::deleteRule()
{
    const qint64 id = currentRule();
    // Nothing to delete while a new rule is pending.
    if (id == 0)
        return;
    if (m_ui.ask(QStringLiteral("Usunąć algorytm \"%1\" wraz z jego pozycjami?").arg(m_rule->currentText()),
            QuestionButtons::YesNo)
        != Answer::Yes)
        return;
    reportErrors(m_ui, [&] { m_averages.deleteRule(id); });
    // The list is reloaded and the first rule shown, whether or not the delete succeeded.
    loadRules(0);
}

// Runs the calculation for the current rule and reports how many results came back as the employee
// count.
void TfmOblSR::compute()
{
    reportErrors(m_ui, [&] {
        const auto results = m_averages.Oblicz(currentRule());
        m_ui.inform(QStringLiteral("Obliczono średnie (pracowników: %1).").arg(results.size()));
    });
}

void TfmOblSR::corrections()
{
    reportErrors(m_ui, [&] {
        const auto employees = employeeChoices(m_session);
        // The corrections window opens on the first employee of the choices, or on 0 when there
        // are none.
        const qint64 first = employees.isEmpty() ? 0 : employees.first().idPrac;
        TfmOblSR2(m_session, m_ui, currentRule(), first, this).exec();
    });
}

TfmOblSR2::TfmOblSR2(const app::CompanySession& session, Interaction& ui, qint64 ruleId, qint64 idPrac, QWidget* parent)
    : QDialog(parent), m_averages(session, ui), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmOblSR2"));
    setWindowTitle(QStringLiteral("Średnie pracownika"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_rule = new QComboBox(this);
    for (const AverageRule& r : m_averages.rules())
        m_rule->addItem(r.opis, r.id);
    // findData gives -1 for an id not in the list; qMax turns that into the first entry.
    m_rule->setCurrentIndex(qMax(0, m_rule->findData(ruleId)));
    m_employee = new QComboBox(this);
    for (const EmployeeChoice& e : employeeChoices(session))
        m_employee->addItem(e.nazwisko + QLatin1Char(' ') + e.imie, e.idPrac);
    m_employee->setCurrentIndex(qMax(0, m_employee->findData(idPrac)));
    m_target = new QLabel(this);
    m_value = new QLabel(this);
    form->addRow(QStringLiteral("Algorytm:"), m_rule);
    form->addRow(QStringLiteral("Pracownik:"), m_employee);
    form->addRow(m_target, m_value);
    layout->addLayout(form);
    // The column order S, R, W, Wynik, Mc, Rok matches the fields arrays in refresh and
    // cellEdited, which map grid columns to record fields by position.
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("W"),
        QStringLiteral("Wynik"), QStringLiteral("Mc"), QStringLiteral("Rok")});
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dodaj pozycję"), [this] { addPosition(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Dni robocze"),
        [this] { reportErrors(m_ui, [&] { TfmDniR(m_session, m_ui, this).exec(); }); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);
    // These are connected after the combos are filled, so filling them triggers no refresh; the
    // explicit refresh() at the end loads the first view.
    connect(m_rule, &QComboBox::currentIndexChanged, this, &TfmOblSR2::refresh);
    connect(m_employee, &QComboBox::currentIndexChanged, this, &TfmOblSR2::refresh);
    connect(m_grid, &QTableWidget::cellChanged, this, &TfmOblSR2::cellEdited);
    resize(620, 440);
    refresh();
}

// Reloads the rule, the employee's positions, the target field's caption and value, and the grid.
// m_filling is set while cells are created so the cellChanged signals this causes are ignored.
void TfmOblSR2::refresh()
{
    reportErrors(m_ui, [&] {
        const AverageRule r = m_averages.rule(m_rule->currentData().toLongLong());
        const qint64 idPrac = m_employee->currentData().toLongLong();
        m_rows = m_averages.positions(r.id, idPrac);
        m_target->setText(r.poleKP.isEmpty() ? QStringLiteral("(bez pola w kartotece)") : r.poleKP + QLatin1Char(':'));
        m_value->setText(r.poleKP.isEmpty() ? QString() : formatAmount(m_averages.fieldValue(r, idPrac)));
        m_filling = true;
        m_grid->setRowCount(int(m_rows.size()));
        const char* const fields[] = {"S", "R", "W", "Wynik", "Mc", "Rok"};
        for (int row = 0; row < m_rows.size(); ++row) {
            for (int c = 0; c < 6; ++c) {
                const QVariant v = db::field(m_rows[row], QString::fromLatin1(fields[c]));
                // S and Wynik are shown as formatted amounts; the other columns use the value's
                // plain text.
                auto* item = new QTableWidgetItem(c == 0 || c == 3 ? formatAmount(db::number(v)) : v.toString());
                if (c == 3)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);  // computed
                m_grid->setItem(row, c, item);
            }
        }
        m_filling = false;
    });
    // Cleared again here as well, so the flag cannot stay set if an error ends the lambda before
    // its own reset.
    m_filling = false;
}

// Saves the one edited cell under its column's field name. The computed Wynik column and changes
// made during filling are skipped.
void TfmOblSR2::cellEdited(int row, int column)
{
    if (m_filling || row < 0 || column == 3)
        return;
    const char* const fields[] = {"S", "R", "W", "Wynik", "Mc", "Rok"};
    // The position key comes from the row's IDZasadaPr; a row beyond the loaded positions passes
    // 0.
    const qint64 position = row < m_rows.size() ? db::field(m_rows[row], QStringLiteral("IDZasadaPr")).toLongLong() : 0;
    reportErrors(m_ui, [&] {
        m_averages.savePosition(m_rule->currentData().toLongLong(), m_employee->currentData().toLongLong(), position,
            {{QString::fromLatin1(fields[column]), m_grid->item(row, column)->text()}});
    });
    // Runs even when the save failed, so the grid shows the stored values again.
    refresh();
}

// Saves a position with key 0 and S set to "0"; the refresh then shows it in the grid.
void TfmOblSR2::addPosition()
{
    reportErrors(m_ui, [&] {
        m_averages.savePosition(m_rule->currentData().toLongLong(), m_employee->currentData().toLongLong(), 0,
            {{QStringLiteral("S"), QStringLiteral("0")}});
    });
    refresh();
}

}  // namespace zelbor::personnel::ui
