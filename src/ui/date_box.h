#pragma once

#include <QDate>
#include <QLineEdit>

namespace zelbor::ui {

// The one date field of the windows: a line shown as DD.MM.RRRR with a
// Polish calendar behind its button. What is typed is read whole by the
// program's input rule when the field is left or Enter is pressed
// ("30.01.2026", "2026-01-30"), years 1900 to 2099: the typed date, or -
// for anything that is no date - a refusal shown on the field, never
// another date. Typing goes character by character as in any line (select
// all and type, click in the middle and correct, paste).
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    // The date the field holds: the one typed when it reads as one, else
    // an invalid date (the field shows why).
    QDate date() const;
    void setDate(const QDate& date);
    // Whether the text is a date of the field's range.
    bool holdsDate() const { return date().isValid(); }
    // The date an operation needs: refused, with the field's caption, when
    // the text is no date.
    QDate requiredDate(const QString& caption) const;

Q_SIGNALS:
    void dateChanged(const QDate& date);

private:
    void readTyped();
    void showCalendar();
    void markRefused(bool refused);

    QDate m_date;
};

}  // namespace zelbor::ui
