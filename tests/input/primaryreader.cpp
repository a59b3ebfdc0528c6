// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a middle click in a text field reads, on Qt's Wayland platform:
// at each key it reads the primary selection through the clipboard
// reader, as the text fields' middle click does, and says on its output
// what came ("text ...", "too long" or "no answer"), how long after the
// key, and the longest the event loop went without turning meanwhile. It
// says "focused" once it has the keyboard, which the compositor tells of
// the primary selection.
#include "input/clipboardreader.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>

namespace {

class Reader : public QRasterWindow
{
public:
    Reader()
    {
        connect(&m_reader, &input::ClipboardReader::textRead, this,
                [this](const QString &text) { say("text " + text.toUtf8()); });
        connect(&m_reader, &input::ClipboardReader::tooLong, this, [this] { say("too long"); });
        connect(&m_reader, &input::ClipboardReader::noAnswer, this, [this] { say("no answer"); });
        // A turn of the event loop each few milliseconds, while it turns.
        m_turns.setInterval(5);
        connect(&m_turns, &QTimer::timeout, this, [this] { turned(); });
        m_turns.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(0, 0, width(), height(), Qt::darkGray);
    }
    void focusInEvent(QFocusEvent *) override { print("focused"); }
    void keyPressEvent(QKeyEvent *) override
    {
        if (m_reader.isReading())
            return;
        m_longestHold = 0;
        m_sinceTurn.start();
        m_sinceKey.start();
        m_reader.read();
    }

private:
    void turned()
    {
        if (m_sinceTurn.isValid())
            m_longestHold = qMax(m_longestHold, m_sinceTurn.restart());
    }
    void say(const QByteArray &outcome)
    {
        turned();
        print(outcome + " after " + QByteArray::number(m_sinceKey.elapsed()) +
              " ms, the loop held at most " + QByteArray::number(m_longestHold) + " ms");
        m_sinceTurn.invalidate();
    }
    static void print(const QByteArray &line)
    {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }

    input::ClipboardReader m_reader{nullptr, QClipboard::Selection};
    QTimer m_turns;
    QElapsedTimer m_sinceKey, m_sinceTurn;
    qint64 m_longestHold = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    Reader reader;
    reader.resize(200, 100);
    reader.show();
    return application.exec();
}
