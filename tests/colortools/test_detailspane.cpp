// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The details pane as a user and a screen reader meet it, on screens of
// several sizes and scales: F9 places it on the screen, every line is
// seen whole and read through the accessibility text interface with the
// place of each character, the pane is one tab stop whose lines the
// arrows move through, and its lines say what independent formulas say.
//
// Each screen is a process of its own (the platform's screen is fixed for
// a process): the table below runs this program again on an offscreen
// screen of that size and scale, and that run holds the checks.
#include "detailspane.h"
#include "featurefixture.h"
#include "platform/tapplication.h"
#include "publishedcontrast.h"
#include "publisheddistance.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

auto &tones = fixture::tones();

double contrast(QColor a, QColor b)
{
    return published::wcagContrast(a.rgb(), b.rgb());
}

QString gradeOf(double ratio)
{
    return ratio >= 7 ? "AAA" : ratio >= 4.5 ? "AA" : ratio >= 3 ? "AA large" : "fail";
}

// CSS Color 4's sRGB to HSL, percentages to one decimal, hue to two,
// trailing zeros dropped.
QString cssHsl(QColor c)
{
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double l = (max + min) / 2, d = max - min;
    double h = 0, s = 0;
    if (d > 0) {
        s = (l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
    }
    auto text = [](double v, int places) {
        QString t = QString::number(v, 'f', places);
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        return t;
    };
    return QStringLiteral("hsl(%1 %2% %3%)").arg(text(h, 2), text(s * 100, 1), text(l * 100, 1));
}

} // namespace

// The checks, on the screen this process was given.
class TestDetailsPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    ViewModel *model = nullptr;

    DetailsPane *pane() { return form->findChild<DetailsPane *>(QStringLiteral("detailsPane")); }
    QAccessibleInterface *paneInterface() { return QAccessible::queryAccessibleInterface(pane()); }

    int entryOf(const QString &identifier) { return fixture::entryOf(form, identifier); }
    QColor colorOf(int entry)
    {
        const catalog::ColorCatalog &c = form->colors();
        return QColor(c.Red(entry), c.Green(entry), c.Blue(entry));
    }

    void showPane()
    {
        QTest::keyClick(form.get(), Qt::Key_F9);
        QTRY_VERIFY(pane() && pane()->isVisible());
    }

    // The lines as a screen reader reads them: the items of the list.
    QStringList spoken()
    {
        QStringList lines;
        QAccessibleInterface *list = paneInterface();
        for (int i = 0; list && i < list->childCount(); ++i)
            lines << list->child(i)->text(QAccessible::Name);
        return lines;
    }

    // Every line, brought into view by the arrow keys, with every visible
    // character inside the visible pane and found again at its centre.
    QString linesWhole()
    {
        QAccessibleInterface *list = paneInterface();
        if (!list || list->role() != QAccessible::List)
            return QStringLiteral("the pane is no list");
        pane()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane(), Qt::Key_Home);
        const QRect visible(pane()->viewport()->mapToGlobal(QPoint(0, 0)),
                            pane()->viewport()->size());
        for (int i = 0; i < list->childCount(); ++i) {
            if (i)
                QTest::keyClick(pane(), Qt::Key_Down);
            QAccessibleInterface *line = list->child(i);
            const QString name = line->text(QAccessible::Name);
            if (!line->state().focused || line->state().offscreen)
                return QStringLiteral("line %1 (%2) not focused in view").arg(i).arg(name);
            if (list->focusChild() != line)
                return QStringLiteral("line %1 is not the list's focused child").arg(i);
            QAccessibleTextInterface *text = line->textInterface();
            if (!text)
                return QStringLiteral("line %1 (%2) has no text interface").arg(i).arg(name);
            if (text->characterCount() != name.size() || text->text(0, name.size()) != name)
                return QStringLiteral("line %1 reads %2").arg(i).arg(text->text(0, -1));
            if (!visible.contains(line->rect()))
                return QStringLiteral("line %1 (%2) outside the pane").arg(i).arg(name);
            for (int c = 0; c < name.size(); ++c) {
                if (name.at(c).isSpace() || name.at(c).isLowSurrogate())
                    continue;
                const QRect r = text->characterRect(c);
                if (r.isEmpty() || !visible.contains(r))
                    return QStringLiteral("%1: character %2 at %3,%4 %5x%6, the pane %7,%8 %9x%10")
                        .arg(name)
                        .arg(c)
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height())
                        .arg(visible.x())
                        .arg(visible.y())
                        .arg(visible.width())
                        .arg(visible.height());
                if (text->offsetAtPoint(r.center()) != c)
                    return QStringLiteral("%1: character %2 found as %3")
                        .arg(name)
                        .arg(c)
                        .arg(text->offsetAtPoint(r.center()));
            }
        }
        return {};
    }

private slots:
    void initTestCase() { fixture::recordTones(); }

    void init()
    {
        form = fixture::startedWithFeatures();
        QVERIFY(form);
        model = fixture::model(form);
    }

    void cleanup() { form.reset(); }

    // The window grows to the right by the pane and keeps its place while
    // the screen has room; otherwise it moves left just as far as it
    // must; on a screen narrower than both, the pane narrows. F9 again
    // takes the pane away and puts the window back.
    void f9PlacesThePaneOnTheScreen()
    {
        const QRect screen = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        const QPoint rows = stored::ScrollBox1(form)->mapToGlobal(QPoint(0, 0));
        const int strip = std::clamp(screen.width() - frame.width(), 160, 260);
        showPane();
        const QRect after = form->frameGeometry();
        QCOMPARE(after.width(), frame.width() + strip);
        QCOMPARE(after.top(), frame.top());
        if (frame.right() + 260 <= screen.right()) {
            QCOMPARE(after.left(), frame.left());
            QCOMPARE(stored::ScrollBox1(form)->mapToGlobal(QPoint(0, 0)), rows);
        } else if (frame.width() + 260 <= screen.width()) {
            QCOMPARE(after.right(), screen.right());
        } else {
            QCOMPARE(after.left(), screen.left());
        }
        if (after.width() <= screen.width())
            QVERIFY(screen.contains(after));
        QVERIFY(pane()->geometry().left() > stored::ScrollBox1(form)->geometry().right());
        QVERIFY(pane()->geometry().right() < form->width());

        QTest::keyClick(form.get(), Qt::Key_F9);
        QTRY_VERIFY(!pane()->isVisible());
        QCOMPARE(form->frameGeometry(), frame);
    }

    // Lines that were cut before, and every line of every constant with
    // a vision simulated and a dark background (the longest lines there
    // are), whole and read character by character.
    void everyLineIsWholeAndReadable_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("line");
        QTest::newRow("a CSS colour that differs") << "clMediumSpringGreen"
                                                   << "CSS mediumspringgreen is #00fa9a, ΔE";
        QTest::newRow("the largest CSS difference") << "clMediumPurple"
                                                    << "ΔE 53.90";
        QTest::newRow("a confusable pair") << "clLtCyan"
                                           << "Confusable with clGhostWhite, ΔE 1.55";
    }

    void everyLineIsWholeAndReadable()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, line);
        showPane();
        model->setVision(catalog::Vision::Protan);
        model->bringToView(entryOf(identifier));
        QVERIFY2(spoken().join(u'|').contains(line), qPrintable(spoken().join(u'|')));
        QCOMPARE(linesWhole(), QString());
    }

    void everyConstantsLinesAreWhole()
    {
        showPane();
        model->setVision(catalog::Vision::Deutan);
        model->setSeverity(6);
        model->setBackground(model->backgroundOfEntry(entryOf("clNavy")));
        for (int entry = 1; entry <= form->colors().Count(); ++entry) {
            model->bringToView(entry);
            const QString found = linesWhole();
            QVERIFY2(found.isEmpty(), qPrintable(fixture::identifier(form, entry) + ": " + found));
            for (const QString &l : spoken())
                QVERIFY2(!l.contains(QLatin1String("-0.00")), qPrintable(l));
        }
    }

    // Contrast lines by WCAG's own formula, on white, black and a chosen
    // background; the nearest legible constants where one does not pass.
    void contrastLinesFollowTheBackground_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("background");
        QTest::newRow("crimson on navy") << "clCrimson"
                                         << "clNavy";
        QTest::newRow("coral on white") << "clCoral"
                                        << "";
        QTest::newRow("gold on yellow") << "clGold"
                                        << "clYellow";
        QTest::newRow("navy on black") << "clNavy"
                                       << "clBlack";
        // 4.4967:1, written 4.50:1 and yet no AA.
        QTest::newRow("black on a colour text, just under AA") << "clBlack"
                                                               << "#0d863e";
    }

    void contrastLinesFollowTheBackground()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, background);
        showPane();
        const int entry = entryOf(identifier);
        model->bringToView(entry);
        QColor ground(Qt::white);
        if (background.startsWith(u'#')) {
            ground = QColor(background);
            model->setBackground({{ground.red(), ground.green(), ground.blue()}, 0, background});
        } else if (!background.isEmpty()) {
            model->setBackground(model->backgroundOfEntry(entryOf(background)));
            ground = colorOf(entryOf(background));
        }
        const QStringList lines = spoken();
        auto line = [&](const QString &name, QColor on) {
            const double r = contrast(colorOf(entry), on);
            return QStringLiteral("On %1: %2:1, %3")
                .arg(name, QString::number(r, 'f', 2), gradeOf(r));
        };
        QVERIFY2(lines.contains(line("white", Qt::white)), qPrintable(lines.join(u'|')));
        QVERIFY2(lines.contains(line("black", Qt::black)), qPrintable(lines.join(u'|')));
        const bool other = ground != Qt::white && ground != Qt::black;
        QCOMPARE(lines.contains(line(background, ground)), other);
        const QStringList legible = lines.filter(QRegularExpression("^Nearest legible: "));
        const bool passes = contrast(colorOf(entry), ground) >= 4.5;
        QCOMPARE(legible.size(), passes ? 0 : 3);
        static const QRegularExpression format(
            "^Nearest legible: (cl\\w+), ΔE \\d+\\.\\d\\d, (\\d+\\.\\d\\d):1 (AAA|AA)$");
        for (const QString &l : legible) {
            const QRegularExpressionMatch m = format.match(l);
            QVERIFY2(m.hasMatch(), qPrintable(l));
            const double r = contrast(colorOf(entryOf(m.captured(1))), ground);
            QVERIFY2(r >= 4.5, qPrintable(l));
            QCOMPARE(m.captured(2), QString::number(r, 'f', 2));
            QCOMPARE(m.captured(3), gradeOf(r));
        }
        // The published example.
        if (identifier == "clCoral")
            QCOMPARE(legible.value(0), "Nearest legible: clSienna, ΔE 22.90, 5.62:1 AA");
    }

    // The confusable constants of the current one follow every change of
    // vision and severity at once, as the published simulation and
    // CIEDE2000 give them: at least 10 apart, less than 2 apart as seen.
    void confusablesFollowTheVisionAndSeverity()
    {
        showPane();
        const QString identifier = QStringLiteral("clLtCyan");
        const int entry = entryOf(identifier);
        model->bringToView(entry);
        const auto rgb = [&](int e) {
            const QColor c = colorOf(e);
            return published::Rgb{c.red(), c.green(), c.blue()};
        };
        const struct
        {
            catalog::Vision vision;
            const char *name;
            int tenths;
        } steps[] = {
            {catalog::Vision::Protan, "protan", 10}, {catalog::Vision::Deutan, "deutan", 10},
            {catalog::Vision::Tritan, "tritan", 10}, {catalog::Vision::Deutan, "deutan", 6},
            {catalog::Vision::Deutan, "deutan", 3},  {catalog::Vision::Protan, "protan", 10}};
        QStringList previous;
        int changes = 0;
        for (const auto &step : steps) {
            model->setVision(step.vision);
            model->setSeverity(step.tenths);
            QStringList wanted;
            for (int other = 1; other <= form->colors().Count(); ++other) {
                if (other == entry)
                    continue;
                const double real =
                    published::deltaE2000(published::lab(rgb(entry)), published::lab(rgb(other)));
                const double seen = published::deltaE2000(
                    published::lab(published::simulated(rgb(entry), step.name, step.tenths)),
                    published::lab(published::simulated(rgb(other), step.name, step.tenths)));
                if (real >= 10 && seen < 2)
                    wanted << QStringLiteral("Confusable with %1, ΔE %2")
                                  .arg(fixture::identifier(form, other))
                                  .arg(seen, 0, 'f', 2);
            }
            if (wanted.isEmpty())
                wanted << QStringLiteral("Confusable with no other constant");
            QStringList shown = spoken().filter(QRegularExpression("^Confusable with "));
            wanted.sort();
            shown.sort();
            QCOMPARE(shown, wanted);
            changes += !previous.isEmpty() && wanted != previous;
            previous = wanted;
        }
        QVERIFY(changes >= 2);
    }

    // The CSS notations beside the RGB triple, each copied as it reads.
    void notationLinesCopyAsTheyRead()
    {
        showPane();
        const int entry = entryOf("clCrimson");
        model->bringToView(entry);
        const QStringList lines = spoken();
        QVERIFY(lines.contains("hsl(348 83.3% 47.1%)"));
        QVERIFY(lines.contains(cssHsl(colorOf(entry))));
        QVERIFY(lines.contains("oklch(0.5712 0.2219 20.09)"));
        QVERIFY(!lines.filter(QRegularExpression("^hwb\\(348 ")).isEmpty());
        QVERIFY(!lines.filter(QRegularExpression("^lab\\(")).isEmpty());
        // HSL by formula for every constant.
        for (int e = 1; e <= form->colors().Count(); ++e) {
            model->bringToView(e);
            QVERIFY2(spoken().contains(cssHsl(colorOf(e))),
                     qPrintable(cssHsl(colorOf(e)) + " " + spoken().join(u'|')));
        }
        model->bringToView(entry);
        pane()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane(), Qt::Key_Home);
        while (pane()->lineText(pane()->currentLine()) != "oklch(0.5712 0.2219 20.09)" &&
               pane()->currentLine() < pane()->lineCount() - 1)
            QTest::keyClick(pane(), Qt::Key_Down);
        tones.clear();
        QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(stored::Edit1(form)->text(), "oklch(0.5712 0.2219 20.09)");
        QTest::keyClick(pane(), Qt::Key_Up);
        QTest::keyClick(pane(), Qt::Key_Return);
        QVERIFY(stored::Edit1(form)->text().startsWith("hwb("));
        // A double click copies the line under the pointer.
        const QRect web = pane()->lineRect(4);
        QCOMPARE(pane()->lineText(4), "Web: #dc143c");
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, web.center());
        QCOMPARE(stored::Edit1(form)->text(), "#dc143c");
        QCOMPARE(tones, (std::vector<std::pair<int, int>>{{200, 20}, {200, 20}, {200, 20}}));
    }

    // The pane is one stop of the tab order, however many lines it has.
    void thePaneIsOneTabStop()
    {
        showPane();
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        int stops = 0;
        QWidget *start = QApplication::focusWidget();
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == pane())
                ++stops;
            // No part of the pane is a stop of its own.
            QVERIFY(QApplication::focusWidget() == pane() ||
                    !pane()->isAncestorOf(QApplication::focusWidget()));
            if (QApplication::focusWidget() == start)
                break;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(stops, 1);
    }

    // The simulated colour, at its severity, with its swatch beside it.
    void simulatedLineSaysTheSeverityWithItsSwatch_data()
    {
        QTest::addColumn<int>("vision");
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("title");
        QTest::newRow("deuteranopia") << int(catalog::Vision::Deutan) << 10 << "Deuteranopia";
        QTest::newRow("deuteranomaly")
            << int(catalog::Vision::Deutan) << 6 << "Deuteranomaly, severity 0.6";
        QTest::newRow("protanomaly")
            << int(catalog::Vision::Protan) << 3 << "Protanomaly, severity 0.3";
        QTest::newRow("achromatopsia, no severity of its own")
            << int(catalog::Vision::Achromat) << 6 << "Achromatopsia";
    }

    void simulatedLineSaysTheSeverityWithItsSwatch()
    {
        QFETCH(int, vision);
        QFETCH(int, tenths);
        QFETCH(QString, title);
        showPane();
        const int entry = entryOf("clCrimson");
        model->bringToView(entry);
        model->setVision(static_cast<catalog::Vision>(vision));
        model->setSeverity(tenths);
        const QStringList lines = spoken();
        const int index = static_cast<int>(lines.indexOf(
            QRegularExpression("^" + QRegularExpression::escape(title) + ": #[0-9a-f]{6}$")));
        QVERIFY2(index >= 0, qPrintable(lines.join(u'|')));
        const QColor seen(lines.at(index).right(7));
        if (vision == int(catalog::Vision::Achromat)) {
            // A grey of the same relative luminance: the same contrast on white.
            QCOMPARE(seen.red(), seen.green());
            QCOMPARE(seen.green(), seen.blue());
            QVERIFY(std::abs(contrast(seen, Qt::white) - contrast(colorOf(entry), Qt::white)) <
                    0.05);
        }
        // The swatch at the start of the line, in the colour it names.
        pane()->showLine(index);
        const QRect box = pane()->lineRect(index);
        const QImage drawn = pane()->viewport()->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const QPoint inside((box.left() + 16) * ratio, box.center().y() * ratio);
        QCOMPARE(drawn.pixelColor(inside).name(), seen.name());
        // The large swatch keeps the true colour.
        pane()->verticalScrollBar()->setValue(0);
        const QImage top = pane()->viewport()->grab().toImage();
        QCOMPARE(top.pixelColor(QPoint(pane()->viewport()->width() / 2, 30) * ratio),
                 colorOf(entry));
    }
};

// One run of the checks for each screen, its size and its scale.
class TestDetailsPaneScreens : public QObject
{
    Q_OBJECT

private slots:
    void onEachScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << "1";
        QTest::newRow("1024 x 768") << QSize(1024, 768) << "1";
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << "1";
        QTest::newRow("1280 x 1024 at scale 2") << QSize(1280, 1024) << "2";
        QTest::newRow("1024 x 768 at scale 1.5") << QSize(1024, 768) << "1.5";
    }

    void onEachScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath("screen.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": "
                                    "\"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": "
                                    "%2, \"logicalDpi\": 96}]}")
                         .arg(screen.width())
                         .arg(screen.height())
                         .toUtf8());
        config.close();
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        environment.insert("QT_SCALE_FACTOR", scale);
        environment.insert("DETAILS_PANE_CHECKS", "1");
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(run.waitForFinished(600000));
        const QByteArray output = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 output.constData());
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("DETAILS_PANE_CHECKS")) {
        platform::TApplication application(argc, argv);
        TestDetailsPane test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication application(argc, argv);
    TestDetailsPaneScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_detailspane.moc"
