/*
 * Edits one template entry of a payroll list and shows what it amounts to. TfmSklPrac reads
 * everything through the shared TemplateWorkspace. The constructor builds a header from the
 * workspace's employees, entries and cost and relief values. load() then fills the RecordForm with
 * the entry row, recompute() asks the workspace for a preview of the typed values, and
 * showWorkingTime() shows the wage month's working time. Values are written only by store(), which
 * done() calls when the form is modified, so the window cannot close while the workspace refuses
 * them. TfmKasaPrac is a separate read-only table of loan-fund operations.
 */
#include "payroll/ui/entry_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/list_templates.h"
#include "ui/record_form.h"
#include "ui/window_links.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

using Kind = zelbor::ui::RecordForm::Kind;

namespace {

// Choices for ObliczWG. The first is an empty entry holding a null QVariant, so no group can be
// chosen. Then each letter from A to N comes alone, with "s" and with "x" (A, As, Ax, B, …), which
// gives 14 × 3 = 42 codes and 43 entries in all.
QList<zelbor::ui::RecordForm::Choice> entryGroups()
{
    QList<zelbor::ui::RecordForm::Choice> groups = {{QVariant(), QString()}};
    for (char letter = 'A'; letter <= 'N'; ++letter) {
        const QString g(QLatin1Char{letter});
        for (const QString& code : QStringList{g, g + QLatin1Char('s'), g + QLatin1Char('x')})
            groups.append({code, code});
    }
    return groups;
}

}  // namespace

TfmSklPrac::TfmSklPrac(
    const app::CompanySession& session, Interaction& ui, TemplateWorkspace& workspace, qint64 idSP, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_workspace(workspace), m_idSP(idSP),
      m_form(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmSklPrac"));
    auto* head = new QLabel(this);
    head->setWordWrap(true);
    head->setToolTip(QStringLiteral("Kliknij dwukrotnie, aby otworzyć kartotekę pracownika"));
    head->installEventFilter(this);
    m_head = head;
    const auto costs = workspace.costsAndRelief();
    // whose entry of which component, and where its rate comes from
    QString employeeName;
    // There is no break, so if several rows carry the current employee's id the last one wins.
    // With no match the name stays empty and the title ends with the dash.
    for (const QVariantMap& e : workspace.employees()) {
        if (field(e, QStringLiteral("IDPrac")).toLongLong() == workspace.employee())
            employeeName = field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                + field(e, QStringLiteral("Imie")).toString();
    }
    QString componentText;
    // The last entry with this idSP supplies the text. If none matches, the "Składnik:" line stays
    // empty.
    for (const auto& row : workspace.entries()) {
        if (row.entry.idSP != idSP)
            continue;
        const QString skl1 = field(row.component, QStringLiteral("SKL1")).toString();
        const QString skl2 = field(row.component, QStringLiteral("SKL2")).toString();
        componentText = field(row.component, QStringLiteral("Symbol")).toString() + QStringLiteral(" - ")
            + field(row.component, QStringLiteral("Nazwa")).toString();
        // The rate line appears only when SKL1 or SKL2 is set, and an empty SKL1 shows as 1. For
        // example, SKL1 empty and SKL2 "X" give "Stawka z kartoteki: 1 × X".
        if (!skl1.isEmpty() || !skl2.isEmpty())
            componentText += QStringLiteral("\nStawka z kartoteki: %1%2")
                                 .arg(skl1.isEmpty() ? QStringLiteral("1") : skl1,
                                     skl2.isEmpty() ? QString() : QStringLiteral(" × ") + skl2);
    }
    setWindowTitle(QStringLiteral("Opracowanie listy płac - ") + employeeName);
    head->setText(QStringLiteral("Pracownik: %1\nSkładnik: %2\nKoszty uz.: %3   Ulga pod.: %4")
                      .arg(employeeName, componentText, formatAmount(costs.ku), formatAmount(costs.ul)));

    auto* formHolder = new QWidget(this);
    auto* form = new QFormLayout(formHolder);
    m_form->add(form, QStringLiteral("Grupa:"), QStringLiteral("ObliczWG"), Kind::Choice, 0, entryGroups());
    m_form->add(form, QStringLiteral("Pozycja:"), QStringLiteral("LP"), Kind::Number);
    m_form->add(form, QStringLiteral("Ilość:"), QStringLiteral("ILOSC"), Kind::Number);
    form->addRow(new QLabel(QStringLiteral("Wartości wprowadzane ręcznie:"), formHolder));
    m_form->add(form, QStringLiteral("Stała kwota:"), QStringLiteral("STALAIND"), Kind::Number)
        ->setToolTip(
            QStringLiteral("Stała kwota wpisywana przez użytkownika lub w przypadku posumowania grupy - łączna "
                           "wartość grupy obliczana automatycznie"));
    m_form->add(form, QStringLiteral("procent stałej kwoty:"), QStringLiteral("PROCIND"), Kind::Number);
    m_form->add(form, QStringLiteral("Stawka:"), QStringLiteral("STAWIND"), Kind::Number);
    m_form->add(form, QStringLiteral("ilość do stawki:"), QStringLiteral("ILEIND"), Kind::Number);
    form->addRow(new QLabel(QStringLiteral("Przerwa /świadczenie"), formHolder));
    m_form->add(form, QStringLiteral("od:"), QStringLiteral("Od"), Kind::Date);
    m_form->add(form, QStringLiteral("do:"), QStringLiteral("Do"), Kind::Date);
    m_form->add(form, QStringLiteral("dni:"), QStringLiteral("Dni"), Kind::Number);
    connect(m_form, &zelbor::ui::RecordForm::edited, this, [this](const QString& field) {
        // setting the start sets the end to the same day; the end gives the days
        if (field == QLatin1String("Od")) {
            m_form->setValue(QStringLiteral("Do"), m_form->value(QStringLiteral("Od")));
        } else if (field == QLatin1String("Do")) {
            const QDate from = m_form->value(QStringLiteral("Od")).toDate();
            const QDate to = m_form->value(QStringLiteral("Do")).toDate();
            if (from.isValid() && to.isValid()) {
                // The count includes both ends, so the 3rd to the 10th of a month gives 8 days. An
                // end before the start gives zero or a negative count. Results outside -998…998
                // are ignored and leave Dni as it was.
                const qint64 days = from.daysTo(to) + 1;
                if (days > -999 && days < 999)
                    m_form->setValue(QStringLiteral("Dni"), static_cast<double>(days));
            }
        }
    });

    m_amounts = new QLabel(this);
    m_total = new QLabel(this);
    m_workingTime = new QLabel(this);
    auto* recount = new QPushButton(QStringLiteral("Przelicz"), this);
    connect(recount, &QPushButton::clicked, this, &TfmSklPrac::recompute);
    auto* loanFund = new QPushButton(QStringLiteral("Operacje w kasach pożyczkowych"), this);
    connect(loanFund, &QPushButton::clicked, this, &TfmSklPrac::openLoanFund);
    auto* workingTime = new QPushButton(QStringLiteral("Czas pracy..."), this);
    // The button is disabled when no window is registered for the link. openForWageMonth also
    // returns early in that case.
    workingTime->setEnabled(bool(zelbor::ui::windowLinks().workingTime));
    connect(workingTime, &QPushButton::clicked, this, &TfmSklPrac::openWorkingTime);
    auto* orders = new QPushButton(QStringLiteral("Zlecenia..."), this);
    orders->setEnabled(bool(zelbor::ui::windowLinks().workOrders));
    connect(orders, &QPushButton::clicked, this, &TfmSklPrac::openWorkOrders);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {recount, loanFund, workingTime, orders})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(formHolder);
    layout->addWidget(new QLabel(QStringLiteral("Wartości wynikające z definicji składnika:"), this));
    layout->addWidget(m_amounts);
    layout->addWidget(m_total);
    layout->addWidget(m_workingTime);
    layout->addLayout(buttons);
    // load() runs last because recompute() and showWorkingTime() write into m_amounts, m_total and
    // m_workingTime, which must exist first.
    load();
}

void TfmSklPrac::load()
{
    m_form->setRecord(m_workspace.entryRow(m_idSP));
    recompute();
    showWorkingTime();
}

void TfmSklPrac::showWorkingTime()
{
    const QVariantMap cp = m_workspace.workingTimeRow();
    m_workingTime->setText(
        QStringLiteral("Czas pracy w miesiącu wynagrodzenia: godziny %1, dni %2, choroba %3, urlop %4")
            .arg(plainNumber(cp.value(QStringLiteral("Cp1")).toDouble()),
                plainNumber(cp.value(QStringLiteral("Cpmc")).toDouble()),
                plainNumber(cp.value(QStringLiteral("Ch1")).toDouble()),
                plainNumber(cp.value(QStringLiteral("Uw")).toDouble())));
}

bool TfmSklPrac::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on the header label. A double click there is consumed and opens
    // the employee card; every other event goes on to the base class.
    if (watched == m_head && event->type() == QEvent::MouseButtonDblClick) {
        openCard();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSklPrac::openWorkingTime()
{
    openForWageMonth(zelbor::ui::windowLinks().workingTime);
    // The line is refreshed after the link call returns, so the label shows the working time as it
    // is at that point.
    showWorkingTime();
}

void TfmSklPrac::openWorkOrders()
{
    openForWageMonth(zelbor::ui::windowLinks().workOrders);
}

// A window of the list's wage month, positioned on the current employee.
void TfmSklPrac::openForWageMonth(const zelbor::ui::MonthWindowLink& link)
{
    if (!link)
        return;
    reportErrors(m_ui, [this, &link] {
        const QVariantMap& d = m_workspace.definition();
        // The year and month passed on are the list definition's cost month (ROKkoszt, MCkoszt).
        // Anything thrown by the opened window goes to reportErrors instead of escaping the slot.
        link(m_session, m_ui, field(d, QStringLiteral("ROKkoszt")).toInt(), field(d, QStringLiteral("MCkoszt")).toInt(),
            m_workspace.employee(), this);
    });
}

void TfmSklPrac::openCard()
{
    const auto& link = zelbor::ui::windowLinks().employeeCard;
    if (!link)
        return;
    reportErrors(m_ui, [this, &link] { link(m_session, m_ui, m_workspace.employee(), this); });
}

// "Przelicz": from what is typed now, nothing stored
void TfmSklPrac::recompute()
{
    reportErrors(m_ui, [this] {
        // Only the six quantity and amount fields go into the preview; the group, position and
        // dates are not passed. If previewEntry throws, the error is reported and the labels keep
        // their previous text.
        QVariantMap typed;
        for (const char* f : {"ILOSC", "STALAIND", "PROCIND", "STAWIND", "ILEIND", "Dni"})
            typed.insert(QString::fromLatin1(f), m_form->value(QString::fromLatin1(f)));
        const EntryAmounts a = m_workspace.previewEntry(m_idSP, typed);
        m_amounts->setText(
            QStringLiteral("KwotaA: %1   IloscA: %2   KwotaB: %3\nStawka x ilość: %4   Stała x procent: %5")
                .arg(formatAmount(a.kwotaA), plainNumber(a.iloscA), formatAmount(a.kwotaB), formatAmount(a.kwotaPom),
                    formatAmount(a.kwotaPom2)));
        m_total->setText(QStringLiteral("Łączna wartość składnika: ") + formatAmount(a.kwotaC));
    });
}

bool TfmSklPrac::store()
{
    QVariantMap values;
    // Unlike recompute, this collects all ten editable fields, including the group, the position
    // and the break dates.
    for (const char* f : {"ObliczWG", "LP", "ILOSC", "STALAIND", "PROCIND", "STAWIND", "ILEIND", "Od", "Do", "Dni"})
        values.insert(QString::fromLatin1(f), m_form->value(QString::fromLatin1(f)));
    // an unreadable date or number is refused by the store with the field named
    return reportErrors(m_ui, [&] {
        // recompute() runs after the update so the labels follow the stored values. When
        // updateEntry throws, it is skipped, and store() returns what reportErrors returns.
        m_workspace.updateEntry(m_idSP, values);
        recompute();
    });
}

void TfmSklPrac::openLoanFund()
{
    // The window gets the operations as they are when it opens. It is a child of this dialog,
    // deleted when closed, and shown without a modal loop, so the entry window stays usable.
    auto* window = new TfmKasaPrac(m_workspace.loanFundOperations(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();  // not waited for
}

void TfmSklPrac::done(int result)
{
    // Every way of closing (OK, Escape, the window's close button) comes through done(). A
    // modified form whose store() fails keeps the dialog open with the error reported, so unsaved
    // values are not lost silently.
    if (m_form->isModified() && !store())
        return;
    QDialog::done(result);
}

TfmKasaPrac::TfmKasaPrac(const QList<QVariantMap>& operations, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmKasaPrac"));
    setWindowTitle(QStringLiteral("Operacje w kasach pożyczkowych"));
    // Rows match the operations one to one, and the six columns match the fields array below.
    // Column 0 is shown as text; the rest go through formatAmount.
    m_grid = new QTableWidget(static_cast<int>(operations.size()), 6, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa kasy"), QStringLiteral("Wkład"),
        QStringLiteral("Pożyczka"), QStringLiteral("Spłaty"), QStringLiteral("Saldo"), QStringLiteral("Opłaty")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const char* const fields[] = {"Nazwa", "Wklad", "Pozyczka", "Splaty", "Saldo", "Oplaty"};
    for (int r = 0; r < operations.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            const QVariant v = operations.at(r).value(QString::fromLatin1(fields[c]));
            m_grid->setItem(r, c, new QTableWidgetItem(c == 0 ? v.toString() : formatAmount(v)));
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(620, 240);
}

}  // namespace zelbor::payroll::ui
