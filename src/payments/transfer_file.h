#pragma once

#include "payments/bank_list.h"

#include <QByteArray>
#include <QDate>
#include <QVariantMap>

namespace zelbor::payments {

// One prepared transfer (a row of PRGOT).
struct PreparedTransfer {
    qint64 idGot = 0;
    qint64 idBank = 0;
    QString symbol, klNazwa;
    double saldo = 0;
    QString tresc;
    QDate termin;
    QString klKod, klMiasto, klAdres, klBank, klRach;
    QString nazwa, kod, miasto, adres, bank, rach;
    bool wyslane = false;

    // The file refuses a transfer without the beneficiary's sort code,
    // account or amount.
    bool isComplete() const;

    // As a PRGOT row (the key IDGot apart) and back.
    QVariantMap record() const;
    static PreparedTransfer fromRecord(const QVariantMap& row);
};

enum class TransferFormat { Elixir, Videotel };

// The bank file's options: "Format", "format" (Videotel's variant A or B)
// and "Format polskich czcionek:" (the conversion code of the names).
struct TransferFileFormat {
    TransferFormat format = TransferFormat::Elixir;
    QChar variant = QLatin1Char('B');
    QString conversion = QStringLiteral("WL");
};

// The title cut into the four 35-character lines of a transfer.
QStringList titleLines(const QString& tresc);

// One record of the file, without the line end: the beneficiary from the
// transfer, the ordering party from the company's parameters, names in the
// byte set of the conversion code.
QByteArray transferRecord(
    const PreparedTransfer& transfer, const CompanyAccount& company, const TransferFileFormat& format);

}  // namespace zelbor::payments
