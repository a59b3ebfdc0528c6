// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A colour from elsewhere, on the offscreen platform: pasted with Ctrl+V
// or dropped on the window, it makes its nearest constant the current row
// and names it in a tooltip; a text that is no colour changes nothing.
#include "colorlookup.h"
#include "featurefixture.h"
#include "platform/tapplication.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <memory>

// Drives a real window through the clipboard and through synthetic drag events, then reads back
// the current row, the text of the last tip and, for markup, the tooltip widget itself. Each test
// function, and each row of its data table, gets a new window from init, so no row depends on the
// selection, focus or filter another one left. The pipe made in initTestCase is the one thing the
// rows share. The tests with a _data function take their input and expected tip from that table,
// and the two drop tests build their own mime data.
class TestColorLookup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Found inside the form and not owned here: it dangles once cleanup has reset the form, until
    // the next init looks it up again.
    ColorLookup *lookup = nullptr;

    QString current() { return fixture::currentIdentifier(form); }

    // Removes the folder, and the pipe in it, when the test object is destroyed.
    QTemporaryDir folder;
    QString fifo;

    // Gives the label Qt shows tooltips in, or null while there is none. Qt makes and deletes that
    // label as tips come and go, so callers ask again each time and keep no pointer.
    static QLabel *tipLabel()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"qtooltip_label")
                return qobject_cast<QLabel *>(widget);
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Opened as an image, it would hold the thread for good: nobody
        // writes to it.
        fifo = folder.filePath(QStringLiteral("pipe"));
        // This runs before any data function, so outsideTextIsPlain_data can already put the
        // pipe's path into its markup.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    }

    void init()
    {
        form = fixture::startedWithFeatures();
        QVERIFY(form);
        lookup = form->findChild<ColorLookup *>(QStringLiteral("colorLookup"));
        QVERIFY(lookup);
        // Focus starts away from the list, so that paste can tell that the lookup itself moved it
        // to ScrollBox1.
        stored::BitBtn4(form)->setFocus();
    }

    void cleanup() { form.reset(); }

    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nearest");
        QTest::addColumn<QString>("tip");
        // One step of blue away from clCrimson, #dc143c: close enough to match, yet the distance
        // must not read 0.00.
        QTest::newRow("near crimson") << "#dc143d"
                                      << "clCrimson"
                                      << "Nearest to #dc143d: clCrimson, ΔE 0.27";
        // The leading zero does not make the number octal: 030 is 30, hex 1e, where octal would
        // give 24, hex 18. With 144 as 90 and 255 as ff the tip reads #1e90ff.
        QTest::newRow("a caption's triple") << "030,144,255"
                                            << "clDeepSkyBlue"
                                            << "Nearest to #1e90ff: clDeepSkyBlue, ΔE 0.00";
        // No constant has this exact colour, so the tip must show both the value the name stands
        // for and a distance well above zero.
        QTest::newRow("a CSS name") << "rebeccapurple"
                                    << "clDkSlateBlue"
                                    << "Nearest to #663399: clDkSlateBlue, ΔE 7.34";
        QTest::newRow("an X11 name") << "navajo white"
                                     << "clNavajoWhite"
                                     << "Nearest to #ffdead: clNavajoWhite, ΔE 0.00";
        QTest::newRow("an identifier, far down") << "yellowgreen"
                                                 << "clYellowGreen"
                                                 << "Nearest to #9acd32: clYellowGreen, ΔE 0.00";
    }

    void paste()
    {
        QFETCH(QString, text);
        QFETCH(QString, nearest);
        QFETCH(QString, tip);
        QGuiApplication::clipboard()->setText(text);
        // The key goes to the window and not to the list, so the shortcut has to work wherever the
        // focus is.
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(current(), nearest);
        QCOMPARE(lookup->lastTip(), tip);
        QVERIFY(stored::ScrollBox1(form)->hasFocus());
        // In view.
        const int top = fixture::currentRow(form) * 30 - 10 -
                        stored::ScrollBox1(form)->verticalScrollBar()->value();
        // Rows are 30 pixels high and the first begins at 20 (1 * 30 - 10), less what is scrolled
        // away. The whole row must lie inside the viewport, not just its top edge.
        QVERIFY(top >= 0 && top + 30 <= stored::ScrollBox1(form)->viewport()->height());
    }

    // What the palette cannot hold is named after the match: its colours
    // are opaque and in sRGB. 128 of 255 is 50.2%.
    void pasteSaysWhatIsLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("alpha in the space syntax") << "rgb(220 20 60 / 50%)"
                                                   << "Nearest to #dc143c: clCrimson, ΔE 0.00"
                                                   << "; alpha 50% ignored";
        QTest::newRow("alpha in #rrggbbaa") << "#ff000080"
                                            << "Nearest to #ff0000: clRed, ΔE 0.00"
                                            << "; alpha 50.2% ignored";
        // Only the fixed parts of the tip are compared here; the hex value the mapping arrives at
        // is left open.
        QTest::newRow("outside sRGB") << "color(display-p3 0 1 0)"
                                      << "Nearest to #"
                                      << "; mapped into sRGB";
        QTest::newRow("opaque and inside: nothing added")
            << "rgb(220 20 60 / 100%)"
            << "Nearest to #dc143c: clCrimson, ΔE 0.00"
            << "ΔE 0.00";
    }

    void pasteSaysWhatIsLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(lookup->lastTip().startsWith(start) && lookup->lastTip().endsWith(end),
                 qPrintable(lookup->lastTip()));
        // The ends alone would let a second note slip in between them. An expected end without a
        // semicolon, as in the opaque row, demands a tip with no note at all.
        QCOMPARE(lookup->lastTip().count(u';'), end.count(u';'));
    }

    void pasteOfNoColorChangesNothing()
    {
        stored::ScrollBox1(form)->setFocus();
        // Moves from row 1 to row 2, so that a failed lookup that jumped back to the start would
        // be noticed too.
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Down);
        // 256 is one more than a channel can hold: the text has the shape of a triple and must be
        // refused for its range, not clamped to 255.
        QGuiApplication::clipboard()->setText(QStringLiteral("256,0,0"));
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fixture::currentRow(form), 2);
        QVERIFY2(lookup->lastTip().startsWith(u"\"256,0,0\" is not a colour"),
                 qPrintable(lookup->lastTip()));
    }

    // Pasted text is data: never markup to render or load, shown cut short
    // on one line, however long or strange it is.
    void outsideTextIsPlain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an image from a named pipe")
            << QStringLiteral("<img src=\"%1\">").arg(fifo) << "\"<img src=";
        QTest::newRow("a heading") << "<h1>big</h1>"
                                   << "\"<h1>big</h1>\"";
        QTest::newRow("control characters") << "a\nb\x1b[2J"
                                            << "\"a\\nb\\e[2J\"";
        QTest::newRow("invisible characters") << "crimson\u200B\u2060\u2028"
                                              << "\"crimson\\u200B\\u2060\\u2028\"";
        // Of the 1024 characters the tip quotes 60, then an ellipsis inside the closing quote.
        QTest::newRow("a kilobyte, the longest taken")
            << QString(1024, u'x') << u'"' + QString(60, u'x') + u'\u2026' + u'"';
    }

    void outsideTextIsPlain()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The same text with no markup in it, as the tip must look.
        QString twin = text;
        // Square brackets keep the number of characters and lines but mean nothing to a rich text
        // label. A text without angle brackets is its own twin, and for it the escapes and the
        // length are what count.
        twin.replace(u'<', u'[').replace(u'>', u']');
        QGuiApplication::clipboard()->setText(twin);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(tipLabel() && tipLabel()->isVisible());
        const QSize plainSize = tipLabel()->sizeHint();

        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(lookup->lastTip().startsWith(shown), qPrintable(lookup->lastTip()));
        QVERIFY(!lookup->lastTip().contains(u'\n'));
        // Bounds the whole tip, wording included: echoing the kilobyte in full would exceed it.
        QVERIFY(lookup->lastTip().size() < 400);
        QTRY_VERIFY(tipLabel() && tipLabel()->isVisible());
        // Rendered markup would change the height: a heading is set in larger type, and an image
        // takes the place of its tag. Equal height means the tag was shown as text.
        QCOMPARE(tipLabel()->sizeHint().height(), plainSize.height());
    }

    void dropOfALinkAsksForAColor()
    {
        QMimeData data;
        // QMimeData offers URLs as text as well when no plain text is set, so the lookup has to
        // tell a link from a text instead of just asking for text.
        data.setUrls({QUrl(QStringLiteral("file:///etc/passwd"))});
        const QPoint at(400, 400);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(lookup->lastTip(), "A colour text was expected, not a link or a file");
    }

    void drop()
    {
        QMimeData data;
        // All three channels are equal, so the result does not depend on the order the digits are
        // read in; the leading 00 does not appear in the tip.
        data.setText(QStringLiteral("$00C6C6C6"));
        const QPoint at(400, 400);
        // The events only point to the mime data, which must outlive both. The enter comes first,
        // as in a real drag, and has to be accepted for a drop to follow.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(current(), "clSilver");
        QCOMPARE(lookup->lastTip(), "Nearest to #c6c6c6: clSilver, ΔE 0.00");
    }

    // The list and its current row never disagree: a constant the filter
    // hides is shown, the filter given up, before it becomes current.
    void lookUpWhatTheFilterHides_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("pasted, other rows left") << "blue" << 20 << false;
        QTest::newRow("dropped, other rows left") << "blue" << 20 << true;
        // With no row left there is no current row to start from either, so the lookup must manage
        // without one.
        QTest::newRow("pasted, no row left") << "zzz" << 0 << false;
        QTest::newRow("dropped, no row left") << "zzz" << 0 << true;
    }

    void lookUpWhatTheFilterHides()
    {
        QFETCH(QString, filter);
        QFETCH(int, left);
        QFETCH(bool, dropped);
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, filter);
        QCOMPARE(form->rows().count(), left);
        // Rows count from 1 and 0 means not listed. This makes sure the filter really hides the
        // constant, without which the rest would prove nothing.
        QCOMPARE(fixture::rowOf(form, QStringLiteral("clCrimson")), 0);
        // A line edit handles Ctrl+V itself, so the focus has to leave the filter field before the
        // paste.
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        if (dropped) {
            QMimeData data;
            data.setText(QStringLiteral("#dc143d"));
            const QPoint at(400, 400);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &drop);
        } else {
            QGuiApplication::clipboard()->setText(QStringLiteral("#dc143d"));
            QTest::keyClick(stored::ScrollBox1(form), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(current(), "clCrimson");
        QCOMPARE(form->rows().count(), 140);
        // The number of a row changes as the list grows back to 140, so the current row must be
        // the constant's place in the full list, not in the filtered one.
        QCOMPARE(fixture::currentRow(form), fixture::rowOf(form, QStringLiteral("clCrimson")));
        // The field is emptied and hidden but not deleted: the pointer found before the lookup is
        // still used here.
        QVERIFY(field->text().isEmpty());
        QVERIFY(!field->isVisible());
        QCOMPARE(lookup->lastTip(), "Nearest to #dc143d: clCrimson, ΔE 0.27");
    }

    // Offscreen there is neither an X server to grab nor a portal.
    void pickIsAMenuEntry()
    {
        auto *pick = form->findChild<QAction *>(QStringLiteral("pickFromScreen"));
        QVERIFY(pick);
        QCOMPARE(pick->text(), "Pick from screen");
        QVERIFY(!pick->shortcut().isEmpty());
        // The entry stays in the menu with its shortcut and is only disabled where picking cannot
        // work.
        QVERIFY(!pick->isEnabled());
    }
};

int main(int argc, char *argv[])
{
    // Widgets and the clipboard need the application object, so it is made before the tests and
    // outlives them.
    platform::TApplication application(argc, argv);
    TestColorLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_colorlookup.moc"
