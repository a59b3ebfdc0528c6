// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The platform controls on their own, on the offscreen platform: the edit
// field's selection rules, the bitmap reader, the glyph button and the
// anchoring of a form's controls.
#include "platform/controls.h"
#include "platform/tapplication.h"
#include "platform/tform.h"

#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The left- and rightmost columns holding a pixel of the given colour.
std::pair<int, int> columnsOf(const QImage &image, const QColor &color)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == color) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// A bitmap file of width x height pixels, each a colour of its place, as
// the format lays it out: the file header, an information header of
// headerSize bytes (12 OS/2 1.x, 40 Windows, 64 OS/2 2.x), then the rows,
// each padded to four bytes, the bottom row first unless topDown.
QByteArray bitmapFile(int width, int height, int headerSize, bool topDown, int bits = 24)
{
    const auto le = [](QByteArray &out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>(value >> (8 * i) & 0xff);
    };
    const int paletteBytes = bits == 8 ? 256 * (headerSize == 12 ? 3 : 4) : 0;
    const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
    const int pixelsAt = 14 + headerSize + paletteBytes;
    QByteArray file = "BM";
    le(file, pixelsAt + rowBytes * height, 4);
    le(file, 0, 4);
    le(file, pixelsAt, 4);
    le(file, headerSize, 4);
    if (headerSize == 12) {
        le(file, width, 2);
        le(file, height, 2);
        le(file, 1, 2);
        le(file, bits, 2);
    } else {
        le(file, width, 4);
        le(file, topDown ? -height : height, 4);
        le(file, 1, 2);
        le(file, bits, 2);
        le(file, 0, 4); // uncompressed
        file.append(headerSize - 20, '\0');
    }
    for (int i = 0; i < paletteBytes / (headerSize == 12 ? 3 : 4); ++i) {
        file += QByteArray(3, static_cast<char>(i));
        if (headerSize != 12)
            file += '\0';
    }
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        QByteArray line;
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                line += static_cast<char>(x * 40 + y);
                continue;
            }
            line += static_cast<char>(x * 40 + 7);  // blue
            line += static_cast<char>(y * 50 + 3);  // green
            line += static_cast<char>(200 - x - y); // red
        }
        file += line.leftJustified(rowBytes, '\0');
    }
    return file;
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    // The edit field keeps QLineEdit's selection rules, on which the copy
    // handler's "select 255 characters" depends.
    void editSelectsAsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("length past the end") << "240,248,255" << 0 << 255;
        QTest::newRow("inside") << "$00f0f8ff" << 1 << 2;
        QTest::newRow("backwards") << "$00f0f8ff" << 5 << -3;
        QTest::newRow("backwards past the start") << "15792383" << 2 << -9;
        QTest::newRow("at the end") << "15792383" << 8 << 3;
        QTest::newRow("empty text") << "" << 0 << 255;
        QTest::newRow("nothing") << "abc" << 1 << 0;
    }

    void editSelectsAsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QLineEdit reference;
        reference.setText(text);
        reference.setSelection(start, length);
        platform::TEdit edit;
        edit.setText(text);
        edit.setSelection(start, length);
        QCOMPARE(edit.selectedText(), reference.selectedText());

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        edit.copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        reference.copy();
        QCOMPARE(copied, QGuiApplication::clipboard()->text());
    }

    void bitmapIsDecodedOnce()
    {
        const QPixmap first = platform::LoadBitmap(":/test/glyph.bmp");
        QCOMPARE(first.size(), QSize(16, 16));
        QCOMPARE(platform::LoadBitmap(":/test/glyph.bmp").cacheKey(), first.cacheKey());
    }

    // Every pixel as Qt's own bitmap reader has it, for the forms decoded
    // here and for one left to the reader.
    void bitmapIsWhatQtsReaderReads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QFile glyph(QStringLiteral(":/test/glyph.bmp"));
        QVERIFY(glyph.open(QIODevice::ReadOnly));
        QTest::newRow("the glyph, OS/2 2.x") << glyph.readAll();
        QTest::newRow("OS/2 1.x, rows padded") << bitmapFile(3, 2, 12, false);
        QTest::newRow("Windows, the bottom row first") << bitmapFile(5, 3, 40, false);
        QTest::newRow("Windows, the top row first") << bitmapFile(5, 3, 40, true);
        QTest::newRow("OS/2 2.x, one pixel") << bitmapFile(1, 1, 64, false);
        QTest::newRow("256 colours, left to the reader") << bitmapFile(4, 2, 40, false, 8);
    }

    void bitmapIsWhatQtsReaderReads()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("glyph.bmp"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        const QImage expected = QImageReader(path, "bmp").read();
        QVERIFY(!expected.isNull());
        const QImage image = platform::LoadBitmap(path.toUtf8().constData()).toImage();
        QCOMPARE(image.size(), expected.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), expected.pixel(x, y));
    }

    // A plugin for bitmap files, loaded, ends the process: the glyph is read
    // without one, as the image reader would load it first.
    void bitmapAsksNoImagePlugin()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("imageformats")));
        QVERIFY(QFile::copy(QStringLiteral(PLANTED_IMAGE_PLUGIN),
                            dir.filePath(QStringLiteral("imageformats/planted.so"))));
        const QString path = dir.filePath(QStringLiteral("glyph.bmp"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bitmapFile(16, 16, 64, false));
        out.close();
        QCoreApplication::addLibraryPath(dir.path());
        const QPixmap glyph = platform::LoadBitmap(path.toUtf8().constData());
        QCoreApplication::removeLibraryPath(dir.path());
        QCOMPARE(glyph.size(), QSize(16, 16));
    }

    void unreadableBitmapIsNullWithAWarning()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("cannot read the bitmap :/test/none.bmp"));
        QVERIFY(platform::LoadBitmap(":/test/none.bmp").isNull());
    }

    // Glyph and caption form one centred group, the gap between them as set.
    void buttonCentresGlyphAndCaption_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::newRow("no gap") << 0;
        QTest::newRow("gap 6") << 6;
        QTest::newRow("gap 10") << 10;
    }

    void buttonCentresGlyphAndCaption()
    {
        QFETCH(int, spacing);
        const QColor glyphColor(255, 0, 255), textColor(0, 0, 255);
        QPixmap glyph(16, 16);
        glyph.fill(glyphColor);
        platform::TBitBtn button;
        button.resize(120, 30);
        button.setText(QStringLiteral("HH"));
        button.setGlyph(glyph);
        button.setPenColor(textColor);
        // Without antialiasing, the text's pixels are exactly its colour.
        QFont font = button.font();
        font.setStyleStrategy(QFont::NoAntialias);
        button.setFont(font);
        auto measure = [&](int gap) {
            button.setSpacing(gap);
            const QImage image = button.grab().toImage();
            return std::make_pair(columnsOf(image, glyphColor), columnsOf(image, textColor));
        };
        const auto [glyphAt, textAt] = measure(spacing);
        const auto [glyphAtNoGap, textAtNoGap] = measure(0);
        QCOMPARE(glyphAt.second - glyphAt.first + 1, 16);
        QVERIFY(textAt.first > glyphAt.second);
        // The gap opens between the two, and the group stays centred.
        QCOMPARE((textAt.first - glyphAt.second) - (textAtNoGap.first - glyphAtNoGap.second),
                 spacing);
        const int leftMargin = glyphAt.first;
        const int rightMargin = button.width() - 1 - textAt.second;
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 3,
                 qPrintable(QStringLiteral("%1 left, %2 right").arg(leftMargin).arg(rightMargin)));
    }

    void buttonClickNamesItsSender()
    {
        platform::TBitBtn button;
        QSignalSpy clicks(&button, &platform::TBitBtn::OnClick);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).value<QObject *>(), &button);
    }

    // Each control keeps its distances to the edges its anchors name.
    void anchoring_data()
    {
        QTest::addColumn<QString>("anchors");
        QTest::addColumn<QRect>("afterResize");
        // A 400 x 300 client area, made 600 x 500; the control starts at
        // 20,50 sized 100 x 80.
        QTest::newRow("left,top stays") << "left,top" << QRect(20, 50, 100, 80);
        QTest::newRow("right,top moves right") << "right,top" << QRect(220, 50, 100, 80);
        QTest::newRow("left,bottom moves down") << "left,bottom" << QRect(20, 250, 100, 80);
        QTest::newRow("all four stretch") << "left,top,right,bottom" << QRect(20, 50, 300, 280);
        QTest::newRow("left and right stretch across") << "left,right" << QRect(20, 50, 300, 80);
        QTest::newRow("none stays") << "" << QRect(20, 50, 100, 80);
    }

    void anchoring()
    {
        QFETCH(QString, anchors);
        QFETCH(QRect, afterResize);
        platform::TForm form;
        form.resize(400, 300);
        auto *control = new QWidget(&form);
        control->setGeometry(20, 50, 100, 80);
        control->setProperty("anchors", anchors);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(600, 500);
        QTRY_COMPARE(form.size(), QSize(600, 500));
        QCOMPARE(control->geometry(), afterResize);
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_controls.moc"
