// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Every key the features take, by one table, on the offscreen platform:
// the focus and the keys go in, the effect comes out, with every feature
// made as the program makes them and made in other orders, so that which
// feature takes a key never hangs on the order they were made in.
#include "backgroundchoice.h"
#include "colorlookup.h"
#include "copyformats.h"
#include "currentrow.h"
#include "featurefixture.h"
#include "firstfocus.h"
#include "paletteexport.h"
#include "panetoggle.h"
#include "platform/tapplication.h"
#include "returnpress.h"
#include "rowaccessibility.h"
#include "rowcolors.h"
#include "rowfilter.h"
#include "rowmenu.h"
#include "statusline.h"
#include "taborder.h"
#include "typeahead.h"
#include "visionsimulation.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

using Install = std::function<void(TForm1 &form, ViewModel &model)>;

// Every feature, in the order the composer lists them.
const QList<std::pair<const char *, Install>> &features()
{
    // The position in this list is the feature's number: orders() shuffles these numbers and
    // keys() looks them up with at(). A feature added here therefore joins every order without a
    // change there. The list is static, so the returned reference stays valid.
    static const QList<std::pair<const char *, Install>> all = {
        {"tab order", [](TForm1 &form, ViewModel &) { new TabOrder(form, form.storedControls()); }},
        {"accessibility", [](TForm1 &, ViewModel &model) { new RowAccessibility(model); }},
        {"row colours", [](TForm1 &, ViewModel &model) { new RowColors(model); }},
        {"current row", [](TForm1 &, ViewModel &model) { new CurrentRow(model); }},
        {"first focus", [](TForm1 &, ViewModel &model) { new FirstFocus(model); }},
        {"type-ahead", [](TForm1 &, ViewModel &model) { new TypeAhead(model); }},
        {"row menu", [](TForm1 &, ViewModel &model) { new RowMenu(model); }},
        {"return press",
         [](TForm1 &form, ViewModel &model) {
             // A QList of QPushButton pointers does not convert to a QList of QAbstractButton
             // pointers, so the buttons are copied over one at a time.
             QList<QAbstractButton *> buttons;
             // Only buttons placed directly on the form count. The search happens as this feature
             // is made, so its result depends on what the form holds at that moment.
             for (QPushButton *button :
                  form.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
                 buttons.append(button);
             new ReturnPress(buttons, model);
         }},
        {"copy formats", [](TForm1 &, ViewModel &model) { new CopyFormats(model); }},
        {"lookup", [](TForm1 &, ViewModel &model) { new ColorLookup(model); }},
        {"pane", [](TForm1 &, ViewModel &model) { new PaneToggle(model); }},
        {"vision", [](TForm1 &, ViewModel &model) { new VisionSimulation(model); }},
        {"background", [](TForm1 &, ViewModel &model) { new BackgroundChoice(model); }},
        {"filter", [](TForm1 &, ViewModel &model) { new RowFilter(model); }},
        {"status line", [](TForm1 &, ViewModel &model) { new StatusLine(model); }},
        {"export", [](TForm1 &, ViewModel &model) { new PaletteExport(model); }},
    };
    return all;
}

// The orders the features are made in: a permutation of features(), or
// none for the composer's own installFeatures.
QList<std::pair<QString, QList<int>>> orders()
{
    // Taken from the list itself, so each order stays a full permutation as features come and go.
    // With the present 16, the numbers run from 0 to 15.
    const int count = int(features().size());
    QList<int> listed, reversed, rotated, interleaved;
    for (int i = 0; i < count; ++i) {
        listed << i;
        reversed.prepend(i);
        // Starts five places in and wraps round: with 16 features, 5, 6, up to 15, then 0 to 4, so
        // the first five listed are made last.
        rotated << (i + 5) % count;
    }
    // Even numbers going up, then odd ones coming down: with 16 features, 0, 2, up to 14, then 15,
    // 13, down to 1.
    for (int i = 0; i < count; i += 2)
        interleaved << i;
    // Starts from the highest odd number below the count: 15 for a count of 16, and also 15 for
    // 17.
    for (int i = count % 2 ? count - 2 : count - 1; i > 0; i -= 2)
        interleaved << i;
    // The empty list is the mark by which keys() chooses installFeatures. The names begin the data
    // rows' names, so they have to differ.
    return {{QStringLiteral("composed"), {}},
            {QStringLiteral("listed"), listed},
            {QStringLiteral("reversed"), reversed},
            {QStringLiteral("rotated"), rotated},
            {QStringLiteral("interleaved"), interleaved}};
}

} // namespace

// keys_data() crosses every order with every case, five by fourteen, and keys() runs once for each
// pair on a form of its own: it sets the start state, sends the keys, then compares the focus,
// current row, clipboard, menu and, for a sort, the second row.
class TestKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Written by the timer of watchForMenu() and emptied by keys() before each row's keys, so a
    // name from an earlier row cannot satisfy a later one.
    QString menuSeen;

    QWidget *focusNamed(const QString &name)
    {
        if (name == u"rows")
            return stored::ScrollBox1(form);
        if (name == u"button")
            return stored::BitBtn_Bsort(form);
        // Any other name means the filter's field. It is looked up afresh on each call and is null
        // while the form has no such child; focusName() copes, as it compares only a focus that is
        // not null.
        return form->findChild<QLineEdit *>(QStringLiteral("filterField"));
    }

    QString focusName()
    {
        QWidget *focused = QApplication::focusWidget();
        for (const char *name : {"rows", "button", "field"})
            if (focused && focused == focusNamed(QLatin1String(name)))
                return QLatin1String(name);
        // A widget outside the three gives its own object name, so a failed comparison tells where
        // the focus went.
        return focused ? focused->objectName() : QStringLiteral("nothing");
    }

    // The next popup menu's name is kept and the menu closed; the watch
    // ends by itself after five seconds.
    void watchForMenu()
    {
        // Shared with the lambda by value, because the timer goes on firing after this function
        // has returned.
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [this, poll, since] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuSeen = popup->objectName();
                popup->close();
            } else if (since->elapsed() < 5000) {
                // Nothing open yet and time left, so the timer keeps running. Both a closed menu
                // and a spent wait fall through to the deletion, which is deferred because this
                // code runs inside the timer's own signal.
                return;
            }
            poll->deleteLater();
        });
        poll->start();
    }

    // Literal characters as typed, <Key> as QKeySequence spells it; each
    // to whatever has the focus by then, as a keyboard sends them.
    static void press(const QString &keys)
    {
        // Group 1 is a key named in angle brackets, group 2 a single literal character:
        // "cri<Shift+F10>" gives c, r, i and then Shift+F10. A literal "<" cannot be typed this
        // way.
        static const QRegularExpression token(QStringLiteral("<([^>]+)>|([^<])"));
        for (const QRegularExpressionMatch &m : token.globalMatch(keys)) {
            // Asked again for each key, since a key may move the focus: in "/navy<Esc>" the slash
            // goes to the rows and the letters to the field.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (m.capturedLength(2)) {
                QTest::keyClicks(focused, m.captured(2));
                continue;
            }
            const QKeySequence sequence = QKeySequence::fromString(m.captured(1));
            // A sequence may hold several chords separated by commas, but only the first is sent
            // below, so exactly one is required.
            QCOMPARE(sequence.count(), 1);
            QTest::keyClick(focused, sequence[0].key(), sequence[0].keyboardModifiers());
        }
    }

private slots:
    // Runs after each data row, failed or not, so no form outlives its row.
    void cleanup() { form.reset(); }

    void keys_data()
    {
        // The columns are filled by position: their order must match the values streamed into
        // newRow() below.
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");
        // "clCrimson", or "row N" where the row's place is what counts.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("menu");
        // The second row's identifier where a sort is the effect.
        QTest::addColumn<QString>("second");
        const struct
        {
            // An empty copied means the clipboard must keep its text, an empty menu that no watch
            // is started, and an empty second that the row order is not checked.
            const char *name, *focus, *keys, *current, *focusAfter, *copied, *menu, *second;
        } cases[] = {
            {"slash opens the filter, not the search", "rows", "/", "clAliceblue", "field", "", "",
             ""},
            {"letters find a row", "rows", "cri", "clCrimson", "rows", "", "", ""},
            {"Down moves the current row", "rows", "<Down>", "row 2", "rows", "", "", ""},
            {"End goes to the last row", "rows", "<End>", "row 140", "rows", "", "", ""},
            {"Home after a search", "rows", "cri<Home>", "clAliceblue", "rows", "", "", ""},
            {"Ctrl+C copies the value text, not the window's shortcut", "rows", "cri<Ctrl+C>",
             "clCrimson", "rows", "$00dc143c", "", ""},
            {"Escape ends the search", "rows", "cri<Esc>w", "clWheat", "rows", "", "", ""},
            {"the Menu key opens the row menu", "rows", "<Menu>", "clAliceblue", "rows", "",
             "rowMenu", ""},
            {"Shift+F10 opens the row menu", "rows", "cri<Shift+F10>", "clCrimson", "rows", "",
             "rowMenu", ""},
            {"Escape in the field brings every row back", "rows", "/navy<Esc>", "clNavy", "rows",
             "", "", ""},
            {"Down in the field goes to the rows", "rows", "/navy<Down>", "clNavy", "rows", "", "",
             ""},
            {"Return in the field goes to the rows", "rows", "/navy<Return>", "clNavy", "rows", "",
             "", ""},
            {"Return presses a focused sort button", "button", "<Return>", "clAliceblue", "button",
             "", "", "clDkGreen"},
            {"Enter presses a focused sort button", "button", "<Enter>", "clAliceblue", "button",
             "", "", "clDkGreen"},
        };
        for (const auto &[orderName, order] : orders())
            for (const auto &c : cases)
                QTest::newRow(qPrintable(orderName + QStringLiteral(": ") + QLatin1String(c.name)))
                    << order << c.focus << c.keys << c.current << c.focusAfter << c.copied << c.menu
                    << c.second;
    }

    void keys()
    {
        QFETCH(QList<int>, order);
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, current);
        QFETCH(QString, focusAfter);
        QFETCH(QString, copied);
        QFETCH(QString, menu);
        QFETCH(QString, second);

        fixture::privateSettings();
        form = std::make_unique<TForm1>();
        if (order.isEmpty()) {
            installFeatures(*form);
        } else {
            // One model serves all the features of the form, as each installer is handed the same
            // reference.
            auto *model = new ViewModel(*form);
            for (int feature : std::as_const(order))
                features().at(feature).second(*form, *model);
        }
        QVERIFY(fixture::started(*form, true));
        // Time stands still: every letter comes within the search's pause.
        auto *typer = form->findChild<TypeAhead *>(QStringLiteral("typeAhead"));
        QVERIFY(typer);
        // With the clock fixed, no elapsed time can end a search, so in "cri<Esc>w" it is the
        // Escape that must let w find clWheat.
        typer->setClock([] { return std::chrono::milliseconds(0); });
        QWidget *start = focusNamed(focus);
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        // A known text that no case copies, so an unexpected copy shows up as a difference.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        menuSeen.clear();
        // The watch has to be running before the keys are sent: a menu with its own event loop
        // would hold up press() until something closed it.
        if (!menu.isEmpty())
            watchForMenu();

        press(keys);

        // Retried while events are processed, so a focus change that arrives late still counts;
        // the comparisons after it are made once.
        QTRY_COMPARE(focusName(), focusAfter);
        // "row 140" compares the number after the first four characters, a place counted from 1.
        if (current.startsWith(u"row "))
            QCOMPARE(fixture::currentRow(form), current.mid(4).toInt());
        else
            QCOMPARE(fixture::currentIdentifier(form), current);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 copied.isEmpty() ? QStringLiteral("before") : copied);
        QCOMPARE(menuSeen, menu);
        if (!second.isEmpty())
            QCOMPARE(fixture::identifier(form, form->rows().entryAt(2)), second);
        // The filter let go of the rows once the focus is back on them.
        if (keys.startsWith(u'/') && focusAfter == u"rows" && keys.endsWith(u"<Esc>"))
            QCOMPARE(form->rows().count(), 140);
    }
};

int main(int argc, char *argv[])
{
    // Made before the test and so destroyed after it, as widgets need a living application.
    platform::TApplication application(argc, argv);
    TestKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keys.moc"
