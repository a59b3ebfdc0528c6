// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Judging a colour in the window, offscreen: the details pane beside the
// rows, and the rows drawn as a colour-blind eye sees them.
#include "detailspane.h"
#include "featurefixture.h"
#include "platform/tapplication.h"
#include "publishedvision.h"
#include "statustext.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Holds what the window shows against values worked out apart from it: Lab numbers from labOf(),
// simulated colours from published::simulated(), and literal texts in the data tables. init()
// starts a new form before each data row and cleanup() destroys it, so no filter, sort or
// simulation carries over. The tests drive the form with keys, clicks and the model, then read
// back the widgets. The pane's tests press F9 before they read its lines; the simulation test
// compares the rows through rowsDrawn() instead.
auto &tones = fixture::tones();

// CIE L*a*b* of an sRGB colour, as CSS Color 4 defines the steps: sRGB
// decoded, to XYZ relative to D65, adapted to D50 by Bradford where asked,
// then Lab on that white.
std::array<double, 3> labOf(QColor c, bool d50)
{
    // Channels up to 10 take the straight piece (10 / 255 = 0.0392), 11 and above the power curve;
    // 128 comes out as about 0.216.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    double x = 0.41239079926595934 * r + 0.357584339383878 * g + 0.1804807884018343 * b;
    double y = 0.21263900587151027 * r + 0.715168678767756 * g + 0.07219231536073371 * b;
    double z = 0.01933081871559182 * r + 0.11919477979462598 * g + 0.9505321522496607 * b;
    // A white given as chromaticity x, y becomes X = x / y, Y = 1, Z = (1 - x - y) / y: here about
    // 0.9505, 1, 1.0891.
    double white[3] = {0.3127 / 0.3290, 1.0, (1 - 0.3127 - 0.3290) / 0.3290};
    if (d50) {
        // The results go into new variables because each of the three sums needs the unadapted x,
        // y and z; they are assigned together afterwards.
        const double ax =
            1.0479297925449969 * x + 0.022946870601609652 * y - 0.05019226628920524 * z;
        const double ay =
            0.02962780877005599 * x + 0.9904344267538799 * y - 0.017073799063418826 * z;
        const double az =
            -0.009243040646204504 * x + 0.015055191490298152 * y + 0.7518742814281371 * z;
        x = ax, y = ay, z = az;
        // The white has to change along with the colour, or greys would no longer come out with a
        // and b near 0. Y stays 1, so only X (about 0.9643) and Z (about 0.8251) are replaced.
        white[0] = 0.3457 / 0.3585;
        white[2] = (1 - 0.3457 - 0.3585) / 0.3585;
    }
    // Below e cubed, about 0.008856, a line replaces the cube root. The two meet there at 6/29,
    // and at t = 0 the line gives 4/29, which makes L = 116 * 4/29 - 16 = 0 for black.
    const auto f = [](double t) {
        constexpr double e = 6.0 / 29;
        return t > e * e * e ? std::cbrt(t) : t / (3 * e * e) + 4.0 / 29;
    };
    const double fx = f(x / white[0]), fy = f(y / white[1]), fz = f(z / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace

class TestJudging : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Not deleted here. It is fetched again for each new form, so it is good only between init()
    // and cleanup().
    ViewModel *model = nullptr;

    // Looked up by object name on each call, so no pointer to a pane is kept from one form to the
    // next.
    DetailsPane *pane() { return form->findChild<DetailsPane *>(QStringLiteral("detailsPane")); }

    // Every row's swatch and samples against the colour they should show:
    // its own, or as the published simulation of that vision gives it.
    QString rowsDrawn(const QString &vision)
    {
        // Stops at the first mismatch and returns a text naming the row, which QCOMPARE against an
        // empty QString then prints. The expected colour comes from the catalogue by entry, not
        // from the row's widgets, so it holds in whatever order the rows are sorted.
        const catalog::ColorCatalog &colors = form->colors();
        for (const ColorRow &row : form->rows().rows()) {
            published::Rgb c{colors.Red(row.entry), colors.Green(row.entry),
                             colors.Blue(row.entry)};
            // An empty vision means normal sight: the catalogue's colour is expected unchanged.
            if (!vision.isEmpty())
                c = published::simulated(c, vision);
            const QColor wanted(c.red, c.green, c.blue);
            if (row.swatch->brushColor() != wanted || row.onWhite->penColor() != wanted ||
                row.onBlack->penColor() != wanted)
                return QStringLiteral("row %1: %2, not %3")
                    .arg(row.row)
                    .arg(row.swatch->brushColor().name(), wanted.name());
            // The grounds behind the samples must stay pure white and black even while a
            // simulation recolours the text on them.
            if (row.onWhite->color() != Qt::white || row.onBlack->color() != Qt::black)
                return QStringLiteral("row %1's sample grounds changed").arg(row.row);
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

    // The pane follows the list: its current row, or nothing while the
    // filter leaves no row; never a constant the filter hides.
    void paneFollowsTheFilteredList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("first");
        QTest::newRow("nothing left") << "zzz"
                                      << "";
        // clCrimson is current before the filter is typed; once "blue" hides it, the first row
        // left has to take over.
        QTest::newRow("crimson hidden") << "blue"
                                        << "clAliceblue";
        QTest::newRow("crimson kept") << "crim"
                                      << "clCrimson";
    }

    void paneFollowsTheFilteredList()
    {
        QFETCH(QString, filter);
        QFETCH(QString, first);
        // The list needs the focus first: the typed letters are what make clCrimson the current
        // row.
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(stored::ScrollBox1(form), QStringLiteral("crim"));
        QTest::keyClick(form.get(), Qt::Key_F9);
        QCOMPARE(pane()->lines().value(0), "clCrimson");
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, filter);
        // value(0) gives an empty string for an empty list too, so this alone would also accept a
        // blank first line; the isEmpty() check below rules that out.
        QCOMPARE(pane()->lines().value(0), first);
        QCOMPARE(fixture::currentIdentifier(form), first);
        if (first.isEmpty())
            QVERIFY(pane()->lines().isEmpty());
        else
            QCOMPARE(fixture::currentRow(form), fixture::rowOf(form, first));
    }

    // The pane's two Labs say which is which: CSS's lab() on D50 and the
    // CIE L*a*b* of the distances on D65, each as that white's formula
    // gives it; each copies its numbers alone.
    void labLinesSayTheirWhite_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QColor>("color");
        QTest::newRow("clCrimson") << "clCrimson" << QColor(220, 20, 60);
        QTest::newRow("clYellowGreen") << "clYellowGreen" << QColor(154, 205, 50);
        QTest::newRow("clNavy") << "clNavy" << QColor(0, 0, 128);
        // All three numbers are 0 on either white, so this row tries the straight pieces of both
        // curves rather than the choice of white.
        QTest::newRow("clBlack") << "clBlack" << QColor(0, 0, 0);
    }

    void labLinesSayTheirWhite()
    {
        QFETCH(QString, identifier);
        QFETCH(QColor, color);
        QTest::keyClick(form.get(), Qt::Key_F9);
        model->bringToView(fixture::entryOf(form, identifier));
        const QStringList lines = pane()->lines();
        // Anchored at both ends, so each pattern must match a whole line, words included. The
        // optional minus is needed for colours such as clNavy, whose b is negative.
        static const QRegularExpression css(
            "^lab\\((-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+)\\) \\(CSS, D50\\)$");
        static const QRegularExpression cie(
            "^CIE L\\*a\\*b\\* \\(D65\\): (-?[\\d.]+), (-?[\\d.]+), (-?[\\d.]+)$");
        for (const auto &[format, d50] : {std::pair{&css, true}, std::pair{&cie, false}}) {
            const QStringList found = lines.filter(*format);
            QVERIFY2(found.size() == 1, qPrintable(lines.join(u'|')));
            const QRegularExpressionMatch m = format->match(found.first());
            const std::array<double, 3> lab = labOf(color, d50);
            // The slack of 0.02 leaves room for the rounding of the printed numbers.
            for (int i = 0; i < 3; ++i)
                QVERIFY2(
                    std::abs(m.captured(i + 1).toDouble() - lab[std::size_t(i)]) < 0.02,
                    qPrintable(
                        found.first() +
                        QStringLiteral(" against %1 %2 %3").arg(lab[0]).arg(lab[1]).arg(lab[2])));
            // Copied: the notation, or the three numbers, without the words.
            pane()->setFocus(Qt::TabFocusReason);
            pane()->setCurrentLine(int(lines.indexOf(found.first())));
            QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
            const QString copied = stored::Edit1(form)->text();
            // Fields 0 to 2 between spaces are "lab(L", "a" and "b)", joined again as "lab(L a b)"
            // without the "(CSS, D50)". The other line is cut after its first ": ", leaving "L, a,
            // b".
            QCOMPARE(copied, d50 ? found.first().section(u' ', 0, 2)
                                 : found.first().section(QStringLiteral(": "), 1));
        }
    }

    // How each constant stands to CSS, one line of the pane.
    void paneSaysTheCssCounterpart_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("line");
        QTest::newRow("same") << "clCrimson"
                              << "CSS crimson, same value";
        QTest::newRow("differs") << "clMediumPurple"
                                 << "CSS mediumpurple is #9370db, ΔE 53.90";
        // The identifier is not spelt like the CSS name, so this counterpart can only be found by
        // value.
        QTest::newRow("same value") << "clThstle"
                                    << "Same value as CSS thistle";
        QTest::newRow("none") << "clLtRed"
                              << "No CSS colour";
    }

    void paneSaysTheCssCounterpart()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, line);
        QTest::keyClick(form.get(), Qt::Key_F9);
        int entry = 0;
        for (const ColorRow &row : form->rows().rows())
            if (row.identifier->text() == identifier)
                entry = row.entry;
        model->bringToView(entry);
        // Checked before the pane, so that a failure to move to the row is told apart from a wrong
        // line.
        QCOMPARE(model->currentEntry(), entry);
        QVERIFY2(pane()->lines().contains(line), qPrintable(pane()->lines().join(u'|')));
    }

    void simulationDrawsTheModelsColorsAndNormalRestoresThem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("vision");
        QTest::addColumn<QString>("label");
        QTest::newRow("protanopia") << int(Qt::Key_1) << "protan"
                                    << "Simulating protanopia";
        QTest::newRow("deuteranopia") << int(Qt::Key_2) << "deutan"
                                      << "Simulating deuteranopia";
        QTest::newRow("tritanopia") << int(Qt::Key_3) << "tritan"
                                    << "Simulating tritanopia";
    }

    void simulationDrawsTheModelsColorsAndNormalRestoresThem()
    {
        QFETCH(int, key);
        QFETCH(QString, vision);
        QFETCH(QString, label);
        // Taken before the simulation is switched on, to be compared in order with the captions at
        // the end.
        const QStringList captions = [&] {
            QStringList c;
            for (const ColorRow &row : form->rows().rows())
                c << row.identifier->text() + row.value->text();
            return c;
        }();
        auto *shown = form->findChild<StatusText *>(QStringLiteral("statusText"));
        QVERIFY(!shown || !shown->isVisible());
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
        // Looked up again because the widget may not have existed before the key was pressed.
        shown = form->findChild<StatusText *>(QStringLiteral("statusText"));
        QVERIFY(shown);
        QCOMPARE(rowsDrawn(vision), QString());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), label);
        // A sort keeps the simulation; identifiers and captions stay true.
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        QCOMPARE(rowsDrawn(vision), QString());
        // The captions are compared as ordered lists, so this click has to bring the rows back to
        // the order they had before the sort.
        QTest::mouseClick(stored::BitBtn4(form), Qt::LeftButton);
        QStringList after;
        for (const ColorRow &row : form->rows().rows())
            after << row.identifier->text() + row.value->text();
        QCOMPARE(after, captions);
        // Read while the simulation is still on: the accessible name must give the constant's own
        // red, green and blue, not the simulated ones.
        QVERIFY(QAccessible::queryAccessibleInterface(stored::ScrollBox1(form))
                    ->child(0)
                    ->text(QAccessible::Name)
                    .startsWith(u"clAliceblue, red 240, green 248, blue 255"));

        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(rowsDrawn({}), QString());
        QVERIFY(!shown->isVisible());
    }
};

int main(int argc, char *argv[])
{
    // Qt needs the application object before any widget is made. The test is declared after it and
    // so is destroyed first.
    platform::TApplication application(argc, argv);
    TestJudging test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_judging.moc"
