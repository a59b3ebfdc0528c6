// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Judging a colour in the window, offscreen: the details pane beside the
// rows, and the rows drawn as a colour-blind eye sees them.
#include "detailspane.h"
#include "featurefixture.h"
#include "platform/tapplication.h"

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

namespace {

auto &tones = fixture::tones();

} // namespace

class TestJudging : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    ViewModel *model = nullptr;

    DetailsPane *pane() { return form->findChild<DetailsPane *>(QStringLiteral("detailsPane")); }

    // Every row's swatch and samples against the colour they should show.
    QString rowsDrawn(std::optional<catalog::Vision> vision)
    {
        const catalog::ColorCatalog &colors = form->colors();
        for (const ColorRow &row : form->rows().rows()) {
            catalog::Rgb c{colors.Red(row.entry), colors.Green(row.entry), colors.Blue(row.entry)};
            if (vision)
                c = catalog::Simulate(c, *vision);
            const QColor wanted(c.red, c.green, c.blue);
            if (row.swatch->brushColor() != wanted || row.onWhite->penColor() != wanted ||
                row.onBlack->penColor() != wanted)
                return QStringLiteral("row %1: %2, not %3")
                    .arg(row.row)
                    .arg(row.swatch->brushColor().name(), wanted.name());
            if (row.onWhite->color() != Qt::white || row.onBlack->color() != Qt::black)
                return QStringLiteral("row %1's sample grounds changed").arg(row.row);
        }
        return {};
    }

private slots:
    void initTestCase() { fixture::recordTones(); }

    void init()
    {
        form = fixture::startedWithFeatures();
        QVERIFY(form);
        model = fixture::model(form);
    }

    void cleanup() { form.reset(); }

    // The pane follows the list: its current row, or nothing while the
    // filter leaves no row; never a constant the filter hides.
    void paneFollowsTheFilteredList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("first");
        QTest::newRow("nothing left") << "zzz"
                                      << "";
        QTest::newRow("crimson hidden") << "blue"
                                        << "clAliceblue";
        QTest::newRow("crimson kept") << "crim"
                                      << "clCrimson";
    }

    void paneFollowsTheFilteredList()
    {
        QFETCH(QString, filter);
        QFETCH(QString, first);
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(stored::ScrollBox1(form), QStringLiteral("crim"));
        QTest::keyClick(form.get(), Qt::Key_F9);
        QCOMPARE(pane()->lines().value(0), "clCrimson");
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, filter);
        QCOMPARE(pane()->lines().value(0), first);
        QCOMPARE(fixture::currentIdentifier(form), first);
        if (first.isEmpty())
            QVERIFY(pane()->lines().isEmpty());
        else
            QCOMPARE(fixture::currentRow(form), fixture::rowOf(form, first));
    }

    // How each constant stands to CSS, one line of the pane.
    void paneSaysTheCssCounterpart_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("line");
        QTest::newRow("same") << "clCrimson"
                              << "CSS crimson, same value";
        QTest::newRow("differs") << "clMediumPurple"
                                 << "CSS mediumpurple is #9370db, ΔE 53.90";
        QTest::newRow("same value") << "clThstle"
                                    << "Same value as CSS thistle";
        QTest::newRow("none") << "clLtRed"
                              << "No CSS colour";
    }

    void paneSaysTheCssCounterpart()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, line);
        QTest::keyClick(form.get(), Qt::Key_F9);
        int entry = 0;
        for (const ColorRow &row : form->rows().rows())
            if (row.identifier->text() == identifier)
                entry = row.entry;
        model->bringToView(entry);
        QCOMPARE(model->currentEntry(), entry);
        QVERIFY2(pane()->lines().contains(line), qPrintable(pane()->lines().join(u'|')));
    }

    void simulationDrawsTheModelsColorsAndNormalRestoresThem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("vision");
        QTest::addColumn<QString>("label");
        QTest::newRow("protanopia") << int(Qt::Key_1) << 0 << "Simulating protanopia";
        QTest::newRow("deuteranopia") << int(Qt::Key_2) << 1 << "Simulating deuteranopia";
        QTest::newRow("tritanopia") << int(Qt::Key_3) << 2 << "Simulating tritanopia";
    }

    void simulationDrawsTheModelsColorsAndNormalRestoresThem()
    {
        QFETCH(int, key);
        QFETCH(int, vision);
        QFETCH(QString, label);
        const QStringList captions = [&] {
            QStringList c;
            for (const ColorRow &row : form->rows().rows())
                c << row.identifier->text() + row.value->text();
            return c;
        }();
        auto *shown = form->findChild<QLabel *>(QStringLiteral("visionLabel"));
        QVERIFY(!shown || !shown->isVisible());
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
        shown = form->findChild<QLabel *>(QStringLiteral("visionLabel"));
        QVERIFY(shown);
        const auto simulated = static_cast<catalog::Vision>(vision);
        QCOMPARE(rowsDrawn(simulated), QString());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), label);
        // A sort keeps the simulation; identifiers and captions stay true.
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        QCOMPARE(rowsDrawn(simulated), QString());
        QTest::mouseClick(stored::BitBtn4(form), Qt::LeftButton);
        QStringList after;
        for (const ColorRow &row : form->rows().rows())
            after << row.identifier->text() + row.value->text();
        QCOMPARE(after, captions);
        QVERIFY(QAccessible::queryAccessibleInterface(stored::ScrollBox1(form))
                    ->child(0)
                    ->text(QAccessible::Name)
                    .startsWith(u"clAliceblue, red 240, green 248, blue 255"));

        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(rowsDrawn(std::nullopt), QString());
        QVERIFY(!shown->isVisible());
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestJudging test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_judging.moc"
