#pragma once

#include "common/error.h"
#include "payments/transfer_file.h"
#include "reports/list_report.h"

#include <functional>
#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payments {

// What to do with a transfer for an employee, list and month that is
// already prepared or sent: ask the clerk, refuse, or add it again.
enum class RepeatedTransfers { Ask, Refuse, Add };

// The refusal when transfers would be prepared a second time.
class RepeatedTransfersError : public Error
{
public:
    using Error::Error;
};

// "Przygotowane przelewy": the transfers waiting in PRGOT to be written to
// a bank file, and the log of written ones (PREMIT).
class PreparedTransfers
{
public:
    // Creates the transfer tables when the company has none yet.
    explicit PreparedTransfers(const app::CompanySession& session);

    // "Przelewy elektroniczne": a transfer per bank list row of the month,
    // added to those already waiting, in one transaction. Rows whose
    // employee, list and month already have a transfer prepared or sent are
    // handled as `repeated` says. Returns the number added.
    int append(const QList<BankListRow>& rows, int year, int month, const QString& title, const QDate& date,
        Interaction& ui, RepeatedTransfers repeated) const;

    QList<PreparedTransfer> all() const;  // in the order they were prepared
    qint64 addEmpty() const;  // "Dodaj do przelewów"
    void save(const PreparedTransfer& transfer) const;
    void remove(qint64 idGot) const;  // "Wycofaj", "Usuń"
    void removeAll() const;  // "Wycofaj wszystkie"

    struct Totals {
        int count = 0;
        double sum = 0;
    };
    Totals totals() const;  // "Ilość:" and "Wartość:"
    struct DateSummary {
        QDate date;
        int count = 0;
        double sum = 0;
    };
    QList<DateSummary> summaryByDate() const;  // "Podsumowanie przelewów"
    reports::ListReport summaryReport() const;

    // The first transfer the file would refuse, if any.
    std::optional<qint64> firstIncomplete() const;
    // The refusal of the first incomplete transfer: its beneficiary and what
    // is missing (the account, the bank's number, the amount).
    QString incompleteTransferMessage() const;

    // "Wyślij wszystkie": every prepared transfer into the file. A transfer
    // is either prepared and in no file, or logged as sent and in exactly one
    // complete file: the file's checksum is noted first, the file is written
    // complete under its name, then each transfer is logged and removed. A
    // failure leaves the transfers prepared and no file under the name.
    // Returns the number written.
    int send(const QString& file, const TransferFileFormat& format, Interaction& ui) const;

    // Preparing the rows and writing the file as one unit (the command line):
    // when the file cannot be written, the rows are not left prepared.
    int appendAndSend(const QList<BankListRow>& rows, int year, int month, const QString& title, const QDate& date,
        const QString& file, const TransferFileFormat& format, Interaction& ui, RepeatedTransfers repeated) const;

    // A bank file whose writing was cut short (the program ended between the
    // file and its log): finished when the complete file is under its name,
    // undone otherwise, and the clerk told which. Every operation here that
    // writes does it first; the window does it when it opens.
    void recover(Interaction& ui) const;

private:
    qint64 appendRows(const QList<BankListRow>& rows, int year, int month, const QString& title, const QDate& date,
        RepeatedTransfers repeated) const;
    int write(const QString& file, const TransferFileFormat& format, const std::function<qint64()>& prepare) const;
    void recoverLocked(Interaction& ui) const;
    void finish(qint64 idPlik) const;
    void undo(qint64 idPlik, qint64 newFrom) const;
    void removeOrigins() const;

    const app::CompanySession& m_session;
};

// The default name of the transfer file: in the user's home folder.
QString defaultTransferFileName();

}  // namespace zelbor::payments
