// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// "Export palette..." over a file on a full disk, through the file dialog
// and the question whether to replace it, on an X server of its own: the
// old file keeps its bytes, nothing is left beside it, and the message says
// why in the system's words.
#include "composer.h"
#include "mainunit.h"
#include "platform/tapplication.h"
#include "testservers/fulldisk.h"
#include "testservers/servers.h"
#include "testservers/underxserver.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool privateMounts = false;
QString noPrivateMounts;
using testservers::bytesOf;
using testservers::entriesOf;

} // namespace

class TestExportFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void oldFileStaysAndTheReasonIsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("a GIMP palette") << "palette.gpl"
                                        << QByteArray("GIMP Palette\nName: mine\n#\n"
                                                      "255   0   0\tred\n");
        QTest::newRow("a CSV file")
            << "palette.csv" << QByteArray("identifier,value\nclRed,$000000FF\n");
        // As long as a name may be: the message shows its start, and stays
        // on the screen.
        QTest::newRow("a name of 254 bytes")
            << QString(250, u'p') + QStringLiteral(".gpl") << QByteArray("GIMP Palette\n");
    }

    void oldFileStaysAndTheReasonIsShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, old);
        if (!privateMounts)
            QSKIP(qPrintable(QStringLiteral("no tmpfs of our own can be mounted here: %1")
                                 .arg(noPrivateMounts)));
        testservers::FullDisk disk;
        QString why;
        QVERIFY2(disk.mount(12, {{name, old}}, 0, &why), qPrintable(why));
        const QString path = disk.filePath(name);
        const QStringList before = entriesOf(disk.path());

        TForm1 form;
        installFeatures(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE_WITH_TIMEOUT(form.rows().count(), 140, 5000);
        auto *exportAction = form.findChild<QAction *>(QStringLiteral("exportPalette"));
        QVERIFY(exportAction);

        // Each dialog runs a loop of its own: the user's steps are taken
        // from a timer as each one comes up, each posted, so that a dialog
        // it opens runs while the timer goes on.
        QStringList asked;
        QString told;
        bool toldOnScreen = false;
        QPointer<QFileDialog> typedInto;
        QElapsedTimer typedAt;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                // Typed again should the dialog still be there a while
                // later: Return taken while it still reads the folder may
                // go to its completion instead.
                if (!dialog->isVisible() || (typedInto == dialog && typedAt.elapsed() < 2000))
                    return;
                typedInto = dialog;
                typedAt.start();
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(field);
                QTimer::singleShot(0, field, [field, path] {
                    field->selectAll();
                    QTest::keyClicks(field, path);
                    QTest::keyClick(field, Qt::Key_Return);
                });
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                if (!box->isVisible() || box->property("answered").toBool())
                    return;
                box->setProperty("answered", true);
                if (box->standardButtons() & QMessageBox::Yes) {
                    asked << box->text();
                    QTimer::singleShot(0, box->button(QMessageBox::Yes), &QAbstractButton::click);
                } else {
                    told = box->text();
                    toldOnScreen =
                        box->screen()->availableGeometry().contains(box->frameGeometry());
                    QTimer::singleShot(0, box->button(QMessageBox::Ok), &QAbstractButton::click);
                }
            }
        });
        user.start();
        exportAction->trigger();
        user.stop();

        QCOMPARE(asked.size(), 1); // the dialog's own question: replace it?
        QVERIFY2(asked.first().contains(name), qPrintable(asked.first()));
        // Paths of ASCII letters: the first 80, then an ellipsis.
        const QString shownPath = path.size() > 80 ? path.left(80) + u'\u2026' : path;
        QCOMPARE(told, QStringLiteral("The palette could not be written to %1:\n"
                                      "No space left on device")
                           .arg(shownPath));
        QVERIFY(toldOnScreen);
        QCOMPARE(bytesOf(path), old);
        QCOMPARE(entriesOf(disk.path()), before);
    }
};

int main(int argc, char *argv[])
{
    // Before any thread exists: a user namespace is only given to a
    // process with one.
    privateMounts = testservers::enterPrivateMounts(&noPrivateMounts);
    // Qt's own file dialog, whatever desktop the test is run from.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
    return testservers::RunUnderXServer<TestExportFullDisk>(argc, argv);
}

#include "test_exportfulldisk.moc"
