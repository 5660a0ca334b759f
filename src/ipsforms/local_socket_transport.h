#pragma once

#include "ipsforms/form_server.h"

#include <QByteArray>
#include <QHash>

#include <memory>
#include <optional>

class QLocalSocket;

namespace zelbor::ipsforms {

// One request or answer on the local socket, one line of JSON each: the
// request carries the command, the form handle, the atom and the texts of
// every atom the client holds (the server reads the chain from them); the
// answer carries the result and the atoms the server registered (the chain
// of a form read back).
struct FormRequest {
    int command = 0;
    quint16 handle = 0;
    quint16 atom = 0;
    QHash<quint16, QString> atoms;
};
struct FormReply {
    qint32 result = 0;
    QHash<quint16, QString> atoms;
};
QByteArray encodeRequest(const FormRequest& request);
std::optional<FormRequest> decodeRequest(const QByteArray& line);
QByteArray encodeReply(const FormReply& reply);
std::optional<FormReply> decodeReply(const QByteArray& line);

// Where the socket of a name lives: a bare name in the user's private
// runtime folder (no other user of the machine can stand in for the forms
// server there and receive the PIT data), a full path as it is.
QString privateSocketPath(const QString& name);

// The longest reply taken from the forms server; a longer one ends the call.
constexpr qsizetype kLongestReply = qsizetype(4) * 1024 * 1024;

// The forms server reached over a local socket (a named pipe or a Unix
// socket) under a name (privateSocketPath). Every wait is limited: a server
// that does not answer in time, or sends more than a reply can be, ends the
// call with ESterFormIPS and the connection is dropped, so nothing is left
// waiting.
class LocalSocketTransport : public FormServerTransport
{
public:
    explicit LocalSocketTransport(const QString& serverName, int replyLimitMs = 10000);
    ~LocalSocketTransport() override;
    LocalSocketTransport(const LocalSocketTransport&) = delete;
    LocalSocketTransport& operator=(const LocalSocketTransport&) = delete;

    bool connect() override;
    qint32 send(int command, quint16 handle, quint16 atom) override;
    AtomTable& atoms() override { return m_atoms; }

    // A shown form answers when the clerk closes it: its own, longer limit.
    int formLimitMs = 30 * 60 * 1000;

private:
    QByteArray readLine(int limitMs);
    [[noreturn]] void fail(const QString& message);

    QString m_name;
    int m_replyLimitMs;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_buffer;
    AtomTable m_atoms;
};

}  // namespace zelbor::ipsforms
