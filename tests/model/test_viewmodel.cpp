// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The view model after a rebuild, offscreen: whoever follows its
// rowsRebuilt finds the current and marked entries already among the new
// rows, and the current entry it then announces is the same.
#include "featurefixture.h"
#include "platform/tapplication.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        form = fixture::startedWithFeatures();
        QVERIFY(form);
    }

    void cleanup() { form.reset(); }

    void reconciledBeforeItSaysSo_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("filter");
        // The current identifier a follower of rowsRebuilt finds: the one
        // before where it is still shown, else the first row of what the
        // filter lets through (identifiers containing it, in name order),
        // none where nothing is.
        QTest::addColumn<QString>("expected");
        QTest::newRow("kept where still shown") << "clNavy"
                                                << "navy"
                                                << "clNavy";
        QTest::newRow("the first row where hidden") << "clTomato"
                                                    << "navy"
                                                    << "clNavy";
        QTest::newRow("the first row of several") << "clTomato"
                                                  << "blue"
                                                  << "clAliceblue";
        QTest::newRow("none where no row is left") << "clTomato"
                                                   << "zzz"
                                                   << "";
    }

    void reconciledBeforeItSaysSo()
    {
        QFETCH(QString, current);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        ViewModel *model = fixture::model(form);
        QVERIFY(model);
        // The marked entry is the current one while the rows have the focus.
        model->bringToView(fixture::entryOf(form, current));
        QTRY_COMPARE(model->markedEntry(), fixture::entryOf(form, current));

        // One rebuild, said once.
        QStringList seenCurrent;
        bool markedShown = true;
        const QMetaObject::Connection followed = connect(model, &ViewModel::rowsRebuilt, this, [&] {
            seenCurrent << fixture::identifier(form, model->currentEntry());
            markedShown = markedShown && (!model->markedEntry() ||
                                          form->rows().rowOfEntry(model->markedEntry()) != 0);
        });
        QSignalSpy announced(model, &ViewModel::currentEntryChanged);
        model->setFilterText(filter);
        disconnect(followed);

        QCOMPARE(seenCurrent, QStringList{expected});
        QVERIFY(markedShown);
        QVERIFY(!announced.isEmpty());
        QCOMPARE(fixture::identifier(form, announced.last().at(0).toInt()), expected);
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestViewModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_viewmodel.moc"
