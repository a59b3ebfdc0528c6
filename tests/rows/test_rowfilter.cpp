// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The filter, offscreen: rows narrowed as the user types, at the rows'
// own places, sorted as shown, and every row back on Escape.
#include "featurefixture.h"
#include "platform/beep.h"
#include "platform/tapplication.h"
#include "rowgeometry.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Drives the whole window through keys, clicks and its accessibility interface, and checks what
// filtering leaves in the rows, the scroll box, the field and the descriptions. A fresh window is
// started before a test runs, or before one data row of it, and dropped afterwards, so no filter
// text, sort order or current row carries over. This counter is the one state outside the window:
// the beep listener raises it, and tests read it to tell a sort, which sounds, from narrowing,
// which must not.
int tones = 0;

void countTone(int, int)
{
    // The arguments are ignored, since the tests only ask how often a tone was requested.
    ++tones;
}

} // namespace

class TestRowFilter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Looked up by object name at each use, because the field does not exist until the filter is
    // first opened. Tests must send Ctrl+F or the slash key before they use the result; until then
    // it is null.
    QLineEdit *field() { return form->findChild<QLineEdit *>(QStringLiteral("filterField")); }

    // Identifiers in the order the form holds its rows, so the same list shows both which rows are
    // left and how they are sorted.
    QStringList shownIdentifiers()
    {
        QStringList identifiers;
        for (const ColorRow &row : form->rows().rows())
            identifiers << row.identifier->text();
        return identifiers;
    }

private slots:
    // Set once for the whole run; init() resets only the count.
    void initTestCase() { platform::SetBeepListener(&countTone); }

    void init()
    {
        form = fixture::startedWithFeatures();
        QVERIFY(form);
        // Made when first opened, not with the window.
        QVERIFY(!field());
        // Zeroed after the window has started, so that a tone during start-up cannot count towards
        // a test.
        tones = 0;
    }

    // QtTest calls this after a failed check too, so the window goes even when a test returned
    // early.
    void cleanup() { form.reset(); }

    void narrowsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::newRow("blue") << "blue" << 20 << "clAliceblue";
        // Letter case is ignored: MARINE finds clAquamaria through its CSS name aquamarine, though
        // the identifier itself lacks those letters. The next row is the reverse, since "maria" is
        // in the identifier but not in aquamarine.
        QTest::newRow("through a CSS name") << "MARINE" << 2 << "clAquamaria";
        QTest::newRow("inside an identifier, not its CSS name") << "maria" << 1 << "clAquamaria";
        QTest::newRow("nothing") << "zzz" << 0 << "";
    }

    void narrowsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(QString, first);
        platform::TScrollBox *box = stored::ScrollBox1(form);
        // Scrolled down first, so that the later check for 0 shows that filtering goes back to the
        // top.
        box->verticalScrollBar()->setValue(300);
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field()->isVisible() && field()->hasFocus());
        QTest::keyClicks(field(), typed);
        QCOMPARE(form->rows().count(), rows);
        // Five controls belong to a row, so 20 rows make 100. Controls left behind by filtered
        // rows would raise the number.
        QCOMPARE(box->ControlCount(), 5 * rows);
        // value(0) gives an empty string for an empty list, which is what the "zzz" row expects;
        // first() would not allow an empty list.
        QCOMPARE(shownIdentifiers().value(0), first);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        // The k-th row shown on the line 30 k, at the rows' own offsets.
        for (const ColorRow &row : form->rows().rows()) {
            const int line = row.row * rowgeometry::Pitch;
            QCOMPARE(row.identifier->geometry(), rowgeometry::at(rowgeometry::Identifier, line));
            QCOMPARE(row.swatch->geometry(), rowgeometry::at(rowgeometry::Swatch, line));
        }
        // Skipped for an empty result, where the list has one child, the message, and another
        // description; nothingFoundSaysSo() covers that.
        if (rows) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(list->childCount(), rows);
            QCOMPARE(list->text(QAccessible::Description),
                     QStringLiteral("%1 of 140 colours").arg(rows));
            // Said on the field too, where the user is typing.
            QCOMPARE(field()->accessibleDescription(),
                     QStringLiteral("%1 of 140 colours").arg(rows));
        }
        QCOMPARE(tones, 0); // narrowing is no sort
    }

    void sortsWhatIsShownAndEscapeBringsAllBack()
    {
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Slash);
        QVERIFY(field()->hasFocus());
        QTest::keyClicks(field(), QStringLiteral("blue"));
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        const QStringList byRed = shownIdentifiers();
        QCOMPARE(byRed.size(), 20);
        QCOMPARE(byRed.first(), "clDkBlue");
        // One tone for the one click: opening the filter and typing "blue" added none.
        QCOMPARE(tones, 1);
        // Type-ahead among the rows left.
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(stored::ScrollBox1(form), QStringLiteral("cad"));
        QCOMPARE(fixture::currentIdentifier(form), "clCadetblue");

        // The rows had the focus from the type-ahead. Moving it to the field first makes the later
        // focus check prove that Escape gives it back.
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_Escape);
        QVERIFY(!field()->isVisible());
        QCOMPARE(form->rows().count(), 140);
        QVERIFY(fixture::model(form)->showsAll());
        // The row chosen while filtered is still current among all 140.
        QCOMPARE(fixture::currentIdentifier(form), "clCadetblue");
        QVERIFY(stored::ScrollBox1(form)->hasFocus());
        QCOMPARE(shownIdentifiers().first(), "clBlack"); // still in red order
        QVERIFY(QAccessible::queryAccessibleInterface(stored::ScrollBox1(form))
                    ->text(QAccessible::Description)
                    .isEmpty());
    }

    // Return, Enter or Down in the field goes to the rows that are left:
    // the focus moves, and the current row stays where it is still shown;
    // only where it is not does the first row left become current.
    void returnOrDownGoesToTheRows_data()
    {
        // Kept as a plain int in the table and cast back to Qt::Key where it is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::newRow("Return, current row still shown") << int(Qt::Key_Return) << "clCadetblue"
                                                         << "blue"
                                                         << "clCadetblue";
        QTest::newRow("Enter, current row still shown") << int(Qt::Key_Enter) << "clDkBlue"
                                                        << "blue"
                                                        << "clDkBlue";
        QTest::newRow("Down, current row still shown, far down")
            << int(Qt::Key_Down) << "clSteelBlue"
            << "blue"
            << "clSteelBlue";
        QTest::newRow("Return, current row filtered out") << int(Qt::Key_Return) << "clCrimson"
                                                          << "blue"
                                                          << "clAliceblue";
        QTest::newRow("Down, current row filtered out") << int(Qt::Key_Down) << "clCrimson"
                                                        << "MARINE"
                                                        << "clAquamaria";
        // An empty expected name stands for no current row.
        QTest::newRow("Return, nothing left") << int(Qt::Key_Return) << "clCrimson"
                                              << "zzz"
                                              << "";
    }

    void returnOrDownGoesToTheRows()
    {
        QFETCH(int, key);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, current);
        // Makes the row current before the filter opens, so the test knows which row should
        // survive or be replaced.
        fixture::model(form)->bringToView(fixture::entryOf(form, before));
        QCOMPARE(fixture::currentIdentifier(form), before);
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field()->hasFocus());
        QTest::keyClicks(field(), typed);
        QTest::keyClick(field(), static_cast<Qt::Key>(key));
        QVERIFY(stored::ScrollBox1(form)->hasFocus());
        QCOMPARE(fixture::currentIdentifier(form), current);
        QVERIFY(field()->isVisible()); // the filter stays
        // With nothing left there is no row to locate, so the checks on position end here.
        if (current.isEmpty())
            return;
        QCOMPARE(fixture::currentRow(form), fixture::rowOf(form, current));
        // In view, where the focus went.
        const int top = fixture::currentRow(form) * rowgeometry::Pitch + rowgeometry::BandTop -
                        stored::ScrollBox1(form)->verticalScrollBar()->value();
        // top is the band's offset within the viewport, after scrolling. The full 30 pixels must
        // fit: in a viewport 300 high, 270 passes and 271 fails.
        QVERIFY2(top >= 0 && top + 30 <= stored::ScrollBox1(form)->viewport()->height(),
                 qPrintable(QString::number(top)));
    }

    // An empty result says so in the list, the text quoted as typed but
    // cut short and its control characters made visible.
    void nothingFoundSaysSo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("typed") << "zzz"
                               << "No colour matches zzz";
        QTest::newRow("a tab pasted") << "z\tz"
                                      << "No colour matches z\\tz";
        QTest::newRow("invisible characters pasted") << "z\u200Bz\u00AD\uE000"
                                                     << "No colour matches z\\u200Bz\\u00AD\\uE000";
        // Of 100 letters the first 60 are kept and one ellipsis follows.
        QTest::newRow("long") << QString(100, u'q')
                              << "No colour matches " + QString(60, u'q') + u'\u2026';
    }

    void nothingFoundSaysSo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        field()->insert(typed); // as a paste does
        // Passes on the whole text after the insertion, so the filter sees one edit and not one
        // per character.
        emit field()->textEdited(field()->text());
        QCOMPARE(form->rows().count(), 0);
        auto *message = stored::ScrollBox1(form)->findChild<QLabel *>(QStringLiteral("noMatch"));
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->text(), said);
        // Typed text such as <b> must appear as it is and not be taken for markup.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QAccessibleInterface *list =
            QAccessible::queryAccessibleInterface(stored::ScrollBox1(form));
        QCOMPARE(list->text(QAccessible::Description), said);
        // Read where it is drawn, as the empty list's one item; and on the
        // field the user types in.
        QCOMPARE(list->childCount(), 1);
        // Kept until after Escape, when the list is asked about this same item again.
        QAccessibleInterface *item = list->child(0);
        QVERIFY(item && item->isValid());
        QCOMPARE(item->role(), QAccessible::StaticText);
        QCOMPARE(item->text(QAccessible::Name), said);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), 0);
        // Accessible rectangles are in screen coordinates, hence the mapping of the label's
        // corner.
        QCOMPARE(item->rect(), QRect(message->mapToGlobal(QPoint(0, 0)), message->size()));
        QCOMPARE(field()->accessibleDescription(), said);
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(form->rows().count(), 140);
        QVERIFY(!message->isVisible());
        QCOMPARE(list->childCount(), 140);
        QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
        QVERIFY(list->child(0)->text(QAccessible::Name).startsWith(u"clAliceblue, "));
        // Once the rows are back, the message no longer counts as a child of the list.
        QCOMPARE(list->indexOfChild(item), -1);
    }

    void clearingTheFieldBringsAllBack()
    {
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(field(), QStringLiteral("b"));
        // Shows that "b" did narrow the rows; otherwise the count of 140 below would also pass
        // with a filter that did nothing.
        QVERIFY(form->rows().count() < 140);
        field()->clear();
        QCOMPARE(form->rows().count(), 140);
        QCOMPARE(shownIdentifiers().first(), "clAliceblue");
    }
};

int main(int argc, char *argv[])
{
    // Comes before the test object because widgets need an application, and so also outlives it.
    platform::TApplication application(argc, argv);
    TestRowFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_rowfilter.moc"
