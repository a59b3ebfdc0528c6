// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Writes the program icon into a hicolor theme folder at the given sizes,
// all from the one drawing the program itself uses.
//   make_icons OUTPUT_FOLDER ICON_NAME SIZE...
#include "icon/appicon.h"
#include "palettefile/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// The icon at one size as a PNG file, written whole or not at all.
bool writeIcon(const QString &path, int size, QString *why)
{
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(drawPaletteIconImage(size))) {
        *why = writer.errorString();
        return false;
    }
    return writeWholeFile(path, png, why);
}

} // namespace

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
        QString why = QStringLiteral("no such size or folder");
        if (size <= 0 || !QDir().mkpath(folder) ||
            !writeIcon(folder + u'/' + name + QStringLiteral(".png"), size, &why)) {
            std::fprintf(stderr, "make_icons: cannot write a %s px icon into %s: %s\n", argv[i],
                         qPrintable(folder), qPrintable(why));
            return 1;
        }
    }
    return 0;
}
