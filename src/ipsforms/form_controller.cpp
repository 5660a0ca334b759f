/*
 * Drives one form of the forms server through a FormServerTransport. Activation loads the form by
 * symbol and identifier. SendData pushes the field and tax-scale lines as atom chains. ShowForm,
 * PrintForm and PrintAgain run the server's window or printout, and each ends with ReadBack, which
 * pulls the edited lines back into the field list. Texts travel as atoms added to the transport's
 * table just before a send and removed after it, and a static list of loaded handles lets
 * releaseAll unload them all at the end.
 */
#include "ipsforms/form_controller.h"

#include "ipsforms/data_readers.h"
#include "ipsforms/print_definition.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace zelbor::ipsforms {

namespace {

// Command numbers for the transport; the data, read and show commands may carry options in the
// second byte, added as multiples of 256.
constexpr int kVersion = 0;
constexpr int kLoad = 1;
constexpr int kUnload = 2;
constexpr int kShow = 3;
constexpr int kRelease = 4;
constexpr int kData = 5;
constexpr int kRead = 6;
constexpr int kPrintAgain = 8;
constexpr int kTaxScale = 9;
constexpr int kState = 10;
constexpr int kPrintSettings = 11;
constexpr int kPrinted = 12;
constexpr int kPrint = 13;

QString programName()
{
    // Only the file name of the running executable is kept; if it is empty, a fixed name takes its
    // place.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("zelbor") : name;
}

}  // namespace

// Unloads the form on destruction. An Error from a server that is gone is swallowed so the
// destructor never throws.
TSterFormIPS::~TSterFormIPS()
{
    try {
        setActive(false);
    } catch (const Error&) {
        // the server gone: nothing left to unload
    }
}

QList<quint16>& TSterFormIPS::loadedForms()
{
    // Function-local static, so the list is shared by every controller in the program and built on
    // first use.
    static QList<quint16> forms;
    return forms;
}

// Unloads the handles newest first, emptying the shared list as it goes, then sends the release
// command with no handle.
void TSterFormIPS::releaseAll(FormServerTransport& transport)
{
    QList<quint16>& forms = loadedForms();
    while (!forms.isEmpty())
        transport.send(kUnload, forms.takeLast(), 0);
    transport.send(kRelease, 0, 0);
}

// Wraps a text of at most 255 characters in one atom for the duration of a single call; a longer
// text is cut by AtomTable::add.
qint32 TSterFormIPS::sendText(int command, const QString& text)
{
    AtomTable& atoms = m_transport.atoms();
    const quint16 atom = atoms.add(text);
    const qint32 result = m_transport.send(command, m_handle, atom);
    atoms.remove(atom);
    return result;
}

qint32 TSterFormIPS::sendChain(int command, const QString& text)
{
    AtomTable& atoms = m_transport.atoms();
    const QList<quint16> chain = addAtomChain(atoms, text);
    // The chain always has at least one atom, even for an empty text, so first() is valid.
    const qint32 result = m_transport.send(command, m_handle, chain.first());
    for (quint16 atom : chain)
        atoms.remove(atom);  // the sender's atoms go after the call, read or not
    return result;
}

void TSterFormIPS::setActive(bool on)
{
    // Repeated calls with the same state are no-ops, so activating an already loaded form keeps
    // its handle.
    if (on == active())
        return;
    if (!on) {
        // The handle leaves the shared list only when the server answers 0, but it is cleared
        // locally either way, so the form counts as inactive afterwards.
        if (m_transport.send(kUnload, m_handle, 0) == 0)
            loadedForms().removeAll(m_handle);
        m_handle = 0;
        return;
    }
    if (!m_transport.connect())
        throw ESterFormIPS(QStringLiteral("Błąd załadowania programu Formularze IPS"));
    // A server that reports a version below 4 is released before the refusal is thrown.
    if (m_transport.send(kVersion, 0, 0) < 4) {
        m_transport.send(kRelease, 0, 0);
        throw ESterFormIPS_version(
            QStringLiteral("Wymagany jest program \"Formularze IPS\" w wersji z dnia 10.01.2000 lub póżniejszej."));
    }
    if (Symbol.isEmpty())
        throw ESterFormIPS(QStringLiteral("Brak symbolu formularza \"property Symbol\""));
    // Example: Symbol "PIT11", an empty Identyfikator and a program file named "kadry" give
    // "PIT11_kadry".
    const QString id = Identyfikator.isEmpty() ? Symbol + QLatin1Char('_') + programName() : Identyfikator;
    // The load text is three lines joined by CR LF: the symbol cut to 20 characters, the
    // identifier cut to 50, and the fixed text "3".
    const qint32 handle
        = sendText(kLoad, QStringList{Symbol.left(20), id.left(50), QStringLiteral("3")}.join(QStringLiteral("\r\n")));
    if (handle <= 0)
        throw ESterFormIPS(QStringLiteral("Błąd załadowania formularza"));
    // The handle is stored only when it is positive, so active() turning true always matches an
    // entry in loadedForms.
    m_handle = static_cast<quint16>(handle);
    loadedForms().append(m_handle);
}

void TSterFormIPS::setAutoFormat(bool on)
{
    m_autoFormat = on;
    // Keeps the rule that Calculate is never on while AutoFormat is off.
    if (!on)
        m_calculate = false;
}

void TSterFormIPS::setCalculate(bool on)
{
    m_calculate = on;
    if (on)
        m_autoFormat = true;
}

void TSterFormIPS::setFields(const QStringList& lines)
{
    m_fields = lines;
    m_fieldsChanged = true;
}

void TSterFormIPS::setTaxScale(const QStringList& lines)
{
    m_taxScale = lines;
    m_taxScaleChanged = true;
}

void TSterFormIPS::requireActive() const
{
    if (!active())
        throw ESterFormIPS(QStringLiteral("Operacja nie możliwa jeśli formularz nie jest aktywny"));
}

void TSterFormIPS::SendData(bool everything)
{
    if (!active())
        return;
    // The tax scale goes before the fields. An empty list is never sent, even when everything is
    // asked for.
    if (!m_taxScale.isEmpty() && (everything || m_taxScaleChanged)) {
        const QString text = m_taxScale.join(QStringLiteral("\r\n"));
        // The server answers with the number of characters it took; any other count is treated as
        // a failed transfer.
        if (sendChain(kTaxScale, text) != text.size())
            throw ESterFormIPS(QStringLiteral("Błąd transmisji skali podatkowej do formularza."));
    }
    if (!m_fields.isEmpty() && (everything || m_fieldsChanged)) {
        // Example: with Calculate on the mode is 2, so the command is 5 + 512 = 517; with only
        // AutoFormat on it is 261.
        const int mode = m_calculate ? 2 : (m_autoFormat ? 1 : 0);
        const QString text = m_fields.join(QStringLiteral("\r\n"));
        if (sendChain(kData + 256 * mode, text) != text.size())
            throw ESterFormIPS(QStringLiteral("Błąd transmisji danych do formularza."));
    }
    // The flags are cleared only after both sends succeed. After a throw they stay set, so the
    // next call sends the lines again.
    m_taxScaleChanged = false;
    m_fieldsChanged = false;
}

void TSterFormIPS::ReadBack()
{
    if (!active())
        return;
    // Pending lines are pushed first so that the server's copy, which is read back, holds them.
    SendData(false);
    // With Convert set, the read command carries 1 in its second byte.
    const qint32 first = m_transport.send(Convert ? kRead + 256 : kRead, m_handle, 0);
    // The low 16 bits of the result name the first atom of the returned chain. The text is cut to
    // 65300 characters.
    const QString text = takeAtomChain(m_transport.atoms(), static_cast<quint16>(first & 0xFFFF)).left(65300);
    // An empty text gives an empty list rather than a list with one empty line, which split would
    // produce.
    m_fields = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    m_fieldsChanged = false;
}

void TSterFormIPS::keepPrintSettings(qint32 value)
{
    // Splits the 32-bit answer into halves. Example: 0x00030002 gives m_print1 = 2 and m_print2 =
    // 3; both are later sent with prints.
    m_print1 = static_cast<quint16>(value & 0xFFFF);
    m_print2 = static_cast<quint16>((static_cast<quint32>(value) >> 16) & 0xFFFF);
}

void TSterFormIPS::ShowForm()
{
    requireActive();
    SendData(false);
    // ReadOnly sets the value 64 and SaveQuery the value 128; both can be combined.
    const int flags = (ReadOnly ? 64 : 0) | (SaveQuery ? 128 : 0);
    const QString payload
        = QStringList{Caption.left(250), QString::number(owner), QString::number(flags)}.join(QStringLiteral("\r\n"));
    qint32 shown = sendText(kShow, payload) & 0xFFFF;
    // After reloading, the server holds no lines, so SendData(true) resends everything before the
    // second attempt.
    if (shown == 0) {
        // the server lost the form: load it again and try once more
        setActive(false);
        setActive(true);
        SendData(true);
        shown = sendText(kShow, payload) & 0xFFFF;
        if (shown == 0)
            throw ESterFormIPS(QStringLiteral("Błąd wyświetlenia formularza"));
    }
    // The state and the print settings are asked for after the window closes, since a show only
    // answers then.
    m_state = m_transport.send(kState, m_handle, 0);
    keepPrintSettings(m_transport.send(kPrintSettings, m_handle, 0));
    ReadBack();
}

namespace {

// Between two asks whether the print is done: the windows keep painting and
// taking their events, and the server is not asked a thousand times a
// second.
void pauseBetweenPolls()
{
    constexpr int kPauseMs = 50;
    const QDeadlineTimer pause(kPauseMs);
    while (!pause.hasExpired()) {
        // Events are processed only when an application object exists; without one, the loop only
        // sleeps.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

}  // namespace

void TSterFormIPS::PrintForm()
{
    requireActive();
    SendData(false);
    const QString payload
        = QStringList{QString::number(owner), QString::number(m_print1), QString::number(m_print2), Caption.left(250)}
              .join(QStringLiteral("\r\n"));
    // A zero answer means no printout was started, so there is no polling and the kept print
    // settings stay as they were.
    if (sendText(kPrint, payload) != 0) {
        QElapsedTimer waited;
        waited.start();
        // Polls until the server answers 1. With the default pollLimitMs of 300000, the wait ends
        // with an error after five minutes.
        while (m_transport.send(kPrinted, m_handle, 0) != 1) {
            if (waited.elapsed() > pollLimitMs)
                throw ESterFormIPS(QStringLiteral("Formularze IPS nie zakończyły wydruku w wyznaczonym czasie."));
            pauseBetweenPolls();
        }
        // The settings chosen for this printout are kept so that PrintAgain repeats them.
        keepPrintSettings(m_transport.send(kPrintSettings, m_handle, 0));
    }
    ReadBack();
}

void TSterFormIPS::PrintAgain()
{
    requireActive();
    SendData(false);
    // Reuses the print settings kept by the last show or print; the server's answer is not
    // checked.
    sendText(kPrintAgain,
        QStringList{QString::number(owner), QString::number(m_print1), QString::number(m_print2), Caption.left(250)}
            .join(QStringLiteral("\r\n")));
    ReadBack();
}

QStringList recordFieldLines(const Powiazania& definition, const CustomBaza& data)
{
    QStringList lines;
    for (const auto& [form, field] : definition.links) {
        const QString value = data.hasField(field) ? data.value(field) : field;
        // Example: a link from form field "K01" to a data field whose value is "ABC" gives the
        // line "pK01=ABC".
        lines << QStringLiteral("p") + form + QLatin1Char('=') + value;
    }
    return lines;
}

QString recordListLine(const Powiazania& definition, const CustomBaza& data)
{
    QStringList parts;
    for (const QString& field : definition.nPola) {
        // Only empty field names are skipped; a named field with an empty value still adds its
        // blank to the line.
        if (!field.isEmpty())
            parts << data.value(field);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace zelbor::ipsforms
