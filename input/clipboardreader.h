// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The clipboard's text, or the primary selection's, read without waiting
// on its owner. Qt reads the clipboard with the event loop held, and waits
// up to 5 s for an owner that never answers, three times over. On X11 the
// selection is instead converted to a window of our own and the answer
// taken as an event, once it comes or a second has passed. On Wayland,
// where the compositor tells us of the offer (the primary selection's
// too, where it has one), the owner's pipe is read as
// it becomes readable, within the same second and the same length;
// elsewhere Qt's clipboard is read. Which of these reads is chosen in one
// place, read(); every back end keeps one rule for length: more than
// MaxBytes is too long, and is refused, never cut short and used.
#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QTimer>

#include <memory>

class QMimeData;
class QSocketNotifier;

namespace input {

// The longest text taken in from outside, in bytes: much more than any
// colour text or file name.
inline constexpr qsizetype MaxOutsideTextBytes = 1024;

// The one rule for the length of text from outside, pasted or dropped:
// more than MaxOutsideTextBytes, as UTF-8, is too long.
bool TooLongToTake(const QString &text);

// A drop's text as the rule takes it in.
struct DroppedText
{
    enum Status
    {
        Text,    // text holds it
        NoText,  // links or files, no plain text
        TooLong, // more than MaxOutsideTextBytes
    };
    Status status = NoText;
    QString text;
};
DroppedText TakeDroppedText(const QMimeData &data);

class X11Selection;

class ClipboardReader : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 MaxBytes = input::MaxOutsideTextBytes;

    // Reads the clipboard, or with QClipboard::Selection the primary
    // selection.
    explicit ClipboardReader(QObject *parent = nullptr,
                             QClipboard::Mode mode = QClipboard::Clipboard);
    ~ClipboardReader() override;

    // Starts reading; one of the signals follows, at once or later. A read
    // while one is under way is dropped.
    void read();
    bool isReading() const { return m_reading; }

    // Reads what the writer of the pipe fd sends until it closes its end,
    // as read() does with the Wayland clipboard's pipe; fd is ours from
    // now on and non-blocking. A read while one is under way closes fd.
    void readPipe(int fd);

signals:
    // The text, at most MaxBytes; empty where the clipboard holds none.
    void textRead(const QString &text);
    // The owner did not answer, or not all of it, within a second.
    void noAnswer();
    // More than MaxBytes: more text than it is worth reading.
    void tooLong();

private:
    void readThroughQt();
    // The X11 back end, made at the first read that needs it; null off X11.
    input::X11Selection *x11();
    void pipeReadable();
    void finish();

    QClipboard::Mode m_mode;
    QTimer m_timeout;
    bool m_reading = false;
    bool m_triedX11 = false;
    std::unique_ptr<input::X11Selection> m_x11;
    int m_pipe = -1;
    QSocketNotifier *m_pipeNotifier = nullptr;
    QByteArray m_piped;
};

} // namespace input
