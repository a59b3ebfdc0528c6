// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Where the keyboard is when the window comes up, on an X server with a
// window manager of the test's own: the rows, with a current row, once
// the first rows are built; and wherever the user put it, where the user
// moved it before that.
#include "featurefixture.h"
#include "platform/tapplication.h"
#include "testservers/servers.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>

class TestFirstFocus : public QObject
{
    Q_OBJECT

    // A window with its features, shown and given the focus by the window
    // manager, its start-up sort held back until the test lets it run.
    static std::unique_ptr<TForm1> shownBeforeItsRows()
    {
        fixture::privateSettings();
        auto form = std::make_unique<TForm1>();
        installFeatures(*form);
        form->show();
        // Started as the window was set up; nothing has run since.
        stored::Timer1(form)->stop();
        return form;
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), "xcb"); }

    void theRowsTakeTheFirstFocus()
    {
        auto form = fixture::startedWithFeatures(false);
        QVERIFY(form);
        // The window manager activates the window as it maps it.
        QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), 10000);
        platform::TScrollBox *box = stored::ScrollBox1(form);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        ViewModel *model = fixture::model(form);
        const int first = fixture::entryOf(form, QStringLiteral("clAliceblue"));
        QCOMPARE(form->rows().entryAt(1), first);
        QCOMPARE(model->currentEntry(), first);
        // Marked as current, and what a screen reader finds focused.
        QTRY_COMPARE(model->markedEntry(), first);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box);
        QVERIFY(list && list->focusChild());
        QCOMPARE(list->focusChild()->text(QAccessible::Name).section(u',', 0, 0),
                 QStringLiteral("clAliceblue"));
        // The keyboard moves the current row at once.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(fixture::currentIdentifier(form), QStringLiteral("clAntiquewhite"));
    }

    void aFocusTheUserMovedStays_data()
    {
        using Move = std::function<void(TForm1 &)>;
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("stays");
        QTest::newRow("Tab") << Move([](TForm1 &form) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Q_UNUSED(form);
        }) << "BitBtn_Rsort";
        QTest::newRow("Tab twice") << Move([](TForm1 &form) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Q_UNUSED(form);
        }) << "BitBtn_Gsort";
        QTest::newRow("Shift+Tab") << Move([](TForm1 &form) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            Q_UNUSED(form);
        }) << "CheckBox_Beep";
        QTest::newRow("a click on a button") << Move([](TForm1 &form) {
            QTest::mouseClick(stored::BitBtn_Bsort(&form), Qt::LeftButton);
        }) << "BitBtn_Bsort";
        QTest::newRow("Ctrl+F") << Move([](TForm1 &form) {
            QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
        }) << "filterField";
    }

    void aFocusTheUserMovedStays()
    {
        QFETCH(std::function<void(TForm1 &)>, move);
        QFETCH(QString, stays);
        auto form = shownBeforeItsRows();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), 10000));
        // The rows are not there yet: the window itself has the focus, no
        // button a screen reader would announce.
        QCOMPARE(form->rows().count(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), form.get());
        QSignalSpy rebuilt(form.get(), &TForm1::rowsRebuilt);
        move(*form);
        QWidget *moved = QApplication::focusWidget();
        QVERIFY(moved);
        QCOMPARE(moved->objectName(), stays);
        // The start-up sort, as the held timer would have run it.
        platform::TTimer *timer = stored::Timer1(form);
        timer->start();
        QTRY_VERIFY(!rebuilt.isEmpty() && !timer->isActive());
        QCOMPARE(form->rows().count(), 140);
        QCOMPARE(QApplication::focusWidget(), moved);
        // The rows still get a current row when they take the focus.
        QVERIFY(fixture::model(form)->currentEntry() != 0);
    }
};

int main(int argc, char *argv[])
{
    testservers::XServer x;
    QString error;
    if (!x.start(1280, 1024, &error) || !x.startWindowManager(&error)) {
        std::fprintf(stderr, "cannot start an X server with a window manager: %s\n",
                     qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::TApplication application(argc, argv);
    TestFirstFocus test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_firstfocus.moc"
