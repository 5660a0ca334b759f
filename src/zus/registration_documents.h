#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::zus {

// The registration documents, each written from the template of its symbol.
enum class RegistrationKind { ZUA, ZWUA, ZIUA, ZZA };

QList<RegistrationKind> allRegistrationKinds();
QString registrationSymbol(RegistrationKind kind);  // "ZUSZUA" ...
QString registrationCaption(RegistrationKind kind);  // "ZUA - Zgłoszenie do ubezpieczeń/..."
RegistrationKind registrationKindOf(const QString& code);  // "ZUA" ...; refused when unknown

// "Pokaż pracowników": employed on the day, dismissed on or before it, or all.
enum class EmployeeState { Employed, Dismissed, All };

struct RegistrationEmployee {
    qint64 idPrac = 0;
    QString name;  // surname, a space, first name
    QDate hired;
    QDate dismissed;
};

// The employees not marked for registration documents (an empty mark is
// no mark), by state on the day, in name order.
QList<RegistrationEmployee> registrationCandidates(
    const app::CompanySession& session, EmployeeState state, const QDate& day);

// The employees marked (the card's WypPrzel), in name order.
QList<RegistrationEmployee> registrationSelected(const app::CompanySession& session);

// ">" and "<": the card's mark set or cleared and stored at once.
void setRegistrationMark(const app::CompanySession& session, qint64 idPrac, bool marked);

// One row per employee, in surname order: every card field, and the
// payer's data under the names the templates use (NazwaSkr, NIPF, RegonF,
// PeselF, NazwiskoF, ImieF).
QList<QVariantMap> registrationPersonRows(const app::CompanySession& session, const QList<qint64>& employees);

struct RegistrationResult {
    QString path;
    int documents = 0;
};

// "Tworz zestaw dokumentów": SYMBOL.kdu in the Płatnik folder (the program
// directory when the parameters name none, or `folder` when given), anew:
// the file header, one whole document per employee with every section
// read from the employee's row, the file footer.
RegistrationResult TworzZestawDokumentow(const app::CompanySession& session, const app::ProgramDirectory& directory,
    RegistrationKind kind, const QList<qint64>& employees, const QString& folder = {});

}  // namespace zelbor::zus
