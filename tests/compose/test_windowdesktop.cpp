// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window's features on a real X server: the swatches as the X server
// shows them under a simulated deficiency at severity 0.5, against the
// published Machado 2009 matrices applied here; the row menu's copies
// read back by another program (xclip).
#include "copyformats.h"
#include "detailspane.h"
#include "featurefixture.h"
#include "nextmenu.h"
#include "publishedvision.h"
#include "rowgeometry.h"
#include "statustext.h"
#include "testservers/servers.h"
#include "testservers/underxserver.h"

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <array>
#include <cmath>
#include <map>

class TestWindowDesktop : public QObject
{
    Q_OBJECT

    xcb_connection_t *m_connection = nullptr;
    std::unique_ptr<TForm1> form;

    QImage shown(QWidget *control)
    {
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        xcb_flush(m_connection);
        return testservers::grabWindow(m_connection, xcb_window_t(form->winId()), area);
    }

    const ColorRow *rowOf(const QString &identifier)
    {
        const int row = fixture::rowOf(form, identifier);
        return row ? form->rows().row(row) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        QCOMPARE(published::machadoMatrices().size(), std::size_t(33));
        m_connection = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(m_connection));
        form = fixture::startedWithFeatures();
        QVERIFY(form);
    }

    void cleanupTestCase()
    {
        form.reset();
        xcb_disconnect(m_connection);
    }

    void swatchesAtHalfSeverity_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QRgb>("color");
        for (const auto &[key, type] :
             {std::pair{Qt::Key_1, "protan"}, {Qt::Key_2, "deutan"}, {Qt::Key_3, "tritan"}}) {
            QTest::addRow("%s, clCrimson", type)
                << int(key) << type << "clCrimson" << QRgb(0xdc143c);
            QTest::addRow("%s, clLime", type) << int(key) << type << "clLime" << QRgb(0x00ff00);
            QTest::addRow("%s, clDkOrange", type)
                << int(key) << type << "clDkOrange" << QRgb(0xff8c00);
        }
    }

    void swatchesAtHalfSeverity()
    {
        QFETCH(int, key);
        QFETCH(QString, type);
        QFETCH(QString, identifier);
        QFETCH(QRgb, color);
        form->activateWindow();
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
        auto *severity = form->findChild<QDoubleSpinBox *>(QStringLiteral("severity"));
        QTRY_VERIFY(severity && severity->isVisible());
        severity->setValue(0.5);
        QCOMPARE(fixture::model(form)->severity(), 5);
        const ColorRow *row = rowOf(identifier);
        QVERIFY(row);
        form->rows().box()->verticalScrollBar()->setValue(
            std::max(0, (row->row - 5) * rowgeometry::Pitch));
        const published::Rgb seen =
            published::simulated({qRed(color), qGreen(color), qBlue(color)}, type, 5);
        const QRgb expected = qRgb(seen.red, seen.green, seen.blue);
        QVERIFY(expected != (0xff000000 | color));
        QTRY_COMPARE_WITH_TIMEOUT(shown(row->swatch).pixel(75, 12), expected, 3000);
        // Normal vision: the swatch's own colour again.
        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(shown(row->swatch).pixel(75, 12), 0xff000000 | color, 3000);
    }

    // With a background chosen, the pane's line for it begins with the
    // constant's "Text" drawn on that background, as the X server shows
    // it, in the true colours while a vision is simulated, as the ratio
    // beside it is. The rows keep their white and black samples.
    void textSampleOnTheChosenBackground_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("background"); // a constant, or "black"
        QTest::addColumn<QRgb>("ground");
        QTest::addColumn<int>("simulated"); // the Ctrl key, 0 for none
        QTest::newRow("clYellow on clNavy")
            << "clYellow" << QRgb(0xffff00) << "clNavy" << QRgb(0x000080) << 0;
        QTest::newRow("clCrimson on black")
            << "clCrimson" << QRgb(0xdc143c) << "black" << QRgb(0x000000) << 0;
        QTest::newRow("clLime on clNavy, deuteranopia simulated")
            << "clLime" << QRgb(0x00ff00) << "clNavy" << QRgb(0x000080) << int(Qt::Key_2);
    }

    void textSampleOnTheChosenBackground()
    {
        QFETCH(QString, identifier);
        QFETCH(QRgb, color);
        QFETCH(QString, background);
        QFETCH(QRgb, ground);
        QFETCH(int, simulated);
        ViewModel *model = fixture::model(form);
        if (background == u"black")
            model->setBackground({{0, 0, 0}, 0, QStringLiteral("black")});
        else
            model->setBackground(model->backgroundOfEntry(fixture::entryOf(form, background)));
        if (simulated)
            QTest::keyClick(form.get(), static_cast<Qt::Key>(simulated), Qt::ControlModifier);
        model->bringToView(fixture::entryOf(form, identifier));
        auto *details = form->findChild<QAction *>(QStringLiteral("showDetails"));
        QVERIFY(details);
        details->setChecked(true);
        DetailsPane *pane = nullptr;
        QTRY_VERIFY((pane = form->findChild<DetailsPane *>(QStringLiteral("detailsPane"))) &&
                    pane->isVisible());
        QTRY_VERIFY(!pane->sampleRect().isEmpty());
        pane->showLine(0);
        const QRect sample = pane->sampleRect();
        QVERIFY(pane->viewport()->rect().contains(sample));
        const QRect inside(pane->viewport()->mapTo(form.get(), sample.topLeft() + QPoint(1, 1)),
                           sample.size() - QSize(2, 2));
        // What the X server shows there, once it has drawn it: every pixel
        // the ground, the colour or a blend of the two (each channel
        // between them, give or take 2), at least half of them the ground
        // itself (text is a small part of its ground), and one at least 60%
        // of the way to the colour in each channel, the core of a stroke.
        const auto fault = [&]() -> QString {
            xcb_flush(m_connection);
            const QImage image =
                testservers::grabWindow(m_connection, xcb_window_t(form->winId()), inside);
            int grounds = 0;
            bool stroke = false;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y) & 0xffffff;
                    grounds += p == ground;
                    bool far = true;
                    for (const int shift : {16, 8, 0}) {
                        const int c = int(p >> shift) & 0xff, g = int(ground >> shift) & 0xff,
                                  k = int(color >> shift) & 0xff;
                        if (c < std::min(g, k) - 2 || c > std::max(g, k) + 2)
                            return QStringLiteral("%1 at %2,%3").arg(p, 6, 16).arg(x).arg(y);
                        far = far && (g == k || std::abs(c - g) * 10 >= std::abs(k - g) * 6);
                    }
                    stroke = stroke || far;
                }
            if (grounds * 2 <= image.width() * image.height())
                return QStringLiteral("%1 pixels of the ground").arg(grounds);
            return stroke ? QString() : QStringLiteral("no stroke of the text");
        };
        QTRY_COMPARE_WITH_TIMEOUT(fault(), QString(), 3000);
        const ColorRow *row = rowOf(identifier);
        QVERIFY(row && row->onWhite->color() == Qt::white && row->onBlack->color() == Qt::black);
        details->setChecked(false);
        QTRY_VERIFY(!pane->isVisible());
        model->setVision(std::nullopt);
        model->setBackground(ViewModel::Background());
    }

    // The status line as the X server shows it: whole where the window
    // has room for it, its last character drawn where the desktop font's
    // advance ends it; where the window is too narrow, cut with an
    // ellipsis, the whole text its tooltip and what a screen reader reads.
    void statusLineWholeWhereThereIsRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("1280 pixels wide") << 1280 << true;
        QTest::newRow("the design's 809 pixels") << 809 << false;
    }

    void statusLineWholeWhereThereIsRoom()
    {
        QFETCH(int, width);
        QFETCH(bool, whole);
        ViewModel *model = fixture::model(form);
        // A pasted filter text longer than an excerpt keeps, that looks
        // like markup, nothing legible, a vision simulated: the longest the
        // line says.
        const QString pasted = QStringLiteral("<b>") + QString(77, u'q');
        model->setFilterText(pasted);
        model->setLegibleLevel(catalog::LegibleLevel::AAA);
        model->setVision(catalog::Vision::Protan);
        model->setSeverity(6);
        const QString said = QStringLiteral("No colour matches <b>") + QString(57, u'q') +
                             u'\u2026' +
                             QStringLiteral(" legible on white (AAA); simulating protanomaly, "
                                            "severity 0.6");
        const QRect before = form->geometry();
        // Whole on the 1280-pixel screen, where the X server can read it back.
        form->setGeometry(0, before.y(), width, before.height());
        auto *line = form->findChild<StatusText *>(QStringLiteral("statusText"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), said);
        QTRY_COMPARE(line->width(), stored::ScrollBox1(form)->width());
        const QFontMetrics metrics(QApplication::font());
        const int needed = metrics.horizontalAdvance(said);
        QCOMPARE(needed <= line->contentsRect().width(), whole);
        QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), said);
        if (whole) {
            QCOMPARE(line->shownText(), said);
            QCOMPARE(line->toolTip(), QString());
            // The rightmost ink: the end of "0.6", within a pixel or two of
            // the text's advance, once the X server has drawn it.
            const auto lastInk = [&] {
                xcb_flush(m_connection);
                const QImage image = testservers::grabWindow(
                    m_connection, xcb_window_t(form->winId()),
                    QRect(line->mapTo(form.get(), QPoint(0, 0)), line->size()));
                int last = -1;
                const QRgb ground = image.pixel(image.width() - 1, 0);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixel(x, y) != ground)
                            last = std::max(last, x);
                return last;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(
                std::abs(lastInk() - needed) <= 3,
                qPrintable(
                    QStringLiteral("ink ends at %1, the text at %2").arg(lastInk()).arg(needed)),
                3000);
        } else {
            QVERIFY(line->shownText().endsWith(u'\u2026'));
            QVERIFY(metrics.horizontalAdvance(line->shownText()) <= line->contentsRect().width());
            // As the tooltip shows it: the text, the markup in it as text.
            QTextDocument shown;
            shown.setHtml(line->toolTip());
            QVERIFY(Qt::mightBeRichText(line->toolTip()));
            QCOMPARE(shown.toPlainText(), said);
        }
        form->setGeometry(before);
        model->setFilterText(QString());
        model->setLegibleLevel(std::nullopt);
        model->setVision(std::nullopt);
        model->setSeverity(10);
    }

    // Read back by another program, as a user pastes it elsewhere.
    void copiesReachOtherPrograms_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("HSL") << "Copy HSL"
                             << ""
                             << "hsl(348 83.3% 47.1%)";
        QTest::newRow("OKLCH") << "Copy OKLCH"
                               << ""
                               << "oklch(0.5712 0.2219 20.09)";
        QTest::newRow("a template") << "Copy as QColor(%r, %g, %b)"
                                    << "QColor(%r, %g, %b)"
                                    << "QColor(220, 20, 60)";
        QTest::newRow("a template with a literal percent") << "Copy as %id is %l%% light"
                                                           << "%id is %l%% light"
                                                           << "clCrimson is 47.1% light";
    }

    void copiesReachOtherPrograms()
    {
        QFETCH(QString, entry);
        QFETCH(QString, format);
        QFETCH(QString, text);
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        if (!format.isEmpty()) {
            QString why;
            QVERIFY2(formats->add(format, &why), qPrintable(why));
        }
        fixture::model(form)->bringToView(fixture::entryOf(form, QStringLiteral("clCrimson")));
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        const auto seen = fixture::chooseFromNextMenu({entry});
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Menu);
        QVERIFY2(seen->missing.isEmpty(), qPrintable(seen->missing));
        QCOMPARE(testservers::clipboardReadByAnotherProgram(), text);
        QCOMPARE(stored::Edit1(form)->text(), text);
        if (!format.isEmpty())
            QVERIFY(formats->remove(int(formats->formats().size()) - 1));
    }
};

int main(int argc, char *argv[])
{
    return testservers::RunUnderXServer<TestWindowDesktop>(argc, argv);
}

#include "test_windowdesktop.moc"
