// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The details pane's lines as a function of what is looked at, without a
// window: each row gives the constant, the background, the level, the
// vision and the pairs it confuses, and the lines that must (and must not)
// be there. Contrast ratios and grades come from WCAG 2's definitions,
// worked out in the tests; the constants' values are the published CSS colours.
#include "panelines.h"
#include "publishedcontrast.h"

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/builtincolors.h"
#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "qtext.h"
#endif

#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

double ratio(QColor a, QColor b)
{
    return published::wcagContrast(a.rgb(), b.rgb());
}

// WCAG's thresholds for normal text (AA 4.5, AAA 7) and large text (3),
// on the ratio itself, never on its rounded text.
QString grade(double r)
{
    return r >= 7     ? QStringLiteral("AAA")
           : r >= 4.5 ? QStringLiteral("AA")
           : r >= 3   ? QStringLiteral("AA large")
                      : QStringLiteral("fail");
}

QString contrastLine(const QString &ground, QColor color, QColor on)
{
    const double r = ratio(color, on);
    return QStringLiteral("On %1: %2:1, %3").arg(ground, QString::number(r, 'f', 2), grade(r));
}

const QColor Crimson(220, 20, 60); // CSS crimson, #dc143c
const QColor Navy(0, 0, 128);      // CSS navy, #000080
const QColor White(255, 255, 255), Black(0, 0, 0);

} // namespace

class TestPaneLines : public QObject
{
    Q_OBJECT

    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const catalog::NearestColors nearest{colors};

    int entryOf(const QString &identifier) const
    {
        for (int entry = 1; entry <= colors.Count(); ++entry)
            if (toQString(colors.Identifier(entry)) == identifier)
                return entry;
        return 0;
    }

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("background"); // a constant, #rrggbb, or white
        QTest::addColumn<int>("level");          // -1 none, else a LegibleLevel
        QTest::addColumn<int>("vision");         // -1 normal, else a Vision
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QStringList>("confusedWith"); // the pairs given, with the constant
        QTest::addColumn<QStringList>("present");      // in this order, whole lines
        QTest::addColumn<QStringList>("absent");       // no line starts so

        const int none = -1;
        const int aaa = int(catalog::LegibleLevel::AAA);
        QTest::newRow("no constant, no lines")
            << ""
            << "" << none << none << 10 << QStringList() << QStringList() << QStringList();
        QTest::newRow("crimson on white")
            << "clCrimson"
            << "" << none << none << 10 << QStringList()
            << QStringList{"clCrimson",
                           "RGB: 220,020,060",
                           "Value: $00dc143c",
                           "Decimal: 14423100",
                           "Web: #dc143c",
                           contrastLine("white", Crimson, White),
                           contrastLine("black", Crimson, Black),
                           "Nearest:"}
            << QStringList{"Nearest legible", "On clNavy", "Confusable", "Deuteran"};
        // 4.497:1, which reads as 4.50 and is short of AA all the same.
        QTest::newRow("graded on the ratio, not on its rounded text")
            << "clCrimson"
            << "#f3f3f3" << none << none << 10 << QStringList()
            << QStringList{"On #f3f3f3: 4.50:1, AA large"} << QStringList();
        QTest::newRow("crimson on a chosen navy")
            << "clCrimson"
            << "clNavy" << none << none << 10 << QStringList()
            << QStringList{contrastLine("white", Crimson, White),
                           contrastLine("black", Crimson, Black),
                           contrastLine("clNavy", Crimson, Navy)}
            << QStringList();
        QTest::newRow("short of AAA: the nearest legible follow")
            << "clCrimson"
            << "" << aaa << none << 10 << QStringList()
            << QStringList{contrastLine("black", Crimson, Black)} << QStringList();
        QTest::newRow("deuteranopia with a pair")
            << "clCrimson"
            << "" << none << int(catalog::Vision::Deutan) << 10 << QStringList{"clRed"}
            << QStringList{"Confusable with clRed, ΔE 1.25"}
            << QStringList{"Confusable with no other constant"};
        QTest::newRow("deuteranomaly without one")
            << "clCrimson"
            << "" << none << int(catalog::Vision::Deutan) << 6 << QStringList()
            << QStringList{"Confusable with no other constant"} << QStringList{"Deuteranopia"};
        QTest::newRow("achromatopsia")
            << "clCrimson"
            << "" << none << int(catalog::Vision::Achromat) << 10 << QStringList()
            << QStringList{"Confusable with no other constant"} << QStringList{"Deuteran"};
    }

    void lines()
    {
        QFETCH(QString, constant);
        QFETCH(QString, background);
        QFETCH(int, level);
        QFETCH(int, vision);
        QFETCH(int, tenths);
        QFETCH(QStringList, confusedWith);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        const int entry = entryOf(constant);
        QCOMPARE(entry == 0, constant.isEmpty());
        std::vector<catalog::ConfusablePair> pairs;
        for (const QString &other : std::as_const(confusedWith))
            pairs.push_back({entry, entryOf(other), 30.0, 1.25});
        PaneState state{.colors = colors, .nearest = nearest};
        state.entry = entry;
        if (background.startsWith(u'#')) {
            const QColor ground(background);
            state.background = {ground.red(), ground.green(), ground.blue()};
            state.backgroundName = background;
        } else if (!background.isEmpty()) {
            state.background = catalog::RgbOf(colors, entryOf(background));
            state.backgroundName = background;
        }
        state.backgroundChosen = !background.isEmpty();
        if (level >= 0)
            state.legible = catalog::LegibleLevel(level);
        if (vision >= 0)
            state.vision = catalog::Vision(vision);
        state.tenths = tenths;
        state.confusable = &pairs;

        const std::vector<PaneLine> lines = paneLines(state);
        QStringList texts;
        for (const PaneLine &line : lines)
            texts << line.text;
        if (!entry)
            QVERIFY(texts.isEmpty());
        else
            QVERIFY(lines.front().emphasised && lines.front().text == constant);

        qsizetype from = 0;
        for (const QString &line : std::as_const(present)) {
            const qsizetype at = texts.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + QStringLiteral("\n  in: ") + texts.join(u'|')));
            from = at + 1;
        }
        for (const QString &start : std::as_const(absent))
            for (const QString &text : std::as_const(texts))
                QVERIFY2(!text.startsWith(start), qPrintable(text));

        // Below the level chosen (AA where none is), the nearest legible
        // constants, each of them reaching it.
        const QColor color =
            entry ? QColor(catalog::RgbOf(colors, entry).red, catalog::RgbOf(colors, entry).green,
                           catalog::RgbOf(colors, entry).blue)
                  : QColor();
        const QColor ground(state.background.red, state.background.green, state.background.blue);
        const double least = level == int(catalog::LegibleLevel::AAA) ? 7 : 4.5;
        const QStringList legible = texts.filter(QStringLiteral("Nearest legible: "));
        if (entry) {
            QCOMPARE(legible.isEmpty(), ratio(color, ground) >= least);
            for (const QString &line : legible)
                QVERIFY2(line.endsWith(grade(least)) || line.endsWith(QStringLiteral(" AAA")),
                         qPrintable(line));
        }

        // A chosen background's contrast line, and only that one, shows the
        // constant's "Text" in its true colour on that background.
        std::vector<PaneLine> sampled;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(sampled),
                     [](const PaneLine &line) { return bool(line.sample); });
        QCOMPARE(sampled.size(), std::size_t(entry && !background.isEmpty() ? 1 : 0));
        for (const PaneLine &line : sampled) {
            QVERIFY2(line.text.startsWith(QStringLiteral("On %1: ").arg(background)),
                     qPrintable(line.text));
            QCOMPARE(line.sample->first, color);
            QCOMPARE(line.sample->second, ground);
        }

        // The simulated colour's line: titled as the menu names the vision,
        // its swatch the colour its text gives.
        const auto simulated = std::find_if(lines.begin(), lines.end(),
                                            [](const PaneLine &line) { return bool(line.swatch); });
        QCOMPARE(simulated != lines.end(), entry && vision >= 0);
        if (simulated != lines.end()) {
            const QString title = vision == int(catalog::Vision::Achromat) ? "Achromatopsia"
                                  : tenths == 10
                                      ? "Deuteranopia"
                                      : QStringLiteral("Deuteranomaly, severity 0.%1").arg(tenths);
            QVERIFY2(simulated->text.startsWith(title + QStringLiteral(": #")),
                     qPrintable(simulated->text));
            QCOMPARE(simulated->swatch->name(), simulated->text.section(u' ', -1));
            if (vision == int(catalog::Vision::Achromat)) {
                // Luminance only: grey, of the colour's own relative
                // luminance, encoded as sRGB.
                const double y = published::luminance({color.red(), color.green(), color.blue()});
                const double encoded =
                    y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
                const int grey = int(std::lround(encoded * 255));
                QCOMPARE(*simulated->swatch, QColor(grey, grey, grey));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestPaneLines)

#include "test_panelines.moc"
