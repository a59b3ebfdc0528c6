// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The reference for start-up and memory: the least a Qt Widgets program
// that shows a window does.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Minimal window"));
    label.setWindowTitle(QStringLiteral("Minimal window"));
    label.resize(809, 885);
    label.show();
    return application.exec();
}
