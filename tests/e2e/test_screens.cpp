// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window on screens smaller than its stored frame, with a real window
// manager: the frame, title bar included, must come up on the screen.
#include "testservers/servers.h"

#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

class TestScreens : public QObject
{
    Q_OBJECT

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
        QVERIFY(program.start(QStringLiteral(COLORPALETTE_PATH), {},
                              {QStringLiteral("QT_QPA_PLATFORM=xcb"),
                               QStringLiteral("QT_SCALE_FACTOR=") + scale,
                               QStringLiteral("PULSE_SERVER=unix:/nonexistent")}));
        QVERIFY(QTest::qWaitFor(
            [&] { return (*window = testservers::findMappedWindow(*connection, "Morvane")) != 0; },
            10000));
    }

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
            10000));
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
        QTest::qWait(1500); // the first rows
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t dot = xcb_generate_id(connection);
        const uint32_t values[] = {0xdc143d, 1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, dot, screen->root,
                          static_cast<int16_t>(pixel.x()), static_cast<int16_t>(pixel.y()), 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, dot);
        xcb_flush(connection);
        const auto xdotool = [&](const QStringList &arguments) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), x.display());
            p.setProcessEnvironment(env);
            p.start(QStringLiteral("xdotool"), arguments);
            p.waitForFinished(10000);
            QTest::qWait(300);
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
        // Above the palette, which covers most of the screen at this scale.
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(connection, dot, XCB_CONFIG_WINDOW_STACK_MODE, above);
        xcb_flush(connection);
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")});
        xdotool(
            {QStringLiteral("mousemove"), QString::number(pixel.x()), QString::number(pixel.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
        QProcess xclip;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        xclip.setProcessEnvironment(env);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        QVERIFY(xclip.waitForFinished(5000));
        QCOMPARE(QString::fromUtf8(xclip.readAllStandardOutput()).trimmed(), "$00dc143c");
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
