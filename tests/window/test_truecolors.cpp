// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The colours and fonts the layout gives, under any look the user chooses:
// on an X server of its own, with Qt's styles, a dark palette and style
// sheets, the swatches, the two samples and the R, G and B captions show
// exactly their colours in the pixels the X server holds, and the
// described fonts stay, so no value caption is cut. The rest of the window
// may follow the look.
#include "mainunit.h"
#include "platform/tapplication.h"
#include "rowgeometry.h"
#include "testservers/servers.h"
#include "testservers/underxserver.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString hex(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Text drawn in a colour on a ground, smoothed at its edges: every pixel
// is a mix of the two, each channel between the ground's and the colour's,
// and the strokes reach the colour at least 60 % of the way.
bool drawnIn(const QImage &image, QRgb ground, QRgb color, QString *why)
{
    const int g[] = {qRed(ground), qGreen(ground), qBlue(ground)};
    const int c[] = {qRed(color), qGreen(color), qBlue(color)};
    bool strong = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int p[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            bool far = true;
            for (int i = 0; i < 3; ++i) {
                if (p[i] < std::min(g[i], c[i]) - 2 || p[i] > std::max(g[i], c[i]) + 2) {
                    *why = QStringLiteral("%1 at %2,%3 is no mix of %4 and %5")
                               .arg(hex(pixel))
                               .arg(x)
                               .arg(y)
                               .arg(hex(ground), hex(color));
                    return false;
                }
                if (g[i] != c[i] && std::abs(p[i] - g[i]) * 10 < std::abs(c[i] - g[i]) * 6)
                    far = false;
            }
            strong = strong || far;
        }
    if (!strong)
        *why = QStringLiteral("nothing is drawn in %1 on %2").arg(hex(color), hex(ground));
    return strong;
}

bool contains(const QImage &image, QRgb rgb)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu))
                return true;
    return false;
}

// The columns holding anything but the image's top-left colour.
std::pair<int, int> inkColumns(const QImage &image)
{
    const QRgb ground = image.pixel(0, 0);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

QPalette darkPalette()
{
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x20, 0x23, 0x26));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xfc, 0xfc, 0xfc));
    return dark;
}

} // namespace

class TestTrueColors : public QObject
{
    Q_OBJECT

    xcb_connection_t *m_connection = nullptr;
    QString m_defaultStyle;
    std::unique_ptr<TForm1> m_form;

    // What the X server shows of a control.
    QImage shown(QWidget *control)
    {
        const QRect area(control->mapTo(m_form.get(), QPoint(0, 0)), control->size());
        xcb_flush(m_connection);
        return testservers::grabWindow(m_connection, xcb_window_t(m_form->winId()), area);
    }

    // The look of each row: a style, an application palette, a style sheet.
    void setLook(const QString &style, bool dark, const QString &sheet)
    {
        qApp->setStyle(QStyleFactory::create(style));
        qApp->setPalette(dark ? darkPalette() : qApp->style()->standardPalette());
        qApp->setStyleSheet(sheet);
    }

    void openWindow()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->rows().count(), 140, 5000);
    }

    // The row of an identifier, scrolled into view, once the X server
    // shows its swatch in its colour.
    const ColorRow *showRow(const char *identifier, QRgb color)
    {
        for (const ColorRow &row : m_form->rows().rows())
            if (row.identifier->text() == QLatin1String(identifier)) {
                QScrollBar *bar = m_form->rows().box()->verticalScrollBar();
                bar->setValue(std::max(0, (row.row - 5) * rowgeometry::Pitch));
                const QRgb centre = 0xff000000 | color;
                if (QTest::qWaitFor([&] { return shown(row.swatch).pixel(75, 12) == centre; }))
                    return &row;
                qWarning("%s: swatch %s", identifier,
                         qPrintable(hex(shown(row.swatch).pixel(75, 12))));
                return nullptr;
            }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(m_connection));
        m_defaultStyle = qApp->style()->name();
    }

    void cleanupTestCase() { xcb_disconnect(m_connection); }

    void cleanup()
    {
        m_form.reset();
        setLook(m_defaultStyle, false, QString());
    }

    void looks_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("as it comes") << m_defaultStyle << false << QString();
        QTest::newRow("Fusion with a dark style sheet")
            << "Fusion" << false << "QWidget{background-color:#202326;color:#fcfcfc}";
        QTest::newRow("Fusion with a dark palette") << "Fusion" << true << QString();
        QTest::newRow("Windows, a style sheet for each kind of control")
            << "Windows" << false
            << "QLabel{color:yellow;background:navy;font:bold 15pt \"DejaVu Serif\"}"
               "QPushButton{color:#fcfcfc;background:#202326;font:8pt \"DejaVu Serif\"}"
               "QWidget{font-size:14px}";
    }

    // The three samples of a row show its colour, each on its ground.
    void looks()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        QFETCH(QString, sheet);
        setLook(style, dark, sheet);
        openWindow();
        if (QTest::currentTestFailed())
            return;

        // Colours from the catalogue's value texts; the grounds and the
        // outline from the layout.
        const struct
        {
            const char *identifier;
            QRgb color;
        } samples[] = {{"clDkRed", 0x8b0000},
                       {"clNavy", 0x000080},
                       {"clYellow", 0xffff00},
                       {"clLime", 0x00ff00}};
        for (const auto &sample : samples) {
            const ColorRow *row = showRow(sample.identifier, sample.color);
            QVERIFY2(row, sample.identifier);
            const QString what = QLatin1String(sample.identifier) + u' ';
            const QImage swatch = shown(row->swatch);
            for (QPoint outline : {QPoint(0, 0), QPoint(149, 24), QPoint(0, 12), QPoint(75, 24)})
                QVERIFY2(
                    (swatch.pixel(outline) & 0xFFFFFFu) == 0,
                    qPrintable(what + QStringLiteral("outline ") + hex(swatch.pixel(outline))));
            QString why;
            QVERIFY2(drawnIn(shown(row->onWhite), 0xffffff, sample.color, &why),
                     qPrintable(what + QStringLiteral("\"Text\": ") + why));
            QVERIFY2(drawnIn(shown(row->onBlack), 0x000000, sample.color, &why),
                     qPrintable(what + QStringLiteral("\"sample\": ") + why));
        }

        // The sort buttons' letters in red, green and blue.
        const struct
        {
            const char *button;
            QRgb color;
        } buttons[] = {
            {"BitBtn_Rsort", 0xff0000}, {"BitBtn_Gsort", 0x008000}, {"BitBtn_Bsort", 0x0000ff}};
        for (const auto &button : buttons) {
            auto *control = m_form->findChild<QWidget *>(QLatin1String(button.button));
            QVERIFY(control);
            QVERIFY2(contains(shown(control), button.color), button.button);
        }
    }

    // The fonts the layout names, and the window's own font in the rows:
    // 6 pixels a character, so the longest caption, clWhite's 40
    // characters, ends in its 40th cell, inside the label's 260 pixels.
    void fonts_data() { looks_data(); }

    void fonts()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        QFETCH(QString, sheet);
        setLook(style, dark, sheet);
        openWindow();
        if (QTest::currentTestFailed())
            return;
        const struct
        {
            const char *control;
            const char *family;
            int points;
            bool bold;
        } fonts[] = {{"BitBtn_Rsort", "System Proportional", 12, true},
                     {"BitBtn_Gsort", "System Proportional", 12, true},
                     {"BitBtn_Bsort", "System Proportional", 12, true},
                     {"BitBtn4", "WarpSans", 9, false},
                     {"CheckBox_Beep", "WarpSans", 9, false},
                     {"Label_loading", "WarpSans Bold", 9, true}};
        for (const auto &font : fonts) {
            auto *control = m_form->findChild<QWidget *>(QLatin1String(font.control));
            QVERIFY(control);
            const QString what = QLatin1String(font.control);
            QCOMPARE(control->font().family(), QLatin1String(font.family));
            QVERIFY2(control->font().pointSize() == font.points, qPrintable(what));
            QVERIFY2(control->font().bold() == font.bold, qPrintable(what));
        }

        const ColorRow *white = showRow("clWhite", 0xffffff);
        QVERIFY(white);
        QCOMPARE(white->value->text().size(), 40);
        const std::pair<int, int> ink = inkColumns(shown(white->value));
        QVERIFY2(ink.first < 6 && ink.second >= 39 * 6 && ink.second < 40 * 6,
                 qPrintable(QStringLiteral("the caption spans columns %1 to %2")
                                .arg(ink.first)
                                .arg(ink.second)));
    }
};

int main(int argc, char *argv[])
{
    return testservers::RunUnderXServer<TestTrueColors>(argc, argv);
}

#include "test_truecolors.moc"
