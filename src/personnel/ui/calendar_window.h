#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace zelbor::personnel::ui {

// "Kalendarz": a month calendar with week numbers, "OK" and "Rezygnuj".
class TfmKalendarz : public QDialog
{
    Q_OBJECT

public:
    explicit TfmKalendarz(const QDate& start, QWidget* parent = nullptr);
    QDate date() const;
    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QCalendarWidget* m_calendar;
};

}  // namespace zelbor::personnel::ui
