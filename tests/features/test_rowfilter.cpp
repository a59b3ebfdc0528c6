// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The filter, offscreen: rows narrowed as the user types, at the rows'
// own places, sorted as shown, and every row back on Escape.
#include "mainunit.h"
#include "platform/beep.h"
#include "platform/tapplication.h"
#include "rownavigator.h"
#include "testservers/storedcontrols.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Drives the real form with key presses and clicks, then checks which rows are left, where they
// lie, what accessibility reports and how many tones sounded. The listener is a plain function, so
// its count lives here at namespace scope; it is registered once for the run, and init sets the
// count back to zero after the form is up. Each test has a new form, and init lets it start only
// when all 140 rows and the filter field exist.
int tones = 0;

void countTone(int, int)
{
    ++tones;
}

} // namespace

class TestRowFilter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Looked up anew at each call and null until the form has made the field, which is what init
    // polls for.
    QLineEdit *field() { return form->findChild<QLineEdit *>(QStringLiteral("filterField")); }

    QStringList shownIdentifiers()
    {
        QStringList identifiers;
        for (const ColourRow &row : form->rows().rows())
            identifiers << row.identifier->text();
        return identifiers;
    }

private slots:
    void initTestCase() { platform::SetBeepListener(&countTone); }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE_WITH_TIMEOUT(form->rows().count(), 140, 3000);
        // Made once the first rows are on the screen.
        QTRY_VERIFY(field());
        // A widget has the keyboard focus only in the active window, so the hasFocus checks below
        // depend on this.
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        tones = 0;
    }

    void cleanup() { form.reset(); }

    void narrowsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::newRow("blue") << "blue" << 20 << "clAliceblue";
        QTest::newRow("through a CSS name") << "MARINE" << 2 << "clAquamaria";
        // With no rows left, value(0) on the empty list gives an empty string, which matches the
        // expected "first".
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
        QVERIFY(!field()->isVisible());
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field()->isVisible() && field()->hasFocus());
        QTest::keyClicks(field(), typed);
        QCOMPARE(form->rows().count(), rows);
        // Five controls a row: 20 rows make 100, and no match leaves the box with none, so
        // controls of rows filtered out may not linger in it.
        QCOMPARE(box->ControlCount(), 5 * rows);
        QCOMPARE(shownIdentifiers().value(0), first);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        // The k-th row shown on the line 30 k, at the rows' own offsets.
        for (const ColourRow &row : form->rows().rows()) {
            // A row numbered 2 has its identifier at y = 2 * 30 - 5 = 55 and its swatch at 50.
            // Scrolling moves child widgets, so these figures hold only at scroll position 0,
            // checked just above.
            QCOMPARE(row.identifier->geometry(), QRect(25, row.row * 30 - 5, 150, 25));
            QCOMPARE(row.swatch->geometry(), QRect(180, row.row * 30 - 10, 150, 25));
        }
        if (rows) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(list->childCount(), rows);
            QCOMPARE(list->text(QAccessible::Description),
                     QStringLiteral("%1 of 140 colours").arg(rows));
        }
        QCOMPARE(tones, 0); // narrowing is no sort
    }

    void sortsWhatIsShownAndEscapeBringsAllBack()
    {
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        // The slash key in the list opens the filter too, as Ctrl+F does in the other tests.
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Slash);
        QVERIFY(field()->hasFocus());
        QTest::keyClicks(field(), QStringLiteral("blue"));
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        const QStringList byRed = shownIdentifiers();
        QCOMPARE(byRed.size(), 20);
        QCOMPARE(byRed.first(), "clDkBlue");
        // The one tone comes from the sort click; typing the four letters before it added none.
        QCOMPARE(tones, 1);
        // Type-ahead among the rows left.
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(stored::ScrollBox1(form), QStringLiteral("cad"));
        // The same navigator is used again after Escape, so it has to outlive the change of rows.
        RowNavigator *navigator = form->navigator();
        QCOMPARE(navigator->fieldText(navigator->currentEntry(), RowNavigator::Field::Identifier),
                 "clCadetblue");

        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_Escape);
        QVERIFY(!field()->isVisible());
        QCOMPARE(form->rows().count(), 140);
        QVERIFY(form->showsAll());
        // The current entry is found by its identifier again: it stays on the same colour although
        // 120 rows came back around it.
        QCOMPARE(navigator->fieldText(navigator->currentEntry(), RowNavigator::Field::Identifier),
                 "clCadetblue");
        QVERIFY(stored::ScrollBox1(form)->hasFocus());
        QCOMPARE(shownIdentifiers().first(), "clBlack"); // still in red order
        QVERIFY(QAccessible::queryAccessibleInterface(stored::ScrollBox1(form))
                    ->text(QAccessible::Description)
                    .isEmpty());
    }

    void clearingTheFieldBringsAllBack()
    {
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(field(), QStringLiteral("b"));
        QVERIFY(form->rows().count() < 140);
        // Emptying the field is enough, without Escape. Nothing was sorted here, so clAliceblue
        // leads again, not clBlack as after the sort by red.
        field()->clear();
        QCOMPARE(form->rows().count(), 140);
        QCOMPARE(shownIdentifiers().first(), "clAliceblue");
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestRowFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_rowfilter.moc"
