/*
 * Lets the user move employees between a candidates list and a selected list, then create one
 * registration document set of a chosen kind. The dialog does not hold the selection itself.
 * select and unselect write a mark through setRegistrationMark, then reload re-reads both lists
 * from the session, so the selected list shows the stored marks. The state buttons and the date
 * box decide what registrationCandidates returns. Each list item carries the employee id in
 * Qt::UserRole: reload uses it to keep the current item across a refill, and createSet uses it to
 * collect the ids.
 */
#include "zus/ui/registration_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "ui/date_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelbor::zus::ui {

namespace {

QString dateText(const QDate& date)
{
    // An invalid date, such as a missing hire or dismissal date, gives an empty column instead of
    // text.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Each employee becomes one tab-separated line: name, hire date, dismissal date. keep is the id
// whose item should become current again after the refill.
void fill(QListWidget* list, const QList<RegistrationEmployee>& employees, qint64 keep)
{
    list->clear();
    for (const RegistrationEmployee& e : employees) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1\t%2\t%3").arg(e.name, dateText(e.hired), dateText(e.dismissed)), list);
        // The id stored here is what reload, move and createSet read back.
        item->setData(Qt::UserRole, e.idPrac);
        if (e.idPrac == keep)
            list->setCurrentItem(item);
    }
    // If no item matches keep, the first row becomes current, so a non-empty list always has a
    // current item after a fill.
    if (!list->currentItem() && list->count() > 0)
        list->setCurrentRow(0);
}

}  // namespace

TfmZUSpr::TfmZUSpr(
    const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("fmZUSpr"));
    setWindowTitle(QStringLiteral("Przygotowanie dokumentów zgłoszeniowych"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* dayLabel = new QLabel(QStringLiteral("Stan na &dzień:"), this);
    m_day = new zelbor::ui::DateBox(QDate::currentDate(), this);
    dayLabel->setBuddy(m_day);
    // A date typed into the box re-reads both lists as soon as editing finishes.
    connect(m_day, &QLineEdit::editingFinished, this, &TfmZUSpr::reload);
    top->addWidget(dayLabel);
    top->addWidget(m_day);
    auto* shown = new QGroupBox(QStringLiteral("Pokaż pracowników"), this);
    auto* shownLayout = new QHBoxLayout(shown);
    auto* stateGroup = new QButtonGroup(this);
    for (const auto& [state, text] : {std::pair{EmployeeState::Employed, "zatrudnionych"},
             {EmployeeState::Dismissed, "zwolnionych"}, {EmployeeState::All, "wszystkich"}}) {
        auto* button = new QRadioButton(QString::fromUtf8(text), shown);
        stateGroup->addButton(button);
        shownLayout->addWidget(button);
        m_states.append({state, button});
        // Checking one button in the exclusive group unchecks another, which also emits
        // toggled(false). Testing on keeps a switch to a single reload.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                reload();
        });
    }
    top->addWidget(shown);
    layout->addLayout(top);

    auto* kinds = new QGroupBox(QStringLiteral("Utwórz wybrany dokument ZUS"), this);
    auto* kindsLayout = new QVBoxLayout(kinds);
    // The kind buttons are not connected to anything. The kind is read only when createSet runs.
    for (RegistrationKind kind : allRegistrationKinds()) {
        auto* button = new QRadioButton(registrationCaption(kind), kinds);
        kindsLayout->addWidget(button);
        m_kinds.append({kind, button});
    }
    layout->addWidget(kinds);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Pracownicy do wyboru:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Pracownicy wybrani do utworzenia dokumentów:"), this), 0, 2);
    m_candidates = new QListWidget(this);
    m_selected = new QListWidget(this);
    lists->addWidget(m_candidates, 1, 0);
    lists->addWidget(m_selected, 1, 2);
    auto* arrows = new QVBoxLayout;
    auto* right = new QPushButton(QStringLiteral(">"), this);
    right->setToolTip(QStringLiteral("Przenieś zaznaczonego pracownika na wybraną listę płac"));
    auto* left = new QPushButton(QStringLiteral("<"), this);
    left->setToolTip(QStringLiteral("Wykasuj wybranego pracownika z listy płac."));
    connect(right, &QPushButton::clicked, this, &TfmZUSpr::select);
    connect(left, &QPushButton::clicked, this, &TfmZUSpr::unselect);
    // A double click does the same as the arrow button next to the list.
    connect(m_candidates, &QListWidget::itemDoubleClicked, this, &TfmZUSpr::select);
    connect(m_selected, &QListWidget::itemDoubleClicked, this, &TfmZUSpr::unselect);
    arrows->addStretch();
    arrows->addWidget(right);
    arrows->addWidget(left);
    arrows->addStretch();
    lists->addLayout(arrows, 1, 1);
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    auto* create = new QPushButton(QStringLiteral("Tworz zestaw dokumentów"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(create, &QPushButton::clicked, this, [this] { createSet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(create);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(860, 560);

    setKind(RegistrationKind::ZUA);
    m_states.first().second->setChecked(true);  // "zatrudnionych"; reads the lists
}

RegistrationKind TfmZUSpr::kind() const
{
    for (const auto& [kind, button] : m_kinds) {
        if (button->isChecked())
            return kind;
    }
    // With no kind button checked, ZUA is used.
    return RegistrationKind::ZUA;
}

void TfmZUSpr::setKind(RegistrationKind kind)
{
    for (const auto& [k, button] : m_kinds)
        button->setChecked(k == kind);
}

// Checking the button emits toggled(true), which reloads. Passing the state that is already
// checked emits nothing, so no reload happens.
void TfmZUSpr::setState(EmployeeState state)
{
    for (const auto& [s, button] : m_states) {
        if (s == state)
            button->setChecked(true);
    }
}

void TfmZUSpr::reload()
{
    // Employed is used when no state button is checked.
    EmployeeState state = EmployeeState::Employed;
    for (const auto& [s, button] : m_states) {
        if (button->isChecked())
            state = s;
    }
    m_day->setEnabled(state != EmployeeState::All);
    // The current ids are read before fill clears the lists. 0 stands for no current item.
    const auto keep = [](QListWidget* list) {
        return list->currentItem() ? list->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    };
    const qint64 keepCandidate = keep(m_candidates);
    const qint64 keepSelected = keep(m_selected);
    reportErrors(m_ui, [&] {
        fill(m_candidates, registrationCandidates(m_session, state, m_day->date()), keepCandidate);
        fill(m_selected, registrationSelected(m_session), keepSelected);
    });
}

void TfmZUSpr::move(QListWidget* from, bool mark)
{
    QListWidgetItem* item = from->currentItem();
    if (!item)
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    const int row = from->currentRow();
    // If writing the mark fails, the error is shown and the lists are not re-read.
    if (!reportErrors(m_ui, [&] { setRegistrationMark(m_session, id, mark); }))
        return;
    reload();
    // The same row index now points at the next employee when the moved one no longer appears in
    // from. min clamps the index to the last row, and an empty list gives -1, which clears the
    // selection. Example: moving index 4 of 5 rows leaves 4 rows, so the current row becomes 3.
    from->setCurrentRow(std::min(row, from->count() - 1));  // the position kept
}

void TfmZUSpr::select()
{
    move(m_candidates, true);
}

void TfmZUSpr::unselect()
{
    move(m_selected, false);
}

// Collects every id in the selected list, in display order, whichever item is current. These go
// with kind() to TworzZestawDokumentow. path stays empty when that throws, because reportErrors
// then shows the error instead.
QString TfmZUSpr::createSet()
{
    QList<qint64> employees;
    for (int i = 0; i < m_selected->count(); ++i)
        employees << m_selected->item(i)->data(Qt::UserRole).toLongLong();
    QString path;
    reportErrors(m_ui, [&] {
        const RegistrationResult result = TworzZestawDokumentow(m_session, m_directory, kind(), employees);
        path = result.path;
        m_ui.inform(QStringLiteral("Utworzono plik %1 (dokumentów: %2).").arg(result.path).arg(result.documents));
    });
    return path;
}

}  // namespace zelbor::zus::ui
