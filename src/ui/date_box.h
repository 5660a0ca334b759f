#pragma once

#include <QDateEdit>

namespace zelbor::ui {

// The one date field of the windows: shown as DD.MM.RRRR with a Polish
// calendar, and a typed date read whole by the program's input rule
// ("31.01.2002" or "2002-01-31"), years 1900 to 2099.
class DateBox : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& position) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QString textFromDateTime(const QDateTime& dateTime) const override;
};

}  // namespace zelbor::ui
