#pragma once

#include <QList>
#include <QString>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::summaries {

// A node of the tree windows: its text and the nodes beneath it.
struct TreeNode {
    QString text;
    QList<TreeNode> children;
};

// "Wynagrodzenia z [mm\yyyy]" (TfmTWynMC): per list its employees
// ("Nazwisko Imie   (brutto: …, do wypłaty: …)") and under each their
// entries ("A. 1. …… (1 234,00)   Nazwa"; "B."/"D." the employee's and the
// employer's contributions, "C." the tax and health insurance); refunded
// amounts are left out. Sorted by text at every level. Refused with "Brak
// zarejestrowanych wynagrodzeń w wybranym okresie!" for a month without
// lists. Needs the rights of "Wykaz list płac miesiąca".
QList<TreeNode> monthTree(const app::CompanySession& session, int year, int month);
QString monthTreeCaption(int year, int month);  // "Wynagrodzenia z [mm\yyyy]"

// The text of one entry's node (A = its amount as ",0.00").
QString entryNodeText(const QString& prefix, const QString& amount, const QString& name);

// "Opracowane wzorce list płac" (TfmTListPR): the list definitions, their
// employees and each one's template components, sorted by text. Needs the
// rights of that menu entry.
QList<TreeNode> templateTree(const app::CompanySession& session);

// The tree sorted by text at every level, as a Polish clerk reads it.
void sortTree(QList<TreeNode>& nodes);

}  // namespace zelbor::summaries
