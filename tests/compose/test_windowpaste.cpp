// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window's pastes on a real X server, from owners in another process:
// the filter field (Ctrl+F) with an owner that never answers or trickles
// leaves the window answering, and the rows' Ctrl+V and a drop refuse a
// colour with far more text behind it rather than read its first
// kilobyte as red.
#include "featurefixture.h"
#include "input/textfieldpaste.h"
#include "platform/tapplication.h"
#include "tests/input/x11owner.h"
#include "testservers/underxserver.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>

#include <cstdio>

class TestWindowPaste : public QObject
{
    Q_OBJECT
    testservers::Process owner;
    std::unique_ptr<TForm1> form;
    // Installed as the program installs it, before any text field is made.
    input::TextFieldPaste paste{qApp};

    QWidget *rows() const { return form->findChild<QWidget *>(QStringLiteral("ScrollBox1")); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        form = fixture::startedWithFeatures();
        QVERIFY(form);
    }

    void cleanupTestCase()
    {
        owner.stop();
        form.reset();
    }

    void cleanup()
    {
        owner.stop();
        // Gone before the next row looks for its own tip.
        pastetest::hideTipNow();
        QVERIFY(!QToolTip::isVisible());
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        if (field && field->isVisible())
            QTest::keyClick(field, Qt::Key_Escape);
    }

    void filterField_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("owns");
        QTest::addColumn<QString>("tip");
        for (const char *way : {"Ctrl+V", "middle click", "context menu"}) {
            QTest::addRow("%s, an owner that never answers", way)
                << way << "silent"
                << "The clipboard's owner did not answer";
            QTest::addRow("%s, an owner that trickles", way)
                << way << "trickle"
                << "The clipboard holds far more text than a colour";
        }
    }

    void filterField()
    {
        QFETCH(QString, way);
        QFETCH(QString, owns);
        QFETCH(QString, tip);
        QVERIFY(pastetest::takeSelections(owner, owns));
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QTRY_VERIFY(field->isVisible() && field->hasFocus());
        QString why;
        const qint64 held = pastetest::pasteBy(way, field, &why);
        QVERIFY2(held >= 0 && held < 2000,
                 qPrintable(QStringLiteral("%1 ms %2").arg(held).arg(why)));
        QTRY_COMPARE_WITH_TIMEOUT(pastetest::shownTip(), tip, 3000);
        QCOMPARE(field->text(), QString());
    }

    // The rows' Ctrl+V and a drop on the window take the same rule.
    void colorFromOutside_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("tip");
        const QString red = QStringLiteral("Nearest to #ff0000: clRed, ΔE 0.00");
        QTest::newRow("Ctrl+V of a colour") << "paste" << QByteArray("#ff0000") << red;
        QTest::newRow("Ctrl+V of a colour, then 2000 blanks and text")
            << "paste" << pastetest::redThenMore()
            << "The clipboard holds far more text than a colour";
        QTest::newRow("a colour dropped") << "drop" << QByteArray("#ff0000") << red;
        QTest::newRow("a colour dropped, then 2000 blanks and text")
            << "drop" << pastetest::redThenMore() << "The drop holds far more text than a colour";
    }

    void colorFromOutside()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, text);
        QFETCH(QString, tip);
        if (how == u"paste") {
            QVERIFY(pastetest::takeSelections(owner, QStringLiteral("text"), text));
            rows()->setFocus();
            QTest::keyClick(rows(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QMimeData data;
            data.setText(QString::fromUtf8(text));
            const QPointF at(400, 400);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(form.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form.get(), &drop);
        }
        QTRY_COMPARE_WITH_TIMEOUT(pastetest::shownTip(), tip, 3000);
    }

    // A refusal's tip, however long what it says, stays on the screen:
    // its lines wrap.
    void aLongRefusalStaysOnTheScreen()
    {
        QVERIFY(pastetest::takeSelections(owner, QStringLiteral("text"),
                                          "<b>bold</b> " + QByteArray(900, 'x')));
        rows()->setFocus();
        QTest::keyClick(rows(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(pastetest::shownTip().contains(u"is not a colour"), 3000);
        QWidget *tip = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        QVERIFY(tip);
        const QRect screen = tip->screen()->geometry();
        QVERIFY2(screen.contains(tip->geometry()), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                                                  .arg(tip->width())
                                                                  .arg(tip->height())
                                                                  .arg(tip->x())
                                                                  .arg(tip->y())));
    }
};

int main(int argc, char *argv[])
{
    return testservers::RunUnderXServer<TestWindowPaste>(argc, argv);
}

#include "test_windowpaste.moc"
