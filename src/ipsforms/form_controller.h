#pragma once

#include "ipsforms/form_server.h"

#include <QString>
#include <QStringList>

namespace zelbor::ipsforms {

// TSterFormIPS: one form of the forms server, loaded, filled, shown and
// printed through the transport. Failures raise ESterFormIPS (the version
// refusal ESterFormIPS_version) with the server's messages.
class TSterFormIPS
{
public:
    explicit TSterFormIPS(FormServerTransport& transport) : m_transport(transport) { }
    ~TSterFormIPS();
    TSterFormIPS(const TSterFormIPS&) = delete;
    TSterFormIPS& operator=(const TSterFormIPS&) = delete;

    bool active() const { return m_handle > 0; }
    void setActive(bool on);

    QString Symbol;  // up to 20 characters
    QString Identyfikator;  // up to 50; empty: Symbol + "_" + the program's name
    QString Caption;  // up to 250
    bool ReadOnly = false;
    bool SaveQuery = false;
    bool Convert = true;
    quint32 owner = 0;  // the owner window's number sent with shows and prints

    bool autoFormat() const { return m_autoFormat; }
    bool calculate() const { return m_calculate; }
    void setAutoFormat(bool on);  // off switches Calculate off
    void setCalculate(bool on);  // on switches AutoFormat on

    const QStringList& fields() const { return m_fields; }
    void setFields(const QStringList& lines);
    void setTaxScale(const QStringList& lines);

    void SendData(bool everything);
    void ReadBack();
    void ShowForm();
    void PrintForm();
    void PrintAgain();

    quint16 handle() const { return m_handle; }
    std::pair<quint16, quint16> printSettings() const { return {m_print1, m_print2}; }
    int pollLimitMs = 300000;  // the longest wait for a print to finish

    // The handles loaded by this program, unloaded when it ends.
    static QList<quint16>& loadedForms();
    static void releaseAll(FormServerTransport& transport);

private:
    qint32 sendText(int command, const QString& text);
    qint32 sendChain(int command, const QString& text);
    void requireActive() const;
    void keepPrintSettings(qint32 value);

    FormServerTransport& m_transport;
    quint16 m_handle = 0;
    bool m_autoFormat = true;
    bool m_calculate = true;
    QStringList m_fields;
    QStringList m_taxScale;
    bool m_fieldsChanged = false;
    bool m_taxScaleChanged = false;
    quint16 m_print1 = 0;
    quint16 m_print2 = 0;
    qint32 m_state = 0;
};

// The field lines of a record: "p" + form field + "=" + the data field's
// value; a link naming no field of the data file sends its own text, so a
// link may carry a constant.
class CustomBaza;
struct Powiazania;
QStringList recordFieldLines(const Powiazania& definition, const CustomBaza& data);

// A record's line in the record list: the values of the list fields that
// are set, joined by single blanks.
QString recordListLine(const Powiazania& definition, const CustomBaza& data);

}  // namespace zelbor::ipsforms
