/*
 * Two period choosers built the same way: spin boxes in a form above OK and Rezygnuj buttons,
 * which accept or reject the dialog. The month-and-year dialog allows years from 1998 to one past
 * the current year; the year dialog allows 1990 to 2999. Each spin box starts on today's month or
 * year and gets an object name. The text getters format the chosen values.
 */
#include "ui/period_dialogs.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelbor::ui {

QDialogButtonBox* okCancel(QDialog* dialog, const QString& accept)
{
    auto* buttons = new QDialogButtonBox(dialog);
    auto* ok = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Rezygnuj"), QDialogButtonBox::RejectRole);
    // The accept button is the default, so Enter confirms the dialog.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

namespace {

QSpinBox* spin(QWidget* parent, int from, int to, int value, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setRange(from, to);
    box->setValue(value);
    box->setObjectName(name);
    return box;
}

}  // namespace

int TdlgWybierz::lastYear()
{
    // Read from the clock on each call, so the upper bound moves with the current year.
    return QDate::currentDate().year() + 1;
}

TdlgWybierz::TdlgWybierz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgWybierz"));
    setWindowTitle(QStringLiteral("Wybierz okres"));
    const QDate today = QDate::currentDate();
    m_month = spin(this, 1, 12, today.month(), QStringLiteral("Miesiac"));
    m_year = spin(this, 1998, lastYear(), today.year(), QStringLiteral("Rok"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Miesiąc:"), m_month);
    form->addRow(QStringLiteral("Rok:"), m_year);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

int TdlgWybierz::month() const
{
    return m_month->value();
}

int TdlgWybierz::year() const
{
    return m_year->value();
}

void TdlgWybierz::setPeriod(int month, int year)
{
    m_month->setValue(month);
    // Values outside the spin box ranges are clamped by QSpinBox: month 13 shows as 12.
    m_year->setValue(year);
}

QString TdlgWybierz::MCtxt() const
{
    return QStringLiteral("%1").arg(month(), 2, 10, QLatin1Char('0'));
}

QString TdlgWybierz::ROKtxt() const
{
    return QString::number(year());
}

TdlgWybierzR::TdlgWybierzR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgWybierzR"));
    setWindowTitle(QStringLiteral("Wybierz okres"));
    // Unlike the month dialog, this range is fixed and not tied to the current year.
    m_year = spin(this, 1990, 2999, QDate::currentDate().year(), QStringLiteral("Rok"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rok:"), m_year);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

int TdlgWybierzR::year() const
{
    return m_year->value();
}

void TdlgWybierzR::setYear(int year)
{
    m_year->setValue(year);
}

QString TdlgWybierzR::ROKtxt() const
{
    return QString::number(year());
}

}  // namespace zelbor::ui
