#pragma once

#include "payments/transfer_file.h"
#include "reports/list_report.h"

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payments {

// "Przygotowane przelewy": the transfers waiting in PRGOT to be written to
// a bank file, and the log of written ones (PREMIT).
class PreparedTransfers
{
public:
    // Creates the transfer tables when the company has none yet.
    explicit PreparedTransfers(const app::CompanySession& session);

    // "Przelewy elektroniczne": a transfer per bank list row, added to those
    // already waiting. Returns the number added.
    int append(const QList<BankListRow>& rows, const QString& title, const QDate& date) const;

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

    // "Wyślij wszystkie": every prepared transfer into the file, the file
    // complete under its name before anything is logged; then, in one
    // transaction, each transfer logged and removed. A failure leaves the
    // transfers prepared and no file under the name. Returns the number
    // written.
    int send(const QString& file, const TransferFileFormat& format) const;

private:
    const app::CompanySession& m_session;
};

// The default name of the transfer file: in the user's home folder.
QString defaultTransferFileName();

}  // namespace zelbor::payments
