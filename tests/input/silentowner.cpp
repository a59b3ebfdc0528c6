// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A Wayland clipboard owner that never answers. It says "focused" on its
// output once it has the keyboard; at the first key it takes the clipboard
// (with --primary the primary selection) and says "owned"; from then on it
// blocks whenever someone asks for the text.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRasterWindow>
#include <QThread>

#include <cstdio>

namespace {

class SilentText : public QMimeData
{
public:
    // Both kinds of text, or Qt would ask for one to make the other.
    QStringList formats() const override
    {
        return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
    }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString &, QMetaType) const override
    {
        QThread::sleep(600);
        return {};
    }
};

class Owner : public QRasterWindow
{
public:
    explicit Owner(QClipboard::Mode mode) : m_mode(mode) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(0, 0, width(), height(), Qt::gray);
    }
    void focusInEvent(QFocusEvent *) override { say("focused"); }
    // The compositor takes a clipboard only from a client that has just
    // been given input.
    void keyPressEvent(QKeyEvent *) override
    {
        if (m_owned)
            return;
        m_owned = true;
        QGuiApplication::clipboard()->setMimeData(new SilentText, m_mode);
        say("owned");
    }

private:
    static void say(const char *what)
    {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }
    QClipboard::Mode m_mode;
    bool m_owned = false;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    Owner owner(QGuiApplication::arguments().contains(QStringLiteral("--primary"))
                    ? QClipboard::Selection
                    : QClipboard::Clipboard);
    owner.resize(200, 100);
    owner.show();
    return application.exec();
}
