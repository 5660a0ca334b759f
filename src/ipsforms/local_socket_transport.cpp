/*
 * Reaches the forms server over a QLocalSocket, exchanging one compact JSON line per request and
 * per reply. Each send carries the client's whole atom table and merges the atoms in the reply
 * back into it. The encode and decode helpers form the message format, and the decoders reject any
 * malformed field. readLine gathers bytes into a buffer up to a newline within a time limit, and
 * fail drops the connection before throwing.
 */
#include "ipsforms/local_socket_transport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zelbor::ipsforms {

namespace {

constexpr int kShow = 3;
constexpr int kSlice = 50;  // between two looks at the window's own events

QJsonObject atomsObject(const QHash<quint16, QString>& atoms)
{
    QJsonObject object;
    for (auto it = atoms.cbegin(); it != atoms.cend(); ++it)
        object.insert(QString::number(it.key()), it.value());
    return object;
}

// One bad key or non-string value rejects the whole set. A missing member reads as an empty object
// and gives an empty set.
std::optional<QHash<quint16, QString>> atomsOf(const QJsonValue& value)
{
    QHash<quint16, QString> atoms;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const uint number = it.key().toUInt(&ok);
        // Atom 0 is refused because it ends a chain.
        if (!ok || number == 0 || number > 0xFFFF || !it.value().isString())
            return std::nullopt;
        atoms.insert(static_cast<quint16>(number), it.value().toString());
    }
    return atoms;
}

std::optional<QJsonObject> objectOf(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray lineOf(const QJsonObject& object)
{
    // Compact JSON escapes newlines inside strings, so the trailing newline is the only one and
    // marks the end of the message.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool isWord(const QJsonValue& value)
{
    // toInteger gives -1 for a fractional number, so only whole numbers from 0 to 0xFFFF pass.
    return value.isDouble() && value.toInteger(-1) >= 0 && value.toInteger(-1) <= 0xFFFF;
}

}  // namespace

QByteArray encodeRequest(const FormRequest& request)
{
    return lineOf({{QStringLiteral("command"), request.command}, {QStringLiteral("handle"), request.handle},
        {QStringLiteral("atom"), request.atom}, {QStringLiteral("atoms"), atomsObject(request.atoms)}});
}

std::optional<FormRequest> decodeRequest(const QByteArray& line)
{
    const auto object = objectOf(line);
    // The command only has to be a number; the handle and atom must fit in 16 bits.
    if (!object || !(*object)[QStringLiteral("command")].isDouble() || !isWord((*object)[QStringLiteral("handle")])
        || !isWord((*object)[QStringLiteral("atom")]))
        return std::nullopt;
    const auto atoms = atomsOf((*object)[QStringLiteral("atoms")]);
    if (!atoms)
        return std::nullopt;
    return FormRequest{(*object)[QStringLiteral("command")].toInt(),
        static_cast<quint16>((*object)[QStringLiteral("handle")].toInt()),
        static_cast<quint16>((*object)[QStringLiteral("atom")].toInt()), *atoms};
}

QByteArray encodeReply(const FormReply& reply)
{
    return lineOf({{QStringLiteral("result"), reply.result}, {QStringLiteral("atoms"), atomsObject(reply.atoms)}});
}

std::optional<FormReply> decodeReply(const QByteArray& line)
{
    const auto object = objectOf(line);
    if (!object || !(*object)[QStringLiteral("result")].isDouble())
        return std::nullopt;
    const auto atoms = atomsOf((*object)[QStringLiteral("atoms")]);
    if (!atoms)
        return std::nullopt;
    return FormReply{static_cast<qint32>((*object)[QStringLiteral("result")].toInteger()), *atoms};
}

QString privateSocketPath(const QString& name)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    // the folder is the user's alone (0700): XDG_RUNTIME_DIR, or one of its
    // kind that Qt makes
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // When Qt gives no runtime location, a folder in the home directory is used instead.
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral(".zelbor-run"));
    QDir().mkpath(folder);
    // The folder's permissions are set to owner-only even when it already existed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(folder).filePath(name);
}

LocalSocketTransport::LocalSocketTransport(const QString& serverName, int replyLimitMs)
    : m_name(privateSocketPath(serverName)), m_replyLimitMs(replyLimitMs)
{
}

LocalSocketTransport::~LocalSocketTransport() = default;

bool LocalSocketTransport::connect()
{
    // An open connection is reused; any other state gets a fresh socket.
    if (m_socket && m_socket->state() == QLocalSocket::ConnectedState)
        return true;
    m_socket = std::make_unique<QLocalSocket>();
    // The buffer is emptied so bytes from an earlier connection are never read as a reply.
    m_buffer.clear();
    m_socket->connectToServer(m_name);
    if (m_socket->waitForConnected(m_replyLimitMs))
        return true;
    m_socket.reset();
    return false;
}

void LocalSocketTransport::fail(const QString& message)
{
    // a late answer must not be taken for the next request's
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
    m_buffer.clear();
    throw ESterFormIPS(message);
}

QByteArray LocalSocketTransport::readLine(int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!m_buffer.contains('\n')) {
        // A closed socket is treated as a failure only once its unread bytes have been drained.
        if (m_socket->state() != QLocalSocket::ConnectedState && m_socket->bytesAvailable() == 0)
            fail(QStringLiteral("Połączenie z programem Formularze IPS zostało przerwane."));
        if (deadline.hasExpired())
            fail(QStringLiteral("Program Formularze IPS nie odpowiedział w wyznaczonym czasie."));
        // Each wait lasts at most 50 ms, so the windows are serviced between waits even during a
        // long limit.
        const auto slice = std::min<qint64>(deadline.remainingTime(), kSlice);
        if (m_socket->waitForReadyRead(static_cast<int>(slice)))
            m_buffer += m_socket->read(kLongestReply + 1 - m_buffer.size());
        if (m_buffer.size() > kLongestReply)
            fail(QStringLiteral("Program Formularze IPS przysłał odpowiedź dłuższą niż dopuszczalna."));
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // the windows keep painting
    }
    const qsizetype end = m_buffer.indexOf('\n');
    QByteArray line = m_buffer.left(end);
    // Bytes after the newline stay in the buffer for the next reply.
    m_buffer.remove(0, end + 1);
    return line;
}

qint32 LocalSocketTransport::send(int command, quint16 handle, quint16 atom)
{
    if (!connect())
        throw ESterFormIPS(QStringLiteral("Błąd załadowania programu Formularze IPS"));
    // Every atom the client holds goes with each request, including those of chains that are not
    // part of this command.
    m_socket->write(encodeRequest({command, handle, atom, m_atoms.all()}));
    const QDeadlineTimer deadline(m_replyLimitMs);
    while (m_socket->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !m_socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            fail(QStringLiteral("Nie udało się wysłać polecenia do programu Formularze IPS."));
    }
    // Only show commands, judged by the low byte, wait up to formLimitMs; all others use the reply
    // limit.
    const auto reply = decodeReply(readLine(command % 256 == kShow ? formLimitMs : m_replyLimitMs));
    if (!reply)
        fail(QStringLiteral("Program Formularze IPS przysłał nieczytelną odpowiedź."));
    for (auto it = reply->atoms.cbegin(); it != reply->atoms.cend(); ++it)
        m_atoms.insert(it.key(), it.value());
    return reply->result;
}

}  // namespace zelbor::ipsforms
