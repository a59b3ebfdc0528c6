// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "messagereader.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <utility>

namespace lsp {

namespace {

const QByteArray HeaderEnd = QByteArrayLiteral("\r\n\r\n");

QString sizeText(std::int64_t bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MiB").arg(static_cast<double>(bytes) / (1024 * 1024), 0, 'f', 1);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Whether text is whole header lines, each a name, a colon and a value.
bool headerLines(const QByteArray &text)
{
    if (!text.endsWith("\r\n"))
        return false;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = text.indexOf("\r\n", from);
        const qsizetype colon = text.indexOf(':', from);
        if (colon <= from || colon > end)
            return false;
        from = end + 2;
    }
    return true;
}

} // namespace

MessageReader::MessageReader(Handlers handlers, std::int64_t maxBody)
    : m_handlers(std::move(handlers)), m_maxBody(maxBody)
{
}

void MessageReader::feed(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        switch (m_state) {
        case State::Skip: {
            const qsizetype n =
                static_cast<qsizetype>(std::min<std::int64_t>(m_remaining, bytes.size()));
            m_remaining -= n;
            bytes = bytes.sliced(n);
            if (m_remaining == 0)
                m_state = State::Header;
            break;
        }
        case State::Body: {
            const qsizetype n =
                static_cast<qsizetype>(std::min<std::int64_t>(m_remaining, bytes.size()));
            m_buffer.append(bytes.first(n));
            m_remaining -= n;
            bytes = bytes.sliced(n);
            if (m_remaining == 0) {
                const QByteArray body = std::exchange(m_buffer, {});
                m_state = State::Header;
                m_handlers.message(body);
            }
            break;
        }
        case State::Header:
        case State::Resync: {
            // Only as much as a header can hold is looked at before its
            // end is found: the rest waits in the caller's bytes.
            const qsizetype room = MaxHeader + HeaderEnd.size() - m_buffer.size();
            const qsizetype n = std::min(bytes.size(), std::max<qsizetype>(room, 1));
            const qsizetype before = m_buffer.size();
            m_buffer.append(bytes.first(n));
            const qsizetype end = m_buffer.indexOf(HeaderEnd, std::max<qsizetype>(before - 3, 0));
            if (end < 0) {
                bytes = bytes.sliced(n);
                if (m_state == State::Resync || m_buffer.size() > MaxHeader) {
                    if (m_state == State::Header)
                        m_handlers.refused(
                            QStringLiteral("a message header over %1 bytes was dropped")
                                .arg(MaxHeader));
                    m_state = State::Resync;
                    // Its end may yet come split across two reads.
                    m_buffer = m_buffer.right(HeaderEnd.size() - 1);
                }
                break;
            }
            // What followed the empty line goes back to be read as a body.
            const qsizetype used = end + HeaderEnd.size() - before;
            bytes = bytes.sliced(used);
            const bool resyncing = m_state == State::Resync;
            m_buffer.truncate(end);
            m_state = State::Header;
            if (resyncing)
                m_buffer.clear();
            else
                takeHeader();
            break;
        }
        }
    }
}

// The header in the buffer, its empty line already cut off.
bool MessageReader::takeHeader()
{
    QByteArray header = std::exchange(m_buffer, {});
    // After a header refused with its body unread, or a length that was
    // wrong, the rest of one message runs into the next one's header: the
    // header is taken from its last Content-Length on, so that only the
    // broken message is lost, not every one after it.
    const qsizetype at = header.toLower().lastIndexOf("content-length");
    if (at > 0) {
        // Content-Type and the like before the length are no fault.
        const QByteArray before = header.first(at);
        if (!before.trimmed().isEmpty() && !headerLines(before))
            m_handlers.refused(QStringLiteral("%1 bytes before a header were skipped").arg(at));
        header.remove(0, at);
    }
    std::optional<std::int64_t> length;
    for (const QByteArray &line : header.split('\n')) {
        // Every line but the last ends in "\r\n", and the empty line's
        // "\r\n\r\n" was cut off whole.
        const QByteArrayView text =
            line.endsWith('\r') ? QByteArrayView(line).chopped(1) : QByteArrayView(line);
        const qsizetype colon = text.indexOf(':');
        if (colon <= 0) {
            m_handlers.refused(QStringLiteral("a header line without a name was dropped"));
            return false;
        }
        if (text.first(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue; // Content-Type and whatever a later version sends
        const QByteArrayView value = text.sliced(colon + 1).trimmed();
        bool ok =
            !value.isEmpty() && value.size() <= 18 &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        const std::int64_t n = ok ? value.toLongLong(&ok) : 0;
        if (!ok) {
            m_handlers.refused(QStringLiteral("a Content-Length that is no number was dropped"));
            return false;
        }
        length = n;
    }
    if (!length) {
        m_handlers.refused(QStringLiteral("a header without Content-Length was dropped"));
        return false;
    }
    if (*length > m_maxBody) {
        m_handlers.refused(QStringLiteral("a message of %1 is over the %2 this server reads: "
                                          "it was skipped unread")
                               .arg(sizeText(*length), sizeText(m_maxBody)));
        m_remaining = *length;
        m_state = *length > 0 ? State::Skip : State::Header;
        return false;
    }
    m_remaining = *length;
    if (m_remaining == 0) {
        m_handlers.message({});
        return true;
    }
    m_buffer.reserve(static_cast<qsizetype>(std::min<std::int64_t>(m_remaining, 1 << 20)));
    m_state = State::Body;
    return true;
}

} // namespace lsp
