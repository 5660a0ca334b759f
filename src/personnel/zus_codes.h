#pragma once

#include <QList>
#include <QString>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

// "Kody używane w dokumentach ZUS": the code groups, their subgroups and
// codes, from the program database.
struct ZusCode {
    int subgroup = 0;
    QString subgroupName;
    QString kod;
    QString opis;
};

QString zusCodeGroupName(const app::CompanySession& session, int group);
QList<ZusCode> zusCodes(const app::CompanySession& session, int group);

// "Wybrany kod:" after a double click on a code: the code appended,
// trimmed, and the first space removed, so that successive picks (title,
// pension right, disability degree) join into one code.
QString appendZusCode(const QString& chosen, const QString& kod);

// The code groups the card's buttons open: KodPrac 1, KodWyksz 5,
// KodPrSzW 6, KodKCH 7, KodWyrej 11.
int zusCodeGroupOf(const QString& cardField);

}  // namespace zelbor::personnel
