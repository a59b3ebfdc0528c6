// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Where F9 puts the window, with a real window manager on screens of
// several sizes and scales: the frame, title bar included, stays on the
// screen; it keeps its place where the screen has room and moves only as
// far as it must where it has not; F9 again puts it back.
#include "testservers/servers.h"

#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

// Starts an X server, a window manager and the program as separate processes for each data row,
// then judges F9 from outside, by the window's frame as the X server reports it. The width and
// place expected are worked out from the frame measured before the first F9 and the screen's size,
// not from fixed coordinates. After each key the test first waits for the width to change and then
// for the frame to settle, so the order of those waits matters. The comparisons allow a pixel or
// two for the window manager's border.
class TestPaneScreens : public QObject
{
    Q_OBJECT

    // The frame once it stays where it is for a while.
    static QRect settled(xcb_connection_t *connection, xcb_window_t window)
    {
        // Both start as null rectangles, so one sample is never enough: the frame must read the
        // same twice, 300 ms apart.
        QRect frame, before;
        // Whatever it is at the deadline: the caller compares it.
        (void)QTest::qWaitFor(
            [&] {
                before = frame;
                QTest::qWait(300);
                frame = testservers::frameGeometry(connection, window);
                return !frame.isNull() && frame == before;
            },
            10000);
        return frame;
    }

    static QString text(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

private slots:
    void f9KeepsTheFrameOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << "1";
        QTest::newRow("1024 x 768") << QSize(1024, 768) << "1";
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << "1";
        // At scale 2 the minimum strip and the place on the screen are checked, but not the exact
        // 260 pixels.
        QTest::newRow("1280 x 1024 at scale 2") << QSize(1280, 1024) << "2";
    }

    void f9KeepsTheFrameOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        testservers::XServer x;
        testservers::Process program;
        QString error;
        QVERIFY2(x.start(screen.width(), screen.height(), &error), qPrintable(error));
        QVERIFY2(x.startWindowManager(&error), qPrintable(error));
        xcb_connection_t *connection = xcb_connect(qPrintable(x.display()), nullptr);
        // xcb_connect() returns a connection object even when it fails, so the error has to be
        // asked for.
        QVERIFY(!xcb_connection_has_error(connection));
        QVERIFY(program.start(QStringLiteral(COLORPALETTE_PATH), {},
                              {QStringLiteral("QT_QPA_PLATFORM=xcb"),
                               QStringLiteral("QT_SCALE_FACTOR=") + scale,
                               QStringLiteral("PULSE_SERVER=unix:/nonexistent")}));
        xcb_window_t window = 0;
        // Zero means no window yet; the lambda stores the handle it finds in window for the steps
        // below.
        QVERIFY(QTest::qWaitFor(
            [&] { return (window = testservers::findMappedWindow(connection, "Morvane")) != 0; },
            10000));
        const auto xdotool = [&](const QStringList &arguments) {
            x.run(QStringLiteral("xdotool"), arguments);
        };
        const QRect before = settled(connection, window);
        // The key goes to whichever window has the focus, so --sync waits until the activation has
        // taken effect.
        xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        // Without this wait, settled() could return the old frame, which is steady too until the
        // pane opens.
        QVERIFY(QTest::qWaitFor(
            [&] { return testservers::frameGeometry(connection, window).width() > before.width(); },
            10000));
        const QRect after = settled(connection, window);
        const QString where = QStringLiteral("before %1, after %2 on %3 x %4")
                                  .arg(text(before), text(after))
                                  .arg(screen.width())
                                  .arg(screen.height());
        const QRect onScreen(QPoint(0, 0), screen);
        const int factor = scale.toInt();
        const int strip = after.width() - before.width();
        // The least gain accepted on any screen: 158 pixels at scale 1, 318 at scale 2.
        QVERIFY2(strip >= 160 * factor - 2, qPrintable(where));
        QVERIFY2(std::abs(after.top() - before.top()) <= 1, qPrintable(where));
        if (after.width() <= screen.width())
            QVERIFY2(onScreen.contains(after), qPrintable(where));
        else
            QVERIFY2(after.left() <= 1, qPrintable(where));
        if (factor == 1) {
            // openbox counts its one-pixel border either side of the place asked for.
            if (before.right() + 260 <= onScreen.right()) {
                // Room to the right: on a screen 1280 wide, whose right() is 1279, a frame ending
                // at 1019 or before stays put.
                QVERIFY2(std::abs(after.left() - before.left()) <= 1, qPrintable(where));
                QVERIFY2(std::abs(strip - 260) <= 1, qPrintable(where));
            } else if (before.width() + 260 <= screen.width()) {
                // Too little room to the right, but enough in all: a frame 900 wide at x 200 on a
                // 1280 screen ends at 1279, so it moves left to about 120.
                QVERIFY2(std::abs(strip - 260) <= 1, qPrintable(where));
                QVERIFY2(std::abs(after.right() - onScreen.right()) <= 1, qPrintable(where));
            } else {
                // Not even the whole width has room, so the frame spans the screen and the strip
                // may be narrower than 260.
                QVERIFY2(after.left() <= 1 && after.right() >= onScreen.right() - 2,
                         qPrintable(where));
            }
        }
        xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        QVERIFY(QTest::qWaitFor(
            [&] { return testservers::frameGeometry(connection, window).width() < after.width(); },
            10000));
        const QRect back = settled(connection, window);
        QVERIFY2(std::abs(back.left() - before.left()) <= 1 && back.width() == before.width(),
                 qPrintable(where + QStringLiteral(", back at ") + text(back)));
        // Stopped while its X server is still running, and it must report 0.
        QCOMPARE(program.stop(), 0);
        xcb_disconnect(connection);
    }
};

int main(int argc, char *argv[])
{
    // No GUI application is needed here: the window belongs to the program's own process.
    QCoreApplication application(argc, argv);
    TestPaneScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_panescreens.moc"
