// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The status line between the top bar and the rows, for each state of
// what the user looks at: the filter text, the legibility level, the
// background and the simulated vision. Counts come from WCAG 2.x's
// relative luminance and the identifiers, worked out from the
// constants' published values.
#include "featurefixture.h"
#include "platform/tapplication.h"
#include "publishedcontrast.h"
#include "statustext.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

// Drives one started form through its view model and checks the sentence its status line shows,
// the sentence a screen reader gets, and where the line sits. The form is shared by all tests, so
// init puts the model back before each of them. The table supplies the model settings and the
// expected sentence. Where a sentence holds a count, the test works the count out through a
// published-contrast helper and compares it with the rows on the form before comparing the text.
class TestStatusLine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    ViewModel *model() { return fixture::model(form); }
    // Searched for on each call by type and object name; null when the form has no such child, so
    // callers check before using it.
    StatusText *line() { return form->findChild<StatusText *>(QStringLiteral("statusText")); }
    // What a screen reader reads of it.
    QString heard()
    {
        // A missing interface or another role yields a text no row expects, so the comparison in
        // saysWhatIsShown fails with a readable value.
        QAccessibleInterface *status = QAccessible::queryAccessibleInterface(line());
        return status && status->role() == QAccessible::StatusBar
                   ? status->text(QAccessible::Name)
                   : QStringLiteral("<no status bar>");
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, which use the form unchecked.
        form = fixture::startedWithFeatures();
        QVERIFY(form);
    }

    // Widgets must go before the application object, which main still holds at this point.
    void cleanupTestCase() { form.reset(); }

    // As every start is.
    void init()
    {
        // Qt Test runs this before each data row too, so a row sets only what differs from this
        // state and can run alone.
        model()->setFilterText(QString());
        model()->setLegibleLevel(std::nullopt);
        model()->setBackground(ViewModel::Background());
        model()->setVision(std::nullopt);
        // In tenths: 10 is full severity, 6 is shown as 0.6.
        model()->setSeverity(10);
    }

    void saysWhatIsShown_data()
    {
        // Each row streams its values in this column order and with these exact types, hence 0.0
        // for the ratio and not 0.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("level");      // "" for none
        QTest::addColumn<QString>("background"); // a constant, "black", "" for white
        QTest::addColumn<int>("vision");         // catalog::Vision, -1 for none
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("said"); // %1: the count worked out here
        // Ground and ratio feed the count, so they matter only where the sentence holds %1; other
        // rows carry fillers, such as white beside clNavy.
        QTest::addColumn<QRgb>("ground");
        QTest::addColumn<double>("ratio");

        const int none = -1;
        const int protan = int(catalog::Vision::Protan), deutan = int(catalog::Vision::Deutan),
                  achromat = int(catalog::Vision::Achromat);
        QTest::newRow("every row, white, normal vision: nothing to say")
            << ""
            << ""
            << "" << none << 10 << "" << QRgb(0xffffff) << 0.0;
        // One match takes the singular verb. The number is written out because the %1 path insists
        // on a count above one.
        QTest::newRow("one match")
            << "crimson"
            << ""
            << "" << none << 10 << "1 of 140 colours matches crimson" << QRgb(0xffffff) << 0.0;
        QTest::newRow("several matches")
            << "blue"
            << ""
            << "" << none << 10 << "%1 of 140 colours match blue" << QRgb(0xffffff) << 0.0;
        // Zero matches has its own wording, without a number.
        QTest::newRow("no match") << "zzz"
                                  << ""
                                  << "" << none << 10 << "No colour matches zzz" << QRgb(0xffffff)
                                  << 0.0;
        QTest::newRow("legible on white")
            << ""
            << "AA"
            << "" << none << 10 << "%1 of 140 colours legible on white (AA)" << QRgb(0xffffff)
            << 4.5;
        // Black comes by value and name, not as a constant; 7.0 is the contrast ratio AAA asks of
        // normal text.
        QTest::newRow("matches legible on black")
            << "blue"
            << "AAA"
            << "black" << none << 10 << "%1 of 140 colours match blue legible on black (AAA)"
            << QRgb(0x000000) << 7.0;
        // The ground has to be clNavy's own value, or the count is taken against another
        // background than the one the form uses.
        QTest::newRow("legible on a constant")
            << ""
            << "AA-large"
            << "clNavy" << none << 10 << "%1 of 140 colours legible on clNavy (AA-large)"
            << QRgb(0x000080) << 3.0;
        QTest::newRow("a background alone")
            << ""
            << ""
            << "clNavy" << none << 10 << "Contrast on clNavy" << QRgb(0xffffff) << 0.0;
        QTest::newRow("a dichromacy in full")
            << ""
            << ""
            << "" << protan << 10 << "Simulating protanopia" << QRgb(0xffffff) << 0.0;
        QTest::newRow("an anomaly") << ""
                                    << ""
                                    << "" << deutan << 6 << "Simulating deuteranomaly, severity 0.6"
                                    << QRgb(0xffffff) << 0.0;
        // Severity 3 is set but must not show, unlike 6 in the row before.
        QTest::newRow("achromatopsia has no severity")
            << ""
            << ""
            << "" << achromat << 3 << "Simulating achromatopsia" << QRgb(0xffffff) << 0.0;
        // As a second part, after the semicolon, the vision starts in lower case.
        QTest::newRow("a background and a vision")
            << ""
            << ""
            << "clNavy" << protan << 10 << "Contrast on clNavy; simulating protanopia"
            << QRgb(0xffffff) << 0.0;
        QTest::newRow("everything at once")
            << "blue"
            << "AA"
            << "" << deutan << 6
            << "%1 of 140 colours match blue legible on white (AA); simulating deuteranomaly, "
               "severity 0.6"
            << QRgb(0xffffff) << 4.5;
        QTest::newRow("nothing legible, simulated")
            << "zzz"
            << "AAA"
            << "" << achromat << 10
            << "No colour matches zzz legible on white (AAA); simulating achromatopsia"
            << QRgb(0xffffff) << 7.0;
        // Outside text as every outside text is shown: its controls made
        // visible, never taken as markup.
        QTest::newRow("a filter with a tab and markup")
            << "<b>\tx"
            << ""
            << "" << none << 10 << "No colour matches <b>\\tx" << QRgb(0xffffff) << 0.0;
    }

    // Applies one row to the model, then checks count, text, visibility and accessible name in
    // turn; the first failure ends the row.
    void saysWhatIsShown()
    {
        QFETCH(QString, filter);
        QFETCH(QString, level);
        QFETCH(QString, background);
        QFETCH(int, vision);
        QFETCH(int, tenths);
        QFETCH(QString, said);
        QFETCH(QRgb, ground);
        QFETCH(double, ratio);
        // Black is built here from its components; other names are looked up among the form's
        // entries. An empty one keeps init's default.
        if (background == u"black")
            model()->setBackground({{0, 0, 0}, 0, QStringLiteral("black")});
        else if (!background.isEmpty())
            model()->setBackground(model()->backgroundOfEntry(fixture::entryOf(form, background)));
        model()->setFilterText(filter);
        if (!level.isEmpty())
            model()->setLegibleLevel(catalog::LegibleLevelNamed(level.toStdString()));
        if (vision >= 0)
            model()->setVision(static_cast<catalog::Vision>(vision));
        model()->setSeverity(tenths);
        if (said.contains(u"%1")) {
            const int count = published::legibleCount(ground, ratio, filter);
            // Keeps the row meaningful: 1 would need the singular verb, and 140 would mean nothing
            // was filtered out.
            QVERIFY(count > 1 && count < 140);
            QCOMPARE(form->rows().count(), count);
            said = said.arg(count);
        }
        if (said.isEmpty()) {
            // With nothing to say, the line may be absent or merely hidden.
            QVERIFY(!line() || !line()->isVisible());
            return;
        }
        QVERIFY(line());
        QCOMPARE(line()->text(), said);
        QVERIFY(line()->isVisible());
        QCOMPARE(heard(), said);
        // Whole at the window's own width, so no tooltip.
        QCOMPARE(line()->shownText(), said);
        QCOMPARE(line()->toolTip(), QString());
    }

    // In the desktop's UI font, not the rows' monospace; the captions keep
    // theirs. Between the top bar and the rows, as wide as the rows.
    void inTheDesktopsFontBetweenTheBarAndTheRows()
    {
        // Any state with something to say would do; after init the line has nothing to show.
        model()->setVision(catalog::Vision::Deutan);
        QVERIFY(line() && line()->isVisible());
        QCOMPARE(line()->font(), QApplication::font());
        // Equal requests are not enough: QFontInfo gives the family the system really resolved.
        QCOMPARE(QFontInfo(line()->font()).family(), QFontInfo(QApplication::font()).family());
        const platform::TScrollBox *box = stored::ScrollBox1(form);
        QVERIFY(line()->font().family() != box->font().family());
        QCOMPARE(form->rows().row(1)->identifier->font().family(), box->font().family());
        const QRect rows = box->geometry();
        QCOMPARE(line()->geometry().left(), rows.left());
        QCOMPARE(line()->geometry().width(), rows.width());
        // QRect's bottom is its last pixel row, so rows starting at 60 need a line ending at 59:
        // no gap, no overlap.
        QCOMPARE(line()->geometry().bottom(), rows.top() - 1);
        QVERIFY(line()->geometry().top() > form->topBarSpace().bottom());
        for (QWidget *stored : {static_cast<QWidget *>(stored::BitBtn_Rsort(form)),
                                static_cast<QWidget *>(stored::BitBtn4(form)),
                                static_cast<QWidget *>(stored::CheckBox_Beep(form))})
            QVERIFY(!line()->geometry().intersects(stored->geometry()));
        // Wider with the window.
        form->resize(form->width() + 200, form->height());
        // Layout may follow the resize only once events are processed, so the comparison is
        // retried.
        QTRY_COMPARE(line()->geometry().width(), box->geometry().width());
        // Checks shrinking as well, and gives the shared form its width back.
        form->resize(form->width() - 200, form->height());
        QTRY_COMPARE(line()->geometry().width(), box->geometry().width());
    }
};

int main(int argc, char *argv[])
{
    // Must exist before initTestCase creates widgets.
    platform::TApplication application(argc, argv);
    TestStatusLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_statusline.moc"
