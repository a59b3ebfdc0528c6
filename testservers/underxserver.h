// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The main of a test that needs a real X server: one of its own, started
// before the application so that Qt's xcb platform connects to it.
#pragma once

#include "platform/tapplication.h"
#include "testservers/xserver.h"

#include <QTest>

#include <cstdio>

namespace testservers {

template <typename Test>
int RunUnderXServer(int argc, char *argv[])
{
    XServer x;
    QString error;
    if (!x.start(1280, 1024, &error)) {
        std::fprintf(stderr, "cannot start an X server: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::TApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testservers
