/*
 * Builds a modal confirmation shown before a month is closed. It displays the month and year
 * passed in and warns that generated lists cannot change afterwards. "Zamknij miesiąc" ends it
 * with accept and "Rezygnuj" with reject.
 */
#include "app/ui/close_period_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::app::ui {

TfmZamknij::TfmZamknij(int month, int year, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmZamknij"));
    setWindowTitle(QStringLiteral("Zamknięcie okresu"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral("<b>Uwaga!</b>"), this);
    layout->addWidget(warning);
    // Month and year are shown as given, with no zero padding: month 3 shows as "3/" followed by
    // the year.
    auto* closing = new QLabel(QStringLiteral("Zamykany miesiąc: %1/%2").arg(month).arg(year), this);
    closing->setObjectName(QStringLiteral("ZamykanyMiesiac"));
    layout->addWidget(closing);
    layout->addWidget(new QLabel(QStringLiteral("Po zamknięciu wybranego miesiąca, nie będzie można dokonać żadnej\n"
                                                "zmiany w wygenerowanych listach.\n"
                                                "Jeżeli chcesz kontynuować wciśnij <Zamknij miesiąc>,\n"
                                                "aby zrezygnować wciśnij <Rezygnuj>."),
        this));
    auto* confirm = new QPushButton(QStringLiteral("Zamknij miesiąc"), this);
    confirm->setObjectName(QStringLiteral("ZamknijMiesiac"));
    auto* cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    // Rezygnuj is the default button, so Enter cancels rather than closes the month.
    cancel->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

}  // namespace zelbor::app::ui
