// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window's features on a real X server: the swatches as the X server
// shows them under a simulated deficiency at severity 0.5, against the
// published Machado 2009 matrices applied here; the row menu's copies
// read back by another program (xclip).
#include "copyformats.h"
#include "featurefixture.h"
#include "nextmenu.h"
#include "platform/tapplication.h"
#include "rowgeometry.h"
#include "testservers/servers.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Matrix = std::array<double, 9>;

// type,severity,m11..m33 per line.
std::map<QString, Matrix> readMatrices()
{
    std::map<QString, Matrix> matrices;
    QFile file(QStringLiteral(MACHADO2009_MATRICES));
    if (!file.open(QIODevice::ReadOnly))
        return matrices;
    while (!file.atEnd()) {
        const QList<QByteArray> cells = file.readLine().trimmed().split(',');
        if (cells.size() != 11 || cells[0].startsWith('#') || cells[0] == "type")
            continue;
        Matrix m;
        for (int i = 0; i < 9; ++i)
            m[std::size_t(i)] = cells[i + 2].toDouble();
        matrices[QString::fromLatin1(cells[0] + ' ' + cells[1])] = m;
    }
    return matrices;
}

double decode(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encode(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}

QRgb simulate(const Matrix &m, QRgb color)
{
    const double r = decode(qRed(color)), g = decode(qGreen(color)), b = decode(qBlue(color));
    return qRgb(encode(m[0] * r + m[1] * g + m[2] * b), encode(m[3] * r + m[4] * g + m[5] * b),
                encode(m[6] * r + m[7] * g + m[8] * b));
}

// xclip asks our process for the clipboard, so the event loop must run
// while it waits.
QString readClipboardFromAnotherProgram()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000)) {
        xclip.kill();
        return QStringLiteral("<xclip did not finish>");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

class TestWindowDesktop : public QObject
{
    Q_OBJECT

    xcb_connection_t *m_connection = nullptr;
    std::unique_ptr<TForm1> form;
    std::map<QString, Matrix> matrices;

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
        matrices = readMatrices();
        QCOMPARE(matrices.size(), std::size_t(33));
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
        const QRgb expected =
            0xff000000 | simulate(matrices.at(type + QStringLiteral(" 0.5")), color);
        QVERIFY(expected != (0xff000000 | color));
        QTRY_COMPARE_WITH_TIMEOUT(shown(row->swatch).pixel(75, 12), expected, 3000);
        // Normal vision: the swatch's own colour again.
        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(shown(row->swatch).pixel(75, 12), 0xff000000 | color, 3000);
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
        QCOMPARE(readClipboardFromAnotherProgram(), text);
        QCOMPARE(stored::Edit1(form)->text(), text);
        if (!format.isEmpty())
            QVERIFY(formats->remove(int(formats->formats().size()) - 1));
    }
};

int main(int argc, char *argv[])
{
    testservers::XServer x;
    QString error;
    if (!x.start(1280, 1024, &error)) {
        std::fprintf(stderr, "cannot start an X server: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::TApplication application(argc, argv);
    TestWindowDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowdesktop.moc"
