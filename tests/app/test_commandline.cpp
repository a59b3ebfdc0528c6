// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The command line run as a process, as a script runs it: with no display
// and no sound server reachable, its exit status, its one line on standard
// error, and what it prints read back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QByteArray out, err;
};

Run run(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Were it to open a window or a tone, these would make it fail.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(COLORPALETTE_PATH), arguments);
    Run r;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void printsAndExitsZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("version") << QStringList{"--version"} << "colorpalette 1.1" << 1;
        QTest::newRow("help") << QStringList{"--help"} << "Usage: colorpalette [options]" << -1;
        QTest::newRow("list") << QStringList{"--list"}
                              << "clAliceblue  RGB=240,248,255    $00f0f8ff    15792383" << 140;
        QTest::newRow("list by red") << QStringList{"--list", "--order", "red"}
                                     << "clBlack  RGB=000,000,000    $00000000    0" << 140;
        QTest::newRow("list by blue, =") << QStringList{"--list", "--order=blue"}
                                         << "clBlack  RGB=000,000,000    $00000000    0" << 140;
        QTest::newRow("csv") << QStringList{"--list", "--format", "csv"}
                             << "identifier,red,green,blue,value,decimal" << 141;
        QTest::newRow("nearest") << QStringList{"--nearest", "#dc143d"}
                                 << "clCrimson  $00dc143c  0.27" << 3;
        QTest::newRow("nearest, one") << QStringList{"--nearest", "clSilver", "--count", "1"}
                                      << "clSilver  $00C6C6C6  0.00" << 1;
        QTest::newRow("nearest, all") << QStringList{"--nearest", " 255,255,255 ", "--count", "140"}
                                      << "clWhite  $00ffffff  0.00" << 140;
    }

    void printsAndExitsZero()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QFETCH(int, lines);
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        const QList<QByteArray> printed = r.out.trimmed().split('\n');
        QCOMPARE(QString::fromUtf8(printed.first()), firstLine);
        if (lines >= 0)
            QCOMPARE(printed.size(), lines);
    }

    void csvRows()
    {
        const Run r = run({"--list", "--format", "csv", "--order", "green"});
        QCOMPARE(r.status, 0);
        const QList<QByteArray> rows = r.out.split('\n');
        QCOMPARE(rows.at(1), "clBlack,0,0,0,$00000000,0");
        QVERIFY(rows.contains("clCrimson,220,20,60,$00dc143c,14423100"));
    }

    void json_data()
    {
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
        const QJsonArray array = QJsonDocument::fromJson(r.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(array.size(), count);
        const QJsonObject object = array.first().toObject();
        QCOMPARE(object.value("identifier").toString(), first);
        QStringList keys{"blue", "decimal", "green", "identifier", "red", "value"};
        if (hasDeltaE) {
            keys.append(QStringLiteral("deltaE"));
            keys.sort();
        }
        QCOMPARE(object.keys(), keys);
        if (first == u"clCrimson") {
            QCOMPARE(object.value("value").toString(), "$00dc143c");
            QCOMPARE(object.value("decimal").toInt(), 14423100);
            // Unrounded, nearest first.
            const double deltaE = object.value("deltaE").toDouble();
            QVERIFY(deltaE > 0 && deltaE < 1 && deltaE != std::round(deltaE * 100) / 100);
            QVERIFY(array.at(1).toObject().value("deltaE").toDouble() >= deltaE);
        }
    }

    // One line naming what is wrong, status 2, nothing on standard output.
    void badUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("unknown order") << QStringList{"--list", "--order", "purple"} << "purple";
        QTest::newRow("unknown format") << QStringList{"--list", "--format", "xml"} << "xml";
        QTest::newRow("csv for nearest")
            << QStringList{"--nearest", "red", "--format", "csv"} << "csv";
        QTest::newRow("count 0") << QStringList{"--nearest", "red", "--count", "0"} << "'0'";
        QTest::newRow("count 141") << QStringList{"--nearest", "red", "--count", "141"} << "141";
        QTest::newRow("count not a number")
            << QStringList{"--nearest", "red", "--count", "three"} << "three";
        QTest::newRow("not a colour") << QStringList{"--nearest", "#ggg"} << "#ggg";
        QTest::newRow("component too large")
            << QStringList{"--nearest", "rgb(256,0,0)"} << "rgb(256,0,0)";
        QTest::newRow("colour number too large")
            << QStringList{"--nearest", "16777216"} << "16777216";
        QTest::newRow("nearest without a colour") << QStringList{"--nearest"} << "nearest";
        QTest::newRow("both") << QStringList{"--list", "--nearest", "red"} << "--list";
        QTest::newRow("order without list") << QStringList{"--order", "red"} << "--order";
        QTest::newRow("a stray argument") << QStringList{"--list", "extra"} << "extra";
    }

    void badUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("colorpalette: "), r.err.constData());
        QVERIFY2(r.err.contains(named.toUtf8()), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)

#include "test_commandline.moc"
