#pragma once

#include "personnel/employee_card.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

namespace zelbor::personnel::ui {

// "Zmiana kosztów i ulgi": the old and the new costs and relief and the
// year the new values are for.
class TfmZmianaKU : public QDialog
{
    Q_OBJECT

public:
    explicit TfmZmianaKU(QWidget* parent = nullptr);
    CostsChange change() const;

private:
    QList<QDoubleSpinBox*> m_values;  // old and new, in pairs
    QSpinBox* m_year;
};

}  // namespace zelbor::personnel::ui
