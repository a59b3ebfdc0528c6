// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Takes the README's picture of the window: the built program on an X
// server of its own, once its rows are drawn, written as a PNG.
//   screenshot OUTPUT.png
#include "palettefile/wholefile.h"
#include "testservers/servers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot OUTPUT.png [KEY...]\n");
        return 2;
    }
    testservers::XServer x;
    QString error;
    if (!x.start(1280, 1024, &error)) {
        std::fprintf(stderr, "screenshot: %s\n", qPrintable(error));
        return 1;
    }
    // Keys need a window with the focus, which a window manager gives.
    if (argc > 2 && !x.startWindowManager(&error)) {
        std::fprintf(stderr, "screenshot: %s\n", qPrintable(error));
        return 1;
    }
    xcb_connection_t *connection = xcb_connect(qPrintable(x.display()), nullptr);
    testservers::Process program;
    if (!program.start(QStringLiteral(COLORPALETTE_PATH), {},
                       {QStringLiteral("QT_QPA_PLATFORM=xcb"),
                        QStringLiteral("PULSE_SERVER=unix:/nonexistent")})) {
        std::fprintf(stderr, "screenshot: the program did not start\n");
        return 1;
    }
    xcb_window_t window = 0;
    for (int i = 0; i < 500 && !window; ++i) {
        window = testservers::findMappedWindow(connection, "Morvane");
        QThread::msleep(20);
    }
    // The rows are drawn once the first swatch (clAliceblue) shows its colour.
    const QPoint swatch(20 + 1 + 255, 54 + 1 + 32);
    bool drawn = false;
    for (int i = 0; i < 500 && window && !drawn; ++i) {
        const QImage pixel =
            testservers::grabWindow(connection, window, QRect(swatch, QSize(1, 1)));
        drawn = !pixel.isNull() && pixel.pixelColor(0, 0) == QColor(240, 248, 255);
        QThread::msleep(20);
    }
    xcb_get_geometry_reply_t *geometry =
        window ? xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)
               : nullptr;
    if (!drawn || !geometry) {
        std::fprintf(stderr, "screenshot: the window's rows were not drawn\n");
        return 1;
    }
    QThread::msleep(300); // the start-up tone and any last repaint
    // Keys pressed before the picture is taken, as xdotool names them.
    for (int i = 2; i < argc; ++i) {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        xdotool.setProcessEnvironment(env);
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QString::fromLocal8Bit(argv[i])});
        xdotool.waitForFinished(5000);
        QThread::msleep(300);
    }
    if (argc > 2) {
        free(geometry);
        geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    }
    const QImage shot =
        testservers::grabWindow(connection, window, QSize(geometry->width, geometry->height));
    free(geometry);
    xcb_disconnect(connection);
    QByteArray png;
    QBuffer buffer(&png);
    QString why = QStringLiteral("no picture of the window");
    if (shot.isNull() || !shot.save(&buffer, "png") ||
        !writeWholeFile(QString::fromLocal8Bit(argv[1]), png, &why)) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", argv[1], qPrintable(why));
        return 1;
    }
    return 0;
}
