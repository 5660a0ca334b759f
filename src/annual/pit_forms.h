#pragma once

#include "reports/form_report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

enum class PitForm { Pit11, Pit8B, Pit4 };

// One numbered box of a printed form: where it stands on which page (0 the
// first, 1 the second), its caption, and the name of the value it shows
// (see pitFormValues). A later version of a form is a new table of boxes.
struct PitBox {
    int page;
    int number;
    const char* caption;
    double x, y, w;  // millimetres; every box is 11 mm high
    const char* value;
};

// Section headings of a form: page, top, text.
struct PitHeading {
    int page;
    double y;
    const char* text;
};

const QList<PitBox>& pitBoxes(PitForm form);
const QList<PitHeading>& pitHeadings(PitForm form);

// What the forms are filled from besides a person's row.
struct PitContext {
    int year = 0;
    QDate from;  // "Zestawienie za okres od:"
    QDate to;  // "do:"
    QDate filled;  // "Data wypełnienia"
    bool pitR = false;  // "PIT-R"
    QVariantMap company;  // the company parameters
    QString userFirstName;  // the signed-in user
    QString userSurname;
};

// The values the boxes name, for one person's row (PrzygotujDanePIT):
// dates as DD-MM-YYYY, NIPs 3-3-2-2, postal codes 2-3, amounts with two
// decimals; the payer is "nie będący osobą fizyczną" when the parameters
// say OsobaPrawna or Budzet.
QVariantMap pitFormValues(const PitContext& context, const QVariantMap& row);

// The payer kind of the forms: "nie będący osobą fizyczną" when the company
// parameters say OsobaPrawna or Budzet.
bool payerIsLegalPerson(const QVariantMap& company);

// The two pages of the form for every row given, in order; or only the
// first (0) or the second (1) page of each.
// One page (0 or 1) of a form drawn with the values its boxes name.
reports::FormPage pitFormPage(PitForm form, int page, const QVariantMap& values, int year);

reports::FormReport pitFormReport(
    PitForm form, const PitContext& context, const QList<QVariantMap>& rows, int onlyPage = -1);

// The context of the session: the company parameters and the user.
PitContext pitContext(
    const app::CompanySession& session, int year, const QDate& from, const QDate& to, const QDate& filled, bool pitR);

// Text formats of the forms.
QString pitDate(const QVariant& date);  // DD-MM-YYYY, empty when no date

}  // namespace zelbor::annual
