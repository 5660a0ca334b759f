/*
 * A dialog that collects a CostsChange: four rows of old and new amounts, plus the year. Each box
 * starts from a default-constructed CostsChange. The eight boxes are kept in m_values row by row,
 * old before new, so a box sits at index 2 × row + column, and change() reads them back in that
 * order.
 */
#include "personnel/ui/costs_change_dialog.h"

#include "ui/number_box.h"

#include "ui/period_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmZmianaKU::TfmZmianaKU(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmZmianaKU"));
    setWindowTitle(QStringLiteral("Zmiana kosztów i ulgi"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Funkcja zmienia bieżące koszty uzyskania \nprzychodów oraz kwotę ulgi "
                                                "podatkowej \nu wszystkich pracowników, u których występuje\nwartość "
                                                "podana w polu <było>\nna wartość podaną w polu <ma być>."),
        this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("było:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ma być:"), this), 0, 2);
    // A default-constructed CostsChange supplies the starting amounts and year.
    const CostsChange defaults;
    const struct {
        const char* label;
        double oldValue, newValue;
    } rows[] = {{"Koszty miesięczne", defaults.kuMcOld, defaults.kuMcNew},
        {"Koszty roczne", defaults.kuRoOld, defaults.kuRoNew}, {"Ulga miesięczna", defaults.ulMcOld, defaults.ulMcNew},
        {"Ulga roczna", defaults.ulRoOld, defaults.ulRoNew}};
    // Row 0 holds the column captions, so the amount rows start at 1 and the year row follows
    // them.
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
        for (int c = 0; c < 2; ++c) {
            auto* box = new zelbor::ui::NumberBox(this, 2);
            box->setRange(0, 1e7);
            box->setValue(c == 0 ? row.oldValue : row.newValue);
            grid->addWidget(box, r, 1 + c);
            m_values << box;
        }
        ++r;
    }
    grid->addWidget(new QLabel(QStringLiteral("Dane na rok:"), this), r, 0);
    m_year = new QSpinBox(this);
    m_year->setRange(1990, 2999);
    m_year->setValue(defaults.year);
    grid->addWidget(m_year, r, 1);
    layout->addLayout(grid);
    layout->addWidget(zelbor::ui::okCancel(this, QStringLiteral("Wykonaj")));
}

// Reads the boxes by position; e.g. "Ulga miesięczna" is the third row, so its old and new values
// are at indices 4 and 5.
CostsChange TfmZmianaKU::change() const
{
    CostsChange c;
    c.kuMcOld = m_values.at(0)->value();
    c.kuMcNew = m_values.at(1)->value();
    c.kuRoOld = m_values.at(2)->value();
    c.kuRoNew = m_values.at(3)->value();
    c.ulMcOld = m_values.at(4)->value();
    c.ulMcNew = m_values.at(5)->value();
    c.ulRoOld = m_values.at(6)->value();
    c.ulRoNew = m_values.at(7)->value();
    c.year = m_year->value();
    return c;
}

}  // namespace zelbor::personnel::ui
