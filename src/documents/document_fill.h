#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::documents {

// A name a marker "(*Name*)" of a document template may hold (POLAWZ):
// a field of the employee card, or with type "L" a list section.
struct DocumentField {
    QString pole;
    QString opis;
    QString tabela;
    QString typ;
    int dlugosc = 0;
};

// The field list, by description ("Wstaw pole").
QList<DocumentField> documentFields(const app::CompanySession& session);

// The list sections: "Absencje", "Rodzina", "Rodzina2", "Uprawnienia",
// "Badania", "Historia", "Historia2", "Historia3", "PoprzednieZP",
// "PoprzednieZP2", "PoprzednieZP3".
bool isListSection(const QString& name);

// A section's text for an employee: a block of lines per row of its table,
// every value padded with blanks to its field's display width and followed
// by a tab, the last of a line by a line break. The absences are those of
// the calendar year of `today`.
QString listSectionText(const app::CompanySession& session, qint64 idPrac, const QString& section, const QDate& today);

struct FillOutcome {
    bool filled = false;  // a marker was processed
    int replaced = 0;
    QStringList unknown;  // the names that are no field, each once
};

// "Wypełnij wzorzec danymi": every marker of the document replaced by the
// employee's value, or by its list section; a name missing from the field
// list is reported ("Nie ma pola o nazwie [x]!") and left standing, and is
// reported again after a later replacement, since the search then starts
// over from the beginning. A name listed as a field that the card does not
// have ends the filling with an error; what was replaced stays replaced.
FillOutcome WypelnijWzorzec(const app::CompanySession& session, Interaction& ui, qint64 idPrac, QTextDocument& document,
    const QDate& today = QDate::currentDate());

}  // namespace zelbor::documents
