// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The command line run as a process, as a script runs it: with no display
// and no sound server reachable, its exit status, its one line on standard
// error, and what it prints read back.
// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "app/arguments.h"
#include "catalog/builtincolors.h"
#include "publisheddistance.h"
#include "publishedvision.h"
#endif

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

// Runs the built program as a child process and compares its exit status, standard output and
// standard error with what each test expects. run() and runWithInput() start it and hand back a
// Run, which the test slots take apart. A slot whose name ends in _data fills a table, and Qt Test
// calls the slot of the same name without the ending once for each row. Expected values are
// written out in the rows, worked out by the functions in namespace model, or taken from the
// program's own answer in another format.
struct Run
{
    // Stays -1 where the program did not start, was killed at the time limit or crashed. A normal
    // exit gives 0 or more, so no expected status can match it by chance.
    int status = -1;
    QByteArray out, err;
};

// Starts the program straight away, or through bash where a shell line is given, and waits up to
// ten seconds. The extra settings are "NAME=value" texts laid over the environment of the test
// itself. Nothing is written to standard input here; runWithInput() does that.
Run run(const QStringList &arguments, const QStringList &extraEnvironment = {},
        const QString &shell = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Split at the first equals sign: the name is the part before it, and the value keeps whatever
    // further equals signs it holds.
    for (const QString &setting : extraEnvironment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // Removed after the extra settings are in, so that none of them can bring a display back.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Were it to open a window or a tone, these would make it fail.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A socket path that does not exist, so a sound client cannot reach the user's own server.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    p.setProcessEnvironment(env);
    // A shell line runs with the program as $0 and the arguments after it.
    if (shell.isEmpty())
        p.start(QStringLiteral(COLORPALETTE_PATH), arguments);
    else
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral("-c"), shell, QStringLiteral(COLORPALETTE_PATH)} +
                    arguments);
    Run r;
    // False also when the program could not be started, so a wrong path ends here with status -1
    // and both outputs empty. The output is gathered by QProcess while it waits, so a long list
    // cannot fill the pipe and block the program.
    if (!p.waitForFinished(10000)) {
        // The second wait takes in the end of the killed process; without it the QProcess would be
        // destroyed while its child still runs.
        p.kill();
        p.waitForFinished();
        return r;
    }
    // exitCode() means something after a normal exit alone, so a crash is turned into -1 and
    // cannot pass for a status of 0.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// What the command line answers, worked here from the published
// definitions rather than by the catalogue's functions: WCAG 2.x's ratio
// and grades, the simulations of publishedvision.h, the distances of
// publisheddistance.h.
namespace model {

using published::luminance;
using published::Rgb;
using published::simulated;

// The lighter colour goes on top whichever way round the two are given, so the result is at least
// 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21, the largest there is.
double ratio(const Rgb &a, const Rgb &b)
{
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Takes the ratio unrounded: 4.4967 is "AA-large" although it prints as 4.50. The steps are tried
// from the highest down, so the first one reached is the grade.
QString grade(double ratio)
{
    return ratio >= 7 ? "AAA" : ratio >= 4.5 ? "AA" : ratio >= 3 ? "AA-large" : "fail";
}

// Two lower-case digits for each channel, zeros kept: {0, 0, 128} gives "#000080". The program
// writes colours the same way, so the texts can be compared as they are.
QString web(const Rgb &c)
{
    return QString::asprintf("#%02x%02x%02x", c.red, c.green, c.blue);
}

using published::deltaE2000;
using published::lab;

} // namespace model

// The program given input on standard input, closed after it, as a pipe
// from another program gives it.
Run runWithInput(const QStringList &arguments, const QByteArray &input)
{
    // The program is started without a shell, so its standard input is the pipe that write() fills
    // below.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(COLORPALETTE_PATH), arguments);
    Run r;
    // A program that did not start leaves the Run as it was made: status -1, nothing printed.
    if (!p.waitForStarted(10000))
        return r;
    p.write(input);
    // The end of input comes after the bytes still waiting to be written. Without it a program
    // reading to the end would wait for more, and each run would end at the time limit with status
    // -1.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The constants the lines below name, by their published values: a colour
// that is a constant's own is that constant at a CIEDE2000 difference of 0.
const QByteArray RedLine = "clRed  $00ff0000  0.00\n";
// Each of these ends with its line break, so that a row can join several into the whole output it
// expects. The input's text and two blanks before it are put in by the row: "navy  " + NavyLine.
const QByteArray NavyLine = "clNavy  $00000080  0.00\n";
const QByteArray WhiteLine = "clWhite  $00ffffff  0.00\n";
const QByteArray BlackLine = "clBlack  $00000000  0.00\n";

} // namespace

// Each private slot is a test that Qt Test finds by name through moc. The tests share no members:
// each starts its own processes, so their order does not matter and one can be run alone. A failed
// check returns from the slot at once, and the next row or slot is run after it.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void printsAndExitsZero_data()
    {
        // "lines" is the number of lines printed, or -1 where it is not checked, as for the help
        // texts, which may grow. The first line is compared whole.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("version") << QStringList{"--version"} << "colorpalette 1.4" << 1;
        QTest::newRow("help") << QStringList{"--help"} << "Usage: colorpalette [options]" << -1;
        QTest::newRow("list") << QStringList{"--list"}
                              << "clAliceblue  RGB=240,248,255    $00f0f8ff    15792383" << 140;
        // Black is not alone in having no red: navy, $00000080, has none either. The row thus also
        // pins which of the constants with equal red comes first.
        QTest::newRow("list by red") << QStringList{"--list", "--order", "red"}
                                     << "clBlack  RGB=000,000,000    $00000000    0" << 140;
        QTest::newRow("list by blue, =") << QStringList{"--list", "--order=blue"}
                                         << "clBlack  RGB=000,000,000    $00000000    0" << 140;
        // One line more than the list as text: the header and the 140 constants.
        QTest::newRow("csv") << QStringList{"--list", "--format", "csv"}
                             << "identifier,red,green,blue,value,decimal,hsl,oklch" << 141;
        QTest::newRow("nearest") << QStringList{"--nearest", "#dc143d"}
                                 << "clCrimson  $00dc143c  0.27" << 3;
        QTest::newRow("nearest, one") << QStringList{"--nearest", "clSilver", "--count", "1"}
                                      << "clSilver  $00C6C6C6  0.00" << 1;
        // Blanks around the colour do not matter, and a count equal to the number of constants is
        // still taken; 141 is refused in badUse().
        QTest::newRow("nearest, all") << QStringList{"--nearest", " 255,255,255 ", "--count", "140"}
                                      << "clWhite  $00ffffff  0.00" << 140;
        QTest::newRow("help with Qt's options")
            << QStringList{"--help-all"} << "Usage: colorpalette [options]" << -1;
        // Help and version asked together: the first line expected is the usage line, so help goes
        // first.
        QTest::newRow("combined short options")
            << QStringList{"-hv"} << "Usage: colorpalette [options]" << -1;
        // A CSS name that is no constant's: the nearest one lies 7.34 away, so a distance of 0
        // here would mean that the name was not read as its CSS colour.
        QTest::newRow("a CSS name") << QStringList{"--nearest", "rebeccapurple", "--count", "1"}
                                    << "clDkSlateBlue  $00483d8b  7.34" << 1;
        QTest::newRow("an X11 name with spaces")
            << QStringList{"--nearest", "navajo white", "--count", "1"}
            << "clNavajoWhite  $00ffdead  0.00" << 1;
        // The constant and the CSS colour of this name differ: $0009370d against #9370db. A
        // distance of 0.00 shows that the constant's value was the one read.
        QTest::newRow("the constant before CSS")
            << QStringList{"--nearest", "mediumpurple", "--count", "1"}
            << "clMediumPurple  $0009370d  0.00" << 1;
        QTest::newRow("a web name on --on")
            << QStringList{"--contrast", "black", "--on", "snow"} << "20.31  AAA" << 1;
        // 16777215 is 0xffffff, white. Zeros in front leave the number decimal; read as octal it
        // would fail, having a 9 nowhere but a 7 digit run that means another value.
        QTest::newRow("leading zeros, one") << QStringList{"--nearest", "016777215", "--count", "1"}
                                            << "clWhite  $00ffffff  0.00" << 1;
        QTest::newRow("leading zeros, two")
            << QStringList{"--nearest", "0016777215", "--count", "1"} << "clWhite  $00ffffff  0.00"
            << 1;
    }

    void printsAndExitsZero()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QFETCH(int, lines);
        // Run once for each row; a status of 0 has to go with an empty standard error, so a note
        // printed beside a right answer fails too.
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        // Trimmed first, as the line break at the end would otherwise give an empty last element
        // and a count one too high.
        const QList<QByteArray> printed = r.out.trimmed().split('\n');
        QCOMPARE(QString::fromUtf8(printed.first()), firstLine);
        if (lines >= 0)
            QCOMPARE(printed.size(), lines);
    }

    void csvRows()
    {
        // Ordered by green, so that the row after the header is black, whose green is 0. Rows are
        // compared whole, so the order of the columns and the digits of each notation are pinned
        // as well.
        const Run r = run({"--list", "--format", "csv", "--order", "green"});
        QCOMPARE(r.status, 0);
        const QList<QByteArray> rows = r.out.split('\n');
        QCOMPARE(rows.at(1), "clBlack,0,0,0,$00000000,0,hsl(0 0% 0%),oklch(0 0 0)");
        // The decimal column is the same colour as one number: 220 * 65536 + 20 * 256 + 60 =
        // 14423100. Looked for anywhere in the output, since its place depends on the other
        // constants.
        QVERIFY(rows.contains("clCrimson,220,20,60,$00dc143c,14423100,hsl(348 83.3% 47.1%),"
                              "oklch(0.5712 0.2219 20.09)"));
    }

    void json_data()
    {
        // "first" is the identifier of the first object. "hasDeltaE" tells the two kinds of answer
        // apart: --nearest adds what was asked and the distance, --list adds the contrasts and the
        // CSS counterpart.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("hasDeltaE");
        QTest::newRow("list") << QStringList{"--list", "--format", "json"} << 140 << "clAliceblue"
                              << false;
        QTest::newRow("nearest") << QStringList{"--nearest", "rgb(220, 20, 61)", "--format",
                                                "json",      "--count",          "5"}
                                 << 5 << "clCrimson" << true;
    }

    void json()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(bool, hasDeltaE);
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        // Text that is not JSON gives an empty array here; the error is checked next, so that such
        // a failure is told apart from a wrong count.
        const QJsonArray array = QJsonDocument::fromJson(r.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(array.size(), count);
        const QJsonObject object = array.first().toObject();
        QCOMPARE(object.value("identifier").toString(), first);
        // The whole set of keys is compared, so a key too many fails as much as one missing.
        // QJsonObject::keys() is sorted, which is why the expected list is sorted below.
        QStringList keys{"blue",  "decimal", "green", "identifier", "red",
                         "value", "hsl",     "hwb",   "oklch",      "lab"};
        keys.append(hasDeltaE ? QStringList{"deltaE", "input", "colour", "mapped", "alpha"}
                              : QStringList{"contrastOnBlack", "contrastOnWhite", "css",
                                            "cssDeltaE", "cssStatus", "cssValue"});
        keys.sort();
        QCOMPARE(object.keys(), keys);
        // True for the --nearest row alone; the list begins with clAliceblue. The checks inside
        // need "deltaE", "input" and the others that a list does not have.
        if (first == u"clCrimson") {
            QCOMPARE(object.value("value").toString(), "$00dc143c");
            QCOMPARE(object.value("decimal").toInt(), 14423100);
            QCOMPARE(object.value("hsl").toString(), "hsl(348 83.3% 47.1%)");
            QCOMPARE(object.value("hwb").toString(), "hwb(348 7.8% 13.7%)");
            QCOMPARE(object.value("oklch").toString(), "oklch(0.5712 0.2219 20.09)");
            QCOMPARE(object.value("lab").toString(), "lab(47.88 71.28 35.48)");
            // Unrounded, nearest first.
            const double deltaE = object.value("deltaE").toDouble();
            // A value already rounded to two decimals would equal its own rounding. The 0.27 that
            // the text shows is therefore the full number here.
            QVERIFY(deltaE > 0 && deltaE < 1 && deltaE != std::round(deltaE * 100) / 100);
            // The second object may tie with the first but must not be nearer.
            QVERIFY(array.at(1).toObject().value("deltaE").toDouble() >= deltaE);
            // The colour as it was read: 61 is 0x3d.
            QCOMPARE(object.value("input").toString(), "rgb(220, 20, 61)");
            QCOMPARE(object.value("colour").toString(), "#dc143d");
            // The default is the wrong answer: if "mapped" were missing or no boolean,
            // toBool(true) would give true and the comparison would fail.
            QCOMPARE(object.value("mapped").toBool(true), false);
            QVERIFY(object.value("alpha").isNull());
        }
    }

    // One line naming what is wrong, status 2, nothing on standard output.
    void badUse_data()
    {
        // "named" is a piece of the message, not all of it. Where a short text could turn up by
        // chance, the row asks for the quotes as well, as in "'0'" and "'x'".
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("unknown order") << QStringList{"--list", "--order", "purple"} << "purple";
        QTest::newRow("unknown format") << QStringList{"--list", "--format", "xml"} << "xml";
        QTest::newRow("a GIMP palette for nearest")
            << QStringList{"--nearest", "red", "--format", "gpl"} << "gpl";
        QTest::newRow("severity 0.05 for pairs")
            << QStringList{"--pairs", "--vision", "deutan", "--severity", "0.05"} << "0.05";
        // WCAG's ratio ends at 21, so 22 can be reached by no pair and is refused rather than
        // answered with nothing. The other end is 1, which the row with 0.9 goes below.
        QTest::newRow("pairs ratio 22") << QStringList{"--pairs", "--min-contrast", "22"} << "22";
        QTest::newRow("list ratio 22")
            << QStringList{"--list", "--min-contrast", "22", "--on", "black"} << "22";
        QTest::newRow("pairs, an unknown vision")
            << QStringList{"--pairs", "--vision", "purple"} << "purple";
        QTest::newRow("list on no colour")
            << QStringList{"--list", "--min-contrast", "3", "--on", "bluish"} << "bluish";
        QTest::newRow("contrast, the second background no colour")
            << QStringList{"--contrast", "red", "--on", "white", "--on", "bluish"} << "bluish";
        // %r and %g are fields and %x is not; one unknown field spoils the template, though the
        // others could be filled in.
        QTest::newRow("a template with an unknown field")
            << QStringList{"--list", "--template", "QColor(%r, %g, %x)"} << "%x is unknown";
        // %r is a field, but the letters after the percent sign are read as one name: "%red" is an
        // error, not red's value followed by "ed".
        QTest::newRow("a template field longer than a field's name")
            << QStringList{"--nearest", "red", "--template", "%red"} << "%red is unknown";
        QTest::newRow("a template and a format")
            << QStringList{"--list", "--template", "%r", "--format", "csv"} << "--template";
        QTest::newRow("a template for contrast")
            << QStringList{"--contrast", "red", "--template", "%r"} << "--template";
        QTest::newRow("severity for pairs without a vision")
            << QStringList{"--pairs", "--severity", "0.5"} << "--severity";
        QTest::newRow("two backgrounds for a minimum contrast")
            << QStringList{"--list", "--min-contrast", "3", "--on", "red", "--on", "blue"}
            << "--on";
        // With its quotes, because a bare 0 could stand elsewhere in the message. The count goes
        // from 1 to 140, and the next row takes the first number above it.
        QTest::newRow("count 0") << QStringList{"--nearest", "red", "--count", "0"} << "'0'";
        QTest::newRow("count 141") << QStringList{"--nearest", "red", "--count", "141"} << "141";
        QTest::newRow("count not a number")
            << QStringList{"--nearest", "red", "--count", "three"} << "three";
        QTest::newRow("not a colour") << QStringList{"--nearest", "#ggg"} << "#ggg";
        QTest::newRow("component too large") << QStringList{"--nearest", "256,0,0"} << "256,0,0";
        QTest::newRow("malformed CSS function") << QStringList{"--nearest", "hsl(red 50% 50%)"}
                                                << "hsl(): the hue must be a number or an angle";
        // 16777216 is 0x1000000, one more than white, the largest colour number.
        QTest::newRow("colour number too large")
            << QStringList{"--nearest", "16777216"} << "16777216";
        QTest::newRow("nearest without a colour") << QStringList{"--nearest"} << "nearest";
        QTest::newRow("both") << QStringList{"--list", "--nearest", "red"} << "--list";
        QTest::newRow("order without list") << QStringList{"--order", "red"} << "--order";
        QTest::newRow("a stray argument") << QStringList{"--list", "extra"} << "extra";
        QTest::newRow("contrast of no colour") << QStringList{"--contrast", "#12"} << "#12";
        QTest::newRow("contrast on no colour")
            << QStringList{"--contrast", "red", "--on", "bluish"} << "bluish";
        QTest::newRow("contrast as CSS")
            << QStringList{"--contrast", "red", "--format", "css"} << "css";
        QTest::newRow("--on without contrast") << QStringList{"--list", "--on", "red"} << "--on";
        QTest::newRow("minimum contrast 0.9")
            << QStringList{"--nearest", "red", "--min-contrast", "0.9"} << "0.9";
        QTest::newRow("minimum contrast 22")
            << QStringList{"--nearest", "red", "--min-contrast", "22"} << "22";
        QTest::newRow("minimum contrast not a number")
            << QStringList{"--nearest", "red", "--min-contrast", "high"} << "high";
        QTest::newRow("minimum contrast without nearest")
            << QStringList{"--contrast", "red", "--min-contrast", "3"} << "--min-contrast";
        QTest::newRow("simulate without a vision")
            << QStringList{"--simulate", "red"} << "--vision";
        QTest::newRow("an unknown vision")
            << QStringList{"--simulate", "red", "--vision", "achromatic"} << "achromatic";
        QTest::newRow("simulate no colour")
            << QStringList{"--simulate", "#12", "--vision", "protan"} << "#12";
        QTest::newRow("severity 0")
            << QStringList{"--simulate", "red", "--vision", "protan", "--severity", "0"} << "'0'";
        QTest::newRow("severity 1.1")
            << QStringList{"--simulate", "red", "--vision", "protan", "--severity", "1.1"} << "1.1";
        // Severities go in tenths: 0.1 and 0.2 could be answered, 0.15 is refused rather than
        // rounded to one of them.
        QTest::newRow("severity between tenths")
            << QStringList{"--confusable", "tritan", "--severity", "0.15"} << "0.15";
        QTest::newRow("severity not a number")
            << QStringList{"--confusable", "tritan", "--severity", "full"} << "full";
        QTest::newRow("confusable to an unknown vision")
            << QStringList{"--confusable", "x"} << "'x'";
        QTest::newRow("vision without simulate")
            << QStringList{"--confusable", "deutan", "--vision", "deutan"} << "--vision";
        // After a single dash each letter is an option of its own, so five unknown options are
        // named in the one message.
        QTest::newRow("an unknown single-dash option") << QStringList{"-bogus"} << "b, o, g, u, s";
        QTest::newRow("a Qt option with a value it takes none")
            << QStringList{"--reverse=yes"} << "reverse";
        QTest::newRow("hexadecimal past 64 bits")
            << QStringList{"--nearest", "#ffffffffffffffff"} << "#ffffffffffffffff";
        // The argument holds a real line break and the message shows it as a backslash and an n.
        // Printed raw it would break the message in two, and badUse() counts the lines.
        QTest::newRow("a newline in the colour") << QStringList{"--nearest", "a\nb"} << "a\\nb";
        // The sequence that would set a terminal's title arrives spelled out: \x1b as \e and \x07
        // as \x07, so the terminal shows it and does not obey it.
        QTest::newRow("a terminal escape in the colour")
            << QStringList{"--nearest", "\x1b]0;T\x07"} << "\\e]0;T\\x07";
        // U+202E turns the direction of the text after it around; shown raw it could make the
        // message read as something else. It is written as its code point.
        QTest::newRow("a bidirectional override in the order")
            << QStringList{"--list", "--order", "r\u202Eed"} << "r\\u202Eed";
        // Linux takes no single argument of more than 131072 bytes, so this is close to the
        // longest that can be passed. The message keeps 60 characters of the name and an ellipsis.
        QTest::newRow("an unknown option of 131000 characters")
            << QStringList{QStringLiteral("--") + QString(131000, u'x')}
            << QStringLiteral("'") + QString(60, u'x') + u'\u2026' + u'\'';
        // Each of the 131000 letters is an unknown option. badUse() holds the message to fewer
        // than 400 bytes, so the list of them has to be cut as well.
        QTest::newRow("an unknown single-dash option of 131000 characters")
            << QStringList{QStringLiteral("-") + QString(131000, u'y')}
            << QStringLiteral("y, y, y");
        QTest::newRow("a left-to-right mark in the order")
            << QStringList{"--list", "--order", "r\u200Eed"} << "r\\u200Eed";
        QTest::newRow("a right-to-left mark in the order")
            << QStringList{"--list", "--order", "r\u200Fed"} << "r\\u200Fed";
        QTest::newRow("an Arabic letter mark in the colour")
            << QStringList{"--nearest", "r\u061Ced"} << "r\\u061Ced";
        QTest::newRow("achromatopsia with a severity")
            << QStringList{"--simulate", "red", "--vision", "achromat", "--severity", "0.5"}
            << "--severity";
        // The longer name is refused with a severity just as the short one is, and so is 1.0,
        // though it would ask for the full strength: the option itself is what does not fit.
        QTest::newRow("achromatopsia by its window's name with a severity")
            << QStringList{"--simulate", "red", "--vision", "Achromatopsia", "--severity", "1.0"}
            << "--severity";
        QTest::newRow("confusable to achromatopsia with a severity")
            << QStringList{"--confusable", "achromat", "--severity", "0.3"} << "--severity";
        QTest::newRow("pairs for achromatopsia with a severity")
            << QStringList{"--pairs", "--vision", "achromat", "--severity", "0.5"} << "--severity";
        QTest::newRow("two formats")
            << QStringList{"--list", "--format", "csv", "--format", "json"} << "--format";
        // Giving an option twice is an error even where both values agree, so there is no rule to
        // remember about which one counts.
        QTest::newRow("the same format twice")
            << QStringList{"--list", "--format", "csv", "--format=csv"} << "--format";
        QTest::newRow("two orders")
            << QStringList{"--list", "--order", "red", "--order", "blue"} << "--order";
        QTest::newRow("two counts")
            << QStringList{"--nearest", "red", "--count", "1", "--count", "2"} << "--count";
        QTest::newRow("two templates")
            << QStringList{"--list", "--template", "%r", "--template", "%g"} << "--template";
        QTest::newRow("list twice") << QStringList{"--list", "--list"} << "--list";
        QTest::newRow("describe twice")
            << QStringList{"--describe", "red", "--describe", "blue"} << "--describe";
        // --contrast takes several backgrounds, while a least contrast is measured on one, so a
        // second --on is refused here.
        QTest::newRow("two backgrounds for nearest's minimum contrast")
            << QStringList{"--nearest", "red",   "--min-contrast", "3",
                           "--on",      "white", "--on",           "black"}
            << "--on";
        // "--count" is not swallowed as the colour. If it were, the message would be about a text
        // that is not a colour, not about a colour left out.
        QTest::newRow("nearest without a colour before another option")
            << QStringList{"--nearest", "--count", "1"} << "--nearest needs a colour";
        QTest::newRow("a background without a colour before another option")
            << QStringList{"--contrast", "red", "--on", "--format", "csv"} << "--on needs a colour";
        QTest::newRow("describe no colour") << QStringList{"--describe", "#12"} << "#12";
        QTest::newRow("describe with a count")
            << QStringList{"--describe", "red", "--count", "2"} << "--count";
        QTest::newRow("describe as a GIMP palette")
            << QStringList{"--describe", "red", "--format", "gpl"} << "gpl";
        // Invisible characters, by their Unicode category: a format
        // character (Cf), a tag, a line separator (Zl), private use (Co),
        // an unassigned code point (Cn).
        QTest::newRow("a zero width space after the colour")
            << QStringList{"--nearest", "crimson\u200B"} << "\"crimson\\u200B\" is not a colour";
        QTest::newRow("a byte order mark in the order")
            << QStringList{"--list", "--order", "re\uFEFFd"} << "re\\uFEFFd";
        QTest::newRow("a soft hyphen in the format")
            << QStringList{"--list", "--format", "cs\u00ADv"} << "cs\\u00ADv";
        // Both characters lie above U+FFFF, so each is two UTF-16 units in the QString. They are
        // named as one code point of eight digits each, not as two halves of four.
        QTest::newRow("a language tag in the colour")
            << QStringList{"--nearest", QString::fromUcs4(U"red\U000E0001\U000E0065")}
            << "red\\U000E0001\\U000E0065";
        QTest::newRow("a paragraph separator in the vision")
            << QStringList{"--simulate", "red", "--vision", "deu\u2029tan"} << "deu\\u2029tan";
        QTest::newRow("private use and unassigned in the colour")
            << QStringList{"--nearest", "r\uE000e\u0378d"} << "r\\uE000e\\u0378d";
        // Cut to 60 characters and an ellipsis. Unlike the long options above, this text is the
        // value of an option the program knows.
        QTest::newRow("a colour of 100000 characters")
            << QStringList{"--nearest", QString(100000, u'x')} << QString(60, u'x') + u'\u2026';
    }

    void badUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // Status 2 stands for wrong use, apart from the 1 of a search that found nothing, so that
        // a script can tell a typing error from an empty answer.
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QByteArray());
        // One line break in all: the message is a single line that is properly ended.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("colorpalette: "), r.err.constData());
        QVERIFY2(r.err.contains(named.toUtf8()), r.err.constData());
        // Short, and nothing in it a terminal would act on.
        QVERIFY2(r.err.size() < 400, r.err.left(400).constData());
        // The last byte is the line break and is left out; no other control character may stand in
        // the message. The cast matters: where char is signed, the bytes of the ellipsis in UTF-8
        // are negative and would fail the comparison.
        for (char c : r.err.chopped(1))
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, r.err.constData());
    }

    void contrastText_data()
    {
        // "printed" is the beginning of the output, so rows about long lists give the first line
        // or two. A row that gives the whole output would not notice lines after it.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        // With no --on the colour is set against white and black, each line led by its background.
        // With a single --on, as in the next row, the line has no such name in front.
        QTest::newRow("on white and black")
            << QStringList{"--contrast", "clCrimson"} << "white  4.99  AA\nblack  4.21  AA-large\n";
        QTest::newRow("on a colour")
            << QStringList{"--contrast", "crimson", "--on", "#fff"} << "4.99  AA\n";
        QTest::newRow("simulated")
            << QStringList{"--simulate", "#ff8c00", "--vision", "deutan"} << "#cab400\n";
        // The last two columns are the distance, 10.72, and the contrast on white, 7.08. Crimson
        // itself reaches 4.99 there, so the nearest constant that passes is some way off.
        QTest::newRow("nearest reaching AAA on white")
            << QStringList{"--nearest", "crimson", "--min-contrast", "7", "--count", "1"}
            << "clBrown  $00a52a2a  10.72  7.08\n";
        QTest::newRow("the first confusable pair")
            << QStringList{"--confusable", "deutan"} << "clChartreuse  clGold  27.39  1.28\n";
        QTest::newRow("on several backgrounds")
            << QStringList{"--contrast", "clCrimson", "--on", "white",
                           "--on",       "black",     "--on", "clNavy"}
            << "white  4.99  AA\nblack  4.21  AA-large\nclNavy  3.21  AA-large\n";
        // No --on is given, so the contrast is taken on white; black reaches the full 21.00. The
        // ratio and the grade are put after the columns of a plain list.
        QTest::newRow("legible on white, with ratio and grade")
            << QStringList{"--list", "--min-contrast", "4.5", "--order", "red"}
            << "clBlack  RGB=000,000,000    $00000000    0  21.00  AAA\n";
        // CSV carries the ratio with all its digits where text has two decimals, so that a program
        // reading it can make its own comparison.
        QTest::newRow("legible on navy, as CSV")
            << QStringList{"--list", "--min-contrast", "7", "--on", "clNavy", "--format", "csv"}
            << "identifier,red,green,blue,value,decimal,hsl,oklch,contrast,grade\n"
               "clAliceblue,240,248,255,$00f0f8ff,15792383,hsl(208 100% 97.1%),"
               "oklch(0.9751 0.0127 244.25),14.924125495639869,AAA\n";
        // A pair counts in both directions, as text and ground may change places: black on white
        // and white on black have the same ratio and are two lines.
        QTest::newRow("the most legible pairs")
            << QStringList{"--pairs"}
            << "clBlack  clWhite  21.00  AAA\nclWhite  clBlack  21.00  AAA\n";
        QTest::newRow("pairs as CSV")
            << QStringList{"--pairs", "--format", "csv"}
            << "foreground,background,ratio,grade\nclBlack,clWhite,21,AAA\n";
        // Seen without colour, the three channels come out equal.
        QTest::newRow("achromatopsia")
            << QStringList{"--simulate", "#dc143c", "--vision", "achromat"} << "#6f6f6f\n";
        QTest::newRow("a template for every constant")
            << QStringList{"--list", "--template", "QColor(%r, %g, %b)"}
            << "QColor(240, 248, 255)\nQColor(250, 235, 215)\n";
        // %HEX gives upper-case digits with no sign in front, and two percent signs print one.
        // What belongs to no field, such as the slashes and the brackets, is copied as it is.
        QTest::newRow("a template for the nearest")
            << QStringList{"--nearest",  "#dc143d",
                           "--count",    "1",
                           "--template", "Color(0xFF%HEX) // %id, oklch(%L %C %H), 100%%"}
            << "Color(0xFFDC143C) // clCrimson, oklch(0.5712 0.2219 20.09), 100%\n";
        // 220, 20, 60 in hex; TColor's $00BBGGRR; CSS's crimson.
        QTest::newRow("a template with the per-channel and whole fields")
            << QStringList{"--nearest",  "#dc143c",
                           "--count",    "1",
                           "--template", "%rx %gx %bx %RX%GX%BX %tcolor %css %hsl %oklch"}
            << "dc 14 3c DC143C $003C14DC crimson hsl(348 83.3% 47.1%) "
               "oklch(0.5712 0.2219 20.09)\n";
        // The distance is a plain 0 in CSV, not 0.00. The row ends in a comma because the alpha
        // column is empty for a colour given without one.
        QTest::newRow("nearest as CSV")
            << QStringList{"--nearest", "#dc143c", "--count", "1", "--format", "csv"}
            << "identifier,red,green,blue,value,decimal,hsl,oklch,deltaE,input,colour,mapped,"
               "alpha\n"
               "clCrimson,220,20,60,$00dc143c,14423100,hsl(348 83.3% 47.1%),"
               "oklch(0.5712 0.2219 20.09),0,#dc143c,#dc143c,false,\n";
        // The rounded OKLCH notation that the program prints for crimson leads back to crimson, at
        // a distance that shows as 0.00.
        QTest::newRow("a CSS Color 4 colour")
            << QStringList{"--nearest", "oklch(0.5712 0.2219 20.09)", "--count", "1"}
            << "clCrimson  $00dc143c  0.00\n";
    }

    void contrastText()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        // Only the beginning is compared; on failure the whole output is shown.
        QVERIFY2(r.out.startsWith(printed.toUtf8()), r.out.constData());
    }

    // Black on #0d863e is 4.4967:1 by WCAG's formula: printed as 4.50, but
    // no AA, in every format and for every command that grades.
    void aBorderlineRatioIsNoAA_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("subject"); // the result's identifier; empty for the first
        // The same two colours reach the grade by two commands: --contrast answers for the one
        // pair, while the list has black among other constants. The least contrast of 3 is low
        // enough to let black in.
        const QStringList contrast{"--contrast", "black", "--on", "#0d863e"};
        const QStringList list{"--list", "--min-contrast", "3", "--on", "#0d863e"};
        for (const QString format : {"text", "csv", "json"}) {
            QTest::addRow("contrast as %s", qPrintable(format)) << contrast << format << "";
            QTest::addRow("legible list as %s", qPrintable(format)) << list << format << "clBlack";
        }
    }

    void aBorderlineRatioIsNoAA()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, format);
        QFETCH(QString, subject);
        const double ratio = model::ratio({0, 0, 0}, {0x0d, 0x86, 0x3e});
        // Guards the premise of the test: from 4.495 up the ratio rounds to 4.50, and below 4.5 it
        // is no AA. A colour outside this narrow span would let a program that grades the rounded
        // number pass.
        QVERIFY(ratio >= 4.495 && ratio < 4.5);
        QCOMPARE(QString::number(ratio, 'f', 4), "4.4967");
        const Run r = run(arguments + QStringList{"--format", format});
        QCOMPARE(r.status, 0);
        QString grade, printed;
        if (format == u"json") {
            for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array()) {
                const QJsonObject o = v.toObject();
                // An empty subject takes the first object. The ratio is called "ratio" in the
                // answer of --contrast and "contrast" in the list, so both names are tried.
                if (subject.isEmpty() || o.value("identifier").toString() == subject) {
                    grade = o.value("grade").toString();
                    const double shown = o.contains("ratio") ? o.value("ratio").toDouble()
                                                             : o.value("contrast").toDouble();
                    QVERIFY(std::abs(shown - ratio) < 1e-9);
                    break;
                }
            }
        } else {
            QList<QByteArray> lines = r.out.split('\n');
            // The header would otherwise be taken as the first result where the subject is empty.
            if (format == u"csv")
                lines.removeFirst();
            for (const QByteArray &line : lines) {
                if (!subject.isEmpty() && !line.startsWith(subject.toLatin1()))
                    continue;
                // The ratio and the grade are the last two fields in both formats, whatever comes
                // before them. simplified() turns the double blanks between text columns into
                // single ones, so that split() gives no empty fields.
                const QList<QByteArray> fields =
                    format == u"csv" ? line.split(',') : line.simplified().split(' ');
                grade = QString::fromLatin1(fields.last());
                printed = QString::fromLatin1(fields.at(fields.size() - 2));
                break;
            }
            // CSV writes the number as JSON does; text to two decimals.
            QVERIFY2(format == u"csv" ? printed.startsWith(u"4.4967") : printed == u"4.50",
                     qPrintable(printed));
        }
        QCOMPARE(grade, "AA-large");
        // And it is not among those that reach AA.
        if (!subject.isEmpty()) {
            // The limit must use the same unrounded number as the grade: a list asked for 4.5
            // leaves black out although its ratio would be printed as 4.50.
            const Run aa = run({"--list", "--min-contrast", "4.5", "--on", "#0d863e"});
            QVERIFY2(!aa.out.contains(subject.toLatin1() + ' '), aa.out.constData());
        }
    }

    // A constant the template has nothing for is said on standard error
    // by its identifier (and its line) and left out; the others are
    // printed, and the status is 1.
    void aTemplateLeavesOutWhatItCannotFill_data()
    {
        // "printed" and "said" are pieces to be found in standard output and standard error. An
        // empty "input" means that the program is run without anything written to its standard
        // input.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QByteArray>("said");
        // The filter lets through constants with a CSS counterpart and clLtRed, which has none.
        // The rest of the list is printed in spite of it.
        QTest::newRow("the list") << QStringList{"--list", "--filter", "red", "--template",
                                                 "%id %css"}
                                  << QByteArray() << QByteArray("clIndianRed indianred\n")
                                  << QByteArray("%css cannot be filled in: clLtRed has no CSS "
                                                "counterpart\n");
        // clLtRed is #cc0000 exactly.
        QTest::newRow("the nearest of each line")
            << QStringList{"--nearest", "-", "--count", "1", "--template", "%id %css"}
            << QByteArray("crimson\n#cc0000\n") << QByteArray("clCrimson crimson\n")
            << QByteArray("line 2: %css cannot be filled in: clLtRed has no CSS counterpart\n");
    }

    void aTemplateLeavesOutWhatItCannotFill()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, said);
        const Run r = input.isEmpty() ? run(arguments) : runWithInput(arguments, input);
        // Status 1 although something was printed: a script that looks at the status alone learns
        // that the output is incomplete.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(said), r.err.constData());
        QVERIFY2(r.out.contains(printed), r.out.constData());
        // The constant left out must not appear in part either, such as its identifier with
        // nothing after it.
        QVERIFY(!r.out.contains("clLtRed"));
    }

    // Every command in every format: CSV a header line and one row a
    // result, JSON one object a result with the same keys, text one line a
    // result.
    void everyFormat_data()
    {
        // "header" is the first line of the CSV and at the same time the list of keys to look up
        // in the JSON. "results" is -1 where the number is not fixed in advance.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("results");
        QTest::newRow("list") << QStringList{"--list"}
                              << "identifier,red,green,blue,value,decimal,hsl,oklch" << 140;
        QTest::newRow("nearest") << QStringList{"--nearest", "crimson", "--count", "4"}
                                 << "identifier,red,green,blue,value,decimal,hsl,oklch,deltaE,"
                                    "input,colour,mapped,alpha"
                                 << 4;
        QTest::newRow("nearest with a least contrast")
            << QStringList{"--nearest", "crimson", "--min-contrast", "4.5", "--count", "2"}
            << "identifier,red,green,blue,value,decimal,hsl,oklch,deltaE,contrast,input,colour,"
               "mapped,alpha"
            << 2;
        // Two colours with two constants each make four results under one header; the input column
        // tells them apart.
        QTest::newRow("several nearest")
            << QStringList{"--nearest", "crimson", "--nearest", "navy", "--count", "2"}
            << "identifier,red,green,blue,value,decimal,hsl,oklch,deltaE,input,colour,mapped,alpha"
            << 4;
        // Two results for one colour, because white and black are the grounds when no --on is
        // given.
        QTest::newRow("contrast") << QStringList{"--contrast", "crimson"}
                                  << "foreground,background,ratio,grade" << 2;
        QTest::newRow("contrast on a colour")
            << QStringList{"--contrast", "crimson", "--on", "navy"}
            << "foreground,background,ratio,grade" << 1;
        QTest::newRow("simulate") << QStringList{"--simulate", "crimson", "--vision", "tritan"}
                                  << "colour,vision,severity,simulated" << 1;
        QTest::newRow("confusable")
            << QStringList{"--confusable", "deutan"} << "first,second,deltaE,simulatedDeltaE" << -1;
    }

    void everyFormat()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, header);
        QFETCH(int, results);
        // The same question three times, and the formats are then held against one another: text
        // gives the number of results, the CSV and the JSON their values.
        const Run text = run(arguments);
        const Run csv = run(arguments + QStringList{"--format", "csv"});
        const Run json = run(arguments + QStringList{"--format", "json"});
        for (const Run *r : {&text, &csv, &json}) {
            QCOMPARE(r->status, 0);
            QCOMPARE(r->err, QByteArray());
        }
        const QList<QByteArray> lines = text.out.trimmed().split('\n');
        // For a row with -1 the text output sets the number, and the CSV and the JSON must then
        // agree with it.
        if (results < 0)
            results = int(lines.size());
        QCOMPARE(lines.size(), results);
        const QList<QByteArray> rows = csv.out.trimmed().split('\n');
        QCOMPARE(QString::fromLatin1(rows.first()), header);
        QCOMPARE(rows.size(), results + 1);
        const QStringList columns = header.split(u',');
        const QJsonDocument document = QJsonDocument::fromJson(json.out);
        // A command with a single result may write one object instead of an array. array() is
        // empty for such a document, so the object is put in by hand and the loop below handles
        // both.
        QJsonArray objects = document.array();
        if (document.isObject())
            objects.append(document.object());
        QCOMPARE(objects.size(), results);
        for (int i = 0; i < results; ++i) {
            // A plain split at the commas is enough, as no value in these rows holds one: the
            // colours are given by name and the CSS notations use blanks. An input such as
            // "255,0,0" would be quoted and break this.
            const QList<QByteArray> fields = rows.at(i + 1).split(',');
            QCOMPARE(fields.size(), columns.size());
            const QJsonObject object = objects.at(i).toObject();
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QJsonValue value = object.value(columns.at(c));
                // A key that is missing is undefined, which is not the same as null: alpha is null
                // where no alpha was given and has to be there all the same.
                QVERIFY2(!value.isUndefined(), qPrintable(columns.at(c)));
                // Numbers are compared as numbers, so that two spellings of one value agree. A
                // null ends up in the last branch, where toString() gives the empty text that the
                // CSV has in its place.
                if (value.isDouble())
                    QVERIFY2(std::abs(fields.at(c).toDouble() - value.toDouble()) < 1e-9,
                             fields.at(c).constData());
                else if (value.isBool())
                    QCOMPARE(fields.at(c), value.toBool() ? "true" : "false");
                else
                    QCOMPARE(QString::fromUtf8(fields.at(c)), value.toString());
            }
            // The text line begins with the result's first field; with
            // several colours asked, with the colour it answers.
            const QByteArray input = object.value("input").toString().toUtf8() + "  ";
            // The check is for answers whose first column is the identifier; for the others the
            // last condition is true and lets them pass. With more than one --nearest the line
            // starts with the input and two blanks, then the identifier.
            QVERIFY2(lines.at(i).startsWith(arguments.count("--nearest") > 1
                                                ? input + fields.first()
                                                : fields.first()) ||
                         columns.first() != u"identifier",
                     lines.at(i).constData());
        }
    }

    // Every command's JSON is what QJsonDocument writes for the same values,
    // byte for byte (keys in order, four blanks a level, numbers in the
    // fewest digits): read back and written again by Qt's own writer, the
    // output is unchanged.
    void jsonIsWhatQtWrites_data()
    {
        // The rows need no expected text: the program's own output, parsed and written again by
        // Qt, is what it is compared with. A new command or key is covered by adding its
        // arguments.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList{"--list"};
        QTest::newRow("list filtered") << QStringList{"--list", "--filter", "blue"};
        QTest::newRow("list by red") << QStringList{"--list", "--order", "red"};
        QTest::newRow("list with a least contrast")
            << QStringList{"--list", "--min-contrast", "3", "--on", "navy"};
        // Reached by white alone, whose ratio on black is a whole number: the writer has to give
        // 21 as Qt does.
        QTest::newRow("list reaching 21")
            << QStringList{"--list", "--min-contrast", "21", "--on", "black"};
        QTest::newRow("nearest all") << QStringList{"--nearest", "crimson", "--count", "140"};
        QTest::newRow("nearest with a least contrast")
            << QStringList{"--nearest", "crimson", "--min-contrast", "4.5", "--count", "5"};
        QTest::newRow("nearest, several colours")
            << QStringList{"--nearest", "crimson", "--nearest", "navy", "--count", "2"};
        QTest::newRow("describe") << QStringList{"--describe", "rgb(30 144 255)"};
        QTest::newRow("contrast") << QStringList{"--contrast", "black"};
        QTest::newRow("contrast on several") << QStringList{
            "--contrast", "crimson", "--on", "navy", "--on", "white", "--on", "#123"};
        // A severity of 0.6 is a fraction and the one in the next row a whole number, so that both
        // ways of writing it are tried.
        QTest::newRow("simulate") << QStringList{"--simulate", "#ff8c00",    "--vision",
                                                 "deutan",     "--severity", "0.6"};
        QTest::newRow("simulate in full")
            << QStringList{"--simulate", "#ff8c00", "--vision", "deutan", "--severity", "1"};
        QTest::newRow("confusable") << QStringList{"--confusable", "deutan"};
        // Every ratio is at least 1, so no pair is left out: 140 constants in both directions make
        // 140 * 139 = 19460 objects, the longest output here.
        QTest::newRow("pairs") << QStringList{"--pairs", "--min-contrast", "1"};
        QTest::newRow("pairs as seen") << QStringList{
            "--pairs", "--min-contrast", "4.5", "--vision", "deutan", "--severity", "0.6"};
    }

    void jsonIsWhatQtWrites()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments + QStringList{"--format", "json"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // toJson() writes the keys sorted and four blanks a level, so it brings back the program's
        // bytes if they were written that way to begin with.
        const QByteArray byQt = document.toJson(QJsonDocument::Indented);
        // Where they part, the first line that differs.
        if (r.out != byQt) {
            // Comparing line by line makes the failure name the line; a comparison of the two
            // whole texts would show little of where they differ.
            const QList<QByteArray> ours = r.out.split('\n');
            const QList<QByteArray> theirs = byQt.split('\n');
            for (qsizetype i = 0; i < std::min(ours.size(), theirs.size()); ++i)
                QCOMPARE(ours.at(i), theirs.at(i));
        }
        // Catches what the loop cannot: one text that is the beginning of the other. With the
        // lines equal and the sizes equal, the bytes are equal.
        QCOMPARE(r.out.size(), byQt.size());
    }

    // --nearest with a least contrast shows what each constant reaches on
    // the background: WCAG 2.x relative luminance, computed here.
    void nearestShowsTheContrast_data()
    {
        // "background" is for the calculation in the test and "onArgument" for the command line.
        // Empty, it leaves --on out, and the program has to take white by itself.
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("onArgument");
        QTest::newRow("on white") << "#ffffff" << QString();
        QTest::newRow("on navy") << "#000080"
                                 << "navy";
        QTest::newRow("on black") << "#000000"
                                  << "black";
    }

    void nearestShowsTheContrast()
    {
        QFETCH(QString, background);
        QFETCH(QString, onArgument);
        // Written out here, apart from the program and from namespace model. Each channel is made
        // linear first: up to 0.04045 by a division, above it by the power 2.4. The weights add up
        // to 1, so white gives 1 and black 0.
        const auto luminance = [](const QColor &c) {
            const auto linear = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) +
                   0.0722 * linear(c.blue());
        };
        const double ground = luminance(QColor(background));
        QStringList arguments{"--nearest", "crimson", "--min-contrast", "3", "--count", "5"};
        if (!onArgument.isEmpty())
            arguments += QStringList{"--on", onArgument};
        const Run text = run(arguments);
        const Run json = run(arguments + QStringList{"--format", "json"});
        QCOMPARE(text.status, 0);
        QCOMPARE(json.status, 0);
        const QList<QByteArray> lines = text.out.trimmed().split('\n');
        const QJsonArray objects = QJsonDocument::fromJson(json.out).array();
        // One line of text for each object, so the same index in both is the same constant.
        QCOMPARE(objects.size(), lines.size());
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QJsonObject o = objects.at(i).toObject();
            const double fore = luminance(
                QColor(o.value("red").toInt(), o.value("green").toInt(), o.value("blue").toInt()));
            const double ratio = (std::max(fore, ground) + 0.05) / (std::min(fore, ground) + 0.05);
            // The ratio is worked out from the object's own red, green and blue, so a constant
            // that does not reach the 3 asked for fails here whatever the program claims for it.
            QVERIFY(ratio >= 3);
            QVERIFY2(std::abs(o.value("contrast").toDouble() - ratio) < 1e-9,
                     qPrintable(o.value("identifier").toString()));
            // The contrast is the last column of the text. Splitting at single blanks gives empty
            // fields between the columns, which does not matter for the last one.
            const QList<QByteArray> fields = lines.at(i).split(' ');
            QCOMPARE(fields.last(), QByteArray::number(ratio, 'f', 2));
        }
    }

    // The window's names for a colour vision work as the short ones do.
    void visionNames_data()
    {
        // The last row differs from the second by its capital letter alone, so names are taken
        // whatever their case.
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("longName");
        QTest::newRow("protanopia") << "protan"
                                    << "protanopia";
        QTest::newRow("deuteranopia") << "deutan"
                                      << "deuteranopia";
        QTest::newRow("tritanopia") << "tritan"
                                    << "tritanopia";
        QTest::newRow("Deuteranopia, as the window writes it") << "deutan"
                                                               << "Deuteranopia";
    }

    void visionNames()
    {
        QFETCH(QString, shortName);
        QFETCH(QString, longName);
        // Both lists of arguments end where the name of the vision belongs, so the short or the
        // long name can be put after either of them.
        for (const QStringList &arguments :
             {QStringList{"--simulate", "#ff8c00", "--vision"}, QStringList{"--confusable"}}) {
            const Run byShort = run(arguments + QStringList{shortName, "--format", "json"});
            const Run byLong = run(arguments + QStringList{longName, "--format", "json"});
            QCOMPARE(byLong.status, 0);
            QCOMPARE(byLong.err, QByteArray());
            // The outputs are equal byte for byte. As the answer of --simulate names the vision,
            // it must give the same name there whichever one was typed.
            QCOMPARE(byLong.out, byShort.out);
        }
    }

    // Wherever the colour forms are listed, the web's names are among them.
    void colorFormsNameTheWebsNames_data()
    {
        // The same list of forms comes from two places: the help, with status 0, and the message
        // about a text that is no colour, with status 2.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("a text that is no colour") << QStringList{"--nearest", "bluish"} << 2;
        QTest::newRow("a background that is no colour")
            << QStringList{"--contrast", "red", "--on", "#12"} << 2;
    }

    void colorFormsNameTheWebsNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        // Help goes to standard output and errors to standard error, so the two are joined and one
        // search serves both. simplified() makes each line break a blank, so a form that is
        // wrapped over two lines is still found.
        const QByteArray said = (r.out + r.err).simplified();
        for (const char *form :
             {"#rrggbb", "rgb(r, g, b)", "$00rrggbb", "identifier", "CSS name", "X11 name"})
            QVERIFY2(said.contains(form), form);
    }

    // A filtered GIMP palette is named after what it holds.
    void gimpPaletteName_data()
    {
        // The name repeats the filter as it was typed, capitals too, and the order asked for has
        // no part in it.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::newRow("every constant") << QStringList{"--list"} << "Name: Colour Palette";
        QTest::newRow("filtered") << QStringList{"--list", "--filter", "blue"}
                                  << "Name: Colour Palette (blue)";
        QTest::newRow("filtered, in another order")
            << QStringList{"--list", "--filter", "DARK", "--order", "green"}
            << "Name: Colour Palette (DARK)";
    }

    void gimpPaletteName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        const Run r = run(arguments + QStringList{"--format", "gpl"});
        QCOMPARE(r.status, 0);
        // The second line: the first one is the "GIMP Palette" by which the format is known.
        QCOMPARE(QString::fromUtf8(r.out.split('\n').at(1)), name);
    }

    // For colours drawn at random, the command line gives the model's
    // answers; and the confusable constants are those the definition
    // gives (at least 10 apart by CIEDE2000, less than 2 apart as seen),
    // in identifier order.
    void modelAnswers()
    {
        // A fixed seed gives the same colours on each run, so that a failure can be repeated.
        QRandomGenerator random(20261224);
        // The upper bound is left out by bounded(), so v lies between 0 and 0xFFFFFF. It is cut
        // into three channels: 0xdc143c gives 220, 20 and 60.
        auto any = [&] {
            const quint32 v = random.bounded(0x1000000u);
            return model::Rgb{int(v >> 16), int(v >> 8 & 0xFF), int(v & 0xFF)};
        };
        const QString visions[] = {"protan", "deutan", "tritan"};
        // Twelve rounds, with i % 3 choosing the vision: each of the three is tried on four
        // colours, at two severities each.
        for (int i = 0; i < 12; ++i) {
            const model::Rgb fg = any(), bg = any();
            const Run r =
                run({"--contrast", model::web(fg), "--on", model::web(bg), "--format", "json"});
            QCOMPARE(r.status, 0);
            const QJsonObject o = QJsonDocument::fromJson(r.out).array().first().toObject();
            const double ratio = model::ratio(fg, bg);
            QVERIFY(std::abs(o.value("ratio").toDouble() - ratio) < 1e-4);
            QCOMPARE(o.value("grade").toString(), model::grade(ratio));
            QCOMPARE(o.value("foreground").toString(), model::web(fg));
            QCOMPARE(o.value("background").toString(), model::web(bg));
            // Severities in tenths, as the model takes them: 10 is sent as "1.0" and 5 as "0.5".
            for (int tenths : {10, 5}) {
                const QString &name = visions[i % 3];
                const Run s = run({"--simulate", model::web(fg), "--vision", name, "--severity",
                                   QString::number(tenths / 10.0, 'f', 1), "--format", "json"});
                QCOMPARE(s.status, 0);
                const QJsonObject so = QJsonDocument::fromJson(s.out).object();
                const QColor seen(so.value("simulated").toString());
                const model::Rgb wanted = model::simulated(fg, name, tenths);
                // One step in each channel is allowed for: two calculations of the same value can
                // fall on either side of a half and round apart.
                QVERIFY2(std::abs(seen.red() - wanted.red) <= 1 &&
                             std::abs(seen.green() - wanted.green) <= 1 &&
                             std::abs(seen.blue() - wanted.blue) <= 1,
                         qPrintable(seen.name() + u' ' + model::web(wanted)));
                QCOMPARE(so.value("vision").toString(), name);
            }
        }
        std::vector<std::pair<QString, model::Rgb>> constants;
        for (const catalog::NamedColor &c : catalog::BuiltInColors) {
            // mid(1) takes off the dollar sign. "$00dc143c" becomes 0x00dc143c, with red in bits
            // 16 to 23, green in 8 to 15 and blue in 0 to 7.
            const uint value = QString::fromLatin1(c.valueText).mid(1).toUInt(nullptr, 16);
            constants.push_back(
                {QString::fromLatin1(c.identifier),
                 {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)}});
        }
        // Byte order of the identifiers, as the catalogue compares texts.
        std::sort(constants.begin(), constants.end(), [](const auto &x, const auto &y) {
            return x.first.toLatin1() < y.first.toLatin1();
        });
        for (const QString &vision : visions) {
            const Run r = run({"--confusable", vision, "--format", "json"});
            QCOMPARE(r.status, 0);
            QStringList wanted, shown;
            std::map<QString, std::pair<double, double>> distances;
            // b starts after a, so that each pair is looked at once and its names come in sorted
            // order, the way the program is expected to give them.
            for (std::size_t a = 0; a < constants.size(); ++a)
                for (std::size_t b = a + 1; b < constants.size(); ++b) {
                    const auto &[first, firstColor] = constants[a];
                    const auto &[second, secondColor] = constants[b];
                    const double real =
                        model::deltaE2000(model::lab(firstColor), model::lab(secondColor));
                    // The model is given the full ten tenths because the program is run without
                    // --severity. Both colours are changed first and the distance is taken between
                    // the results.
                    const double seen =
                        model::deltaE2000(model::lab(model::simulated(firstColor, vision, 10)),
                                          model::lab(model::simulated(secondColor, vision, 10)));
                    // Kept for every pair, not just the confusable ones, so that the distances of
                    // a pair wrongly shown can still be looked up.
                    distances[first + u' ' + second] = {real, seen};
                    if (real >= 10 && seen < 2)
                        wanted << first + u' ' + second;
                }
            for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array()) {
                const QJsonObject p = v.toObject();
                const QString pair =
                    p.value("first").toString() + u' ' + p.value("second").toString();
                shown << pair;
                // Asked before distances[pair] is used: the brackets would quietly add an unknown
                // pair with distances of 0.
                QVERIFY2(distances.count(pair), qPrintable(pair));
                QVERIFY(std::abs(p.value("deltaE").toDouble() - distances[pair].first) < 1e-6);
                QVERIFY(std::abs(p.value("simulatedDeltaE").toDouble() - distances[pair].second) <
                        1e-6);
            }
            // Without a pair to find, two empty lists would be equal and the test would prove
            // nothing.
            QVERIFY(!wanted.isEmpty());
            // Compared as lists, so a pair missing, a pair too many and a wrong order all fail.
            QCOMPARE(shown, wanted);
        }
    }

    // Palette files for other programs parse back to the 140 values in the
    // order asked.
    void paletteFiles_data()
    {
        // The orders differ from row to row, so a format that wrote the constants in an order of
        // its own would be found out.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("order");
        QTest::newRow("GIMP palette by name") << "gpl"
                                              << "name";
        QTest::newRow("GIMP palette by blue") << "gpl"
                                              << "blue";
        QTest::newRow("CSS by red") << "css"
                                    << "red";
    }

    void paletteFiles()
    {
        QFETCH(QString, format);
        QFETCH(QString, order);
        const Run r = run({"--list", "--format", format, "--order", order});
        QCOMPARE(r.status, 0);
        // The CSV in the same order is the measure: its rows are tested elsewhere, and here each
        // palette must hold the same constants in the same places.
        const Run csv = run({"--list", "--format", "csv", "--order", order});
        QList<QByteArray> wanted = csv.out.trimmed().split('\n');
        wanted.removeFirst();
        QList<QByteArray> lines = r.out.trimmed().split('\n');
        QList<QByteArray> values;
        if (format == u"gpl") {
            QCOMPARE(lines.mid(0, 4), (QList<QByteArray>{"GIMP Palette", "Name: Colour Palette",
                                                         "Columns: 5", "#"}));
            // Three numbers, each padded with blanks to three places, then a tab and the
            // identifier. The pattern runs from start to end of the line, so nothing may follow
            // the name.
            const QRegularExpression line(
                QStringLiteral("^([ \\d]{3}) ([ \\d]{3}) ([ \\d]{3})\t(cl\\w+)$"));
            for (const QByteArray &l : lines.mid(4)) {
                const QRegularExpressionMatch m = line.match(QString::fromLatin1(l));
                QVERIFY2(m.hasMatch(), l.constData());
                // Brought into the form of the first four CSV columns. The numbers go through
                // toInt() to lose their padding: "  0" becomes "0".
                values.append(m.captured(4).toLatin1() + ',' +
                              QByteArray::number(m.captured(1).trimmed().toInt()) + ',' +
                              QByteArray::number(m.captured(2).trimmed().toInt()) + ',' +
                              QByteArray::number(m.captured(3).trimmed().toInt()));
            }
        } else {
            QCOMPARE(lines.first(), ":root {");
            QCOMPARE(lines.last(), "}");
            const QRegularExpression line(QStringLiteral("^  --(cl\\w+): #([0-9a-f]{6});$"));
            // From the second line to the last but one: the opening ":root {" and the closing
            // brace were checked above and are no colours.
            for (const QByteArray &l : lines.mid(1, lines.size() - 2)) {
                const QRegularExpressionMatch m = line.match(QString::fromLatin1(l));
                QVERIFY2(m.hasMatch(), l.constData());
                const QColor c(u'#' + m.captured(2));
                values.append(m.captured(1).toLatin1() + ',' + QByteArray::number(c.red()) + ',' +
                              QByteArray::number(c.green()) + ',' + QByteArray::number(c.blue()));
            }
        }
        // Checked first, because at() below needs an entry for each row of the CSV.
        QCOMPARE(values.size(), 140);
        for (qsizetype i = 0; i < wanted.size(); ++i)
            QCOMPARE(values.at(i), wanted.at(i).split(',').mid(0, 4).join(','));
    }

    void filter_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("identifiers");
        // clAquamaria does not hold "marine"; it is found by its CSS name. Capitals make no
        // difference.
        QTest::newRow("by CSS name") << QStringList{"--list", "--filter", "MARINE"} << 0
                                     << QStringList{"clAquamaria", "clMediumAquamarina"};
        // The header's first field is expected along with the constants, since the test reads the
        // first field of every line. The order by red puts the two the other way round than the
        // order by name.
        QTest::newRow("in red order, as CSV")
            << QStringList{"--list", "--filter", "marine", "--order", "red", "--format", "csv"} << 0
            << QStringList{"identifier", "clMediumAquamarina", "clAquamaria"};
        QTest::newRow("no match") << QStringList{"--list", "--filter", "zzz"} << 1 << QStringList{};
    }

    void filter()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, identifiers);
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        QCOMPARE(r.err, QByteArray());
        QStringList shown;
        // Cutting at the comma and then at the blank serves both formats: a line "clX
        // RGB=240,248,255" is first cut to "clX  RGB=240" and then to "clX"; a CSV row is done
        // after the first cut.
        for (const QByteArray &line : r.out.split('\n'))
            if (!line.isEmpty())
                shown.append(QString::fromLatin1(line.split(',').first().split(' ').first()));
        QCOMPARE(shown, identifiers);
        // Does not depend on the row: the number of constants that "blue" finds, by identifier or
        // CSS name, is pinned each time.
        QCOMPARE(run({"--list", "--filter", "blue"}).out.count('\n'), 20);
    }

    void cssCounterpartsInJson()
    {
        // Looks at every constant once, counting how its CSS counterpart compares with it and
        // keeping clMediumPurple for a closer look at the end.
        const Run r = run({"--list", "--format", "json"});
        QMap<QString, int> counts;
        QJsonObject purple;
        for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array()) {
            const QJsonObject o = v.toObject();
            ++counts[o.value("cssStatus").toString()];
            const QString status = o.value("cssStatus").toString();
            // The distance and the value of the CSS colour are given where they differ from the
            // constant's and are null otherwise; "css" is null where there is no counterpart. A
            // missing key is undefined, not null, so for most constants it would fail here.
            QCOMPARE(o.value("cssDeltaE").isNull(), status != u"differs");
            QCOMPARE(o.value("cssValue").isNull(), status != u"differs");
            QCOMPARE(o.value("css").isNull(), status == u"none");
            if (o.value("identifier").toString() == u"clMediumPurple")
                purple = o;
        }
        // The four numbers add up to the 140 constants: 123 + 5 + 8 + 4. A status spelled in
        // another way would be one more entry and fail as well.
        QCOMPARE(counts, (QMap<QString, int>{
                             {"same", 123}, {"differs", 5}, {"same-value", 8}, {"none", 4}}));
        QCOMPARE(purple.value("css").toString(), "mediumpurple");
        QCOMPARE(QString::number(purple.value("cssDeltaE").toDouble(), 'f', 2), "53.90");
        // CSS Color 4 gives mediumpurple as #9370db.
        QCOMPARE(purple.value("cssValue").toString(), "#9370db");
    }

    // A command that finds nothing says nothing and ends with status 1, as
    // grep does, whatever the format.
    void nothingFound_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // On #777 white reaches about 4.48 and black about 4.69, so no colour comes near 21.
        QTest::newRow("no constant reaches the contrast")
            << QStringList{"--nearest", "white", "--min-contrast", "21", "--on", "#777"};
        QTest::newRow("no constant reaches the contrast, JSON") << QStringList{
            "--nearest", "white", "--min-contrast", "21", "--on", "#777", "--format", "json"};
        QTest::newRow("the filter finds none") << QStringList{"--list", "--filter", "zzz"};
        QTest::newRow("no constant legible on grey")
            << QStringList{"--list", "--min-contrast", "21", "--on", "#777"};
        // The contrast is taken on white, as no --on is given, and the colours the filter leaves
        // are too light for 7. The filter and the limit each find something alone; together they
        // find nothing.
        QTest::newRow("no white legible on white")
            << QStringList{"--list", "--min-contrast", "7", "--filter", "white", "--format", "csv"};
        QTest::newRow("the filter finds none, JSON")
            << QStringList{"--list", "--filter", "zzz", "--format", "json"};
        QTest::newRow("no confusable pair")
            << QStringList{"--confusable", "deutan", "--severity", "0.5"};
        QTest::newRow("no confusable pair, JSON")
            << QStringList{"--confusable", "tritan", "--severity", "0.1", "--format", "json"};
    }

    void nothingFound()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments);
        QCOMPARE(r.status, 1);
        // Empty in every format: no header in CSV, no "[]" in JSON. A program that reads the
        // output has to look at the status before it parses.
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QByteArray());
    }

    // What a colour text says beyond its colour is noted on standard error,
    // the answer unchanged.
    void notesOnTheColor_data()
    {
        // "printed" and "note" are compared whole, so an answer with more lines or a second note
        // fails.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("note");
        QTest::newRow("alpha") << QStringList{"--nearest", "rgb(220 20 60 / 50%)", "--count", "1"}
                               << "clCrimson  $00dc143c  0.00\n"
                               << "colorpalette: \"rgb(220 20 60 / 50%)\": alpha 50% ignored\n";
        // The alpha here is two hexadecimal digits: 0x80 is 128, and 128 / 255 is 50.2%. White is
        // used as if it were opaque, hence the full 21.00 for black.
        QTest::newRow("alpha of a background")
            << QStringList{"--contrast", "black", "--on", "#ffffff80"} << "21.00  AAA\n"
            << "colorpalette: \"#ffffff80\": alpha 50.2% ignored\n";
        // #ff0b0c on black by WCAG 2.x: (0.2126 + 0.7152 * lin(11) + 0.0722 *
        // lin(12) + 0.05) / 0.05 = 5.3052.
        QTest::newRow("outside sRGB")
            << QStringList{"--contrast", "color(display-p3 1 0 0)", "--on", "black"} << "5.31  AA\n"
            << "colorpalette: \"color(display-p3 1 0 0)\" lies outside sRGB: mapped into it as "
               "#ff0b0c\n";
    }

    void notesOnTheColor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QFETCH(QString, note);
        const Run r = run(arguments);
        // A note is not an error: the status stays 0, so a script that does not read standard
        // error sees no difference.
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), printed);
        QCOMPARE(QString::fromUtf8(r.err), note);
    }

    // --list --min-contrast on several backgrounds and thresholds, and
    // --pairs for several visions and severities, against the model.
    void legibleAgainstTheModel()
    {
        // A catalogue filled by the test itself from the built-in table. It supplies identifiers
        // and channels; the ratios come from namespace model.
        catalog::ColorCatalog colors;
        for (const catalog::NamedColor &c : catalog::BuiltInColors)
            colors.AddColor(c.identifier, c.valueText);
        const auto ratio = model::ratio;
        // Entries are numbered from 1 up to and including Count(), as the loops below run.
        const auto rgbOf = [&](int entry) {
            return model::Rgb{colors.Red(entry), colors.Green(entry), colors.Blue(entry)};
        };
        // The text is what the command line gets and the colour is what it must be read as,
        // written out so that a mistake in reading it shows up as a wrong contrast.
        const struct
        {
            const char *text;
            model::Rgb color;
        } grounds[] = {{"white", {255, 255, 255}},
                       {"black", {0, 0, 0}},
                       {"clNavy", {0, 0, 128}},
                       {"#777", {0x77, 0x77, 0x77}},
                       {"hsl(60 100% 50%)", {255, 255, 0}}};
        for (const auto &ground : grounds)
            for (double least : {3.0, 4.5, 7.0}) {
                // QString::number() writes 3.0 as "3" and 4.5 as "4.5".
                const Run r = run({"--list", "--min-contrast", QString::number(least), "--on",
                                   ground.text, "--format", "json"});
                QStringList wanted;
                for (int entry = 1; entry <= colors.Count(); ++entry)
                    if (ratio(rgbOf(entry), ground.color) >= least)
                        wanted.append(QString::fromStdString(colors.Identifier(entry).str()));
                wanted.sort();
                // Some of the combinations have no answer: on #777 nothing reaches 7, black being
                // the best with about 4.69. The status is then 1 and the output empty, which
                // parses to no rows.
                QCOMPARE(r.status, wanted.isEmpty() ? 1 : 0);
                QStringList shown;
                for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array()) {
                    const QJsonObject o = v.toObject();
                    shown.append(o.value("identifier").toString());
                    // The ratio is worked out again from the channels in the row, so the row must
                    // agree with itself as well as with the model's list.
                    const model::Rgb c{o.value("red").toInt(), o.value("green").toInt(),
                                       o.value("blue").toInt()};
                    QVERIFY(std::abs(o.value("contrast").toDouble() - ratio(c, ground.color)) <
                            1e-9);
                }
                QCOMPARE(shown, wanted); // name order
            }
        // A null pointer leaves the option out. Without a vision the colours are compared as they
        // are; without a severity the vision has its full strength.
        const struct
        {
            const char *least;
            const char *vision;
            const char *severity;
        } cases[] = {{"4.5", nullptr, nullptr},
                     {"7", "protan", "1.0"},
                     {"4.5", "deutan", "0.6"},
                     {"3", "tritan", "0.3"},
                     // Achromatopsia takes no severity.
                     {"10", "achromat", nullptr}};
        for (const auto &c : cases) {
            QStringList arguments{"--pairs", "--min-contrast", c.least, "--format", "json"};
            if (c.vision)
                arguments += QStringList{"--vision", c.vision};
            if (c.severity)
                arguments += QStringList{"--severity", c.severity};
            const Run r = run(arguments);
            QCOMPARE(r.status, 0);
            const QJsonArray pairs = QJsonDocument::fromJson(r.out).array();
            std::map<QString, model::Rgb> seen;
            for (int entry = 1; entry <= colors.Count(); ++entry) {
                model::Rgb color = rgbOf(entry);
                // The text is turned into tenths, "0.6" into 6. Rounding is needed, as a product
                // such as 0.3 * 10 need not be a whole number exactly and a plain cast would cut
                // it down.
                if (c.vision)
                    color = model::simulated(
                        color, c.vision,
                        c.severity ? int(std::lround(std::stod(c.severity) * 10)) : 10);
                seen[QString::fromStdString(colors.Identifier(entry).str())] = color;
            }
            // Goes through every ordered pair, so two different constants count twice, once for
            // each as the text. Constants of equal colour are still different names and are told
            // apart by them.
            int wanted = 0;
            for (const auto &[f, fc] : seen)
                for (const auto &[b, bc] : seen)
                    wanted += f != b && ratio(fc, bc) >= std::stod(c.least);
            QCOMPARE(pairs.size(), qsizetype(wanted));
            // Starts above 21, so the first pair passes. After it no ratio may be larger than the
            // one before: the most legible pairs come first.
            double previous = 22;
            for (const QJsonValue &v : pairs) {
                const QJsonObject o = v.toObject();
                // at() throws on an identifier the catalogue does not have, where the brackets
                // would take it for black.
                const double expected = ratio(seen.at(o.value("foreground").toString()),
                                              seen.at(o.value("background").toString()));
                QVERIFY(std::abs(o.value("ratio").toDouble() - expected) < 1e-9);
                QVERIFY(o.value("ratio").toDouble() <= previous);
                previous = o.value("ratio").toDouble();
            }
        }
    }

    // Output that cannot be written is an error: one line, status 1.
    void writeErrors_data()
    {
        // On /dev/full every write fails as on a full disk. The second row starts the program with
        // descriptor 1 closed. exec puts the program in the shell's place, so the status read is
        // the program's own.
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a full disk") << "exec \"$0\" \"$@\" >/dev/full"
                                     << "No space left";
        QTest::newRow("standard output closed") << "exec \"$0\" \"$@\" >&-"
                                                << "Bad file";
    }

    void writeErrors()
    {
        QFETCH(QString, shell);
        QFETCH(QString, reason);
        // Three ways of printing are tried: a long list, JSON, and the single line of --version.
        // Short output can stay in a buffer until the end, and a failure there has to be noticed
        // too.
        for (const QStringList &arguments :
             {QStringList{"--list"}, QStringList{"--nearest", "red", "--format", "json"},
              QStringList{"--version"}}) {
            const Run r = run(arguments, {}, shell);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY2(r.err.startsWith("colorpalette: cannot write the output: ") &&
                         r.err.contains(reason.toUtf8()),
                     r.err.constData());
        }
    }

    // --nearest - answers each line of standard input in order; a line
    // that is no colour is said on standard error with its number, the rest
    // still answered, and the status is 2; none reaching the ratio, 1.
    void nearestLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<int>("status");
        // One constant for each line read, so that a row can spell out the whole output. Each
        // answer is led by the text it answers and two blanks.
        const QStringList one{"--nearest", "-", "--count", "1"};
        QTest::newRow("one line") << one << QByteArray("red\n") << "red  " + RedLine << QByteArray()
                                  << 0;
        QTest::newRow("in the order given")
            << one << QByteArray("navy\nred\n#ffffff\n")
            << "navy  " + NavyLine + "red  " + RedLine + "#ffffff  " + WhiteLine << QByteArray()
            << 0;
        // The bad line is counted and named but gives no output; the line after it is still
        // answered. The message goes on after this beginning, hence the comparison by startsWith()
        // below.
        QTest::newRow("a bad line among good ones")
            << one << QByteArray("red\n#ggg\nnavy\n") << "red  " + RedLine + "navy  " + NavyLine
            << QByteArray("colorpalette: line 2: \"#ggg\" is not a colour") << 2;
        // The last line counts although no line break follows it.
        QTest::newRow("the last line without its end")
            << one << QByteArray("red\nnavy") << "red  " + RedLine + "navy  " + NavyLine
            << QByteArray() << 0;
        QTest::newRow("lines ended by CR LF")
            << one << QByteArray("red\r\nnavy\r\n") << "red  " + RedLine + "navy  " + NavyLine
            << QByteArray() << 0;
        // Blank lines are passed over without a message, and the blanks and the tab around "red"
        // are gone from the text shown in front of the answer.
        QTest::newRow("blank lines and blanks around a colour")
            << one << QByteArray("\n  red \t\n\t\n \n") << "red  " + RedLine << QByteArray() << 0;
        // The whole line is dropped, its tail included: the next answer is for "red", and no
        // second message comes from what is left of the long line.
        QTest::newRow("a line beyond the bound")
            << one << QByteArray(5000, 'x') + "\nred\n"
            << "red  " + RedLine << QByteArray("colorpalette: line 1: longer than 4096 bytes\n")
            << 2;
        // 10 characters and 4087 blanks are 4097 bytes, one too many, although the colour without
        // its blanks would be read.
        QTest::newRow("a line of 4097 bytes")
            << one << "rgb(0 0 0)" + QByteArray(4087, ' ') + "\n"
            << QByteArray() << QByteArray("colorpalette: line 1: longer than 4096 bytes\n") << 2;
        // 10 and 4086 make 4096, the longest line taken. The CR belongs to the end of the line and
        // is not counted.
        QTest::newRow("a line of 4096 bytes and its CR")
            << one << "rgb(0 0 0)" + QByteArray(4086, ' ') + "\r\n"
            << "rgb(0 0 0)  " + BlackLine << QByteArray() << 0;
        // Shown to a reader cut short at 60 characters, as every outside text.
        QTest::newRow("a long colour cut short")
            << one << "rgb(0 0 0" + QByteArray(70, ' ') + ")\n"
            << "rgb(0 0 0" + QByteArray(51, ' ') + "\u2026  " + BlackLine << QByteArray() << 0;
        // The blank status of a note: an alpha left out is said with its line number, yet the
        // status is 0, unlike that of a line that is no colour.
        QTest::newRow("a note keeps its line's number")
            << one << QByteArray("red\nrgb(0 0 0 / 50%)\n")
            << "red  " + RedLine + "rgb(0 0 0 / 50%)  " + BlackLine
            << QByteArray("colorpalette: line 2: \"rgb(0 0 0 / 50%)\": alpha 50% ignored\n") << 0;
        QTest::newRow("a terminal escape on a line")
            << one << QByteArray("\x1b]0;T\x07\n") << QByteArray()
            << QByteArray("colorpalette: line 1: \"\\e]0;T\\x07\" is not a colour") << 2;
        // On #808080 no colour reaches 6: white is 3.95, black 5.32.
        QTest::newRow("no constant reaches the ratio")
            << QStringList{"--nearest", "-", "--min-contrast", "6", "--on", "#808080"}
            << QByteArray("red\nnavy\n") << QByteArray() << QByteArray() << 1;
        // Nothing asked and nothing found have the same status, 1, and no message.
        QTest::newRow("no line at all") << one << QByteArray() << QByteArray() << QByteArray() << 1;
        // The dash marks the place where standard input is read: the line "white" is answered
        // between navy and red, not before or after all the arguments.
        QTest::newRow("arguments and standard input in the order given")
            << QStringList{"--nearest", "navy", "--nearest", "-",
                           "--nearest", "red",  "--count",   "1"}
            << QByteArray("white\n")
            << "navy  " + NavyLine + "white  " + WhiteLine + "red  " + RedLine << QByteArray() << 0;
        // A text given as an argument has no line number in its message. The colours on both sides
        // of it are answered and the status is still 2.
        QTest::newRow("several arguments, one no colour")
            << QStringList{"--nearest", "navy", "--nearest", "bluish",
                           "--nearest", "red",  "--count",   "1"}
            << QByteArray() << "navy  " + NavyLine + "red  " + RedLine
            << QByteArray("colorpalette: \"bluish\" is not a colour") << 2;
        // One header for the whole output, not one for each line read, and the input column in
        // place of the prefix that text has.
        QTest::newRow("several as CSV, each row with its input")
            << QStringList{"--nearest", "-", "--count", "1", "--format", "csv"}
            << QByteArray("red\nnavy\n")
            << QByteArray("identifier,red,green,blue,value,decimal,hsl,oklch,deltaE,input,colour,"
                          "mapped,alpha\n"
                          "clRed,255,0,0,$00ff0000,16711680,hsl(0 100% 50%),"
                          "oklch(0.628 0.2577 29.23),0,red,#ff0000,false,\n"
                          "clNavy,0,0,128,$00000080,128,hsl(240 100% 25.1%),"
                          "oklch(0.2711 0.1879 264.05),0,navy,#000080,false,\n")
            << QByteArray() << 0;
        // A template is printed as it was given: the input is not put in front of it, even with
        // several colours.
        QTest::newRow("a template a line")
            << QStringList{"--nearest", "-", "--count", "1", "--template", "%id"}
            << QByteArray("255,0,0\nnavy\n") << QByteArray("clRed\nclNavy\n") << QByteArray() << 0;
    }

    void nearestLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, errors);
        QFETCH(int, status);
        const Run r = runWithInput(arguments, input);
        QCOMPARE(r.status, status);
        // Compared whole, so an extra blank or a line too many fails.
        QCOMPARE(r.out, printed);
        // Each message a line of its own, beginning as given.
        QCOMPARE(r.err.count('\n'), errors.isEmpty() ? 0 : 1);
        // An empty text begins every text, so for rows without a message the count of line breaks
        // above is what rules one out.
        QVERIFY2(r.err.startsWith(errors), r.err.constData());
        // The last byte, the line break, is left out as in badUse(). chopped() may not be asked to
        // take more than there is, hence the 0 for an empty text.
        for (char c : r.err.chopped(r.err.isEmpty() ? 0 : 1))
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, r.err.constData());
    }

    // The CSV quoter quotes an input that holds a comma; JSON carries the
    // colour as read, gamut-mapped and with its alpha.
    void nearestSaysWhatWasRead()
    {
        // Unquoted, the input would be read as three columns and push the colour, the mapping and
        // the alpha out of their places.
        const Run csv =
            runWithInput({"--nearest", "-", "--count", "1", "--format", "csv"}, "255,0,0\n");
        QCOMPARE(csv.status, 0);
        QVERIFY2(csv.out.endsWith(",0,\"255,0,0\",#ff0000,false,\n"), csv.out.constData());
        // CSS Color 4's gamut mapping takes display-p3 red to #ff0b0c (as
        // colorjs.io does); #ff000080's alpha is 128 / 255.
        const Run json = runWithInput({"--nearest", "-", "--count", "1", "--format", "json"},
                                      "color(display-p3 1 0 0)\n#ff000080\nnavy\n");
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        const QJsonArray rows = QJsonDocument::fromJson(json.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(rows.size(), 3);
        // One entry for each line sent, in the same order. An alpha of -1 cannot come from a
        // colour, so it can stand for none.
        const struct
        {
            const char *input, *color;
            bool mapped;
            double alpha; // -1: none given
        } wanted[] = {{"color(display-p3 1 0 0)", "#ff0b0c", true, -1},
                      {"#ff000080", "#ff0000", false, 128 / 255.0},
                      {"navy", "#000080", false, -1}};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            QCOMPARE(row.value("input").toString(), wanted[i].input);
            QCOMPARE(row.value("colour").toString(), wanted[i].color);
            // The default is the opposite of what is wanted, so a missing key or one that is no
            // boolean fails for either value.
            QCOMPARE(row.value("mapped").toBool(!wanted[i].mapped), wanted[i].mapped);
            if (wanted[i].alpha < 0)
                QVERIFY(row.value("alpha").isNull());
            else
                QVERIFY(std::abs(row.value("alpha").toDouble() - wanted[i].alpha) < 1e-9);
        }
    }

    // A script that writes a line and waits for its answer gets it before
    // it writes the next: each answer goes out as it comes.
    void nearestAnswersAsItComes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("text") << "text";
        QTest::newRow("csv") << "csv";
        QTest::newRow("json") << "json";
    }

    void nearestAnswersAsItComes()
    {
        QFETCH(QString, format);
        // Started by hand rather than by runWithInput(), which closes the input before it reads an
        // answer. Here the input has to stay open while the answers come.
        QProcess p;
        p.start(QStringLiteral(COLORPALETTE_PATH),
                {"--nearest", "-", "--count", "1", "--format", format});
        QVERIFY(p.waitForStarted(10000));
        QByteArray out;
        for (const char *line : {"red\n", "navy\n", "white\n"}) {
            // Makes the identifier from the line: 'r' less 32 is 'R', and the line break is cut
            // off, so "red\n" gives "clRed".
            const QByteArray identifier =
                QByteArray("cl") + char(line[0] - 32) + QByteArray(line + 1).chopped(1);
            p.write(line);
            // The expression is evaluated again until it is true or ten seconds have gone by. Each
            // time it adds what has arrived to out, so an answer that comes in pieces is still
            // found. A program that held its output back until the end of input would fail at the
            // first line.
            QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains(identifier),
                                     10000);
        }
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        // Takes what was written after the last answer, such as the end of the JSON array.
        out += p.readAllStandardOutput();
        // Each line is answered once: sending an answer early must not lead to its being written
        // again at the end.
        QCOMPARE(out.count("clRed"), 1);
        if (format == u"json")
            QCOMPARE(QJsonDocument::fromJson(out).array().size(), 3);
    }

    // Standard input that cannot be read is said in one line, status 2.
    void nearestLinesUnreadable_data()
    {
        // "<&-" starts the program with standard input closed, and "</" gives it the root folder,
        // which can be opened but not read. Both reach the program as a failed read, each with a
        // reason of its own.
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("reason");
        QTest::newRow("closed") << "exec \"$0\" \"$@\" <&-"
                                << "Bad file";
        QTest::newRow("a folder") << "exec \"$0\" \"$@\" </"
                                  << "Is a directory";
    }

    void nearestLinesUnreadable()
    {
        QFETCH(QString, shell);
        QFETCH(QString, reason);
        // Standard input comes first and fails, with a colour after it, so that the test shows
        // whether the program goes on to its other arguments.
        const Run r = run({"--nearest", "-", "--nearest", "red", "--count", "1"}, {}, shell);
        QCOMPARE(r.status, 2);
        // The colours given as arguments are still answered.
        QCOMPARE(r.out, "red  " + RedLine);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("colorpalette: cannot read standard input: ") &&
                     r.err.contains(reason.toUtf8()),
                 r.err.constData());
    }

    // Output that cannot be written ends the reading: one line, status 1.
    void nearestLinesToAFullDisk()
    {
        // The status of a pipeline is that of its last command, here the program. With 100000
        // lines waiting, a program that went on after the failed write would repeat its message;
        // one line is allowed.
        const Run r =
            run({"--nearest", "-"}, {}, "yes red | head -100000 | exec \"$0\" \"$@\" >/dev/full");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("colorpalette: cannot write the output: "), r.err.constData());
    }

    // One colour in every notation, against published values (CSS's
    // crimson is rgb(220 20 60); its TColor $003C14DC as the component
    // library orders it) and an independent model of CSS Color 4's sample
    // code for Lab, LCH, OKLab and OKLCH.
    void describe_data()
    {
        // "printed" is the whole of the text output. The test also takes it apart for the names
        // and values that the CSV and the JSON must hold.
        QTest::addColumn<QString>("color");
        QTest::addColumn<QByteArray>("printed");
        // The value has red first after its zeros and the TColor has blue first: 220, 20, 60 is
        // dc143c in the one and 3C14DC in the other.
        QTest::newRow("crimson") << "crimson"
                                 << QByteArray("hex      #dc143c\n"
                                               "rgb      rgb(220 20 60)\n"
                                               "hsl      hsl(348 83.3% 47.1%)\n"
                                               "hwb      hwb(348 7.8% 13.7%)\n"
                                               "lab      lab(47.88 71.28 35.48)\n"
                                               "lch      lch(47.88 79.62 26.46)\n"
                                               "oklab    oklab(0.5712 0.2084 0.0762)\n"
                                               "oklch    oklch(0.5712 0.2219 20.09)\n"
                                               "value    $00dc143c\n"
                                               "decimal  14423100\n"
                                               "tcolor   $003C14DC\n"
                                               "nearest  clCrimson  0.00\n");
        // 0x80 = 128; a hue past 180.
        QTest::newRow("navy as a colour number")
            << "128"
            << QByteArray("hex      #000080\n"
                          "rgb      rgb(0 0 128)\n"
                          "hsl      hsl(240 100% 25.1%)\n"
                          "hwb      hwb(240 0% 49.8%)\n"
                          "lab      lab(11.34 40.96 -67.2)\n"
                          "lch      lch(11.34 78.7 301.36)\n"
                          "oklab    oklab(0.2711 -0.0195 -0.1869)\n"
                          "oklch    oklch(0.2711 0.1879 264.05)\n"
                          "value    $00000080\n"
                          "decimal  128\n"
                          "tcolor   $00800000\n"
                          "nearest  clNavy  0.00\n");
    }

    void describe()
    {
        QFETCH(QString, color);
        QFETCH(QByteArray, printed);
        const Run text = run({"--describe", color});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.err, QByteArray());
        QCOMPARE(text.out, printed);
        // CSV and JSON hold the same texts under the same names.
        const Run csv = run({"--describe", color, "--format", "csv"});
        const Run json = run({"--describe", color, "--format", "json"});
        QCOMPARE(csv.status, 0);
        QCOMPARE(json.status, 0);
        // The line break at the end makes the third, empty piece.
        const QList<QByteArray> rows = csv.out.split('\n');
        QCOMPARE(rows.size(), 3); // the header, the row, and the end
        // Splitting at the commas is enough here, as the colours described and the notations
        // printed hold none.
        const QList<QByteArray> names = rows[0].split(','), fields = rows[1].split(',');
        QCOMPARE(fields.size(), names.size());
        const QJsonObject object = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(object.keys().size(), names.size());
        for (const QByteArray &line : printed.split('\n')) {
            if (line.isEmpty())
                continue;
            // The name takes the first eight columns, padded with blanks, and the value begins
            // after the ninth: "hex      #dc143c" gives "hex" and "#dc143c".
            const QByteArray name = line.left(8).trimmed(), value = line.mid(9);
            const qsizetype column = names.indexOf(name);
            QVERIFY2(column >= 0, name.constData());
            // The text has the constant and its distance on one line. In CSV the column holds the
            // identifier alone, so the distance is put back for the comparison and looked up
            // separately in the JSON.
            if (name == "nearest") {
                QCOMPARE(fields[column] + "  0.00", value);
                QCOMPARE(object.value("deltaE").toDouble(), 0.0);
            } else {
                QCOMPARE(fields[column], value);
            }
            const QJsonValue held = object.value(QString::fromLatin1(name));
            // The decimal number is a number in JSON and the other notations are strings; both are
            // brought to bytes to be compared with the CSV field.
            QCOMPARE(held.isDouble() ? QByteArray::number(held.toInteger())
                                     : held.toString().toLatin1(),
                     fields[column]);
        }
        QCOMPARE(object.value("input").toString(), color);
        QCOMPARE(object.value("mapped").toBool(true), false);
    }

    // What the colour's text said beyond it is said, as for every command.
    void describeNotes()
    {
        // The colour is mapped before it is described, so the notations are those of #ff0b0c, and
        // the JSON says so too under "mapped". The note goes to standard error and leaves the JSON
        // on standard output whole.
        const Run r = run({"--describe", "color(display-p3 1 0 0)", "--format", "json"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray("colorpalette: \"color(display-p3 1 0 0)\" lies outside sRGB: "
                                   "mapped into it as #ff0b0c\n"));
        const QJsonObject object = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(object.value("hex").toString(), "#ff0b0c");
        QCOMPARE(object.value("mapped").toBool(false), true);
    }

    // The usage line names the program as it is typed; the rest of the
    // text is left as it is, whatever name the program was started by.
    void helpUnderAnotherName_data()
    {
        // Both names also occur inside the help: an "o" in "[options]", and "palette" in "the
        // palette window opens". Replacing the name wherever it stands, rather than in the usage
        // line, would spoil these words.
        QTest::addColumn<QString>("name");
        QTest::newRow("o") << "o";
        QTest::newRow("palette") << "palette";
    }

    void helpUnderAnotherName()
    {
        QFETCH(QString, name);
        const Run plain = run({"--help"});
        // exec -a sets the name that the program receives as its first argument, with no need for
        // a copy or a link of the file.
        const Run r = run({"--help"}, {}, QStringLiteral("exec -a %1 \"$0\" \"$@\"").arg(name));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, plain.out);
        QVERIFY(r.out.contains("[options]"));
        QVERIFY(r.out.contains("the palette window opens"));
    }

    void helpAllListsQtsOptions()
    {
        // The " <" after an option shows that its value is listed with it; --reverse takes none
        // and is looked for by name.
        const Run r = run({"--help-all"});
        QCOMPARE(r.status, 0);
        for (const char *option : {"--platform <", "--display <", "--style <", "--reverse"})
            QVERIFY2(r.out.contains(option), option);
    }

    // The options --help-all adds to --help are the ones that open the
    // window, each with its value or none, and no other option does.
    void windowOptionsAreTheHelpsAndTheSorters()
    {
        // An option line has two blanks, perhaps a short form and a comma, the long form, and
        // perhaps a value in angle brackets. Lines of description do not match, so what is caught
        // is the option without its explanation.
        const QRegularExpression optionLine(
            QStringLiteral("^  (?:-\\w, )?--([\\w-]+)(?: <[^>]+>)?"));
        const auto optionsIn = [&](const QByteArray &help) {
            QStringList options;
            for (const QByteArray &line : help.split('\n'))
                if (const auto m = optionLine.match(QString::fromUtf8(line)); m.hasMatch())
                    options.append(m.captured(0).trimmed());
            return options;
        };
        const Run help = run({"--help"});
        const Run helpAll = run({"--help-all"});
        QCOMPARE(help.status, 0);
        QCOMPARE(helpAll.status, 0);
        const QStringList own = optionsIn(help.out);
        QStringList added = optionsIn(helpAll.out);
        // Takes out one entry for each option of --help. What stays is what --help-all adds, in
        // the order in which it is printed.
        for (const QString &option : own)
            added.removeOne(option);
        QStringList listed;
        for (const QtWindowOption &o : QtWindowOptions()) {
            // Spelled as the help does it, such as "--style <style>", from the table that
            // classifyArguments() is tested with below. The comparison then covers the names, the
            // values and their order.
            QString option =
                QStringLiteral("--") + QString::fromLatin1(o.name.data(), o.name.size());
            if (o.takesValue())
                option += QStringLiteral(" <%1>").arg(
                    QString::fromLatin1(o.value.data(), o.value.size()));
            listed.append(option);
        }
        QCOMPARE(added, listed);

        // Calls the sorting function in the test's own process, without starting the program. The
        // program's name goes in front, where a real argument list has it.
        const auto use = [](std::vector<std::string> arguments) {
            arguments.insert(arguments.begin(), "colorpalette");
            return classifyArguments(arguments);
        };
        for (const QtWindowOption &o : QtWindowOptions()) {
            const std::string name(o.name);
            // The two usual spellings are tried for each option: one dash with the value as the
            // next argument, and two dashes with the value after an equals sign.
            std::vector<std::string> arguments{"-" + name};
            if (o.takesValue())
                arguments.push_back("value");
            QVERIFY2(use(arguments) == ArgumentUse::Window, name.c_str());
            QVERIFY2(use({"--" + name + (o.takesValue() ? "=value" : "")}) == ArgumentUse::Window,
                     name.c_str());
        }
        for (const QString &option : own) {
            const std::string name = option.section(u' ', 0, 0).toStdString();
            std::vector<std::string> arguments{name};
            // An option that needs a value gets "white", so that it is not sorted as one whose
            // value is missing.
            if (option.contains(u'<'))
                arguments.push_back("white");
            QVERIFY2(use(arguments) == ArgumentUse::CommandLine, name.c_str());
        }
    }

    // Qt's own options, with one dash or two, ask for the window: with no
    // display to open, it says so in one line and ends with status 1.
    void qtOptionsOpenTheWindow_data()
    {
        // The rows mix one dash with two, and a value after a blank with one after an equals sign.
        // The last one has two options at once, one of them without a value.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--style Fusion") << QStringList{"--style", "Fusion"};
        QTest::newRow("--platform xcb") << QStringList{"--platform", "xcb"};
        QTest::newRow("--display=:99") << QStringList{"--display=:99"};
        QTest::newRow("--display :99") << QStringList{"--display", ":99"};
        QTest::newRow("-display :99") << QStringList{"-display", ":99"};
        QTest::newRow("-style=Fusion -reverse") << QStringList{"-style=Fusion", "-reverse"};
    }

    void qtOptionsOpenTheWindow()
    {
        QFETCH(QStringList, arguments);
        // run() takes both display variables away and asks for the xcb platform, so opening the
        // window is bound to fail. The message about the display is the sign that the arguments
        // led to the window and not to the command line.
        const Run r = run(arguments);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains("display"), r.err.constData());
    }

    // Identifiers are found whatever the locale's idea of case: under a
    // Turkish one "I" is no capital "i".
    void turkishLocale()
    {
        // The locale is built in a temporary folder, which is deleted with its contents at the end
        // of the test, so nothing has to be installed for it.
        QTemporaryDir locales;
        QProcess define;
        define.start(QStringLiteral("localedef"),
                     {QStringLiteral("-i"), QStringLiteral("tr_TR"), QStringLiteral("-f"),
                      QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("tr_TR.UTF-8"))});
        // Also true where localedef is not there at all. The test is then skipped rather than
        // failed, as the program was not tried.
        if (!define.waitForFinished(60000) || define.exitCode() != 0)
            QSKIP("localedef cannot make a Turkish locale here");
        // LOCPATH makes the C library look in the temporary folder, and LC_ALL sets the locale
        // over whatever else the environment says.
        const QStringList turkish{QStringLiteral("LOCPATH=") + locales.path(),
                                  QStringLiteral("LC_ALL=tr_TR.UTF-8")};
        for (const char *name : {"indianred", "ivory", "indigo", "WHITE", "CLCRIMSON", "clIvory"}) {
            const Run r = run({"--nearest", name, "--count", "1"}, turkish);
            QCOMPARE(r.status, 0);
            // A distance of 0.00 means that the name was found and read as the constant's own
            // colour.
            QVERIFY2(r.out.endsWith("  0.00\n"), name);
        }
    }
};

// Makes a main() with a QCoreApplication, so the test itself needs no display; the programs it
// starts are processes of their own.
QTEST_GUILESS_MAIN(TestCommandLine)

#include "test_commandline.moc"
