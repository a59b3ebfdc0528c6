// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window at a scale factor of 2: the layout scales as a whole, and the
// glyph and icon are drawn from device pixels, not blurred up.
#include "icon/appicon.h"
#include "mainunit.h"
#include "platform/tapplication.h"
#include "storedcontrols.h"

#include <QTest>

class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void layoutScalesAsAWhole()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE_WITH_TIMEOUT(stored::ScrollBox1(&form)->ControlCount(), 700, 3000);
        const QImage shot = form.grab().toImage();
        QCOMPARE(shot.size(), form.size() * 2);
        // Row 1's swatch (clAliceblue) at twice its logical place.
        const QPoint swatch =
            stored::ScrollBox1(&form)->viewport()->mapTo(&form, QPoint(255, 30 + 2));
        QCOMPARE(shot.pixelColor(swatch * 2), QColor(240, 248, 255));
    }

    void glyphPixelsStayCrisp()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage button = stored::BitBtn_Rsort(&form)->grab().toImage();
        // Find the glyph's dark-blue A and check each of its pixels became a
        // 2 x 2 block of exactly that colour: scaled, not smoothed.
        const QColor blue(33, 63, 117);
        int blocks = 0;
        for (int y = 0; y + 1 < button.height(); ++y)
            for (int x = 0; x + 1 < button.width(); ++x)
                if (button.pixelColor(x, y) == blue && (x % 2 == 0) && (y % 2 == 0)) {
                    QCOMPARE(button.pixelColor(x + 1, y), blue);
                    QCOMPARE(button.pixelColor(x, y + 1), blue);
                    QCOMPARE(button.pixelColor(x + 1, y + 1), blue);
                    ++blocks;
                }
        QVERIFY2(blocks >= 30, qPrintable(QString::number(blocks)));
    }

    void iconIsDrawnAtDevicePixels()
    {
        const QPixmap pixmap = paletteIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(pixmap.size(), QSize(64, 64));
        // A sharp edge: the sheet's left border goes from transparent to
        // opaque within two device pixels.
        const QImage image = pixmap.toImage();
        const int y = 32;
        int firstOpaque = -1, firstSolid = -1;
        for (int x = 0; x < 64; ++x) {
            const int alpha = image.pixelColor(x, y).alpha();
            if (firstOpaque < 0 && alpha > 0)
                firstOpaque = x;
            if (firstSolid < 0 && alpha == 255)
                firstSolid = x;
        }
        QVERIFY(firstOpaque > 0);
        QVERIFY2(firstSolid - firstOpaque <= 2,
                 qPrintable(QStringLiteral("%1..%2").arg(firstOpaque).arg(firstSolid)));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    platform::TApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
