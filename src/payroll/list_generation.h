#pragma once

#include <QDate>
#include <QString>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// What the generation dialog confirms: the payment date and the periods
// (the definition's own, unless changed there).
struct GenerationRequest {
    qint64 listId = 0;
    QDate dataWyp;
    int mcKoszt = 0;  // 0: as the definition holds them
    int rokKoszt = 0;
    int mcPl = 0;
    int rokPl = 0;
    // "Podlicz listę" of the new list in the same transaction, so that
    // nobody sees the list generated and not yet computed
    bool compute = false;
};

struct GenerationResult {
    int year = 0;
    int month = 0;
    int employees = 0;
    int entries = 0;
};

// "Generuj listę płac": turns the template of a definition into the
// monthly list of its wage period - a header in PAyyyymm, a totals row per
// assigned employee in PByyyymm and a component entry per template entry
// in PLyyyymm. Only the month after the settlement period is accepted.
// January asks whether to clear the year-to-date figures of the cards; a
// list generated before asks whether to replace it. It all happens in one
// transaction: the list is generated whole or not at all; without
// `compute` it is marked "trzeba przeliczyć dane". Needs the rights of
// "Wzorce list płac" (and with `compute` of "Miesięczna lista płac").
GenerationResult GenerujListe(const app::CompanySession& session, Interaction& ui, const GenerationRequest& request);

}  // namespace zelbor::payroll
