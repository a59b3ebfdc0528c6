// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows by keyboard, on the offscreen platform: the current row, its
// mark, type-ahead search, the copy shortcut, the row menu and Return on
// the buttons, all driven by real key and mouse events.
#include "featurefixture.h"
#include "nextmenu.h"
#include "platform/tapplication.h"
#include "rowgeometry.h"
#include "typeahead.h"

#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A reference to the fixture's own list, so what is recorded there shows here without copying; the
// tests compare it as pairs of numbers.
auto &tones = fixture::tones();

} // namespace

// Each test, and each data row, gets a new form with the focus on the rows, sends keys or clicks
// to its controls, and reads the outcome from the current row, the clipboard, Edit1 and the
// recorded tones. Rows are counted from 1, and the list starts in identifier order with
// clAliceblue current.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Belongs to the form, so init() looks it up again for each new form and it must not be used
    // after cleanup().
    TypeAhead *typer = nullptr;
    // The time the type-ahead search sees. It moves on when a test adds to it and is not set back
    // between tests.
    std::chrono::milliseconds now{0};

    QString currentIdentifier() { return fixture::currentIdentifier(form); }
    int currentRow() { return fixture::currentRow(form); }
    int rowOf(const QString &identifier) { return fixture::rowOf(form, identifier); }

    // Sends one key at a time, with two signs of its own: a bar moves the clock past the pause
    // without waiting, and \b presses Backspace. "dkb|d" thus types dkb, lets the search text
    // expire, and types d as a new search.
    void type(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == u'|') // a pause of a second
                now += TypeAhead::DefaultPause + std::chrono::milliseconds(1);
            else if (c == u'\b')
                QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Backspace);
            else
                QTest::keyClicks(stored::ScrollBox1(form), QString(c));
        }
    }

private slots:
    // Set up once for the whole run; init() merely empties the list.
    void initTestCase() { fixture::recordTones(); }

    void init()
    {
        form = fixture::startedWithFeatures();
        // If this fails, Qt Test skips the test function, so the tests can use form without
        // checking it.
        QVERIFY(form);
        typer = form->findChild<TypeAhead *>(QStringLiteral("typeAhead"));
        QVERIFY(typer);
        // Time passes only when the test says so.
        typer->setClock([this] { return now; });
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        // The focus may arrive only once events have been processed, hence the retrying check.
        QTRY_VERIFY(stored::ScrollBox1(form)->hasFocus());
        // Last, so that a tone made while the form starts is not counted against the test.
        tones.clear();
    }

    // Runs after each data row, even a failed one, so no row selection or search text carries
    // over.
    void cleanup() { form.reset(); }

    // However the rows get the focus, the current row is marked beneath
    // its controls: the identifier and value read as selected, the rest
    // of the row is left alone; without the focus, nothing is marked.
    void marksTheCurrentRowWhileFocused_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("tab") << int(Qt::TabFocusReason);
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason);
        QTest::newRow("mouse") << int(Qt::MouseFocusReason);
        QTest::newRow("menu closed") << int(Qt::PopupFocusReason);
        QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason);
    }

    void marksTheCurrentRowWhileFocused()
    {
        QFETCH(int, reason);
        platform::TScrollBox *box = stored::ScrollBox1(form);
        // init() left the focus on the rows, and setting it again there would send no focus event;
        // it has to go elsewhere first for the reason under test to arrive.
        stored::BitBtn4(form)->setFocus(Qt::TabFocusReason);
        auto *mark = box->viewport()->findChild<QWidget *>(QStringLiteral("currentRowMark"));
        QVERIFY(mark);
        QTRY_VERIFY(!mark->isVisible());
        box->setFocus(static_cast<Qt::FocusReason>(reason));
        QTRY_VERIFY(mark->isVisible());
        QCOMPARE(currentRow(), 1);
        // Row 1 (reference line 30), from the identifier to the value label.
        const QRect marked(mark->mapTo(box->viewport(), QPoint(0, 0)), mark->size());
        // The mark may be larger, but must cover x 25 to 729 and y 20 to 49.
        QVERIFY(marked.contains(QRect(25, 20, 705, 30)));
        // Beneath the client area, so nothing is drawn over the row.
        QVERIFY(box->viewport()->children().indexOf(mark) <
                box->viewport()->children().indexOf(box->Client()));
        const ColorRow *row = form->rows().row(1);
        // The active group is named outright, so the expected colour does not depend on the state
        // the palette is in at this moment.
        const QColor selected = box->palette().color(QPalette::Active, QPalette::HighlightedText);
        QCOMPARE(row->identifier->penColor(), selected);
        QCOMPARE(row->value->penColor(), selected);
        // The sample on white keeps the row's own colour, the same as its swatch, even while the
        // row is marked.
        QCOMPARE(row->onWhite->penColor(), row->swatch->brushColor());

        // Moving on must do both halves: row 1 gets its ordinary text colour back and row 2 takes
        // the selected one.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(row->identifier->penColor(), box->palette().color(QPalette::WindowText));
        QCOMPARE(form->rows().row(2)->value->penColor(), selected);
        stored::BitBtn4(form)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!mark->isVisible());
        QCOMPARE(form->rows().row(2)->value->penColor(),
                 box->palette().color(QPalette::WindowText));
    }

    void keys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        // The row expected is row + pages * page, as the number of rows in a view depends on the
        // window's height: End then Page Up expects 140 less one page.
        QTest::addColumn<int>("pages"); // and this many views' worth of rows
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 2 << 0;
        QTest::newRow("down twice, up")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 2 << 0;
        QTest::newRow("up at the first row stays") << QList<int>{Qt::Key_Up} << 1 << 0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 140 << 0;
        QTest::newRow("down at the last row stays")
            << QList<int>{Qt::Key_End, Qt::Key_Down} << 140 << 0;
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1 << 0;
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 1 << 1;
        QTest::newRow("page down twice")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 1 << 2;
        QTest::newRow("page up at the top") << QList<int>{Qt::Key_PageUp} << 1 << 0;
        QTest::newRow("end, page up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 140 << -1;
    }

    void keys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(int, pages);
        // Whole rows only: the division rounds down, so a view 9.5 rows high makes a page of 9.
        const int page = stored::ScrollBox1(form)->viewport()->height() / rowgeometry::Pitch;
        for (int key : keys)
            QTest::keyClick(stored::ScrollBox1(form), Qt::Key(key));
        QCOMPARE(currentRow(), row + pages * page);
        // Scrolled just enough: the whole row is in view.
        const int top = currentRow() * rowgeometry::Pitch + rowgeometry::BandTop -
                        stored::ScrollBox1(form)->verticalScrollBar()->value();
        // top is the row's upper edge within the view once the scroll position is taken off.
        // Negative means cut off above; more than the height less 30 means cut off below.
        QVERIFY2(top >= 0 && top + 30 <= stored::ScrollBox1(form)->viewport()->height(),
                 qPrintable(QString::number(top)));
    }

    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("searchText");
        QTest::newRow("without cl") << "cri"
                                    << "clCrimson"
                                    << "cri";
        QTest::newRow("any case") << "Cri"
                                  << "clCrimson"
                                  << "cri";
        QTest::newRow("with cl") << "clcri"
                                 << "clCrimson"
                                 << "clcri";
        // The q would make "criq", which no row matches, so both the text and the row remain those
        // of "cri".
        QTest::newRow("a character that finds nothing is dropped") << "criq"
                                                                   << "clCrimson"
                                                                   << "cri";
        QTest::newRow("nothing found: the row stays") << "q"
                                                      << "clAliceblue"
                                                      << "";
        // dkb is cut back to dk, and v then makes dkv; had Backspace been ignored, v would have
        // found nothing after dkb and been dropped.
        QTest::newRow("backspace shortens") << "dkb\bv"
                                            << "clDkViolet"
                                            << "dkv";
        QTest::newRow("longer text, later row") << "dks"
                                                << "clDkSalmon"
                                                << "dks";
        // From the current row on: a row that still matches stays.
        QTest::newRow("a row that still matches stays") << "deep"
                                                        << "clDeepPink"
                                                        << "deep";
        QTest::newRow("the first letter of the current row stays") << "a"
                                                                   << "clAliceblue"
                                                                   << "a";
        QTest::newRow("the first letter, the first row with it") << "b"
                                                                 << "clBeige"
                                                                 << "b";
        // dkb finds clDkBlue. The d after the pause is a new search, yet it matches that row too,
        // so the current row does not go back to the first one with a d.
        QTest::newRow("after a pause, a row that still matches stays") << "dkb|d"
                                                                       << "clDkBlue"
                                                                       << "d";
    }

    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(QString, searchText);
        type(typed);
        QCOMPARE(currentIdentifier(), found);
        // Checked apart from the row, since a character wrongly kept in the text would not show in
        // the row alone.
        QCOMPARE(typer->searchText(), searchText);
    }

    void typeAheadStartsAfresh()
    {
        type(QStringLiteral("cri"));
        // Escape ends the search at once, with no pause: otherwise w would be added to cri, find
        // nothing and be dropped.
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Escape);
        QVERIFY(typer->searchText().isEmpty());
        type(QStringLiteral("w"));
        QCOMPARE(currentIdentifier(), "clWheat");
        now += TypeAhead::DefaultPause + std::chrono::milliseconds(1); // a pause of a second
        // Were the old text still in force, "wg" would match nothing and leave "w". The row found
        // lies before clWheat in identifier order, so the search also has to go on from the top
        // after the last row.
        type(QStringLiteral("g"));
        QCOMPARE(typer->searchText(), "g");
        QCOMPARE(currentIdentifier(), "clGainsBoro");
    }

    void sortKeepsTheEntry()
    {
        type(QStringLiteral("cri"));
        // Taken after the search has scrolled to clCrimson, so that the sort can be shown not to
        // scroll.
        const int scrolled = stored::ScrollBox1(form)->verticalScrollBar()->value();
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        QCOMPARE(currentIdentifier(), "clCrimson");
        // Sorting gives the constant another row number; the current row must follow the constant
        // rather than keep its old number.
        QCOMPARE(currentRow(), rowOf(QStringLiteral("clCrimson")));
        QCOMPARE(stored::ScrollBox1(form)->verticalScrollBar()->value(), scrolled);
    }

    void returnPressesAFocusedSortButton_data()
    {
        QTest::addColumn<int>("key");
        // Qt has separate codes for the main Return key and the keypad's Enter, so each is tried;
        // Space is the key Qt's buttons take by themselves.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void returnPressesAFocusedSortButton()
    {
        QFETCH(int, key);
        stored::BitBtn_Bsort(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stored::BitBtn_Bsort(form), Qt::Key(key));
        QCOMPARE(fixture::identifier(form, form->rows().entryAt(2)),
                 "clDkGreen"); // the blue order's second row
        // Exactly one tone: a key handled both by the button and by the form would sort twice and
        // leave two.
        QCOMPARE(tones, (std::vector<std::pair<int, int>>{{100, 50}}));
    }

    void copyShortcut()
    {
        type(QStringLiteral("cri"));
        // A known text first, so that a shortcut that copies nothing cannot pass on what an
        // earlier test left on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "$00dc143c");
        // The copied text must also stand selected in the edit field, not merely be shown there.
        QCOMPARE(stored::Edit1(form)->selectedText(), "$00dc143c");
        QCOMPARE(tones, (std::vector<std::pair<int, int>>{{200, 20}}));
    }

    // Each row picks one copy entry for clCrimson, 220, 20, 60, and some open the menu by
    // Shift+F10 instead of the Menu key. The HSL text, for one, follows from the largest and
    // smallest channel: lightness (220 + 20) / 510 is 47.1%, and saturation (220 - 20) / (220 +
    // 20) is 83.3%.
    void menu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<bool>("byShiftF10");
        QTest::newRow("identifier") << "Copy identifier"
                                    << "clCrimson" << false;
        QTest::newRow("triple") << "Copy RGB triple"
                                << "220,020,060" << true;
        QTest::newRow("value text") << "Copy value text"
                                    << "$00dc143c" << false;
        // The value as one number: 220 * 65536 + 20 * 256 + 60 = 14423100.
        QTest::newRow("decimal") << "Copy decimal"
                                 << "14423100" << true;
        QTest::newRow("web colour") << "Copy web colour"
                                    << "#dc143c" << false;
        QTest::newRow("CSS name") << "Copy CSS name"
                                  << "crimson" << false;
        // #dc143c by CSS Color 4's conversions: HSL percentages to one
        // decimal, OKLCH lightness and chroma to four places, hue to two.
        QTest::newRow("HSL") << "Copy HSL"
                             << "hsl(348 83.3% 47.1%)" << true;
        QTest::newRow("OKLCH") << "Copy OKLCH"
                               << "oklch(0.5712 0.2219 20.09)" << false;
    }

    void menu()
    {
        QFETCH(QString, entry);
        QFETCH(QString, copied);
        QFETCH(bool, byShiftF10);
        type(QStringLiteral("cri"));
        // Must be arranged before the key is pressed: the checks straight after the key expect the
        // menu to have been read and answered already.
        const auto seen = fixture::chooseFromNextMenu({entry});
        if (byShiftF10)
            QTest::keyClick(stored::ScrollBox1(form), Qt::Key_F10, Qt::ShiftModifier);
        else
            QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Menu);
        QVERIFY2(seen->missing.isEmpty(), qPrintable(seen->missing));
        QStringList shown;
        // Label and shortcut are joined by a bar, so an entry without a shortcut ends in a bare
        // bar and a missing or extra shortcut fails the comparison.
        for (int i = 0; i < seen->entries.size(); ++i)
            shown << seen->entries[i] + u'|' + seen->shortcuts[i];
        // The whole menu in order, so adding, renaming or moving an entry means changing this
        // list. The copy shortcut is asked of Qt, as it depends on the platform.
        QCOMPARE(shown,
                 (QStringList{"Copy identifier|", "Copy RGB triple|",
                              "Copy value text|" + QKeySequence(QKeySequence::Copy).toString(),
                              "Copy decimal|", "Copy web colour|", "Copy CSS name|", "Copy HSL|",
                              "Copy OKLCH|", "Copy formats...|", "Pick from screen|Ctrl+Shift+P",
                              "Show details|F9", "Colour vision|", "Background|",
                              "Export palette...|"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(stored::Edit1(form)->text(), copied);
        QCOMPARE(tones, (std::vector<std::pair<int, int>>{{200, 20}}));
    }

    // A click on a row's control makes that row current; the second
    // button opens the menu there, but not on the value label, whose
    // second-button double click copies.
    void mouse_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("opensMenu");
        QTest::newRow("identifier") << "Label1_Name" << true;
        QTest::newRow("swatch") << "Shape_Name" << true;
        QTest::newRow("on white") << "Label2_Name" << true;
        QTest::newRow("on black") << "Label3_Name" << true;
        QTest::newRow("value label") << "Label4_Name" << false;
    }

    void mouse()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, opensMenu);
        // The rows start with the focus, so it is moved away to show that the click brings it
        // back.
        stored::BitBtn4(form)->setFocus(Qt::TabFocusReason);
        // The number in a control's name is not its row: the 7 here belongs to the constant in row
        // 8.
        QWidget *control = stored::ScrollBox1(form)->Client()->findChild<QWidget *>(prefix + u'7');
        QVERIFY(control); // clBlue, row 8 in identifier order
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(currentIdentifier(), "clBlue");
        QVERIFY(stored::ScrollBox1(form)->hasFocus());

        // Stays null for the value label, where no menu is expected and so no answer is arranged.
        std::shared_ptr<fixture::MenuSeen> seen;
        if (opensMenu)
            seen = fixture::chooseFromNextMenu({QStringLiteral("Copy identifier")});
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &event);
        // Holds in both cases: either no menu opened, or the one that did has closed again after
        // the choice.
        QVERIFY(!QApplication::activePopupWidget());
        // As many as the entries listed in menu(), so the two have to be changed together.
        if (seen)
            QCOMPARE(seen->entries.size(), 14);
        // The identifier of the row under the pointer, which shows that the menu acts on the row
        // clicked.
        if (opensMenu)
            QCOMPARE(QGuiApplication::clipboard()->text(), "clBlue");
    }
};

int main(int argc, char *argv[])
{
    // Has to exist before any form is made, and, being declared before the test, outlives it and a
    // form it may still hold.
    platform::TApplication application(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard.moc"
