#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::summaries {

// "Przewidywane wynagrodzenia" (TfmPrzewWY): every employee by name with
// NazIm, the card's net amount Srednia3 and the gross xBrutto estimated from
// it (both empty for a card without a net amount). Reads only; needs the
// rights of the menu entry.
QList<QVariantMap> expectedPay(const app::CompanySession& session);

// "Przewidywane wynagrodzenia pracowników".
reports::ListReport expectedPayReport(const QList<QVariantMap>& rows);

}  // namespace zelbor::summaries
