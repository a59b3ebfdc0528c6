// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette window on the offscreen platform: stored layout, start-up,
// rows, sorts, copy and the error path, driven through real events.
#include "icon/appicon.h"
#include "mainunit.h"
#include "platform/tapplication.h"
#include "rowgeometry.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/displayorders.h"

#include <memory>
#include <vector>
#endif

using platform::TBitBtn;
using platform::TLabel;
using platform::TShape;

namespace {

using fixture::CopyTone;
using fixture::SortTone;
using fixture::Tone;
// This is the fixture's own list, bound by reference, so clearing it here also empties what later
// sorts and copies are compared against.
auto &tones = fixture::tones();

// Answers the next message box with the given button, keeping its text.
void answerMessageBox(QMessageBox::StandardButton button, QString *text)
{
    // Call this before the action that opens the box: a modal box runs its own event loop and
    // holds up the caller, so the answer has to be queued beforehand. The zero timer fires inside
    // that loop. If no message box is active yet, the function queues itself again and tries on
    // the next pass. The string behind text must outlive the wait.
    QTimer::singleShot(0, [button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerMessageBox(button, text);
            return;
        }
        *text = box->text();
        // The text is taken first because the click closes the box. The box must offer the
        // requested button, since button() returns null for one it lacks.
        box->button(button)->click();
    });
}

} // namespace

// Qt Test runs the private slots as tests, each once or once per row of its _data function. Tests
// that need a live window keep it in form, which cleanup() destroys. Tests that only read stored
// properties use a local window instead and leave form null.
class TestMainUnit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Shows a new window and waits for the start-up sort.
    TForm1 *started()
    {
        // The window has to be in form before the wait starts, because row() and entriesOnScreen()
        // read it from there. A failed start gives null, so callers wrap the call in QVERIFY and
        // stop before touching any rows.
        form = std::make_unique<TForm1>();
        return fixture::started(*form) ? form.get() : nullptr;
    }

    // Finds a control of a row by name, such as "Label4_Name" and 6 for "Label4_Name6". The number
    // is the entry's place in the catalogue, counted from 1, and not its place on screen, so it
    // stays valid after a sort. The result is null if the control is missing or is not a T.
    template <typename T = QWidget>
    T *row(const char *prefix, int entry)
    {
        return stored::ScrollBox1(form)->Client()->findChild<T *>(
            QLatin1String(prefix) + QString::number(entry), Qt::FindDirectChildrenOnly);
    }

    // The entries in the order of their rows on screen, top first, checking
    // that every row stands at 30 x row number below the content's top.
    std::vector<int> entriesOnScreen()
    {
        // Scrolling moves the rows, so the scroll position is added back to get a place in the
        // content. The name label stands 5 above its row's reference line: in the first row,
        // scrolled by 100, its y is 30 - 5 - 100 = -75, and -75 + 5 + 100 gives 30 again.
        const int scrolled = stored::ScrollBox1(form)->verticalScrollBar()->value();
        std::vector<std::pair<int, int>> tops;
        for (int entry = 1; entry <= form->colors().Count(); ++entry) {
            auto *name = row("Label1_Name", entry);
            // QVERIFY cannot be used in a function that returns a value, so an empty list reports
            // the failure. It differs from every expected order, which makes the caller's
            // comparison fail.
            if (!name)
                return {};
            tops.emplace_back(name->y() + 5 + scrolled, entry);
        }
        // Pairs sort by height first. Two rows at the same height end up next to each other, and
        // the pitch check below then rejects the second one.
        std::sort(tops.begin(), tops.end());
        std::vector<int> entries;
        for (std::size_t i = 0; i < tops.size(); ++i) {
            // The first row must stand at 30 and the 140th at 4200. A gap, an overlap or a row
            // left at an old height breaks the sequence and empties the result.
            if (tops[i].first != rowgeometry::Pitch * static_cast<int>(i + 1))
                return {};
            entries.push_back(tops[i].second);
        }
        return entries;
    }

    std::vector<int> expectedOrder(const QString &order)
    {
        // The order comes from the same catalogue functions for any set of colours, so the tests
        // compare the window with the catalogue's sorting and do not judge the sorting itself. The
        // order is "Name" or one of the channels "R", "G" and "B".
        std::vector<int> entries;
        auto collect = [&](int entry, int) { entries.push_back(entry); };
        if (order == u"Name")
            catalog::OrderByName(form->colors(), collect);
        else
            catalog::OrderByChannel(form->colors(), order.toStdString(), collect);
        return entries;
    }

private slots:
    // Runs once, before the first test. init() then empties the list before every test and every
    // data row, so the tones compared belong to that row alone.
    void initTestCase() { fixture::recordTones(); }

    void init() { tones.clear(); }

    // Runs after failed tests too. Destroying the window here also ends its timer, which could
    // otherwise sort and sound during the next test.
    void cleanup() { form.reset(); }

    // The layout names our controls by class, and those it stores as
    // hidden stay hidden when the window is shown.
    void storedLayout_data()
    {
        // Visibility is meant as it stands just after the window appears and before the timer's
        // first event. That is why ScrollBox1 is listed as hidden although the start-up sort shows
        // it later.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("visibleAtStart");
        QTest::newRow("ScrollBox1") << "ScrollBox1"
                                    << "platform::TScrollBox" << false;
        QTest::newRow("BitBtn_Rsort") << "BitBtn_Rsort"
                                      << "platform::TBitBtn" << true;
        QTest::newRow("BitBtn4") << "BitBtn4"
                                 << "platform::TBitBtn" << true;
        QTest::newRow("CheckBox_Beep") << "CheckBox_Beep"
                                       << "QCheckBox" << true;
        QTest::newRow("Edit1") << "Edit1"
                               << "platform::TEdit" << false;
        QTest::newRow("Label_loading") << "Label_loading"
                                       << "platform::TLabel" << false;
    }

    void storedLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(bool, visibleAtStart);

        // started() would be wrong here: it waits for the start-up sort, and by then ScrollBox1 is
        // visible.
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *control = form->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        QCOMPARE(control->metaObject()->className(), className);
        QCOMPARE(control->isVisible(), visibleAtStart);
    }

    void window()
    {
        // This window is never shown. Filling the catalogue and starting the timer belong to
        // showing it, so the timer must be idle and the catalogue empty here; startup() checks the
        // opposite state.
        TForm1 form;
        // The stored frame limits become limits of the client area.
        QCOMPARE(form.minimumWidth(), 817 - platform::TForm::DesignFrameWidth);
        QCOMPARE(form.maximumSize(), QSize(32767 - platform::TForm::DesignFrameWidth,
                                           32767 - platform::TForm::DesignFrameHeight));
        QVERIFY(!stored::Timer1(&form)->isActive());
        QCOMPARE(form.colors().Count(), 0);
        // Label_loading and Edit1 lie above the other controls.
        const QObjectList &children = form.children();
        // Qt paints sibling widgets in the order of the child list, so a higher index means lying
        // on top.
        QVERIFY(children.indexOf(stored::Label_loading(&form)) >
                children.indexOf(stored::ScrollBox1(&form)));
        QVERIFY(children.indexOf(stored::Edit1(&form)) >
                children.indexOf(stored::CheckBox_Beep(&form)));
        // Tab order as stored.
        const QList<QWidget *> stored{stored::ScrollBox1(&form),   stored::BitBtn_Rsort(&form),
                                      stored::BitBtn_Gsort(&form), stored::BitBtn_Bsort(&form),
                                      stored::BitBtn4(&form),      stored::Edit1(&form)};
        // The focus chain is a ring that also holds widgets of no interest here, so only the
        // listed ones are collected. If one were missing from the ring, the walk would go round
        // and collect others twice; it still ends, and the comparison fails.
        QList<QWidget *> chain;
        for (QWidget *w = stored::ScrollBox1(&form); chain.size() < stored.size();
             w = w->nextInFocusChain())
            if (stored.contains(w))
                chain.append(w);
        QCOMPARE(chain, stored);
        // Our own properties reach the controls.
        QCOMPARE(stored::ScrollBox1(&form)->color(), QColor(211, 211, 211));
        QCOMPARE(stored::BitBtn_Gsort(&form)->penColor(), QColor(0, 128, 0));
        QCOMPARE(stored::BitBtn4(&form)->spacing(), 6);
        QVERIFY(!stored::BitBtn4(&form)->glyph().isNull());
        QCOMPARE(stored::Label_loading(&form)->penColor(), QColor(255, 0, 0));
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("frame");
        // The frame adds 8 to the width and 32 to the height of the client area. The stored place
        // is 299 from the screen's left edge with the bottom 34 above the screen's bottom, so on a
        // screen 1024 high the top is 1024 - 34 - 917 = 73.
        const QMargins m = platform::TForm::DesignFrameMargins;
        const QSize designed = QSize(809, 885).grownBy(m); // 817 x 917
        QTest::newRow("tall screen keeps the stored place")
            << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024)
            << QRect(QPoint(299, 1024 - 34 - 917), designed);
        // The limit case: 299 + 817 = 1116 and 34 + 917 = 951, so the frame touches the right and
        // top edges without being moved or cut.
        QTest::newRow("exactly high enough")
            << QRect(0, 0, 1116, 951) << QRect(0, 0, 1116, 951) << QRect(QPoint(299, 0), designed);
        // 299 + 817 passes the right edge at 1024, so the left side moves to 207. The stored top
        // would be 768 - 34 - 917 = -183, so the frame starts at 0 and its height is cut to 768.
        QTest::newRow("1024 x 768: moved left, as tall as the screen")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << QRect(1024 - 817, 0, 817, 768);
        // The stored top of 73 is already below the panel's 40 pixels, so nothing moves.
        QTest::newRow("a panel at the top: the title bar below it")
            << QRect(0, 0, 1280, 1024) << QRect(0, 40, 1280, 984)
            << QRect(QPoint(299, 1024 - 34 - 917), designed);
        // The stored top would be 900 - 34 - 917 = -51. The frame starts at 0 and is cut to the
        // 870 pixels the panel leaves, not to the full 900.
        QTest::newRow("a panel at the bottom of a low screen")
            << QRect(0, 0, 1280, 900) << QRect(0, 0, 1280, 870) << QRect(299, 0, 817, 870);
        // Moving left would give 800 - 817 = -17, but the left edge stops at 0. The width is not
        // cut, so 17 pixels hang over on the right.
        QTest::newRow("narrower than the window: at the left edge")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect(0, 0, 817, 600);
        // Offsets count from the screen's own corner: the left is 1280 + 299 = 1579 and the top
        // 1080 - 34 - 917 = 129.
        QTest::newRow("second screen") << QRect(1280, 0, 1920, 1080) << QRect(1280, 0, 1920, 1080)
                                       << QRect(QPoint(1280 + 299, 1080 - 34 - 917), designed);
    }

    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QRect, frame);
        TForm1 form;
        // The margins are passed in, so the expected frames do not depend on the window frame of
        // the platform the tests run on.
        QCOMPARE(form.framePlacement(screen, available, platform::TForm::DesignFrameMargins),
                 frame);
    }

    void resizing_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider and taller") << QSize(1200, 1000);
        QTest::newRow("shorter") << QSize(809, 300);
        // At a height of 60 the scroll box would get 60 - 54 - 15 = -9, which must become 0, while
        // the loading label keeps 60 - 54 - 5 = 1.
        QTest::newRow("narrowest, very short") << QSize(809, 60);
    }

    void resizing()
    {
        QFETCH(QSize, client);
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(client);
        // A resize may take effect only after events have been handled, so the size is awaited
        // before the controls are measured.
        QTRY_COMPARE(form->size(), client);
        const int w = client.width(), h = client.height();
        // The box keeps 20 free at each side and 15 below: a client area of 1200 x 1000 gives 1160
        // x 931.
        QCOMPARE(stored::ScrollBox1(form)->geometry(),
                 QRect(20, 54, w - 40, std::max(0, h - 54 - 15)));
        QCOMPARE(stored::Label_loading(form)->geometry(),
                 QRect(15, 54, w - 15 - 13, std::max(0, h - 54 - 5)));
        QCOMPARE(stored::BitBtn4(form)->geometry(), QRect(20, 8, 111, 30));
        QCOMPARE(stored::BitBtn_Rsort(form)->geometry(), QRect(140, 8, 80, 30));
        QCOMPARE(stored::BitBtn_Gsort(form)->geometry(), QRect(220, 8, 80, 30));
        QCOMPARE(stored::BitBtn_Bsort(form)->geometry(), QRect(300, 8, 80, 30));
        // Tied to the right edge: at a width of 1200 its left side is at 1059.
        QCOMPARE(stored::CheckBox_Beep(form)->geometry(), QRect(w - 20 - 121, 17, 121, 20));
        // Edit1 keeps its distance to the bottom edge, 885 - 7 - 28 = 850, and not to the top. Its
        // y is 7 at the designed height of 885, 122 at 1000 and -578 at 300, where it lies above
        // the window.
        QCOMPARE(stored::Edit1(form)->geometry(), QRect(390, h - (885 - 7 - 28) - 28, 186, 28));
        // The stored minimum width of 817 includes the frame, which leaves 817 - 8 = 809 for the
        // client area.
        form->resize(500, 500);
        QTRY_COMPARE(form->width(), 809); // cannot be made narrower
    }

    void startup()
    {
        form = std::make_unique<TForm1>();
        // The spy is attached before the window is shown, so no timer event can go uncounted.
        QSignalSpy timerEvents(stored::Timer1(form), &platform::TTimer::OnTimer);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Set up, shown, waiting: the catalogue is full, nothing else yet.
        QCOMPARE(form->colors().Count(), 140);
        // These checks hold only between showing the window and the timer's first event. From here
        // to the wait below, nothing may process events for long.
        QVERIFY(stored::Timer1(form)->isActive());
        QCOMPARE(stored::ScrollBox1(form)->ControlCount(), 0);
        QVERIFY(!stored::ScrollBox1(form)->isVisible());
        QVERIFY(!stored::Label_loading(form)->isVisible());
        QVERIFY(stored::CheckBox_Beep(form)->isChecked());

        // The box becomes visible as part of the start-up sort, so its visibility serves as the
        // sign that the sort has run.
        QTRY_VERIFY_WITH_TIMEOUT(stored::ScrollBox1(form)->isVisible(), 2000);
        // 140 rows of five controls each: identifier, swatch, two samples and value.
        QCOMPARE(stored::ScrollBox1(form)->ControlCount(), 700);
        QVERIFY(!stored::Label_loading(form)->isVisible());
        QVERIFY(!stored::Timer1(form)->isActive());
        QCOMPARE(timerEvents.count(), 1);
        QCOMPARE(entriesOnScreen(), expectedOrder("Name"));
        // Exactly one tone, because the beep box starts checked and start-up sorts once.
        QCOMPARE(tones, (std::vector<Tone>{SortTone}));
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
        // Stopped, the timer cannot come back: its one event was the last.
    }

    void startupWithTheBoxClearedBeforeTheTimer()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The click lands while the timer is still waiting. No tone may follow, so the sort has to
        // read the box when it runs and not when the window is set up.
        QTest::mouseClick(stored::CheckBox_Beep(form), Qt::LeftButton);
        QVERIFY(!stored::CheckBox_Beep(form)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(stored::ScrollBox1(form)->isVisible(), 2000);
        QVERIFY(tones.empty());
    }

    void buttonBeforeTheTimer()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // A button sorts before the click returns, so the rows can be compared at once. The
        // pending timer is not cancelled and later sorts by name over this result.
        QTest::mouseClick(stored::BitBtn_Bsort(form), Qt::LeftButton);
        QCOMPARE(entriesOnScreen(), expectedOrder("B"));
        QVERIFY(stored::ScrollBox1(form)->isVisible());
        // The box is already visible from the button's sort, so the wait watches the timer
        // instead. The condition is polled between events, which means the timer's handler has
        // finished once it holds.
        QTRY_VERIFY_WITH_TIMEOUT(!stored::Timer1(form)->isActive(), 2000);
        QCOMPARE(entriesOnScreen(), expectedOrder("Name"));
        // One tone for the button's sort and one for the timer's.
        QCOMPARE(tones, (std::vector<Tone>{SortTone, SortTone}));
    }

    void rowContents_data()
    {
        // A caption holds the colour three times. The triple is padded to three digits, the value
        // text keeps the catalogue's letter case, and the last number is that hexadecimal value in
        // decimal with red highest: 240 x 65536 + 248 x 256 + 255 = 15792383.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("caption");
        QTest::newRow("clAliceblue") << 1 << "clAliceblue" << QColor(240, 248, 255)
                                     << "RGB=240,248,255    $00f0f8ff    15792383";
        QTest::newRow("clBlack, zeros kept and dropped")
            << 6 << "clBlack" << QColor(0, 0, 0) << "RGB=000,000,000    $00000000    0";
        QTest::newRow("clNavy") << 95 << "clNavy" << QColor(0, 0, 128)
                                << "RGB=000,000,128    $00000080    128";
        QTest::newRow("clSilver keeps upper case") << 122 << "clSilver" << QColor(198, 198, 198)
                                                   << "RGB=198,198,198    $00C6C6C6    13027014";
        QTest::newRow("clWhite, longest caption") << 137 << "clWhite" << QColor(255, 255, 255)
                                                  << "RGB=255,255,255    $00ffffff    16777215";
        QTest::newRow("entry 140") << 140 << "clYellowGreen" << QColor(154, 205, 50)
                                   << "RGB=154,205,050    $009acd32    10145074";
    }

    void rowContents()
    {
        QFETCH(int, entry);
        QFETCH(QString, identifier);
        QFETCH(QColor, color);
        QFETCH(QString, caption);
        QVERIFY(started());

        auto *name = row<TLabel>("Label1_Name", entry);
        auto *swatch = row<TShape>("Shape_Name", entry);
        auto *onWhite = row<TLabel>("Label2_Name", entry);
        auto *onBlack = row<TLabel>("Label3_Name", entry);
        auto *value = row<TLabel>("Label4_Name", entry);
        QVERIFY(name && swatch && onWhite && onBlack && value);

        // The line is derived from the label's present position, so the checks work for a row
        // anywhere in the content. Tops differ by control because heights do: the swatch starts 10
        // above the line, the samples 7 and the other two labels 5.
        const int y = name->y() + 5; // the reference line
        QCOMPARE(name->geometry(), QRect(25, y - 5, 150, 25));
        QCOMPARE(swatch->geometry(), QRect(180, y - 10, 150, 25));
        QCOMPARE(onWhite->geometry(), QRect(360, y - 7, 26, 20));
        QCOMPARE(onBlack->geometry(), QRect(387, y - 7, 42, 20));
        QCOMPARE(value->geometry(), QRect(470, y - 5, 260, 25));
        // The constants the rest of the program reads say the same.
        QCOMPARE(name->geometry(), rowgeometry::at(rowgeometry::Identifier, y));
        QCOMPARE(swatch->geometry(), rowgeometry::at(rowgeometry::Swatch, y));
        QCOMPARE(onWhite->geometry(), rowgeometry::at(rowgeometry::OnWhite, y));
        QCOMPARE(onBlack->geometry(), rowgeometry::at(rowgeometry::OnBlack, y));
        QCOMPARE(value->geometry(), rowgeometry::at(rowgeometry::Value, y));

        QCOMPARE(name->text(), identifier);
        QCOMPARE(swatch->brushColor(), color);
        QCOMPARE(onWhite->text(), "Text");
        QCOMPARE(onWhite->color(), QColor(Qt::white));
        QCOMPARE(onWhite->penColor(), color);
        QCOMPARE(onBlack->text(), "sample");
        QCOMPARE(onBlack->color(), QColor(Qt::black));
        QCOMPARE(onBlack->penColor(), color);
        QCOMPARE(value->text(), caption);
        QCOMPARE(value->toolTip(), "Double click to copy the value to the clipboard");
        QCOMPARE(value->cursor().shape(), Qt::UpArrowCursor);

        // What the pixels show: the swatch's fill, and each sample's colours.
        const QImage shot = stored::ScrollBox1(form)->viewport()->grab().toImage();
        // The grab shows the viewport, so the swatch's corner is converted to viewport coordinates
        // first.
        const QPoint origin = swatch->mapTo(stored::ScrollBox1(form)->viewport(), QPoint(0, 0));
        // Only rows in view are in the picture. Entry 140 stands near 4200, far below it at the
        // start, so its pixels are skipped while its properties are still checked. The point 75,12
        // is the middle of the 150 x 25 swatch.
        if (shot.rect().contains(origin + QPoint(75, 12))) {
            QCOMPARE(shot.pixelColor(origin + QPoint(75, 12)), color);
            QCOMPARE(shot.pixelColor(origin), QColor(Qt::black)); // outline
        }
    }

    // The copy ranges are fixed pixels; every caption's fields must lie in
    // them, or a double click on a field would copy its neighbour.
    void captionFieldsLieInTheirCopyRanges()
    {
        QVERIFY(started());
        for (int entry = 1; entry <= form->colors().Count(); ++entry) {
            auto *value = row<TLabel>("Label4_Name", entry);
            QVERIFY(value);
            const QString caption = value->text();
            const QFontMetrics metrics = value->fontMetrics();
            // Measures where a field starts or ends from the caption's fixed layout: "RGB=" and
            // the triple take 15 characters, four spaces lead to 19, nine characters of value text
            // to 28, and four more spaces to 32, where the number begins.
            auto extent = [&](int characters) {
                return metrics.horizontalAdvance(caption.left(characters));
            };
            // The widths depend on the font, so a failure message names the family actually in
            // use, which can differ from the one requested.
            const QString where =
                caption + QStringLiteral(" in ") + QFontInfo(value->font()).family();
            QVERIFY2(extent(15) <= 113, qPrintable(where));                      // triple in 0-112
            // A double click at x 113 to 186 copies the value text, so that text may not start
            // before 113 or reach past 187.
            QVERIFY2(extent(19) >= 113 && extent(28) <= 187, qPrintable(where)); // value text
            QVERIFY2(extent(32) >= 187, qPrintable(where));                      // number from 187
            QVERIFY2(extent(caption.size()) <= value->width(), qPrintable(where));
            // The other three labels have fixed widths as well, and a longer text would be cut
            // off.
            for (const char *prefix : {"Label1_Name", "Label2_Name", "Label3_Name"}) {
                auto *label = row<TLabel>(prefix, entry);
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text()));
            }
        }
    }

    void sortOrders_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("resetsPointer");
        QTest::newRow("R") << "BitBtn_Rsort"
                           << "R" << false;
        QTest::newRow("G") << "BitBtn_Gsort"
                           << "G" << false;
        QTest::newRow("B") << "BitBtn_Bsort"
                           << "B" << false;
        QTest::newRow("ColorName") << "BitBtn4"
                                   << "Name" << true;
    }

    void sortOrders()
    {
        QFETCH(QString, button);
        QFETCH(QString, order);
        QFETCH(bool, resetsPointer);
        QVERIFY(started());
        // An unusual pointer is set so that a sort which resets it can be told from one which
        // leaves it alone. Only the button for sorting by name is expected to reset it.
        form->setCursor(Qt::CrossCursor);
        // A QPointer turns null when its widget is destroyed, which later shows that the old rows
        // were really deleted.
        QPointer<QWidget> oldRow = stored::ScrollBox1(form)->Controls(0);
        auto *control = form->findChild<TBitBtn *>(button);
        QVERIFY(control);

        // The second press sorts rows that are already in order. It must give the same rows again,
        // neither reversed nor added to the old ones.
        for (int press = 1; press <= 2; ++press) {
            QTest::mouseClick(control, Qt::LeftButton);
            QCOMPARE(stored::ScrollBox1(form)->ControlCount(), 700);
            QCOMPARE(entriesOnScreen(), expectedOrder(order));
            // The count leaves out the start-up sort's tone, so started() has to hand over an
            // empty list.
            QCOMPARE(tones.size(), static_cast<std::size_t>(press));
        }
        QVERIFY(oldRow.isNull()); // the previous rows are gone, not hidden
        QCOMPARE(form->cursor().shape(), resetsPointer ? Qt::ArrowCursor : Qt::CrossCursor);
        QVERIFY(stored::ScrollBox1(form)->updatesEnabled());
        QVERIFY(!stored::Label_loading(form)->isVisible());

        // The box is checked from the start, so this click clears it. The tones of the two presses
        // are then dropped, so that only the next sort counts.
        QTest::mouseClick(stored::CheckBox_Beep(form), Qt::LeftButton);
        tones.clear();
        QTest::mouseClick(control, Qt::LeftButton);
        QVERIFY(tones.empty());
    }

    void scrolledSort_data()
    {
        QTest::addColumn<int>("scrolled");
        QTest::newRow("a little") << 100;
        // 1237 is 41 x 30 + 7, so the view's top edge cuts through the rows' spacing.
        QTest::newRow("not a multiple of the pitch") << 1237;
        // Far beyond the range on purpose: the scroll bar limits it to its maximum.
        QTest::newRow("to the end") << 100000;
    }

    void scrolledSort()
    {
        QFETCH(int, scrolled);
        QVERIFY(started());
        // The last row's line is at 140 x 30 = 4200, and its labels end 20 below that, since they
        // start 5 above the line and are 25 high.
        QScrollBar *bar = stored::ScrollBox1(form)->verticalScrollBar();
        // The range covers all rows: the last one's bottom edge is in view
        // at the end.
        QCOMPARE(bar->maximum(), 4200 + 20 - stored::ScrollBox1(form)->viewport()->height());
        bar->setValue(scrolled);
        // The position is read back because the bar may have limited it; comparing with the
        // requested 100000 would fail.
        const int position = bar->value();
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        // A sort replaces every row. The range must not collapse on the way for good, or the view
        // would jump to the top.
        QCOMPARE(bar->value(), position);
        QCOMPARE(entriesOnScreen(), expectedOrder("G"));
        QTest::mouseClick(stored::BitBtn4(form), Qt::LeftButton);
        QCOMPARE(bar->value(), position);
        QCOMPARE(entriesOnScreen(), expectedOrder("Name"));
    }

    void copy_data()
    {
        // The x values lie on both sides of each border between fields: 112 and 113, 186 and 187.
        // The copied triple comes without its "RGB=".
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("copied");
        QTest::newRow("triple from x 0") << 1 << 0 << Qt::LeftButton << "240,248,255";
        QTest::newRow("triple up to x 112") << 1 << 112 << Qt::LeftButton << "240,248,255";
        QTest::newRow("value from x 113") << 1 << 113 << Qt::LeftButton << "$00f0f8ff";
        QTest::newRow("value up to x 186") << 1 << 186 << Qt::LeftButton << "$00f0f8ff";
        QTest::newRow("number from x 187") << 1 << 187 << Qt::LeftButton << "15792383";
        QTest::newRow("number at x 259") << 1 << 259 << Qt::LeftButton << "15792383";
        QTest::newRow("black number is 0") << 6 << 200 << Qt::LeftButton << "0";
        QTest::newRow("black triple keeps zeros") << 6 << 50 << Qt::LeftButton << "000,000,000";
        QTest::newRow("silver keeps upper case") << 122 << 150 << Qt::LeftButton << "$00C6C6C6";
        QTest::newRow("second button copies alike") << 137 << 190 << Qt::RightButton << "16777215";
    }

    void copy()
    {
        QFETCH(int, entry);
        QFETCH(int, x);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, copied);
        QVERIFY(started());
        auto *value = row<TLabel>("Label4_Name", entry);
        QVERIFY(value);
        // Several data rows expect the same text, so the clipboard is overwritten first. Otherwise
        // a copy that did nothing could pass on what the previous row left.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseDClick(value, button, Qt::NoModifier, QPoint(x, 12));
        // The text goes through Edit1, which has to end up holding it fully selected while staying
        // hidden.
        QCOMPARE(stored::Edit1(form)->text(), copied);
        QCOMPARE(stored::Edit1(form)->selectedText(), copied);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(!stored::Edit1(form)->isVisible());
        QCOMPARE(tones, (std::vector<Tone>{CopyTone}));
    }

    void copyTwiceLeavesTheSecond()
    {
        QVERIFY(started());
        // Two different fields of two different rows, so leftovers of the first copy would show in
        // the clipboard.
        QTest::mouseDClick(row("Label4_Name", 6), Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
        QTest::mouseDClick(row("Label4_Name", 122), Qt::LeftButton, Qt::NoModifier,
                           QPoint(150, 12));
        QCOMPARE(QGuiApplication::clipboard()->text(), "$00C6C6C6");
        QCOMPARE(tones, (std::vector<Tone>{CopyTone, CopyTone}));
    }

    void otherRowControlsCopyNothing_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("identifier") << "Label1_Name";
        QTest::newRow("swatch") << "Shape_Name";
        QTest::newRow("on white") << "Label2_Name";
        QTest::newRow("on black") << "Label3_Name";
    }

    void otherRowControlsCopyNothing()
    {
        QFETCH(QString, prefix);
        QVERIFY(started());
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while row() uses it.
        QWidget *control = row(prefix.toLatin1().constData(), 1);
        QVERIFY(control);
        // 5,5 lies inside even the smallest of these controls, which is 26 x 20.
        QTest::mouseDClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(QGuiApplication::clipboard()->text(), "untouched");
        QVERIFY(stored::Edit1(form)->text().isEmpty());
        QVERIFY(tones.empty());
    }

    void glyph()
    {
        // The expected picture, one string per pixel line from the top: B is dark blue, R red, #
        // black and a dot white.
        const char *rows[] = {
            "....BBB....##...", "....BBBB...##...", "...BBBBB...##...", "...BBBBB...##...",
            "...BBBBBB..##...", "..BBBBBBB..##...", "..BBB..BB..##...", "...........##...",
            "...........##...", "...RRRRRR..##...", "...RRRRRR#.##.#.", ".....RRR.######.",
            "....RRR...####..", "...RRRR...####..", "...RRRRRR..##...", "...RRRRRR..##..."};
        const QImage image(QStringLiteral(":/window/glyph.bmp"));
        // The size is settled first because the loops below read exactly 16 x 16 pixels.
        QCOMPARE(image.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                QColor expected(Qt::white);
                switch (rows[y][x]) {
                case 'B':
                    expected = QColor(33, 63, 117);
                    break;
                case 'R':
                    expected = QColor(174, 20, 32);
                    break;
                case '#':
                    expected = QColor(0, 0, 0);
                    break;
                }
                QVERIFY2(image.pixelColor(x, y) == expected,
                         qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(image.pixelColor(x, y).name())));
            }
        }
        TForm1 form;
        // Both sides are brought to one pixel format, so the comparison is about colours and not
        // about how the images are stored.
        QCOMPARE(stored::BitBtn4(&form)->glyph().toImage().convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }

    // The window-system sizes come ready-made from a worker thread, the
    // others are drawn when asked for; both must be the one drawing.
    void iconSizesAreTheDrawing_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64})
            QTest::addRow("%d", size) << size;
    }

    void iconSizesAreTheDrawing()
    {
        QFETCH(int, size);
        const QImage drawn = drawPaletteIconImage(size);
        // A ratio of 1.0 makes the requested size a count of real pixels, as it is for the
        // drawing.
        const QImage icon = paletteIcon().pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }

    void programIcon()
    {
        // At this size the sheet runs from x 6 to x 34, so the points at 2 and 37 fall outside it,
        // while 8,4 is inside, near its top left corner.
        const QImage image = drawPaletteIconImage(40);
        // Only the centred sheet, 28 x 35, is opaque, plus the dots beneath.
        QCOMPARE(image.pixelColor(2, 20).alpha(), 0);
        QCOMPARE(image.pixelColor(37, 20).alpha(), 0);
        QCOMPARE(image.pixelColor(8, 4), QColor(Qt::white));
        // The wheel: yellow at the top, then red, magenta, blue, cyan and green.
        const QPointF centre(20, 17);
        // Samples the wheel 6 pixels from its centre. Angles run anticlockwise from the right, and
        // the sine is negated because y grows downwards in an image: 90 degrees reads the pixel at
        // 20,11.
        auto hueAt = [&](double degrees) {
            const double a = qDegreesToRadians(degrees);
            return image.pixelColor((centre + QPointF(6 * std::cos(a), -6 * std::sin(a))).toPoint())
                .hsvHue();
        };
        const int expected[] = {60, 0, 300, 240, 180, 120};
        for (int i = 0; i < 6; ++i) {
            const int hue = hueAt(90 + i * 60);
            // Hue is a circle, so the shorter way round counts: a hue of 350 is 10 away from the
            // expected 0, not 350.
            const int off =
                std::min(std::abs(hue - expected[i]), 360 - std::abs(hue - expected[i]));
            QVERIFY2(off <= 20,
                     qPrintable(QStringLiteral("segment %1 has hue %2").arg(i).arg(hue)));
        }
        QVERIFY(!paletteIcon().availableSizes().isEmpty());
    }

    void handlerFailureOffersToEnd()
    {
        QVERIFY(started());
        // This handler is added to the window's own. With the form as context, the connection ends
        // when the form is destroyed.
        connect(stored::BitBtn_Rsort(form), &TBitBtn::OnClick, form.get(),
                [] { throw std::runtime_error("injected failure"); });
        QString shown;
        // Queued before the click, because the click does not return until the box has been
        // answered.
        answerMessageBox(QMessageBox::No, &shown);
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        QVERIFY2(shown.contains(u"injected failure"), qPrintable(shown));
        QVERIFY(shown.contains(u"End the program?"));
        // Declined: the window goes on working.
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        QCOMPARE(entriesOnScreen(), expectedOrder("G"));
    }

    void rowFailureLeavesTheWindowWorking()
    {
        QVERIFY(started());
        // Its components read fine, but the whole value text is no number.
        form->colors().AddColor("clBroken", "$00102030 junk");
        QString shown;
        answerMessageBox(QMessageBox::No, &shown);
        // The components are enough for sorting by R, so the failure comes from the full value
        // text. The checks below require that whatever a sort switches off or shows for its
        // duration is put back when it ends by an exception.
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        QVERIFY2(shown.contains(u"$00102030 junk"), qPrintable(shown));
        QVERIFY(!stored::Label_loading(form)->isVisible());
        QVERIFY(stored::ScrollBox1(form)->isVisible());
        QVERIFY(stored::ScrollBox1(form)->updatesEnabled());
        QVERIFY(stored::ScrollBox1(form)->AutoScroll());
        QVERIFY(tones.empty()); // a failed sort does not confirm itself
    }

    void startupFailureEndsTheProgram()
    {
        QString shown;
        // Without a window there is nothing to go on with, so this box is answered with OK and not
        // with a choice.
        answerMessageBox(QMessageBox::Ok, &shown);
        // The cast relies on main() having created a TApplication.
        auto *application = static_cast<platform::TApplication *>(QCoreApplication::instance());
        // Run() is given a function that makes the window, so an exception thrown while making it
        // is met inside Run() and comes back as an exit code.
        const int code = application->Run(
            []() -> platform::TForm * { throw std::runtime_error("no window today"); });
        QCOMPARE(code, EXIT_FAILURE);
        QVERIFY(shown.contains(u"no window today"));
    }
};

int main(int argc, char *argv[])
{
    // The application object must exist before any widget does, and startupFailureEndsTheProgram()
    // needs it to be of this type. qExec() returns non-zero when tests fail, which becomes the
    // exit code.
    platform::TApplication application(argc, argv);
    TestMainUnit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainunit.moc"
