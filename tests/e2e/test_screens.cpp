// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window on screens smaller than its stored frame, with a real window
// manager: the frame, title bar included, must come up on the screen.
#include "testservers/servers.h"

#include <QTest>

#include <xcb/xcb.h>

class TestScreens : public QObject
{
    Q_OBJECT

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
        QString error;
        QVERIFY2(x.start(screen.width(), screen.height(), &error), qPrintable(error));
        QVERIFY2(x.startWindowManager(&error), qPrintable(error));
        xcb_connection_t *connection = xcb_connect(qPrintable(x.display()), nullptr);
        QVERIFY(!xcb_connection_has_error(connection));
        testservers::Process program;
        QVERIFY(program.start(QStringLiteral(COLORPALETTE_PATH), {},
                              {QStringLiteral("QT_QPA_PLATFORM=xcb"),
                               QStringLiteral("QT_SCALE_FACTOR=") + scale,
                               QStringLiteral("PULSE_SERVER=unix:/nonexistent")}));
        xcb_window_t window = 0;
        QVERIFY(QTest::qWaitFor(
            [&] { return (window = testservers::findMappedWindow(connection, "Morvane")) != 0; },
            10000));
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
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screens.moc"
