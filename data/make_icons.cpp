// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Writes the program icon into a hicolor theme folder at the given sizes,
// all from the one drawing the program itself uses.
//   make_icons OUTPUT_FOLDER ICON_NAME SIZE...
#include "appicon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_FOLDER ICON_NAME SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) ||
            !drawPaletteIconImage(size).save(folder + u'/' + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "make_icons: cannot write a %s px icon into %s\n", argv[i],
                         qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
