#pragma once

#include <QDialog>

class QDialogButtonBox;
class QSpinBox;

namespace zelbor::ui {

// The buttons of a dialog that confirms or gives up: "OK" (or another
// caption, the default button) and "Rezygnuj".
QDialogButtonBox* okCancel(QDialog* dialog, const QString& accept = QStringLiteral("OK"));

// dlgWybierz, "Wybierz okres": month and year. Created once and shared; it
// keeps the last choice until the program ends.
class TdlgWybierz : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgWybierz(QWidget* parent = nullptr);

    int month() const;
    int year() const;
    void setPeriod(int month, int year);
    QString MCtxt() const;  // the month as two digits ("07")
    QString ROKtxt() const;

    static int lastYear();  // today's year + 1: lists are prepared ahead

private:
    QSpinBox* m_month;
    QSpinBox* m_year;
};

// dlgWybierzR, "Wybierz okres": a year.
class TdlgWybierzR : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgWybierzR(QWidget* parent = nullptr);

    int year() const;
    void setYear(int year);
    QString ROKtxt() const;

private:
    QSpinBox* m_year;
};

}  // namespace zelbor::ui
