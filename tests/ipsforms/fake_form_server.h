/*
 * Stands in for the forms server in the controller tests. FakeServer logs every command and the
 * text of each request that carries one, and picks its answer by the command's low byte from
 * public fields that tests set beforehand. SocketFormServer runs a FakeServer of its own on a
 * thread behind a QLocalServer: it reads newline-ended requests, decodes them, answers under a
 * mutex and writes back the encoded reply. The constructor returns only once the thread has tried
 * to listen, the destructor stops and joins the thread, and received() copies the log out under
 * the same mutex.
 */
#pragma once

#include "ipsforms/form_server.h"
#include "ipsforms/local_socket_transport.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>

namespace zelbor::test {

// The forms server in the tests: keeps what it received and answers as the
// real one does. Used in-process as a transport, or behind a local socket.
class FakeServer : public ipsforms::FormServerTransport
{
public:
    bool present = true;
    int version = 5;
    qint32 loadedHandle = 7;
    // Each command 12 lowers this by one and answers 1 once it reaches zero: with 2, the first
    // poll answers 0 and the second 1.
    int pollsBeforePrinted = 2;
    QList<int> commands;
    QStringList payloads;  // the texts of requests that carry one
    QString readBackText = QStringLiteral("pA=1\r\npB=2");
    ipsforms::AtomTable table;

    bool connect() override { return present; }
    ipsforms::AtomTable& atoms() override { return table; }
    qint32 send(int command, quint16 handle, quint16 atom) override { return answer(command, handle, atom, table); }

    qint32 answer(int command, quint16 handle, quint16 atom, ipsforms::AtomTable& atoms)
    {
        Q_UNUSED(handle);
        commands << command;
        // Only the low byte picks the case, so 5 + 256 is answered as 5, while the log above keeps
        // the full number.
        switch (command % 256) {
        case 0: return version;
        case 1: payloads << atoms.text(atom); return loadedHandle;
        case 3:
        case 8:
        case 13: payloads << atoms.text(atom); return 1;
        case 5:
        case 9: {
            // Takes the whole chain out of the table and answers with the joined text's length.
            const QString text = ipsforms::takeAtomChain(atoms, atom);
            payloads << text;
            return static_cast<qint32>(text.size());
        }
        // Registers the read-back text and answers with its first atom; over the socket these new
        // atoms travel back in the reply.
        case 6: return ipsforms::addAtomChain(atoms, readBackText).first();
        // 131073: low half 1, high half 2, which printSettings() reports as {1, 2}.
        case 11: return (2 << 16) | 1;
        case 12: return --pollsBeforePrinted <= 0 ? 1 : 0;
        default: return 0;
        }
    }
};

// FakeServer listening on a local socket in a thread of its own; with
// `silent` set it reads requests and never answers.
class SocketFormServer : public QThread
{
public:
    explicit SocketFormServer(QString name) : m_name(std::move(name))
    {
        // run() releases the semaphore after listen() whether or not it succeeded, so the
        // constructor never blocks for good.
        start();
        m_ready.acquire();
    }
    ~SocketFormServer() override
    {
        m_stop = true;
        wait();
    }
    SocketFormServer(const SocketFormServer&) = delete;
    SocketFormServer& operator=(const SocketFormServer&) = delete;

    std::atomic<bool> silent = false;
    std::atomic<bool> flood = false;  // answers with more bytes than any reply, no line end
    std::atomic<int> requests = 0;

    // What the server received so far.
    FakeServer received()
    {
        const QMutexLocker lock(&m_mutex);
        FakeServer copy;
        copy.commands = m_logic.commands;
        copy.payloads = m_logic.payloads;
        return copy;
    }

protected:
    void run() override
    {
        QLocalServer::removeServer(m_name);
        QLocalServer server;
        const bool listening = server.listen(m_name);
        m_ready.release();
        if (!listening)
            return;
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QLocalSocket> client(server.nextPendingConnection());
            serve(*client);
        }
    }

private:
    void serve(QLocalSocket& client)
    {
        QByteArray buffer;
        while (!m_stop && client.state() == QLocalSocket::ConnectedState) {
            if (client.waitForReadyRead(50))
                buffer += client.readAll();
            // Answers every complete line in the buffer; a partial line stays there for the next
            // read.
            for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
                const auto request = ipsforms::decodeRequest(buffer.left(end));
                buffer.remove(0, end + 1);
                ++requests;
                if (!request || silent)
                    continue;
                if (flood) {
                    // Sixteen chunks of 1 MiB with no newline, so the client never sees the end of
                    // a reply.
                    const QByteArray chunk(1024 * 1024, 'x');
                    for (int i = 0; i < 16 && !m_stop && client.state() == QLocalSocket::ConnectedState; ++i) {
                        client.write(chunk);
                        client.waitForBytesWritten(1000);
                    }
                    continue;
                }
                client.write(ipsforms::encodeReply(answer(*request)));
                client.waitForBytesWritten(1000);
            }
        }
    }

    ipsforms::FormReply answer(const ipsforms::FormRequest& request)
    {
        ipsforms::AtomTable atoms;
        for (auto it = request.atoms.cbegin(); it != request.atoms.cend(); ++it)
            atoms.insert(it.key(), it.value());
        const QMutexLocker lock(&m_mutex);
        ipsforms::FormReply reply{m_logic.answer(request.command, request.handle, request.atom, atoms), {}};
        // Atoms the request already carried, or that the logic took out, are not sent back.
        for (auto it = atoms.all().cbegin(); it != atoms.all().cend(); ++it) {
            if (!request.atoms.contains(it.key()))
                reply.atoms.insert(it.key(), it.value());  // registered here: a chain read back
        }
        return reply;
    }

    QString m_name;
    QSemaphore m_ready;
    std::atomic<bool> m_stop = false;
    QMutex m_mutex;
    FakeServer m_logic;
};

}  // namespace zelbor::test
