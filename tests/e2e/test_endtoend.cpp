// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The built program driven from outside, as a person uses it: on a real X
// server with a window manager, with real input through the X test
// extension, screenshots read back pixel by pixel, the clipboard read by
// another program, and the tones recorded from a sound server. The servers
// serve the whole run; the program starts once for each test function and
// is brought back to its start-up view between rows, and the tones recorded
// during a row must be the sorts and copies that row made. Every step waits
// for what it should bring about, on the screen, the clipboard or the X
// server's events, never for a fixed time.
#include "testservers/servers.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <xcb/xcb.h>

#include <cstdlib>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/builtincolors.h"
#include "catalog/colorcatalog.h"
#include "catalog/colorvision.h"
#include "catalog/displayorders.h"

#include <vector>
#endif

namespace {

// Where the scroll box's client area begins inside the window (its frame
// is one pixel wide) and how tall it is.
constexpr QPoint ViewOrigin(20 + 1, 54 + 1);
constexpr int ViewHeight = 816 - 2;
// Longer than any double-click interval: two clicks this close in time
// and place would be one double click.
constexpr int DoubleClickMs = 600;
constexpr int DoubleClickDistance = 10;
// What the clipboard holds before a copy, so that the copy shows.
constexpr char BeforeTheCopy[] = "before the copy";

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

    testservers::XServer x;
    testservers::SoundServer sound;
    testservers::ClipboardManager clipboardManager;
    QString lastCopied;
    testservers::Process program;
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    catalog::ColorCatalog colors;
    // What the running program shows and should have sounded so far.
    std::vector<int> currentOrder;
    int copies = 0;
    int sortTones = 0;
    // Sorts that may be heard beyond those, where a test cannot know.
    int sortsMayFollow = 0;
    // The test function the running program was started for, and whether
    // it was started for this row.
    QByteArray startedFor;
    bool justStarted = false;
    QElapsedTimer sinceLastClick;
    QPoint lastClickAt;
    // What the X server told this connection: pointer grabs seen by the
    // window under the pointer, and the text this client serves as the
    // clipboard's owner.
    int grabsSeen = 0;
    bool pointerGrabbed = false;
    xcb_window_t owner = 0;
    QByteArray ownerText;
    bool ownerServed = false;
    xcb_atom_t clipboardAtom = 0, utf8Atom = 0, targetsAtom = 0;

    QImage grab() { return testservers::grabWindow(connection, window, QSize(809, 885)); }

    std::vector<int> order(const QString &which)
    {
        std::vector<int> entries;
        auto collect = [&](int entry, int) { entries.push_back(entry); };
        if (which == u"Name")
            catalog::OrderByName(colors, collect);
        else
            catalog::OrderByChannel(colors, which.toStdString(), collect);
        return entries;
    }

    static QColor colorOf(const catalog::ColorCatalog &c, int entry)
    {
        return QColor(c.Red(entry), c.Green(entry), c.Blue(entry));
    }

    // The scroll position the screen shows: the swatch whose top outline is
    // highest in view, and whose colour tells which row it is.
    int scrolledBy(const QImage &shot)
    {
        const int x = ViewOrigin.x() + 255;
        for (int y = ViewOrigin.y(); y < ViewOrigin.y() + ViewHeight - 20; ++y) {
            if (shot.pixelColor(x, y) != QColor(Qt::black))
                continue;
            const QColor fill = shot.pixelColor(x, y + 12);
            for (std::size_t r = 0; r < currentOrder.size(); ++r)
                if (colorOf(colors, currentOrder[r]) == fill)
                    return static_cast<int>(r + 1) * 30 - 10 - (y - ViewOrigin.y());
        }
        return -1;
    }

    // Every swatch in view shows its entry's colour at 30 x row number
    // below the content's top, given the scroll position.
    QString checkRowsOnScreen(const QImage &shot, int scrolled)
    {
        int checked = 0;
        for (std::size_t r = 0; r < currentOrder.size(); ++r) {
            const int middle = static_cast<int>(r + 1) * 30 + 2 - scrolled;
            if (middle < 2 || middle > ViewHeight - 3)
                continue;
            const QPoint at = ViewOrigin + QPoint(255, middle);
            const QColor seen = shot.pixelColor(at), wanted = colorOf(colors, currentOrder[r]);
            if (seen != wanted)
                return QStringLiteral("row %1 (%2) shows %3, not %4")
                    .arg(r + 1)
                    .arg(QString::fromStdString(colors.Identifier(currentOrder[r]).str()))
                    .arg(seen.name(), wanted.name());
            ++checked;
        }
        return checked >= 20 ? QString() : QStringLiteral("only %1 rows in view").arg(checked);
    }

    // The wheel turned; the scroll position once it has moved and then
    // settled. All the turns are queued before it looks.
    int wheel(int steps, int button = 5)
    {
        const int before = scrolledBy(grab());
        moveTo(ViewOrigin + QPoint(600, 400));
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(steps),
               QStringLiteral("--delay"), QStringLiteral("3"), QString::number(button)});
        (void)QTest::qWaitFor(
            [&] {
                const int now = scrolledBy(grab());
                return now >= 0 && now != before;
            },
            5000);
        return settledScroll();
    }
    int wheelDown(int steps) { return wheel(steps, 5); }

    // The scroll position once the pictures have shown the same one for
    // half a second: the window takes the queued turns a few at a time.
    int settledScroll()
    {
        int last = -2;
        QElapsedTimer unchanged;
        unchanged.start();
        (void)QTest::qWaitFor(
            [&] {
                const int now = scrolledBy(grab());
                if (now != last || now < 0) {
                    last = now;
                    unchanged.restart();
                }
                return now >= 0 && unchanged.elapsed() >= 500;
            },
            10000);
        return last;
    }

    void moveTo(QPoint client)
    {
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
               QString::number(client.x()), QString::number(client.y())});
    }

    // Without a target window, so the clicks go through the X test
    // extension like a real mouse's. A click close to the last one waits
    // until it cannot join it as a double click.
    void click(QPoint client, int button = 1, int repeat = 1)
    {
        if (sinceLastClick.isValid() &&
            (client - lastClickAt).manhattanLength() <= DoubleClickDistance)
            (void)QTest::qWaitFor([&] { return sinceLastClick.elapsed() > DoubleClickMs; }, 2000);
        moveTo(client);
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
               QStringLiteral("--delay"), QStringLiteral("60"), QString::number(button)});
        sinceLastClick.start();
        lastClickAt = client;
    }

    void key(const QString &keys)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    }

    QString clipboard()
    {
        return x.run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                               QStringLiteral("clipboard")});
    }

    bool setClipboard(const QByteArray &text)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        xclip.write(text);
        xclip.closeWriteChannel();
        return xclip.waitForFinished(5000);
    }

    xcb_atom_t atom(const QByteArray &name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t a = reply ? reply->atom : 0;
        std::free(reply);
        return a;
    }

    // A window of this client's owns the clipboard: with text, it serves
    // that text when asked; without, it never answers.
    void ownClipboard(const QByteArray &text, bool answers)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        owner = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        ownerText = answers ? text : QByteArray();
        ownerServed = false;
        xcb_set_selection_owner(connection, owner, clipboardAtom, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }

    // Takes what the X server sent this connection: the owner's requests,
    // answered unless it is silent, and the pointer leaving or entering a
    // window of ours because a grab began or ended.
    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            switch (event->response_type & ~0x80) {
            case XCB_SELECTION_REQUEST: {
                const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
                if (request->owner != owner || ownerText.isEmpty())
                    break;
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                notify.property = request->property ? request->property : request->target;
                if (request->target == targetsAtom) {
                    const xcb_atom_t targets[] = {targetsAtom, utf8Atom};
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                        notify.property, XCB_ATOM_ATOM, 32, 2, targets);
                } else if (request->target == utf8Atom) {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                        notify.property, utf8Atom, 8,
                                        static_cast<uint32_t>(ownerText.size()),
                                        ownerText.constData());
                    ownerServed = true;
                } else {
                    notify.property = XCB_NONE;
                }
                xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&notify));
                xcb_flush(connection);
                break;
            }
            case XCB_LEAVE_NOTIFY:
                if (reinterpret_cast<xcb_leave_notify_event_t *>(event)->mode ==
                    XCB_NOTIFY_MODE_GRAB) {
                    ++grabsSeen;
                    pointerGrabbed = true;
                }
                break;
            case XCB_ENTER_NOTIFY:
                if (reinterpret_cast<xcb_enter_notify_event_t *>(event)->mode ==
                    XCB_NOTIFY_MODE_UNGRAB)
                    pointerGrabbed = false;
                break;
            }
            std::free(event);
        }
    }

    // Everything this connection asked of the X server so far has been done.
    void roundTrip()
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    bool waitForRows(const QString &why)
    {
        const bool ok = QTest::qWaitFor(
            [&] { return checkRowsOnScreen(grab(), scrolledBy(grab())).isEmpty(); }, 5000);
        if (!ok)
            qWarning("%s: %s", qPrintable(why),
                     qPrintable(checkRowsOnScreen(grab(), scrolledBy(grab()))));
        return ok;
    }

    // The rows in name order, not scrolled: after the start-up sort of the
    // program just started, or as the reset between rows left them.
    bool startUpSorted()
    {
        if (!justStarted)
            return true;
        justStarted = false;
        currentOrder = order(QStringLiteral("Name"));
        ++sortTones;
        return waitForRows(QStringLiteral("start-up sort"));
    }

    bool startProgram()
    {
        program.stop();
        window = 0;
        if (!program.start(QStringLiteral(COLORPALETTE_PATH), {},
                           {QStringLiteral("QT_QPA_PLATFORM=xcb")}))
            return false;
        startedFor = QTest::currentTestFunction();
        justStarted = true;
        sinceLastClick.invalidate();
        // Polled closely: a test may want the window before its timer.
        return QTest::qWaitFor(
            [&] { return (window = testservers::findMappedWindow(connection, "Morvane")) != 0; },
            10000);
    }

    // Back to the start-up view of the running program: name order, at the
    // top; each sort it takes is heard.
    bool resetView()
    {
        if (currentOrder != order(QStringLiteral("Name"))) {
            click(QPoint(75, 23)); // ColorName
            ++sortTones;
            currentOrder = order(QStringLiteral("Name"));
            if (!waitForRows(QStringLiteral("the name sort between rows")))
                return false;
        }
        for (int tries = 0; tries < 10 && scrolledBy(grab()) != 0; ++tries)
            wheel(100, 4);
        return scrolledBy(grab()) == 0 && waitForRows(QStringLiteral("the rows between rows"));
    }

    // Functions whose rows each need the program as it starts.
    static bool freshEachRow()
    {
        static const QSet<QByteArray> fresh{"marksTheCurrentRowTruly", "keyboardCopies",
                                            "endsBehindQueuedClicks"};
        return fresh.contains(QTest::currentTestFunction());
    }

private slots:
    void initTestCase()
    {
        for (const auto &c : catalog::BuiltInColors)
            colors.AddColor(c.identifier, c.valueText);
        QString error;
        QVERIFY2(x.start(1280, 1024, &error), qPrintable(error));
        QVERIFY2(x.startWindowManager(&error), qPrintable(error));
        QVERIFY2(sound.start(&error), qPrintable(error));
        connection = xcb_connect(qPrintable(x.display()), nullptr);
        QVERIFY(!xcb_connection_has_error(connection));
        QVERIFY(clipboardManager.start(x.display()));
        clipboardAtom = atom("CLIPBOARD");
        utf8Atom = atom("UTF8_STRING");
        targetsAtom = atom("TARGETS");
    }

    void init()
    {
        QString error;
        QVERIFY2(sound.startRecording(&error), qPrintable(error));
        sortTones = copies = sortsMayFollow = 0;
        lastCopied.clear();
        if (program.pid() > 0 && startedFor == QTest::currentTestFunction()) {
            justStarted = false;
            QVERIFY(resetView());
        } else {
            QVERIFY2(startProgram(), "the window did not appear");
        }
    }

    // The tones heard during the row: one for each sort with the box
    // ticked, one for each copy, and nothing else.
    void cleanup()
    {
        if (owner) {
            xcb_destroy_window(connection, owner);
            xcb_flush(connection);
            owner = 0;
        }
        if (freshEachRow() || QTest::currentTestFailed())
            program.stop();
        const auto tones =
            testservers::findTones(sound.stopRecording(), testservers::SoundServer::SampleRate);
        QString heard;
        for (const auto &t : tones)
            heard += QStringLiteral("[%1 Hz %2 ms] ")
                         .arg(t.frequencyHz, 0, 'f', 0)
                         .arg(t.durationMs, 0, 'f', 1);
        int sorts = 0, copied = 0;
        for (const auto &t : tones) {
            const bool sortTone =
                std::abs(t.frequencyHz - 100) <= 3 && std::abs(t.durationMs - 50) <= 3;
            const bool copyTone =
                std::abs(t.frequencyHz - 200) <= 6 && std::abs(t.durationMs - 20) <= 3;
            QVERIFY2(sortTone || copyTone, qPrintable(heard));
            sorts += sortTone;
            copied += copyTone;
        }
        QVERIFY2(sorts >= sortTones && sorts <= sortTones + sortsMayFollow, qPrintable(heard));
        QVERIFY2(copied == copies, qPrintable(heard));
    }

    void cleanupTestCase()
    {
        program.stop();
        if (connection)
            xcb_disconnect(connection);
    }

    void scrollBoxHiddenUntilTheTimer()
    {
        // The first picture with the buttons drawn, before the timer's sort.
        QImage shot;
        QVERIFY(QTest::qWaitFor(
            [&] {
                shot = grab();
                return !shot.isNull() && shot.pixelColor(180, 23) != QColor(Qt::black) &&
                       shot.pixelColor(180, 23) != shot.pixelColor(5, 5);
            },
            3000));
        const QColor background = shot.pixelColor(5, 500);
        QCOMPARE(shot.pixelColor(ViewOrigin + QPoint(300, 300)), background);
        QVERIFY(shot.pixelColor(ViewOrigin + QPoint(300, 300)) != QColor(211, 211, 211));
        QVERIFY(startUpSorted());
        QCOMPARE(grab().pixelColor(ViewOrigin + QPoint(100, 5)), QColor(211, 211, 211));
    }

    void captionAndSize()
    {
        QVERIFY(startUpSorted());
        const QString title = x.run(QStringLiteral("xdotool"),
                                    {QStringLiteral("getwindowname"), QString::number(window)});
        QCOMPARE(title, "\"Morvane - Default Color Palette\", V1.1 (Quenbry)");
        const QString visible =
            x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                            QStringLiteral("_NET_WM_VISIBLE_NAME")});
        if (visible.contains(u'='))
            QVERIFY2(visible.contains(u"\\\"Morvane - Default Color Palette\\\", V1.1 (Quenbry)"),
                     qPrintable(visible));
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        QVERIFY(geometry);
        QCOMPARE(QSize(geometry->width, geometry->height), QSize(809, 885));
        free(geometry);
    }

    void sortButtons_data()
    {
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<QString>("order");
        QTest::newRow("R") << QPoint(180, 23) << "R";
        QTest::newRow("G") << QPoint(260, 23) << "G";
        QTest::newRow("B") << QPoint(340, 23) << "B";
        QTest::newRow("ColorName") << QPoint(75, 23) << "Name";
    }

    void sortButtons()
    {
        QFETCH(QPoint, button);
        QFETCH(QString, order);
        QVERIFY(startUpSorted());
        click(button);
        currentOrder = this->order(order);
        QVERIFY(waitForRows(order));
        QCOMPARE(scrolledBy(grab()), 0);
        ++sortTones;
    }

    // Double clicks through the X server copy the field under the pointer,
    // at the top and scrolled to the end by the wheel; where each field's
    // range begins and ends is the window test's, the text another program
    // reads the X clipboard test's.
    void copiesByDoubleClick_data()
    {
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("copied");
        QTest::newRow("clBlack triple") << false << "clBlack" << 40 << 1 << "000,000,000";
        QTest::newRow("clBlue value text, second button")
            << false << "clBlue" << 120 << 3 << "$000000ff";
        QTest::newRow("scrolled to the end: clWhite number")
            << true << "clWhite" << 259 << 1 << "16777215";
    }

    void copiesByDoubleClick()
    {
        QFETCH(bool, scrolled);
        QFETCH(QString, identifier);
        QFETCH(int, x);
        QFETCH(int, button);
        QFETCH(QString, copied);
        QVERIFY(startUpSorted());
        if (scrolled)
            wheelDown(500); // well past the end
        copyAt(identifier, x, button, copied);
    }

    void wheelThenSortKeepsThePosition()
    {
        QVERIFY(startUpSorted());
        const int scrolled = wheelDown(6);
        QVERIFY2(scrolled > 0, qPrintable(QString::number(scrolled)));
        click(QPoint(260, 23)); // G
        currentOrder = order(QStringLiteral("G"));
        QVERIFY(waitForRows(QStringLiteral("G, scrolled")));
        QCOMPARE(scrolledBy(grab()), scrolled);
        ++sortTones;
        click(QPoint(75, 23)); // back to names, still scrolled
        currentOrder = order(QStringLiteral("Name"));
        QVERIFY(waitForRows(QStringLiteral("Name, scrolled")));
        QCOMPARE(scrolledBy(grab()), scrolled);
        ++sortTones;
    }

    // The current row is marked on the screen however the rows got the
    // focus, and the mark changes none of the colours the row shows.
    void marksTheCurrentRowTruly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::newRow("first click on a swatch") << "swatch" << 3;
        QTest::newRow("click while a button has the focus") << "button" << 4;
        QTest::newRow("tab into the rows") << "tab" << 1;
    }

    void marksTheCurrentRowTruly()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QVERIFY(startUpSorted());
        const QImage before = grab();
        const QPoint swatch = ViewOrigin + QPoint(255, row * 30 + 2);
        if (how == u"button") {
            click(QPoint(75, 23)); // ColorName: the same order again
            ++sortTones;
            QVERIFY(waitForRows(QStringLiteral("the name sort")));
        }
        if (how == u"tab") {
            // Back from the first button, which has the focus at start.
            key(QStringLiteral("shift+Tab"));
        } else {
            click(swatch);
        }
        QString wrong;
        (void)QTest::qWaitFor([&] { return (wrong = checkMarked(before, grab(), row)).isEmpty(); },
                              5000);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The keyboard's copies through the X server: a typed search finds the
    // row, Ctrl+C and the menu opened by either key copy from it, each with
    // its tone. Every entry of the menu is the row navigator test's.
    void keyboardCopies_data()
    {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Ctrl+C") << "" << 0 << "$00dc143c";
        QTest::newRow("menu: identifier") << "Menu" << 1 << "clCrimson";
        QTest::newRow("Shift+F10 menu: CSS name") << "shift+F10" << 6 << "crimson";
    }

    void keyboardCopies()
    {
        QFETCH(QString, menuKey);
        QFETCH(int, downs);
        QFETCH(QString, copied);
        QVERIFY(startUpSorted());
        QVERIFY(setClipboard(BeforeTheCopy));
        // A click on a row's identifier gives the rows the focus.
        click(ViewOrigin + QPoint(30, 30 - 5 - 1 + 12));
        x.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                          QStringLiteral("50"), QStringLiteral("cri")});
        if (menuKey.isEmpty()) {
            key(QStringLiteral("ctrl+c"));
        } else {
            const int menusBefore = popupsShown();
            key(menuKey);
            // The keys go to the menu once it is there.
            QTRY_VERIFY_WITH_TIMEOUT(popupsShown() > menusBefore, 5000);
            QStringList keys;
            for (int i = 0; i < downs; ++i)
                keys << QStringLiteral("Down");
            keys << QStringLiteral("Return");
            x.run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
        }
        ++copies;
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(), copied, 5000);
        lastCopied = copied;
    }

    // Ctrl+2 draws the swatches in view as deuteranopia sees them, as the
    // model says within 1 a channel; Ctrl+0 draws them true again.
    void simulatesColorVisionOnScreen()
    {
        QVERIFY(startUpSorted());
        click(ViewOrigin + QPoint(30, 30 - 5 - 1 + 12)); // the window has the focus
        key(QStringLiteral("ctrl+2"));
        QString wrong;
        (void)QTest::qWaitFor([&] { return (wrong = checkSimulated(grab())).isEmpty(); }, 5000);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        key(QStringLiteral("ctrl+0"));
        QVERIFY(waitForRows(QStringLiteral("normal vision again")));
    }

    // What another client holds or sends cannot hold the window: a paste
    // from an owner that never answers, an image named in pasted text, a
    // pointer grabbed by someone else when picking. Each time the window
    // goes on to sort at the next click, and picking leaves the keyboard
    // free.
    void othersCannotHoldTheWindow_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a clipboard owner that never answers") << "silent owner";
        QTest::newRow("an image of /dev/zero pasted") << "image";
        QTest::newRow("a megabyte pasted") << "megabyte";
        QTest::newRow("picking while another client holds the pointer") << "grabbed";
    }

    void othersCannotHoldTheWindow()
    {
        QFETCH(QString, what);
        QVERIFY(startUpSorted());
        click(ViewOrigin + QPoint(30, 30 - 5 - 1 + 12)); // the rows take the focus
        const long before = testservers::residentKiB(program.pid());
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (what == u"silent owner") {
            // Owned by a window of ours, whose requests nobody answers.
            ownClipboard({}, false);
            // The pointer off the window, where no control shows a tip.
            x.run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("1000")});
            const int tipsBefore = popupsShown();
            QElapsedTimer sincePaste;
            sincePaste.start();
            for (int i = 0; i < 3; ++i)
                key(QStringLiteral("ctrl+v"));
            // The user is told once the owner has had its second, and not
            // long after: the pastes while it waits add nothing.
            QTRY_VERIFY_WITH_TIMEOUT(popupsShown() > tipsBefore, 5000);
            const qint64 told = sincePaste.elapsed();
            QVERIFY2(told >= 950 && told < 1900,
                     qPrintable(QStringLiteral("told after %1 ms").arg(told)));
        } else if (what == u"image" || what == u"megabyte") {
            QVERIFY(setClipboard(what == u"image" ? QByteArray("<img src=\"/dev/zero\">")
                                                  : QByteArray(1 << 20, 'x')));
            key(QStringLiteral("ctrl+v"));
        } else {
            xcb_grab_pointer_reply_t *held = xcb_grab_pointer_reply(
                connection,
                xcb_grab_pointer(connection, 0, screen->root, 0, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                nullptr);
            QVERIFY(held && held->status == XCB_GRAB_STATUS_SUCCESS);
            std::free(held);
            key(QStringLiteral("ctrl+shift+p"));
            // Keys after it reach the window only once it has taken that
            // one, and it takes them whether or not it holds the keyboard.
            key(QStringLiteral("ctrl+2"));
            QString wrong;
            (void)QTest::qWaitFor([&] { return (wrong = checkSimulated(grab())).isEmpty(); }, 5000);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            xcb_grab_keyboard_reply_t *keyboard = xcb_grab_keyboard_reply(
                connection,
                xcb_grab_keyboard(connection, 0, screen->root, XCB_CURRENT_TIME,
                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                nullptr);
            const bool keyboardFree = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(keyboard);
            xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
            xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
            xcb_flush(connection);
            QVERIFY2(keyboardFree, "the keyboard stayed grabbed with no pointer to pick with");
            key(QStringLiteral("ctrl+0"));
            QVERIFY(waitForRows(QStringLiteral("normal vision again")));
        }
        // The window takes the next click.
        click(QPoint(180, 23)); // R
        ++sortTones;
        currentOrder = order(QStringLiteral("R"));
        QVERIFY(waitForRows(QStringLiteral("the red sort after it")));
        const long after = testservers::residentKiB(program.pid());
        QVERIFY(before > 0 && after > 0);
        QVERIFY2(after - before < 20 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(after - before)));
    }

    // A colour from elsewhere finds its nearest constant: pasted from the
    // clipboard, or picked from a window of that colour on the screen; Ctrl+C
    // then copies what the current row became.
    void pasteAndPick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Ctrl+V") << "paste"
                                << "$00dc143c";
        QTest::newRow("Ctrl+V of a CSS name") << "paste rebeccapurple"
                                              << "$00483d8b";
        QTest::newRow("pick from screen") << "pick"
                                          << "$00dc143c";
        QTest::newRow("pick cancelled with Escape") << "escape"
                                                    << "$00f0f8ff";
        QTest::newRow("pick cancelled with the second button") << "second"
                                                               << "$00f0f8ff";
    }

    void pasteAndPick()
    {
        QFETCH(QString, how);
        QFETCH(QString, copied);
        QVERIFY(startUpSorted());
        // A window of the colour to pick, where no window manager moves it.
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t swatch = xcb_generate_id(connection);
        const uint32_t values[] = {0xdc143d, 1,
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, swatch, screen->root, 1100, 900, 120,
                          80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection, swatch);
        xcb_flush(connection);
        click(ViewOrigin + QPoint(30, 30 - 5 - 1 + 12)); // the rows take the focus
        if (how.startsWith(u"paste")) {
            ownClipboard(how == u"paste" ? "#dc143d" : "rebeccapurple", true);
            key(QStringLiteral("ctrl+v"));
            (void)QTest::qWaitFor(
                [&] {
                    readEvents();
                    return ownerServed;
                },
                5000);
            QVERIFY2(ownerServed, "the window did not read the clipboard");
            // Its answer is the window's before the Ctrl+C below.
            roundTrip();
        } else {
            // The pointer rests on the swatch window, which sees the grab
            // begin and end as the pointer leaving and coming back.
            x.run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("1160"), QStringLiteral("940")});
            readEvents();
            grabsSeen = 0;
            pointerGrabbed = false;
            key(QStringLiteral("ctrl+shift+p"));
            // Its check that the pointer is free is a grab let go at once;
            // then the grab that lasts.
            (void)QTest::qWaitFor(
                [&] {
                    readEvents();
                    return grabsSeen >= 2 && pointerGrabbed;
                },
                5000);
            QVERIFY2(pointerGrabbed, "the window did not take the pointer to pick");
            if (how == u"pick")
                x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
            else if (how == u"second")
                x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")});
            else
                key(QStringLiteral("Escape"));
            (void)QTest::qWaitFor(
                [&] {
                    readEvents();
                    return !pointerGrabbed;
                },
                5000);
            QVERIFY2(!pointerGrabbed, "the window held on to the pointer");
        }
        key(QStringLiteral("ctrl+c"));
        ++copies;
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(), copied, 5000);
        xcb_destroy_window(connection, swatch);
        xcb_flush(connection);
        lastCopied = copied;
    }

    void clearedBoxSilencesSorts()
    {
        QVERIFY(startUpSorted());
        click(QPoint(672, 27)); // the check box
        click(QPoint(180, 23)); // R
        currentOrder = order(QStringLiteral("R"));
        QVERIFY(waitForRows(QStringLiteral("R, silent")));
        // A copy still sounds.
        copyAt(QString::fromStdString(
                   colors.Identifier(currentOrder[(scrolledBy(grab()) + 100) / 30]).str()),
               200, 1, QString());
    }

    // Ended by the session, it shuts down in order: exit code 0, and a
    // sanitizer build's leak check has run and found nothing. What it last
    // copied stays pasteable, handed to the clipboard manager.
    void endsInOrderOnSigterm()
    {
        QVERIFY(startUpSorted());
        copyAt(QStringLiteral("clCrimson"), 150, 1, QStringLiteral("$00dc143c"));
        const int saves = clipboardManager.saves();
        QCOMPARE(program.stop(), 0);
        QCOMPARE(clipboardManager.saves(), saves + 1);
        QCOMPARE(clipboard(), lastCopied);
    }

    // Ended behind a hundred queued clicks, it ends after the sort under
    // way: the clicks still queued are dropped. A close request is either
    // read with the clicks or comes while they run.
    void endsBehindQueuedClicks_data()
    {
        QTest::addColumn<int>("signal"); // 0: the window manager's close request
        QTest::addColumn<int>("afterMs");
        QTest::newRow("close read with the clicks") << 0 << 0;
        QTest::newRow("close while they run") << 0 << 300;
        QTest::newRow("SIGTERM") << int(SIGTERM) << 300;
        QTest::newRow("SIGINT") << int(SIGINT) << 300;
    }

    void endsBehindQueuedClicks()
    {
        QFETCH(int, signal);
        QFETCH(int, afterMs);
        if (!signal && !COLORPALETTE_QUEUED_CLOSE) {
            sortsMayFollow = 1; // the start-up sort, if it came before the skip
            QSKIP("built without Qt's private headers, a close request waits behind the clicks");
        }
        QVERIFY(startUpSorted());
        moveTo(QPoint(180, 23)); // R
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("100"),
               QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("1")});
        QThread::msleep(afterMs);
        if (signal)
            ::kill(static_cast<pid_t>(program.pid()), signal);
        else
            testservers::requestClose(connection, window);
        QCOMPARE(program.waitForExit(60000), 0);
        // Each sort lasts at least its 50 ms tone: no more can have begun
        // before the end was asked for, and one more may be under way.
        sortsMayFollow = afterMs / 50 + 1;
    }

private:
    // Row row of the start-up order (not scrolled) is marked in shot:
    // where its identifier label has no text, and in the gap before the
    // swatch, it differs from how it was before; the swatch and the
    // samples' grounds are exactly their colours; the next row is as it
    // was.
    QString checkMarked(const QImage &before, const QImage &shot, int row)
    {
        const int y = row * 30;
        const QColor color = colorOf(colors, currentOrder[static_cast<std::size_t>(row - 1)]);
        const struct
        {
            QPoint at;
            QColor wanted;
        } exact[] = {{{181, y - 9}, color},     {{255, y + 2}, color},
                     {{328, y + 13}, color},    {{180, y - 10}, Qt::black},
                     {{360, y - 7}, Qt::white}, {{385, y + 12}, Qt::white},
                     {{387, y - 7}, Qt::black}, {{428, y + 12}, Qt::black}};
        for (const auto &e : exact) {
            const QColor seen = shot.pixelColor(ViewOrigin + e.at);
            if (seen != e.wanted)
                return QStringLiteral("row %1 at (%2, %3): %4, not %5")
                    .arg(row)
                    .arg(e.at.x())
                    .arg(e.at.y())
                    .arg(seen.name(), e.wanted.name());
        }
        for (const QPoint at : {QPoint(26, y - 4), QPoint(177, y), QPoint(728, y + 18)}) {
            if (shot.pixelColor(ViewOrigin + at) == before.pixelColor(ViewOrigin + at))
                return QStringLiteral("row %1 is not marked at (%2, %3)")
                    .arg(row)
                    .arg(at.x())
                    .arg(at.y());
            const QPoint next = at + QPoint(0, 30);
            if (shot.pixelColor(ViewOrigin + next) != before.pixelColor(ViewOrigin + next))
                return QStringLiteral("row %1 is marked too").arg(row + 1);
        }
        return {};
    }

    // Every swatch in view of the unscrolled rows as deuteranopia sees it,
    // as the model says within 1 a channel.
    QString checkSimulated(const QImage &shot)
    {
        int checked = 0;
        for (std::size_t r = 0; r < currentOrder.size(); ++r) {
            const int middle = static_cast<int>(r + 1) * 30 + 2;
            if (middle > ViewHeight - 3)
                break;
            const int entry = currentOrder[r];
            const catalog::Rgb seen =
                catalog::Simulate({colors.Red(entry), colors.Green(entry), colors.Blue(entry)},
                                  catalog::Vision::Deutan);
            const QColor drawn = shot.pixelColor(ViewOrigin + QPoint(255, middle));
            if (std::abs(drawn.red() - seen.red) > 1 || std::abs(drawn.green() - seen.green) > 1 ||
                std::abs(drawn.blue() - seen.blue) > 1)
                return QStringLiteral("row %1 drawn %2").arg(r + 1).arg(drawn.name());
            ++checked;
        }
        return checked >= 20 ? QString() : QStringLiteral("only %1 rows in view").arg(checked);
    }

    // Windows the window manager does not frame, mapped: menus, tips.
    int popupsShown()
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        if (!tree)
            return 0;
        int shown = 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            if (attributes && attributes->override_redirect &&
                attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                ++shown;
            std::free(attributes);
        }
        std::free(tree);
        return shown;
    }

private:
    void copyAt(const QString &identifier, int x, int button, const QString &copied)
    {
        const QImage shot = grab();
        const int scrolled = scrolledBy(shot);
        QVERIFY(scrolled >= 0);
        int row = 0;
        for (std::size_t r = 0; r < currentOrder.size(); ++r)
            if (QString::fromStdString(colors.Identifier(currentOrder[r]).str()) == identifier)
                row = static_cast<int>(r + 1);
        QVERIFY(row > 0);
        const int top = row * 30 - 5 - scrolled; // the value label's top edge
        QVERIFY2(top >= 0 && top + 25 <= ViewHeight,
                 qPrintable(identifier + QStringLiteral(" is not in view")));
        QVERIFY(setClipboard(BeforeTheCopy));
        click(ViewOrigin + QPoint(470 + x, top + 12), button, 2);
        ++copies;
        if (!copied.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(clipboard(), copied, 5000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(clipboard() != BeforeTheCopy, 5000);
        lastCopied = clipboard();
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_endtoend.moc"
