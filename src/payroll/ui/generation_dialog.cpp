/*
 * Asks for the payout date and the cost and declaration months of one payroll list, then generates
 * the list. The constructor loads the list definition to prefill the month and year boxes.
 * "Generuj" calls generate(), and the dialog is accepted only when that succeeds. After acceptance
 * the generated year and month, and whether the list was computed too, are held in members.
 */
#include "payroll/ui/generation_dialog.h"

#include "app/menu_ids.h"
#include "ui/date_box.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/list_definitions.h"
#include "payroll/list_generation.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

TfmGenerowanie::TfmGenerowanie(const app::CompanySession& session, Interaction& ui, qint64 listId, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_listId(listId)
{
    setObjectName(QStringLiteral("fmGenerowanie"));
    setWindowTitle(QStringLiteral("Generowanie listy płac"));
    const QVariantMap d = loadListDefinition(session, listId);
    m_dataWyp = new zelbor::ui::DateBox(QDate::currentDate(), this);
    // The range is set before the value, so a definition value out of range is clamped. For
    // example, a missing MCkoszt reads as 0 and shows as 1, and a missing year shows as 1990.
    auto spin = [this](int from, int to, int value) {
        auto* box = new QSpinBox(this);
        box->setRange(from, to);
        box->setValue(value);
        return box;
    };
    m_mcKoszt = spin(1, 12, d.value(QStringLiteral("MCkoszt")).toInt());
    m_rokKoszt = spin(1990, 2999, d.value(QStringLiteral("ROKkoszt")).toInt());
    m_mcPl = spin(1, 12, d.value(QStringLiteral("MCpl")).toInt());
    m_rokPl = spin(1990, 2999, d.value(QStringLiteral("ROKpl")).toInt());
    auto* form = new QFormLayout;
    form->addRow(new QLabel(d.value(QStringLiteral("Nazwa")).toString(), this));
    form->addRow(QStringLiteral("Data wypłaty:"), m_dataWyp);
    form->addRow(new QLabel(QStringLiteral("Lista dotyczy "), this));
    form->addRow(QStringLiteral("Wynagrodzenia za miesiąc (koszty):"), m_mcKoszt);
    form->addRow(QStringLiteral("rok:"), m_rokKoszt);
    form->addRow(QStringLiteral("Ująć w deklaracji za miesiąc:"), m_mcPl);
    form->addRow(QStringLiteral("rok:"), m_rokPl);
    auto* go = new QPushButton(QStringLiteral("Generuj"), this);
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    // On failure the dialog stays open so the clerk can correct the values and try again.
    connect(go, &QPushButton::clicked, this, [this] {
        if (generate())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool TfmGenerowanie::generate()
{
    try {
        // computed in the same transaction when the clerk may work on
        // monthly lists, so nobody sees it generated and not computed
        m_computed = app::mayRun(m_session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna).tag);
        // The request is built inside the try block, so an Error raised while reading the payout
        // date is reported like a generation failure.
        GenerationRequest request{m_listId, m_dataWyp->requiredDate(QStringLiteral("Data wypłaty")), m_mcKoszt->value(),
            m_rokKoszt->value(), m_mcPl->value(), m_rokPl->value()};
        request.compute = m_computed;
        const auto result = GenerujListe(m_session, m_ui, request);
        // The month is padded to two digits, so month 3 of year 2000 reads "03/2000".
        m_ui.inform(QStringLiteral("Lista płac za %1/%2 została wygenerowana: pracowników %3, składników %4.")
                        .arg(result.month, 2, 10, QLatin1Char('0'))
                        .arg(result.year)
                        .arg(result.employees)
                        .arg(result.entries));
        // These are set only after success. A failed attempt leaves the values of any earlier run
        // unchanged.
        m_generatedYear = result.year;
        m_generatedMonth = result.month;
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

}  // namespace zelbor::payroll::ui
