/*
 * Lets the user assemble a text condition by double-clicking catalogue fields, their values and
 * operators. Each pick is appended to the condition box with a separating space, and every edit of
 * that box is copied, flattened to one line, into the editable combo. apply parses the combo's
 * text against the card columns with the two check-box options, adds the text to the combo's list
 * and shows how many employees pass. clear empties the condition, the text and the filter but
 * keeps the last text in the combo's list. m_filter starts as the filter passed in and changes
 * only on a successful apply or on clear.
 */
#include "personnel/ui/filter_window.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/lookups.h"
#include "db/record.h"
#include "db/store.h"
#include "personnel/card_fields.h"
#include "personnel/employee_card.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmFilterFrm::TfmFilterFrm(
    const app::CompanySession& session, Interaction& ui, const EmployeeFilter& current, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_filter(current)
{
    setObjectName(QStringLiteral("fmFilterFrm"));
    setWindowTitle(QStringLiteral("Filtrowanie pracowników"));
    resize(820, 520);
    auto* layout = new QGridLayout(this);
    m_fields = new QTableWidget(this);
    m_fields->setColumnCount(1);
    m_fields->setHorizontalHeaderLabels({QStringLiteral("Pole")});
    m_fields->horizontalHeader()->setStretchLastSection(true);
    m_fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows and names are appended in the same loop, so catalogue row i and m_fieldNames[i] always
    // refer to the same field, which pickField relies on.
    for (const TitledField& f : titledCardFields(session)) {
        m_fields->insertRow(m_fields->rowCount());
        m_fields->setItem(m_fields->rowCount() - 1, 0, new QTableWidgetItem(f.title));
        m_fieldNames << f.name;
    }
    m_values = new QListWidget(this);
    auto* operators = new QListWidget(this);
    // addOperator trims each entry before appending, so "= " enters the condition as "=".
    for (const char* op : {">", "<", "= ", ">=", "<=", "<>", "AND", "OR", "(", ")", "'", "NULL"})
        operators->addItem(QString::fromLatin1(op));
    m_condition = new QPlainTextEdit(this);
    m_filterText = new QComboBox(this);
    m_filterText->setEditable(true);
    m_filterText->addItems(filterExamples());
    // The combo starts with the incoming filter's text while the condition box is empty; the first
    // edit of the condition box replaces this text.
    m_filterText->setCurrentText(current.text());
    m_case = new QCheckBox(QStringLiteral("Wielkość liter"), this);
    m_partial = new QCheckBox(QStringLiteral("Część pola"), this);
    m_count = new QLabel(this);
    auto* on = new QPushButton(QStringLiteral("&Włącz filtr"), this);
    auto* off = new QPushButton(QStringLiteral("W&yczyść filtr"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);

    layout->addWidget(new QLabel(QStringLiteral("Pola:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Wartości pola:"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Operatory:"), this), 0, 2);
    layout->addWidget(m_fields, 1, 0);
    layout->addWidget(m_values, 1, 1);
    layout->addWidget(operators, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Warunek:"), this), 2, 0);
    layout->addWidget(m_condition, 3, 0, 1, 3);
    layout->addWidget(m_filterText, 4, 0, 1, 3);
    auto* options = new QHBoxLayout;
    options->addWidget(m_case);
    options->addWidget(m_partial);
    options->addStretch();
    options->addWidget(m_count);
    layout->addLayout(options, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(on);
    buttons->addWidget(off);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons, 6, 0, 1, 3);

    connect(m_fields, &QTableWidget::cellDoubleClicked, this, [this](int row) { pickField(row); });
    connect(m_values, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { pickValue(m_values->row(item)); });
    connect(
        operators, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { addOperator(item->text()); });
    // Each change overwrites the combo's text: newlines become spaces and simplified() trims and
    // collapses whitespace, so "Nazwisko\n=  'X'" becomes "Nazwisko = 'X'".
    connect(m_condition, &QPlainTextEdit::textChanged, this, [this] {
        m_filterText->setCurrentText(
            m_condition->toPlainText().split(QLatin1Char('\n')).join(QLatin1Char(' ')).simplified());
    });
    connect(on, &QPushButton::clicked, this, [this] { apply(); });
    connect(off, &QPushButton::clicked, this, &TfmFilterFrm::clear);
    // Closing accepts with the filter from the last successful apply or clear; text typed
    // afterwards and never applied is not parsed.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmFilterFrm::append(const QString& text)
{
    const QString now = m_condition->toPlainText();
    // setPlainText fires textChanged, so every pick also refreshes the combo's text.
    m_condition->setPlainText(now.isEmpty() ? text : now + QLatin1Char(' ') + text);
}

void TfmFilterFrm::pickField(int row)
{
    // Rows outside the catalogue are ignored.
    if (row < 0 || row >= m_fieldNames.size())
        return;
    const QString name = m_fieldNames.at(row);
    append(name);
    // the values the employees have in this field (a checked name, quoted)
    m_values->clear();
    m_values->addItems(cardFieldValues(m_session, name));
}

void TfmFilterFrm::pickValue(int row)
{
    if (row >= 0 && row < m_values->count())
        append(m_values->item(row)->text());
}

void TfmFilterFrm::addOperator(const QString& op)
{
    // An operator is added only once the condition has some text, so a condition cannot begin with
    // one, "(" included.
    if (!m_condition->toPlainText().isEmpty())
        append(op.trimmed());
}

bool TfmFilterFrm::apply()
{
    try {
        // When parse throws, the assignment never happens: the previous filter stays in force and
        // the count label is left as it was.
        m_filter = EmployeeFilter::parse(
            m_filterText->currentText(), cardColumns(m_session), {m_case->isChecked(), m_partial->isChecked()});
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
    // The parsed text joins the combo's list once and only for a non-empty filter; findText's
    // default matching is exact and case-sensitive, so text differing only in spacing or case
    // makes a new entry.
    if (m_filterText->findText(m_filter.text()) < 0 && !m_filter.isEmpty())
        m_filterText->addItem(m_filter.text());
    // Only the size of the list is used; it covers every employment state, in name order, with the
    // new filter applied.
    const int passing
        = static_cast<int>(EmployeeFile(m_session).employees(Employment::All, EmployeeOrder::Name, &m_filter).size());
    m_count->setText(QStringLiteral("Pracowników: %1").arg(passing));
    return true;
}

void TfmFilterFrm::clear()
{
    const QString last = m_filterText->currentText();
    // The text being cleared is saved to the list first, unless it is empty or already listed, so
    // it can be picked again.
    if (!last.isEmpty() && m_filterText->findText(last) < 0)
        m_filterText->addItem(last);
    m_condition->clear();
    m_filterText->setCurrentText(QString());
    m_filter = EmployeeFilter();
    m_count->clear();
}

}  // namespace zelbor::personnel::ui
