// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window on screens smaller than its stored frame, with a real window
// manager: the frame, title bar included, must come up on the screen.
#include "testservers/servers.h"

#include <QFile>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

class TestScreens : public QObject
{
    Q_OBJECT

    // Everything the connection asked of the X server so far has been done.
    static void roundTrip(xcb_connection_t *connection)
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // An X server of the screen's size with a window manager, and the
    // palette on it at a scale factor, until its window is mapped.
    void startPalette(QSize screen, const QString &scale, testservers::XServer &x,
                      testservers::Process &program, xcb_connection_t **connection,
                      xcb_window_t *window)
    {
        QString error;
        QVERIFY2(x.start(screen.width(), screen.height(), &error), qPrintable(error));
        QVERIFY2(x.startWindowManager(&error), qPrintable(error));
        *connection = xcb_connect(qPrintable(x.display()), nullptr);
        QVERIFY(!xcb_connection_has_error(*connection));
        // What the program says is kept, to tell why a window never came.
        const QString said = m_said.filePath(QStringLiteral("stderr"));
        QFile::remove(said);
        QVERIFY(program.start(QStringLiteral(COLORPALETTE_PATH), {},
                              {QStringLiteral("QT_QPA_PLATFORM=xcb"),
                               QStringLiteral("QT_SCALE_FACTOR=") + scale,
                               QStringLiteral("PULSE_SERVER=unix:/nonexistent")},
                              {}, said));
        // As long as a first start under a sanitizer on two busy cores takes.
        if (!QTest::qWaitFor(
                [&] {
                    return (*window = testservers::findMappedWindow(*connection, "Morvane")) != 0;
                },
                60000)) {
            QFile file(said);
            file.open(QIODevice::ReadOnly);
            const int exit = program.waitForExit(0);
            QFAIL(qPrintable(QStringLiteral("no window mapped in 60 s; the program %1; it said: %2")
                                 .arg(exit == -2 ? QStringLiteral("still runs")
                                                 : QStringLiteral("ended with %1").arg(exit),
                                      QString::fromLocal8Bit(file.read(4096)))));
        }
    }

    testservers::PrivateDir m_said;

private slots:
    void frameOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("keepsTheStoredLeftEdge");
        QTest::newRow("1280 x 1024 keeps the stored place") << QSize(1280, 1024) << "1" << true;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << "1" << false;
        QTest::newRow("800 x 600, narrower than the window") << QSize(800, 600) << "1" << false;
        QTest::newRow("1280 x 1024 at a scale factor of 1.5")
            << QSize(1280, 1024) << "1.5" << false;
    }

    void frameOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QFETCH(bool, keepsTheStoredLeftEdge);
        testservers::XServer x;
        testservers::Process program;
        xcb_connection_t *connection = nullptr;
        xcb_window_t window = 0;
        startPalette(screen, scale, x, program, &connection, &window);
        if (QTest::currentTestFailed())
            return;
        // Settled: the frame stays where it is for a while.
        QRect frame, before;
        QVERIFY(QTest::qWaitFor(
            [&] {
                before = frame;
                QTest::qWait(300);
                frame = testservers::frameGeometry(connection, window);
                return !frame.isNull() && frame == before;
            },
            30000));
        const QRect onScreen(QPoint(0, 0), screen);
        const QString where = QStringLiteral("frame %1,%2 %3 x %4 on %5 x %6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(screen.width())
                                  .arg(screen.height());
        QVERIFY2(frame.top() >= 0 && frame.bottom() <= onScreen.bottom(), qPrintable(where));
        QVERIFY2(frame.left() >= 0, qPrintable(where));
        if (frame.width() <= screen.width())
            QVERIFY2(frame.right() <= onScreen.right(), qPrintable(where));
        else
            QVERIFY2(frame.left() == 0, qPrintable(where));
        // openbox counts its one-pixel outer border either side of the
        // position asked for.
        if (keepsTheStoredLeftEdge)
            QVERIFY2(std::abs(frame.left() - 299) <= 1, qPrintable(where));
        QCOMPARE(program.stop(), 0);
        xcb_disconnect(connection);
    }

    // At a scale factor of 2, every pixel of the screen can be picked, the
    // last column and row too: a one-pixel window of a colour near
    // clCrimson there, picked and copied, gives clCrimson's value.
    void picksEveryPixelAtScaleTwo_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("the last column") << QPoint(1279, 700);
        QTest::newRow("the last row") << QPoint(700, 1023);
        QTest::newRow("an odd pixel inside") << QPoint(1101, 901);
    }

    void picksEveryPixelAtScaleTwo()
    {
        QFETCH(QPoint, pixel);
        testservers::XServer x;
        testservers::Process program;
        xcb_connection_t *connection = nullptr;
        xcb_window_t window = 0;
        startPalette(QSize(1280, 1024), QStringLiteral("2"), x, program, &connection, &window);
        if (QTest::currentTestFailed())
            return;
        // The first rows: clAliceblue's swatch, where the scroll box's
        // client area begins plus the swatch's place in the first row, in
        // the screen's pixels.
        const QPoint firstSwatch = (QPoint(20 + 1, 54 + 1) + QPoint(255, 30 + 2)) * 2;
        QTRY_COMPARE_WITH_TIMEOUT(
            testservers::grabWindow(connection, window, QRect(firstSwatch, QSize(1, 1)))
                .pixelColor(0, 0),
            QColor(240, 248, 255), 30000);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        // The dot, and a spot for the pointer to rest on before it picks:
        // both see the pointer leave as the grab begins and come back as it
        // ends.
        const uint32_t crossings = XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
        const xcb_window_t dot = xcb_generate_id(connection);
        const uint32_t values[] = {0xdc143d, 1, crossings};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, dot, screen->root,
                          static_cast<int16_t>(pixel.x()), static_cast<int16_t>(pixel.y()), 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection, dot);
        const xcb_window_t spot = xcb_generate_id(connection);
        const uint32_t spotValues[] = {1, crossings};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, spot, screen->root, 600, 500, 20, 20, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, spotValues);
        xcb_map_window(connection, spot);
        xcb_flush(connection);
        int grabs = 0;
        bool grabbed = false;
        const auto readCrossings = [&] {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                const int type = event->response_type & ~0x80;
                if (type == XCB_LEAVE_NOTIFY &&
                    reinterpret_cast<xcb_leave_notify_event_t *>(event)->mode ==
                        XCB_NOTIFY_MODE_GRAB) {
                    ++grabs;
                    grabbed = true;
                }
                if (type == XCB_ENTER_NOTIFY &&
                    reinterpret_cast<xcb_enter_notify_event_t *>(event)->mode ==
                        XCB_NOTIFY_MODE_UNGRAB)
                    grabbed = false;
                std::free(event);
            }
        };
        const auto xdotool = [&](const QStringList &arguments) {
            return x.run(QStringLiteral("xdotool"), arguments);
        };
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
        // Above the palette, which covers most of the screen at this scale.
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(connection, dot, XCB_CONFIG_WINDOW_STACK_MODE, above);
        xcb_flush(connection);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("610"), QStringLiteral("510")});
        roundTrip(connection);
        readCrossings();
        grabs = 0;
        grabbed = false;
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")});
        // Its check that the pointer is free is a grab let go at once; then
        // the grab that lasts.
        QTRY_VERIFY_WITH_TIMEOUT((readCrossings(), grabs >= 2 && grabbed), 5000);
        xdotool(
            {QStringLiteral("mousemove"), QString::number(pixel.x()), QString::number(pixel.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT((readCrossings(), !grabbed), 5000);
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
        const auto clipboard = [&] {
            return x.run(
                QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
                5000);
        };
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(), "$00dc143c", 5000);
        QCOMPARE(program.stop(), 0);
        xcb_disconnect(connection);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screens.moc"
