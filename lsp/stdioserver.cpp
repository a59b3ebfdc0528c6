// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "stdioserver.h"

#include "colorservice.h"
#include "languageserver.h"
#include "messagereader.h"
#include "usercopyformats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace lsp {

namespace {

// One read's worth; a message larger than this is gathered over several
// turns of the loop, each as short as one read.
constexpr qsizetype ReadChunk = 64 * 1024;
// What the loop reads before it looks at anything else again.
constexpr int ReadsPerTurn = 16;
// Answers the client has not taken yet: past this it is no longer reading.
constexpr qsizetype MaxUnsent = 128 * 1024 * 1024;
// How long the last answers may take to leave once the client said exit.
constexpr int FlushMilliseconds = 5000;

// A descriptor made non-blocking for the run, as it was afterwards.
class NonBlocking
{
public:
    explicit NonBlocking(int fd) : m_fd(fd), m_flags(fcntl(fd, F_GETFL))
    {
        if (m_flags != -1)
            fcntl(fd, F_SETFL, m_flags | O_NONBLOCK);
    }
    ~NonBlocking()
    {
        if (m_flags != -1)
            fcntl(m_fd, F_SETFL, m_flags);
    }
    NonBlocking(const NonBlocking &) = delete;
    NonBlocking &operator=(const NonBlocking &) = delete;

private:
    int m_fd;
    int m_flags;
};

class StdioServer
{
public:
    StdioServer(int input, int output)
        : m_input(input), m_output(output), m_inputMode(input), m_outputMode(output),
          m_reader({[this](const QByteArray &body) { m_server.handle(body); },
                    [this](const QString &why) { m_server.refused(why); }}),
          m_server(m_service, {[this](const QByteArray &bytes) { send(bytes); },
                               [this](int status) { finish(status); },
                               [] { return readCopyFormats(copyFormatsFile()); }}),
          m_readable(input, QSocketNotifier::Read), m_writable(output, QSocketNotifier::Write)
    {
        m_writable.setEnabled(false);
        QObject::connect(&m_readable, &QSocketNotifier::activated, [this] { readSome(); });
        QObject::connect(&m_writable, &QSocketNotifier::activated, [this] { writeSome(); });
    }

    int run()
    {
        // A client gone is an error to see on the next write, not a signal.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        const int status = QCoreApplication::exec();
        std::signal(SIGPIPE, previous);
        return status;
    }

private:
    void readSome()
    {
        char chunk[ReadChunk];
        for (int turn = 0; turn < ReadsPerTurn && !m_finished; ++turn) {
            const ssize_t n = ::read(m_input, chunk, sizeof chunk);
            if (n > 0) {
                m_reader.feed(QByteArrayView(chunk, n));
                continue;
            }
            if (n < 0 && (errno == EINTR))
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The client closed its end without exit: the protocol's 1.
            finish(1);
            return;
        }
    }

    void send(const QByteArray &bytes)
    {
        if (m_finished && m_status != 0 && m_lost)
            return;
        m_unsent.append(bytes);
        if (m_unsent.size() > MaxUnsent) {
            m_lost = true;
            m_unsent.clear();
            finish(1);
            return;
        }
        writeSome();
    }

    void writeSome()
    {
        while (!m_unsent.isEmpty()) {
            const ssize_t n =
                ::write(m_output, m_unsent.constData(), static_cast<size_t>(m_unsent.size()));
            if (n > 0) {
                m_unsent.remove(0, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                m_writable.setEnabled(true);
                return;
            }
            m_lost = true;
            m_unsent.clear();
            finish(1);
            return;
        }
        m_writable.setEnabled(false);
    }

    // The last answers leave within a deadline, then the loop ends.
    void finish(int status)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_status = status;
        m_readable.setEnabled(false);
        m_writable.setEnabled(false);
        const QDeadlineTimer deadline(FlushMilliseconds);
        while (!m_unsent.isEmpty() && !m_lost && !deadline.hasExpired()) {
            const ssize_t n =
                ::write(m_output, m_unsent.constData(), static_cast<size_t>(m_unsent.size()));
            if (n > 0) {
                m_unsent.remove(0, n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                pollfd p{m_output, POLLOUT, 0};
                ::poll(&p, 1, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
            } else {
                break;
            }
        }
        QCoreApplication::exit(status);
    }

    int m_input, m_output;
    NonBlocking m_inputMode, m_outputMode;
    ColorService m_service;
    MessageReader m_reader;
    LanguageServer m_server;
    QSocketNotifier m_readable, m_writable;
    QByteArray m_unsent;
    bool m_finished = false;
    bool m_lost = false;
    int m_status = 1;
};

} // namespace

int runLanguageServer(int input, int output)
{
    StdioServer server(input, output);
    return server.run();
}

} // namespace lsp
