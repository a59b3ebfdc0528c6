// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Picking from the screen where only the desktop portal can: on Qt's
// Wayland platform, with a portal of our own on a private session bus
// (run.sh starts both), the picker asks the portal and takes its colour.
#include "input/screenpicker.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestPortalPicker : public QObject
{
    Q_OBJECT

private slots:
    void takesThePortalsColor()
    {
        QCOMPARE(QGuiApplication::platformName(), "wayland");
        QWidget window;
        input::ScreenPicker picker(&window);
        QVERIFY(input::ScreenPicker::isAvailable());
        QSignalSpy picked(&picker, &input::ScreenPicker::picked);
        picker.start();
        QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 1, 5000);
        QCOMPARE(picked.at(0).at(0).value<QColor>().name(), "#dc143d");
        QVERIFY(!picker.isPicking());
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TestPortalPicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_portalpicker.moc"
