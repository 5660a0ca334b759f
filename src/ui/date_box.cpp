#include "ui/date_box.h"

#include "common/input_rule.h"
#include "common/number_format.h"

#include <QLocale>
#include <QRegularExpression>

namespace zelbor::ui {

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    setCalendarPopup(true);
}

QValidator::State DateBox::validate(QString& text, int&) const
{
    if (input::parseDate(text))
        return QValidator::Acceptable;
    // what a date can grow into while it is typed
    static const QRegularExpression partial(QStringLiteral("^[0-9.\\- ]{0,10}$"));
    return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

QDateTime DateBox::dateTimeFromText(const QString& text) const
{
    const auto date = input::parseDate(text);
    return QDateTime(date.value_or(this->date()), QTime(0, 0));
}

QString DateBox::textFromDateTime(const QDateTime& dateTime) const
{
    return formatDisplayDate(dateTime.date());
}

}  // namespace zelbor::ui
