/*
 * Turns one payroll entry into its posting. entryKind picks the catalogue from the entry's type
 * letter. postEntry combines that catalogue row's settings with the employee's analytics to fill
 * both accounts, the analytics, the work order and the marks. A side left without an account adds
 * a report line to gaps and does not stop the posting.
 */
#include "accounting/posting_rules.h"

namespace zelbor::accounting {

EntryKind entryKind(const QString& typSkl)
{
    // Only the exact letters "X" and "Y" choose a catalogue; any other value, including an empty
    // one, counts as an ordinary component.
    if (typSkl == QLatin1String("X"))
        return EntryKind::Tax;
    if (typSkl == QLatin1String("Y"))
        return EntryKind::Insurance;
    return EntryKind::Component;
}

PostedEntry postEntry(
    EntryKind kind, const PostingSource& source, const PostingEmployee& employee, bool listKontoPanal, bool healthPart)
{
    PostedEntry e;
    // Any side other than "Ma", including an empty one, is the debit side, so other is always the
    // opposite of own.
    const QString own = source.side == QLatin1String("Ma") ? QStringLiteral("Ma") : QStringLiteral("Wn");
    const QString other = own == QLatin1String("Wn") ? QStringLiteral("Ma") : QStringLiteral("Wn");
    // the tax item's health part is posted to its own account
    const bool health = kind == EntryKind::Tax && healthPart;
    // Both analytics switch together, so a health part never mixes a1uz with a2.
    e.a1skl = health ? source.a1uz : source.a1;
    e.a2skl = health ? source.a2uz : source.a2;
    // Example: a1 "231" and a2 "01" give "23101"; with kontoPanal and employee a2 "15" the account
    // becomes "2310115".
    QString ownAccount = e.a1skl + e.a2skl;
    if (source.kontoPanal)
        ownAccount += employee.a2;
    // With CzyAP set, every employee's entry goes against the same AP account; otherwise each goes
    // against that employee's own a1.
    const QString contraAccount = source.fixedContra ? source.contra : employee.a1;
    (own == QLatin1String("Wn") ? e.wn : e.ma) = ownAccount;
    (own == QLatin1String("Wn") ? e.ma : e.wn) = contraAccount;
    e.a1pr = employee.a1;
    // The employee's a2 is recorded when either the list definition or the component asks for
    // employee analytics; otherwise it stays empty.
    e.a2pr = listKontoPanal || source.kontoPanal ? employee.a2 : QString();
    e.poleNag = kind == EntryKind::Component ? source.workOrder : QString();
    e.pracownik = kind == EntryKind::Insurance ? source.employeePays : true;
    e.wyplacane = source.storno;
    // Tax entries leave czyUbZdr as the caller set it.
    if (kind != EntryKind::Tax)
        e.czyUbZdr = false;
    if (ownAccount.isEmpty())
        e.gaps << QStringLiteral("Składnik: [%1], strona %2 - brak symbolu konta.").arg(source.name, own);
    if (contraAccount.isEmpty()) {
        e.gaps << QStringLiteral("Pracownik: [%1], składnik: [%2], strona %3 - brak symbolu konta.")
                      .arg(employee.surname, source.name, other);
    }
    return e;
}

}  // namespace zelbor::accounting
