/*
 * Implements DateBox, a line edit whose text is the only source of its date. date() parses the
 * current text on each call, while setDate writes the formatted text and emits dateChanged only
 * when the date differs from m_date. The validator limits what can be typed, readTyped takes the
 * text when editing ends, and markRefused colours the field when the text is no date.
 */
#include "ui/date_box.h"

#include "common/error.h"
#include "common/input_rule.h"
#include "common/number_format.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace zelbor::ui {

namespace {

// Dates outside 1900-01-01 to 2099-12-31 count as no date, both when typed and when chosen in the
// calendar.
const QDate kFirst(1900, 1, 1);
const QDate kLast(2099, 12, 31);

std::optional<QDate> typedDate(const QString& text)
{
    const auto date = input::parseDate(text.trimmed());
    if (!date || *date < kFirst || *date > kLast)
        return std::nullopt;
    return date;
}

}  // namespace

DateBox::DateBox(const QDate& date, QWidget* parent) : QLineEdit(parent)
{
    // digits and the separators of the two forms only, at most a date's length
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\- ]{0,10}")), this));
    setPlaceholderText(QStringLiteral("DD.MM.RRRR"));
    auto* calendar = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Kalendarz"));
    connect(calendar, &QAction::triggered, this, &DateBox::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateBox::readTyped);
    // Any edit clears the refusal mark, so the red background lasts only until the next keystroke.
    connect(this, &QLineEdit::textEdited, this, [this] { markRefused(false); });
    setDate(date);
}

QDate DateBox::date() const
{
    // Reads the text rather than m_date, so text not yet confirmed by leaving the field still
    // counts. Text that does not parse gives an invalid QDate.
    return typedDate(text()).value_or(QDate());
}

QDate DateBox::requiredDate(const QString& caption) const
{
    const QDate typed = date();
    if (!typed.isValid())
        throw Error::refused(
            QStringLiteral("Pole \"%1\": \"%2\" to nie jest data - proszę wpisać dzień, miesiąc i rok (DD.MM.RRRR).")
                .arg(caption, text()));
    return typed;
}

void DateBox::setDate(const QDate& date)
{
    const bool changed = date != m_date;
    m_date = date;
    setText(date.isValid() ? formatDisplayDate(date) : QString());
    markRefused(false);
    if (changed)
        Q_EMIT dateChanged(date);
}

void DateBox::readTyped()
{
    const auto date = typedDate(text());
    if (!date) {
        // Empty text is not marked as refused. In that case, as with any text that is no date,
        // m_date keeps its last value.
        markRefused(!text().trimmed().isEmpty());
        return;
    }
    setDate(*date);
}

void DateBox::markRefused(bool refused)
{
    setStyleSheet(refused ? QStringLiteral("QLineEdit { background: #ffd8d8; }") : QString());
    setToolTip(refused ? QStringLiteral("To nie jest data: proszę wpisać dzień, miesiąc i rok (DD.MM.RRRR), "
                                        "lata 1900-2099.")
                       : QString());
}

void DateBox::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // The popup deletes itself on close, so each press of the button builds a fresh calendar.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calendar->setDateRange(kFirst, kLast);
    if (date().isValid())
        calendar->setSelectedDate(date());
    connect(calendar, &QCalendarWidget::activated, this, [this, calendar](const QDate& chosen) {
        setDate(chosen);
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

}  // namespace zelbor::ui
