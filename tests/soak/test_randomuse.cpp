// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Thousands of random user actions, seeded and reproducible: clicks on the
// buttons and the check box, double clicks at random places on random rows,
// wheel turns and resizes. After every step the window must still be whole.
// COLORPALETTE_SEED and COLORPALETTE_STEPS change the run.
#include "featurefixture.h"
#include "mainunit.h"
#include "platform/tapplication.h"
#include "tests/support/storedcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <iterator>
#include <memory>

// Drives one window through a loop in which each turn draws an action, sends it to the widgets as
// an input event or a resize, and lets the event loop settle. checkRows then compares the scroll
// box's controls with what the view model's filter shows, and returns an empty text or the first
// difference found. All draws come from one generator, so an extra or missing draw changes every
// later action of the same seed. A double click is also compared with expectedCopy, before the
// event loop runs again.
class TestRandomUse : public QObject
{
    Q_OBJECT

    // Five controls for each row shown, each named by its prefix and
    // entry; the rows those the filter shows, all 140 without one.
    static QString checkRows(TForm1 &form)
    {
        platform::TScrollBox *box = stored::ScrollBox1(&form);
        const ViewModel *model = form.findChild<ViewModel *>(QStringLiteral("viewModel"));
        int shown = 0;
        for (int entry = 1; entry <= 140; ++entry)
            shown += model->shows(entry);
        // The counts are compared first, so that the loop over the rows below cannot pass by
        // simply finding too few of them.
        if (form.rows().count() != shown)
            return QStringLiteral("%1 rows for %2 shown").arg(form.rows().count()).arg(shown);
        // With no filter this is 5 * 140 = 700. The count is needed beside the names, because the
        // set built below would hide a control that exists twice.
        if (box->ControlCount() != 5 * shown)
            return QStringLiteral("%1 row controls for %2 rows")
                .arg(box->ControlCount())
                .arg(shown);
        QSet<QString> names;
        for (int p = 0; p < box->ControlCount(); ++p)
            names.insert(box->Controls(p)->objectName());
        for (const ColorRow &row : form.rows().rows()) {
            // Equal counts do not prove the right rows: one hidden entry in place of one shown
            // entry would still add up.
            if (!model->shows(row.entry))
                return QStringLiteral("entry %1 shown against the filter").arg(row.entry);
            for (const char *prefix :
                 {"Label1_Name", "Shape_Name", "Label2_Name", "Label3_Name", "Label4_Name"})
                if (!names.contains(QLatin1String(prefix) + QString::number(row.entry)))
                    return QStringLiteral("no %1%2").arg(QLatin1String(prefix)).arg(row.entry);
        }
        if (!box->isVisible())
            return QStringLiteral("scroll box hidden");
        // The double click step reads this field's text as the copied value, yet the field itself
        // must stay out of sight.
        if (stored::Edit1(&form)->isVisible())
            return QStringLiteral("edit field shown");
        if (stored::Label_loading(&form)->isVisible())
            return QStringLiteral("loading label left on");
        return {};
    }

    // A key to press, with the text that reports it when a step fails.
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString name;
    };

    // Takes one draw for a key of the table and a second one for a letter, so the number of draws
    // depends on the outcome.
    static Key randomKey(QRandomGenerator &random)
    {
        static const Key keys[] = {
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_PageUp, {}, "PageUp"},
            {Qt::Key_PageDown, {}, "PageDown"},
            {Qt::Key_Home, {}, "Home"},
            {Qt::Key_End, {}, "End"},
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_Escape, {}, "Escape"},
            {Qt::Key_Return, {}, "Return"},
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_F9, {}, "F9"},
            {Qt::Key_F, Qt::ControlModifier, "Ctrl+F"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_0, Qt::ControlModifier, "Ctrl+0"},
            {Qt::Key_1, Qt::ControlModifier, "Ctrl+1"},
            {Qt::Key_2, Qt::ControlModifier, "Ctrl+2"},
            {Qt::Key_3, Qt::ControlModifier, "Ctrl+3"},
        };
        // Taken from the table, so the even split holds when keys are added. With 18 keys pick
        // runs from 0 to 35: 0 to 17 choose from the table, 18 to 35 a letter.
        constexpr int count = int(std::size(keys));
        // Letters half the time: type-ahead and the filter's text.
        const int pick = random.bounded(2 * count);
        if (pick < count)
            return keys[pick];
        // Qt's letter keys follow one another as the letters do: 'c' is 2 past 'a', which gives
        // Qt::Key_C.
        const char letter = char('a' + random.bounded(26));
        return {Qt::Key(Qt::Key_A + (letter - 'a')), {}, QString(QChar(letter))};
    }

    // The caption has fixed columns, and x decides which one is expected. Both limits belong to
    // the column on their left: x 112 gives the 11 characters from index 4, 113 the 9 from index
    // 19, 186 still those, and 187 the 8 from index 32.
    static QString expectedCopy(const QString &caption, int x)
    {
        if (x <= 112)
            return caption.mid(4, 11);
        if (x <= 186)
            return caption.mid(19, 9);
        return caption.mid(32, 8);
    }

private slots:
    void randomActionsKeepTheWindowWhole()
    {
        // A value that is set but is not a number reads as 0.
        const quint32 seed = qEnvironmentVariableIsSet("COLORPALETTE_SEED")
                                 ? qEnvironmentVariableIntValue("COLORPALETTE_SEED")
                                 : 20261222u;
        const int steps = qEnvironmentVariableIsSet("COLORPALETTE_STEPS")
                              ? qEnvironmentVariableIntValue("COLORPALETTE_STEPS")
                              : 3000;
        // Logged before the first action, so that a failing run can be repeated from its output.
        qInfo("seed %u, %d steps", seed, steps);
        QRandomGenerator random(seed);

        // With every feature, as the program opens it: their key handlers
        // see the random keys too.
        const std::unique_ptr<TForm1> owned = fixture::startedWithFeatures();
        QVERIFY(owned);
        TForm1 &form = *owned;
        // The first check counts every row, so the steps must not begin before all 140 rows have
        // their five controls.
        QTRY_COMPARE_WITH_TIMEOUT(stored::ScrollBox1(&form)->ControlCount(), 700, 3000);
        QWidget *buttons[] = {stored::BitBtn4(&form), stored::BitBtn_Rsort(&form),
                              stored::BitBtn_Gsort(&form), stored::BitBtn_Bsort(&form)};

        for (int step = 0; step < steps; ++step) {
            // The ranges below are weights out of 130: 15 for the buttons, 5 for the check box, 50
            // for double clicks, 20 for the wheel, 10 for resizing and 30 for keys.
            const int action = random.bounded(130);
            QString did;
            if (action >= 100) {
                // A key where the focus is, as a keyboard user goes: the
                // rows' keys, type-ahead, the filter, the pane, the
                // simulations. No key that opens a menu or a dialog,
                // which would wait for a user.
                const auto [key, modifiers, name] = randomKey(random);
                // Read before the key is sent, since Tab and others can move the focus. Without a
                // focus widget the form gets the key.
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : static_cast<QWidget *>(&form), key, modifiers);
                did = QStringLiteral("key %1 in %2").arg(name, focus ? focus->objectName() : "-");
            } else if (action < 15) {
                QWidget *button = buttons[random.bounded(4)];
                QTest::mouseClick(button, Qt::LeftButton);
                did = QStringLiteral("click ") + button->objectName();
            } else if (action < 20) {
                QTest::mouseClick(stored::CheckBox_Beep(&form), Qt::LeftButton);
                did = QStringLiteral("toggle the check box");
            } else if (action < 70) {
                // A row whose value label is in view.
                platform::TScrollBox *box = stored::ScrollBox1(&form);
                QList<QWidget *> inView;
                for (int p = 0; p < box->ControlCount(); ++p) {
                    QWidget *c = box->Controls(p);
                    // Only labels that fit wholly between the viewport's top and bottom count.
                    if (c->objectName().startsWith(u"Label4_Name") && c->isVisible() &&
                        c->y() >= 0 && c->y() + c->height() <= box->viewport()->height())
                        inView.append(c);
                }
                // A filter that matches nothing or a very low window can leave no label; the step
                // is then used up without an action or a check.
                if (inView.isEmpty())
                    continue;
                auto *label =
                    static_cast<QLabel *>(inView[random.bounded(static_cast<int>(inView.size()))]);
                // 0 to 259 reaches all three columns of expectedCopy.
                const int x = random.bounded(260);
                const Qt::MouseButton button = random.bounded(2) ? Qt::LeftButton : Qt::RightButton;
                QTest::mouseDClick(label, button, Qt::NoModifier, QPoint(x, 12));
                did = QStringLiteral("double click %1 at %2").arg(label->objectName()).arg(x);
                const QString expected = expectedCopy(label->text(), x);
                QVERIFY2(stored::Edit1(&form)->text() == expected &&
                             QGuiApplication::clipboard()->text() == expected,
                         qPrintable(QStringLiteral("step %1 (%2): copied '%3'")
                                        .arg(step)
                                        .arg(did, stored::Edit1(&form)->text())));
            } else if (action < 90) {
                QWidget *viewport = stored::ScrollBox1(&form)->viewport();
                // From -5 to 5, with 0 as a wheel event that turns nothing. Qt counts 120 for one
                // notch, so -5 sends -600.
                const int notches = static_cast<int>(random.bounded(11)) - 5;
                const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
                QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                // Sent, not posted: the event lives on the stack, and a posted one would be
                // deleted by the queue.
                QCoreApplication::sendEvent(viewport, &wheel);
                did = QStringLiteral("wheel %1").arg(notches);
            } else {
                // Widths run from 809 to 1408 and heights from 60 to 999. The smallest width is
                // the one the check at the end of each step demands.
                const QSize size(809 + random.bounded(600), 60 + random.bounded(940));
                form.resize(size);
                did = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
            }
            // Work that the action left queued has to run first, or the check would see the window
            // halfway through a change.
            QCoreApplication::processEvents();
            const QString broken = checkRows(form);
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(did, broken)));
            QVERIFY2(form.width() >= 809, qPrintable(did));
        }
    }
};

int main(int argc, char *argv[])
{
    // Must exist before the test creates any widget, and is the program's own application class,
    // which QTEST_MAIN would not create.
    platform::TApplication application(argc, argv);
    TestRandomUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_randomuse.moc"
