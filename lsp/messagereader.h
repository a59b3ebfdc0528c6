// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The base protocol's framing, read as bytes arrive: a header of
// "Name: value" lines ended by an empty line, Content-Length giving the
// body's size in bytes. Bytes are fed in whatever pieces the pipe gives;
// nothing here waits. A body over the bound is never kept: its bytes are
// counted off as they come and the client is told once. A header that
// cannot be read is dropped up to its empty line, so the next message is
// read as if the bad one had not been sent.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace lsp {

class MessageReader
{
public:
    // The largest body kept; a larger one is skipped.
    static constexpr std::int64_t DefaultMaxBody = 64 * 1024 * 1024;
    // A header longer than this is no header of the protocol's.
    static constexpr qsizetype MaxHeader = 8 * 1024;

    struct Handlers
    {
        std::function<void(const QByteArray &body)> message;
        // A message that was not read, and why, in words for the client.
        std::function<void(const QString &why)> refused;
    };

    explicit MessageReader(Handlers handlers, std::int64_t maxBody = DefaultMaxBody);

    // Reads what it can of the bytes; complete messages are handed on at
    // once, in order, and the rest kept for the next call.
    void feed(QByteArrayView bytes);

    // Bytes held for a message not yet complete: a header, a body being
    // gathered, never one being skipped.
    qsizetype held() const { return m_buffer.size(); }

private:
    enum class State
    {
        Header,
        Body,
        Skip,  // a body over the bound, counted off
        Resync // a bad header, dropped up to its empty line
    };

    bool takeHeader();

    Handlers m_handlers;
    std::int64_t m_maxBody;
    State m_state = State::Header;
    QByteArray m_buffer;
    std::int64_t m_remaining = 0;
};

} // namespace lsp
