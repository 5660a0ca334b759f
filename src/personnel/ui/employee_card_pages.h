#pragma once

#include "ui/record_form.h"

#include <QList>
#include <QString>

class QTabWidget;
class QVBoxLayout;

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel::ui {

// The pages of the employee card with their field editors, laid out from
// one table of page, group, label, field and kind. Returns the page
// widgets by title, and fills `buttonHosts` with the form layouts that get
// a search or code button beside a field.
struct CardPage {
    QString title;
    QWidget* widget = nullptr;
    QVBoxLayout* extra = nullptr;  // room below the forms for grids and buttons
};

QList<CardPage> buildCardPages(const app::CompanySession& session, zelbor::ui::RecordForm& form, QTabWidget* tabs);

// The fields the card shows but the clerk does not type (recounted from
// absences, written by the payroll).
const QStringList& readOnlyCardFields();

// A dictionary's choices for a card field, the empty choice first.
QList<zelbor::ui::RecordForm::Choice> cardDictionaryChoices(const app::CompanySession& session, const QString& table);

}  // namespace zelbor::personnel::ui
