/*
 * A date picker dialog: a Monday-first month calendar with ISO week numbers that starts on the
 * given date, or on today when that date is invalid. date() returns the selected day.
 */
#include "personnel/ui/calendar_window.h"

#include "ui/period_dialogs.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmKalendarz::TfmKalendarz(const QDate& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmKalendarz"));
    setWindowTitle(QStringLiteral("Kalendarz"));
    auto* layout = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    layout->addWidget(m_calendar);
    layout->addWidget(zelbor::ui::okCancel(this));
    // Activating a day, by double-click or Enter, accepts the dialog at once.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate TfmKalendarz::date() const
{
    return m_calendar->selectedDate();
}

}  // namespace zelbor::personnel::ui
