// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Thousands of random user actions, seeded and reproducible: clicks on the
// buttons and the check box, double clicks at random places on random rows,
// wheel turns and resizes. After every step the window must still be whole.
// COLORPALETTE_SEED and COLORPALETTE_STEPS change the run.
#include "mainunit.h"
#include "platform/tapplication.h"
#include "tests/support/storedcontrols.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Drives the real window with seeded random input and checks it after the events have run. Each
// pass of the loop draws one number to choose an action, performs it through QTest or a sent
// event, processes the events and then asks checkRows for the first thing that is wrong. A double
// click is also compared with expectedCopy, at once, since a later step may copy something else.
// The generator is the state that ties the steps together: an added, dropped or reordered draw
// changes what the same seed does from there on.
class TestRandomUse : public QObject
{
    Q_OBJECT

    // The 700 controls of 140 rows, each named by its prefix and entry.
    static QString checkRows(TForm1 &form)
    {
        // Returns the first fault found, or an empty string when the window is whole.
        platform::TScrollBox *box = stored::ScrollBox1(&form);
        // 140 rows of 5 controls make 700. With the total fixed here and 700 different names
        // looked for below, a row made twice cannot hide a missing one.
        if (box->ControlCount() != 700)
            return QStringLiteral("%1 row controls").arg(box->ControlCount());
        QSet<QString> names;
        for (int p = 0; p < box->ControlCount(); ++p)
            names.insert(box->Controls(p)->objectName());
        for (int entry = 1; entry <= 140; ++entry)
            for (const char *prefix :
                 {"Label1_Name", "Shape_Name", "Label2_Name", "Label3_Name", "Label4_Name"})
                if (!names.contains(QLatin1String(prefix) + QString::number(entry)))
                    return QStringLiteral("no %1%2").arg(QLatin1String(prefix)).arg(entry);
        // isVisible is true just while the parents are shown too, so this check needs the form to
        // be on the screen.
        if (!box->isVisible())
            return QStringLiteral("scroll box hidden");
        // The field stays hidden although a double click puts the copied text in it; the test
        // reads that text without showing it.
        if (stored::Edit1(&form)->isVisible())
            return QStringLiteral("edit field shown");
        if (stored::Label_loading(&form)->isVisible())
            return QStringLiteral("loading label left on");
        return {};
    }

    // The part of the caption a double click at x copies. In "RGB=000,000,000    $00000000    0"
    // the positions, counted from 0, are 4 to 14 for the three numbers, 19 to 27 for the $ value
    // and 32 onwards for the last number. mid stops at the end of the text, so a last number
    // shorter than 8 characters comes back whole. The limits belong to the left part: x = 112
    // still gives the numbers, 113 the $ value, 187 the last number.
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
        // A value that is no number reads as 0, which is then the seed.
        const quint32 seed = qEnvironmentVariableIsSet("COLORPALETTE_SEED")
                                 ? qEnvironmentVariableIntValue("COLORPALETTE_SEED")
                                 : 20261222u;
        const int steps = qEnvironmentVariableIsSet("COLORPALETTE_STEPS")
                              ? qEnvironmentVariableIntValue("COLORPALETTE_STEPS")
                              : 3000;
        // Printed before anything can fail, so that a failed run can be repeated from its log.
        qInfo("seed %u, %d steps", seed, steps);
        QRandomGenerator random(seed);

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The rows come after the window is shown; without this wait the first steps could find
        // none.
        QTRY_COMPARE_WITH_TIMEOUT(stored::ScrollBox1(&form)->ControlCount(), 700, 3000);
        // The draw is an index into this array, so its order is part of what a seed means.
        QWidget *buttons[] = {stored::BitBtn4(&form), stored::BitBtn_Rsort(&form),
                              stored::BitBtn_Gsort(&form), stored::BitBtn_Bsort(&form)};

        for (int step = 0; step < steps; ++step) {
            // From 0 to 99: 15 in 100 click a button, 5 toggle the check box, 50 double click, 20
            // turn the wheel and 10 resize.
            const int action = random.bounded(100);
            QString did;
            if (action < 15) {
                QWidget *button = buttons[random.bounded(4)];
                QTest::mouseClick(button, Qt::LeftButton);
                did = QStringLiteral("click ") + button->objectName();
            } else if (action < 20) {
                QTest::mouseClick(stored::CheckBox_Beep(&form), Qt::LeftButton);
                did = QStringLiteral("toggle the check box");
            } else if (action < 70) {
                // A row whose value label is in view.
                platform::TScrollBox *box = stored::ScrollBox1(&form);
                // A label cut off by the upper or lower edge is left out, so the click goes to one
                // that is wholly in view.
                QList<QWidget *> inView;
                for (int p = 0; p < box->ControlCount(); ++p) {
                    QWidget *c = box->Controls(p);
                    if (c->objectName().startsWith(u"Label4_Name") && c->y() >= 0 &&
                        c->y() + c->height() <= box->viewport()->height())
                        inView.append(c);
                }
                // A low window may hold no whole row. The step still counts, but draws nothing
                // more and skips the checks below.
                if (inView.isEmpty())
                    continue;
                auto *label =
                    static_cast<QLabel *>(inView[random.bounded(static_cast<int>(inView.size()))]);
                const int x = random.bounded(260);
                // Either button must copy the same text, as expectedCopy does not ask which it
                // was.
                const Qt::MouseButton button = random.bounded(2) ? Qt::LeftButton : Qt::RightButton;
                QTest::mouseDClick(label, button, Qt::NoModifier, QPoint(x, 12));
                did = QStringLiteral("double click %1 at %2").arg(label->objectName()).arg(x);
                const QString expected = expectedCopy(label->text(), x);
                // Both strings go into one arg call, so a percent sign in the copied text is not
                // taken for a place marker.
                QVERIFY2(stored::Edit1(&form)->text() == expected &&
                             QGuiApplication::clipboard()->text() == expected,
                         qPrintable(QStringLiteral("step %1 (%2): copied '%3'")
                                        .arg(step)
                                        .arg(did, stored::Edit1(&form)->text())));
            } else if (action < 90) {
                QWidget *viewport = stored::ScrollBox1(&form)->viewport();
                // From -5 to 5, with 0 a turn that moves nothing. One notch is 120 units: a draw
                // of 8 gives 3 notches, or 360.
                const int notches = static_cast<int>(random.bounded(11)) - 5;
                const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
                QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(viewport, &wheel);
                did = QStringLiteral("wheel %1").arg(notches);
            } else {
                // Widths from 809 to 1408 and heights from 60 to 999. 809 is also the least width
                // the check after each step accepts.
                const QSize size(809 + random.bounded(600), 60 + random.bounded(940));
                form.resize(size);
                did = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
            }
            // Lets posted events and layout work run before the rows are counted. There is no
            // further wait here, so an action has to leave the window whole by the time this
            // returns.
            QCoreApplication::processEvents();
            const QString broken = checkRows(form);
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(did, broken)));
            QVERIFY2(form.width() >= 809, qPrintable(did));
        }
    }
};

// Written out because QTEST_MAIN would make a plain QApplication instead of the TApplication used
// here. It has to exist before the test makes its form, since no widget can be made without an
// application object.
int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestRandomUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_randomuse.moc"
