// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "clipboardreader.h"

#include "waylandselection.h"
#include "x11selection.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include <unistd.h>

#include <cerrno>

namespace {

constexpr int AnswerWithinMs = 1000;

} // namespace

namespace input {

bool TooLongToTake(const QString &text)
{
    // UTF-8 takes at least one byte a UTF-16 unit, at most three.
    if (text.size() > MaxOutsideTextBytes)
        return true;
    if (text.size() * 3 <= MaxOutsideTextBytes)
        return false;
    return text.toUtf8().size() > MaxOutsideTextBytes;
}

DroppedText TakeDroppedText(const QMimeData &data)
{
    // Qt counts links as text, but a file or a link is no colour.
    if (!data.hasFormat(QStringLiteral("text/plain")))
        return {};
    QString text = data.text();
    if (TooLongToTake(text))
        return {DroppedText::TooLong, {}};
    return {DroppedText::Text, std::move(text)};
}

ClipboardReader::ClipboardReader(QObject *parent, QClipboard::Mode mode)
    : QObject(parent), m_mode(mode)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(AnswerWithinMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        finish();
        emit noAnswer();
    });
}

ClipboardReader::~ClipboardReader()
{
    finish();
}

input::X11Selection *ClipboardReader::x11()
{
    if (!m_triedX11) {
        m_triedX11 = true;
        m_x11 = input::X11Selection::open(m_mode, MaxBytes);
        if (m_x11) {
            connect(m_x11.get(), &input::X11Selection::answered, this, [this](const QString &text) {
                finish();
                emit textRead(text);
            });
            connect(m_x11.get(), &input::X11Selection::tooLong, this, [this] {
                finish();
                emit tooLong();
            });
        }
    }
    return m_x11.get();
}

// The one place where the way of reading is chosen.
void ClipboardReader::read()
{
    if (m_reading)
        return;
    // What we copied ourselves is ours to read at once.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard()) {
        readThroughQt();
        return;
    }
    if (input::X11Selection *selection = x11()) {
        m_reading = true;
        m_timeout.start();
        selection->request();
        return;
    }
    const input::SelectionPipe selection = input::ReceiveSelectionText(
        m_mode == QClipboard::Selection ? input::Selection::Primary : input::Selection::Clipboard);
    switch (selection.status) {
    case input::SelectionPipe::Receiving:
        readPipe(selection.fd);
        return;
    case input::SelectionPipe::NoText:
        emit textRead(QString());
        return;
    case input::SelectionPipe::Unavailable:
        readThroughQt(); // all there is
        return;
    }
}

void ClipboardReader::readThroughQt()
{
    const QString text = QGuiApplication::clipboard()->text(m_mode);
    if (input::TooLongToTake(text))
        emit tooLong();
    else
        emit textRead(text);
}

void ClipboardReader::readPipe(int fd)
{
    if (m_reading) {
        ::close(fd);
        return;
    }
    m_reading = true;
    m_timeout.start();
    m_pipe = fd;
    m_piped.clear();
    m_pipeNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pipeNotifier, &QSocketNotifier::activated, this, &ClipboardReader::pipeReadable);
}

void ClipboardReader::pipeReadable()
{
    char buffer[MaxBytes + 1];
    for (;;) {
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest is still to come
        if (got > 0) {
            m_piped.append(buffer, got);
            if (m_piped.size() <= qsizetype(MaxBytes))
                continue;
            finish();
            emit tooLong();
            return;
        }
        // The end, or a pipe that broke: what came is all there is.
        const QString text = QString::fromUtf8(m_piped);
        finish();
        emit textRead(text);
        return;
    }
}

void ClipboardReader::finish()
{
    m_reading = false;
    m_timeout.stop();
    if (m_x11)
        m_x11->cancel();
    // Closing our end lets the owner go: its next write fails.
    if (m_pipeNotifier) {
        m_pipeNotifier->setEnabled(false);
        m_pipeNotifier->deleteLater();
        m_pipeNotifier = nullptr;
    }
    if (m_pipe >= 0) {
        ::close(m_pipe);
        m_pipe = -1;
    }
    m_piped.clear();
}

} // namespace input
