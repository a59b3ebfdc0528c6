// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The background contrast is judged on, the rows legible on it, colour
// vision at any severity, the row menu as a screen reader hears it, the
// window's tab order and the copy formats' dialog, on the offscreen
// platform and driven through the row menu and the keyboard as a user
// does. Expected counts come from WCAG 2.x's relative luminance, worked out
// here from the constants' value texts.
#include "copyformats.h"
#include "featurefixture.h"
#include "nextmenu.h"
#include "platform/tapplication.h"
#include "publishedcontrast.h"
#include "statustext.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/builtincolors.h"
#endif

namespace {

using published::legibleCount;
const auto contrast = published::wcagContrast;

QRgb valueOf(const QString &identifier)
{
    for (const auto &c : catalog::BuiltInColors)
        if (QLatin1String(c.identifier.data(), qsizetype(c.identifier.size())) == identifier)
            return published::builtInValue(c.valueText);
    return 0;
}

} // namespace

class TestBackground : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    ViewModel *model() { return fixture::model(form); }
    QString description()
    {
        return QAccessible::queryAccessibleInterface(stored::ScrollBox1(form))
            ->text(QAccessible::Description);
    }
    // The row menu of that constant (or of the current row), the entries
    // of path chosen from it; the last menu's entries. The test fails
    // where no menu came up.
    QStringList openMenuAt(const QString &identifier, const QStringList &path)
    {
        if (!identifier.isEmpty())
            model()->bringToView(fixture::entryOf(form, identifier));
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        const auto seen = fixture::chooseFromNextMenu(path);
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Menu);
        if (seen->entries.isEmpty())
            QTest::qFail(qPrintable(seen->missing), __FILE__, __LINE__);
        return seen->entries;
    }
    StatusText *statusLine() { return form->findChild<StatusText *>(QStringLiteral("statusText")); }
    QDoubleSpinBox *severity()
    {
        return form->findChild<QDoubleSpinBox *>(QStringLiteral("severity"));
    }

private slots:
    void init()
    {
        fixture::privateSettings();
        QFile::remove(CopyFormats::settingsPath());
        form = fixture::startedWithFeatures();
        QVERIFY(form);
    }

    void cleanup() { form.reset(); }

    // Each start is on white, in normal vision, every row shown.
    void startsOnWhite()
    {
        QCOMPARE(model()->background().name, "white");
        QCOMPARE(model()->background().color, (catalog::Rgb{255, 255, 255}));
        QVERIFY(!model()->legibleLevel());
        QVERIFY(!model()->vision());
        QCOMPARE(model()->severity(), 10);
    }

    // The background chosen from the menu, then the legibility filter at
    // a level, narrowing the rows and saying so.
    void legibleOnTheBackground_data()
    {
        QTest::addColumn<QStringList>("background"); // the menu's path, empty for white
        QTest::addColumn<QString>("at");             // the row current when it is chosen
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("name");
        QTest::newRow("white, AA") << QStringList{} << ""
                                   << "AA"
                                   << "" << QRgb(0xffffff) << 4.5 << "white";
        QTest::newRow("white, AAA") << QStringList{} << ""
                                    << "AAA"
                                    << "" << QRgb(0xffffff) << 7.0 << "white";
        QTest::newRow("black, AA-large") << QStringList{"Background", "Black"} << ""
                                         << "AA-large"
                                         << "" << QRgb(0x000000) << 3.0 << "black";
        QTest::newRow("clNavy, AA") << QStringList{"Background", "Use as background"} << "clNavy"
                                    << "AA"
                                    << "" << QRgb(0x000080) << 4.5 << "clNavy";
        QTest::newRow("white, AA, with the filter text")
            << QStringList{} << ""
            << "AA"
            << "blue" << QRgb(0xffffff) << 4.5 << "white";
    }

    void legibleOnTheBackground()
    {
        QFETCH(QStringList, background);
        QFETCH(QString, at);
        QFETCH(QString, level);
        QFETCH(QString, filter);
        QFETCH(QRgb, color);
        QFETCH(double, ratio);
        QFETCH(QString, name);
        if (!background.isEmpty()) {
            openMenuAt(at, background);
            QTRY_COMPARE(model()->background().name, name);
        }
        if (!filter.isEmpty()) {
            QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("filterField")), filter);
        }
        openMenuAt({}, {"Background", level});
        QTRY_VERIFY(model()->legibleLevel());
        const int expected = legibleCount(color, ratio, filter);
        QVERIFY(expected > 0 && expected < 140);
        QCOMPARE(form->rows().count(), expected);
        QCOMPARE(
            description(),
            QStringLiteral("%1 of 140 colours legible on %2 (%3)").arg(expected).arg(name, level));
        // Every row shown passes, by the formula here.
        for (const ColorRow &row : form->rows().rows())
            QVERIFY2(contrast(valueOf(row.identifier->text()), color) >= ratio,
                     qPrintable(row.identifier->text()));
        // Turned off, every row the filter text lets through is back.
        openMenuAt({}, {"Background", "Only legible on the background"});
        QTRY_VERIFY(!model()->legibleLevel());
        QCOMPARE(form->rows().count(), legibleCount(color, 1.0, filter));
        // The background stays until changed.
        QCOMPARE(model()->background().name, name);
    }

    // A colour text, read as every colour input is; a grey on which no
    // constant reaches AAA says so in the list.
    void aColorTextAsBackground()
    {
        openMenuAt({}, {"Background", "Colour text..."});
        QInputDialog *ask = nullptr;
        QTRY_VERIFY((ask = form->findChild<QInputDialog *>(QStringLiteral("backgroundText"))));
        auto *field = ask->findChild<QLineEdit *>();
        QVERIFY(field);
        QCOMPARE(field->maxLength(), 256);
        field->setText(QStringLiteral("rgb(119 119 119 / 50%)"));
        ask->accept();
        QTRY_COMPARE(model()->background().name, "#777777");
        QCOMPARE(model()->background().color, (catalog::Rgb{119, 119, 119}));
        openMenuAt({}, {"Background", "AAA"});
        QTRY_COMPARE(form->rows().count(), legibleCount(0x777777, 7.0));
        QCOMPARE(form->rows().count(), 0);
        QCOMPARE(description(), "No colour legible on #777777 (AAA)");
        auto *message = stored::ScrollBox1(form)->findChild<QLabel *>(QStringLiteral("noMatch"));
        QTRY_VERIFY(message && message->isVisible());
        QCOMPARE(message->text(), "No colour legible on #777777 (AAA)");
        // Back to white from the menu: the rows that pass AAA there.
        openMenuAt({}, {"Background", "White"});
        QTRY_COMPARE(form->rows().count(), legibleCount(0xffffff, 7.0));
    }

    // Black on #0d863e is 4.4967:1, which reads 4.50 to two decimals:
    // the legible rows are graded on the ratio itself, so black is no AA
    // there, though AA-large.
    void aBorderlineRatioIsNoAA()
    {
        QVERIFY(contrast(0x000000, 0x0d863e) >= 4.495 && contrast(0x000000, 0x0d863e) < 4.5);
        openMenuAt({}, {"Background", "Colour text..."});
        QInputDialog *ask = nullptr;
        QTRY_VERIFY((ask = form->findChild<QInputDialog *>(QStringLiteral("backgroundText"))));
        ask->findChild<QLineEdit *>()->setText(QStringLiteral("#0d863e"));
        ask->accept();
        QTRY_COMPARE(model()->background().name, "#0d863e");
        openMenuAt({}, {"Background", "AA"});
        QTRY_COMPARE(form->rows().count(), legibleCount(0x0d863e, 4.5));
        QCOMPARE(fixture::rowOf(form, QStringLiteral("clBlack")), 0);
        openMenuAt({}, {"Background", "AA-large"});
        QTRY_COMPARE(form->rows().count(), legibleCount(0x0d863e, 3.0));
        QVERIFY(fixture::rowOf(form, QStringLiteral("clBlack")) > 0);
    }

    // The background reads a colour text as the command line does: CSS's
    // lightness limits give white and black, untinted.
    void lightnessLimitsAsBackground_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("oklch at 100%") << "oklch(100% 0.1 0)"
                                       << "#ffffff" << 255;
        QTest::newRow("oklab beyond 1") << "oklab(1.0933 -63.1% 84.7%)"
                                        << "#ffffff" << 255;
        QTest::newRow("oklch at 0") << "oklch(0 0.1 0)"
                                    << "#000000" << 0;
    }

    void lightnessLimitsAsBackground()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, value);
        openMenuAt({}, {"Background", "Colour text..."});
        QInputDialog *ask = nullptr;
        QTRY_VERIFY((ask = form->findChild<QInputDialog *>(QStringLiteral("backgroundText"))));
        ask->findChild<QLineEdit *>()->setText(text);
        ask->accept();
        QTRY_COMPARE(model()->background().name, name);
        QCOMPARE(model()->background().color, (catalog::Rgb{value, value, value}));
    }

    void aTextThatIsNoColorChangesNothing()
    {
        openMenuAt({}, {"Background", "Colour text..."});
        QInputDialog *ask = nullptr;
        QTRY_VERIFY((ask = form->findChild<QInputDialog *>(QStringLiteral("backgroundText"))));
        QString told;
        QTimer::singleShot(0, [&told] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        ask->findChild<QLineEdit *>()->setText(QStringLiteral("<b>zz\u200B"));
        ask->accept();
        QTRY_VERIFY(told.startsWith(u"\"<b>zz\\u200B\""));
        QCOMPARE(model()->background().name, "white");
    }

    // Below full severity a dichromacy is an anomaly; achromatopsia has
    // no severity.
    void severityBesideTheVision_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("control");
        QTest::newRow("deuteranomaly 0.6")
            << int(Qt::Key_2) << 0.6 << "Simulating deuteranomaly, severity 0.6" << true;
        QTest::newRow("protanomaly 0.1")
            << int(Qt::Key_1) << 0.1 << "Simulating protanomaly, severity 0.1" << true;
        QTest::newRow("tritanopia in full")
            << int(Qt::Key_3) << 1.0 << "Simulating tritanopia" << true;
        QTest::newRow("achromatopsia")
            << int(Qt::Key_4) << 0.5 << "Simulating achromatopsia" << false;
    }

    void severityBesideTheVision()
    {
        QFETCH(int, key);
        QFETCH(double, value);
        QFETCH(QString, said);
        QFETCH(bool, control);
        QTest::keyClick(form.get(), Qt::Key_2, Qt::ControlModifier);
        QTRY_VERIFY(severity() && severity()->isVisible());
        QCOMPARE(severity()->minimum(), 0.1);
        QCOMPARE(severity()->maximum(), 1.0);
        QCOMPARE(severity()->singleStep(), 0.1);
        severity()->setValue(value);
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
        QCOMPARE(statusLine()->text(), said);
        QCOMPARE(severity()->isVisible(), control);
        // The control in the top bar's free space, the line below it,
        // overlapping nothing.
        const QRect space = form->topBarSpace();
        QVERIFY(space.contains(severity()->geometry()));
        QVERIFY(!statusLine()->geometry().intersects(severity()->geometry()));
        // Back to normal vision: the line and the control go.
        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QVERIFY(!statusLine()->isVisible() && !severity()->isVisible());
        QVERIFY(!model()->vision());
    }

    void achromatopsiaInTheMenu()
    {
        const QStringList shown =
            openMenuAt(QStringLiteral("clCrimson"), {"Colour vision", "Achromatopsia"});
        QTRY_COMPARE(model()->vision(), std::optional(catalog::Vision::Achromat));
        QCOMPARE(shown, (QStringList{"Normal vision", "Protanopia", "Deuteranopia", "Tritanopia",
                                     "Achromatopsia"}));
        // The grey of the same relative luminance: contrast on white kept.
        const QRgb crimson = 0xdc143c;
        const QColor drawn = form->rows()
                                 .row(form->rows().rowOfEntry(model()->currentEntry()))
                                 ->swatch->brushColor();
        QCOMPARE(drawn.red(), drawn.green());
        QCOMPARE(drawn.green(), drawn.blue());
        QVERIFY(std::abs(contrast(drawn.rgb() & 0xffffff, 0xffffff) - contrast(crimson, 0xffffff)) <
                0.05);
    }

    // Every opening announces every entry to a screen reader. As the
    // arrows move through a menu, it sends a focus event naming the entry
    // by its index, which the screen reader's bridge resolves to the
    // entry's interface; here each such event is resolved as the bridge
    // does, at every opening, the features' entries included.
    void everyOpeningAnnouncesEveryEntry()
    {
        QList<QStringList> openings;
        for (int opening = 0; opening < 3; ++opening) {
            QStringList heard, entries;
            QTimer::singleShot(0, [&heard, &entries] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                const QList<QAction *> actions = menu->actions();
                for (int i = 0; i < actions.size(); ++i) {
                    if (actions[i]->isSeparator())
                        continue;
                    entries << actions[i]->text();
                    QAccessibleEvent focus(menu, QAccessible::Focus);
                    focus.setChild(i);
                    QAccessibleInterface *item = focus.accessibleInterface();
                    heard << (item && item->isValid() ? item->text(QAccessible::Name)
                                                      : QStringLiteral("<gone>"));
                }
                menu->close();
            });
            stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(stored::ScrollBox1(form), Qt::Key_Menu);
            QVERIFY(entries.size() > 10);
            QCOMPARE(heard, entries);
            openings << heard;
        }
        QCOMPARE(openings[1], openings[0]);
        QCOMPARE(openings[2], openings[0]);
        QVERIFY(openings[0].contains(u"Export palette..."));
        QVERIFY(openings[0].contains(u"Colour vision"));
    }

    // The rows, R, G, B, ColorName and the rest of the stored order, then
    // the added controls by their place on the screen, whichever was made
    // first.
    void tabKeepsTheStoredOrder()
    {
        QTest::keyClick(form.get(), Qt::Key_2, Qt::ControlModifier); // the severity first
        QTRY_VERIFY(severity() && severity()->isVisible());
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier); // then the filter field
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QTRY_VERIFY(field && field->hasFocus());
        stored::ScrollBox1(form)->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 8; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QWidget *stop = focused && focused->parentWidget() == severity() ? severity() : focused;
            order << (stop ? stop->objectName() : QString());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"ScrollBox1", "BitBtn_Rsort", "BitBtn_Gsort", "BitBtn_Bsort",
                                     "BitBtn4", "CheckBox_Beep", "filterField", "severity"}));
        // The details pane, made last and placed at the right, comes after
        // them; from it, Tab goes round to the rows.
        QTest::keyClick(form.get(), Qt::Key_F9);
        QWidget *pane = nullptr;
        QTRY_VERIFY((pane = form->findChild<QWidget *>(QStringLiteral("detailsPane"))) &&
                    pane->isVisible());
        // Its lines are shown once laid out.
        const auto hasStops = [pane] {
            QList<QWidget *> lines = pane->findChildren<QWidget *>();
            lines.append(pane);
            return std::any_of(lines.cbegin(), lines.cend(), [](const QWidget *line) {
                return line->isVisible() && (line->focusPolicy() & Qt::TabFocus);
            });
        };
        QTRY_VERIFY(hasStops());
        severity()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(pane->isAncestorOf(QApplication::focusWidget()),
                 QApplication::focusWidget()->metaObject()->className());
        for (int i = 0; i < 40 && pane->isAncestorOf(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stored::ScrollBox1(form));
    }

    void theClearButtonHasAName()
    {
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QTest::keyClicks(field, QStringLiteral("blue"));
        QToolButton *clear = nullptr;
        for (QToolButton *button : field->findChildren<QToolButton *>())
            if (button->isVisible())
                clear = button;
        QVERIFY(clear);
        QCOMPARE(QAccessible::queryAccessibleInterface(clear)->text(QAccessible::Name),
                 "Clear filter");
    }

    // A template is checked as typed, previewed on the current row, kept
    // in the settings file and offered first under Ctrl+Shift+C.
    void copyFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("added");
        QTest::newRow("QColor") << "QColor(%r, %g, %b)"
                                << "QColor(220, 20, 60)" << true;
        QTest::newRow("ARGB") << "Color(0xFF%HEX)"
                              << "Color(0xFFDC143C)" << true;
        QTest::newRow("an unknown field") << "rgb(%r, %green, %b)"
                                          << "The template's field %green is unknown" << false;
    }

    void copyFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, preview);
        QFETCH(bool, added);
        QFile::remove(CopyFormats::settingsPath());
        form.reset();
        form = fixture::startedWithFeatures();
        model()->bringToView(fixture::entryOf(form, QStringLiteral("clCrimson")));
        // With no format yet, Ctrl+Shift+C opens the dialog.
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = form->findChild<QDialog *>(QStringLiteral("copyFormatsDialog"))));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("formatField"));
        auto *shown = dialog->findChild<QLabel *>(QStringLiteral("formatPreview"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("addFormat"));
        QTest::keyClicks(field, format);
        QVERIFY2(shown->text().startsWith(preview), qPrintable(shown->text()));
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        QCOMPARE(add->isEnabled(), added);
        // Live on the current row.
        model()->bringToView(fixture::entryOf(form, QStringLiteral("clNavy")));
        if (added)
            QVERIFY(shown->text().contains(u"128") || shown->text().contains(u"000080"));
        QTest::mouseClick(add, Qt::LeftButton);
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        QCOMPARE(formats->formats(), added ? QStringList{format} : QStringList{});
        // Read back from the file by a fresh reader.
        const auto kept =
            std::make_unique<QSettings>(CopyFormats::settingsPath(), QSettings::IniFormat);
        QCOMPARE(kept->beginReadArray(QStringLiteral("copyFormats")), added ? 1 : 0);
        kept->endArray();
        dialog->close();
        if (!added)
            return;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(stored::ScrollBox1(form), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stored::Edit1(form)->text(),
                 QString(preview)
                     .replace(QStringLiteral("220, 20, 60"), QStringLiteral("0, 0, 128"))
                     .replace(QStringLiteral("DC143C"), QStringLiteral("000080")));
        QVERIFY(openMenuAt({}, {"Copy as " + format}).contains("Copy as " + format));
    }

    // The dialog opens on its template field; an error says only what is
    // wrong, the fields being listed above it; a ready-made format is
    // added with one click and named in the menu by its name; a chosen
    // one is edited in place; a constant a format cannot fill is refused
    // with the reason.
    void theCopyFormatsDialog()
    {
        model()->bringToView(fixture::entryOf(form, QStringLiteral("clCrimson")));
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        formats->openDialog();
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = form->findChild<QDialog *>(QStringLiteral("copyFormatsDialog"))));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("formatField"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("formatName"));
        auto *preview = dialog->findChild<QLabel *>(QStringLiteral("formatPreview"));
        auto *fields = dialog->findChild<QLabel *>(QStringLiteral("formatFields"));
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("formatList"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("%x"));
        QCOMPARE(preview->text(), "The template's field %x is unknown");
        QVERIFY(fields->text().contains(u"%tcolor"));
        field->clear();

        QAction *swift = nullptr;
        for (QAction *action : dialog->findChild<QPushButton *>(QStringLiteral("readyMadeFormats"))
                                   ->menu()
                                   ->actions())
            if (action->text().startsWith(u"Swift:"))
                swift = action;
        QVERIFY(swift);
        swift->trigger();
        QCOMPARE(formats->namedFormats(),
                 (QList<CopyFormat>{{"Swift", "Color(red: %rf, green: %gf, blue: %bf)"}}));
        QTest::keyClicks(field, QStringLiteral("#%hex"));
        QTest::keyClicks(name, QStringLiteral("Web"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("addFormat")),
                          Qt::LeftButton);
        QCOMPARE(list->count(), 2);

        list->setCurrentRow(1);
        QCOMPARE(field->text(), "#%hex");
        QCOMPARE(name->text(), "Web");
        field->setText(QStringLiteral("%HEX"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("replaceFormat")),
                          Qt::LeftButton);
        QCOMPARE(formats->namedFormats().at(1), (CopyFormat{"Web", "%HEX"}));
        dialog->close();

        const QStringList entries = openMenuAt({}, {"Copy as Web"});
        QTRY_COMPARE(stored::Edit1(form)->text(), "DC143C");
        QVERIFY2(entries.contains("Copy as Swift"), qPrintable(entries.join(u'|')));

        // clLtRed has no CSS name: nothing copied, and the reason said.
        QString why;
        QVERIFY(formats->add(CopyFormat{"CSS custom property", "--%css: #%hex;"}, &why));
        openMenuAt(QStringLiteral("clLtRed"), {"Copy as CSS custom property"});
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox *>(QStringLiteral("copyFormatsMessage"))));
        QVERIFY2(box->text().contains(u"%css cannot be filled in: clLtRed has no CSS counterpart"),
                 qPrintable(box->text()));
        QCOMPARE(stored::Edit1(form)->text(), "DC143C");
        box->close();
    }

    // A format's menu entry is its name, or its template where it has
    // none; a new name is one line of 60 characters at most, shown cut
    // at 40 and ended with an ellipsis.
    void namesOfFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry"); // empty where refused
        QTest::addColumn<QString>("why");
        QTest::newRow("a name") << "Swift"
                                << "Copy as Swift"
                                << "";
        QTest::newRow("no name") << ""
                                 << "Copy as (%r, %g, %b)"
                                 << "";
        QTest::newRow("a name with a tab") << "Sw\tift"
                                           << ""
                                           << "The name holds a control character";
        QTest::newRow("a name longer than 60") << QString(61, u'n') << ""
                                               << "The name is longer than 60 characters";
        QTest::newRow("a name of 60")
            << QString(60, u'n') << "Copy as " + QString(40, u'n') + u'\u2026' << "";
    }

    void namesOfFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(QString, why);
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        QString reason;
        QCOMPARE(formats->add(CopyFormat{name, QStringLiteral("(%r, %g, %b)")}, &reason),
                 entry.size() > 0);
        QCOMPARE(reason, why);
        const QStringList entries = openMenuAt(QStringLiteral("clCrimson"), {"Copy formats..."});
        if (!entry.isEmpty())
            QVERIFY2(entries.contains(entry), qPrintable(entries.join(u'|')));
        else
            QCOMPARE(entries.filter(QStringLiteral("Copy as ")), QStringList{});
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = form->findChild<QDialog *>(QStringLiteral("copyFormatsDialog"))));
        dialog->close();
    }

    // The settings file is data: a value of another type, a template that
    // does not pass, and markup are never taken as more than text.
    void theSettingsFileIsData()
    {
        const QString path = CopyFormats::settingsPath();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[copyFormats]\n"
                       "1\\template=%id <b>%hex</b>\n"
                       "2\\template=%evil\n"
                       "3\\template=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QImage\\0)\n"
                       "4\\template=@Rect(1 2 3 4)\n"
                       "size=4\n");
        }
        form.reset();
        form = fixture::startedWithFeatures();
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        QCOMPARE(formats->formats(), QStringList{"%id <b>%hex</b>"});
        model()->bringToView(fixture::entryOf(form, QStringLiteral("clCrimson")));
        openMenuAt({}, {"Copy as %id <b>%hex</b>"});
        QTRY_COMPARE(stored::Edit1(form)->text(), "clCrimson <b>dc143c</b>");
        QFile::remove(path);
    }

    // A count the file gives is no promise: a hundred million entries
    // announced cost no more than the few there are, and a save keeps
    // every entry this version does not take, as it was.
    void theSettingsFileCountsForNothing()
    {
        const QString path = CopyFormats::settingsPath();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[copyFormats]\n"
                       "1\\template=%evil\n"
                       "2\\template=%hex\n"
                       "size=100000000\n");
        }
        form.reset();
        form = fixture::startedWithFeatures();
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        QCOMPARE(formats->formats(), QStringList{"%hex"});
        QString why;
        QVERIFY2(formats->add(QStringLiteral("%id"), &why), qPrintable(why));
        const auto kept =
            std::make_unique<QSettings>(CopyFormats::settingsPath(), QSettings::IniFormat);
        QStringList written;
        const int count = kept->beginReadArray(QStringLiteral("copyFormats"));
        for (int i = 0; i < count; ++i) {
            kept->setArrayIndex(i);
            written << kept->value(QStringLiteral("template")).toString();
        }
        kept->endArray();
        QCOMPARE(written, (QStringList{"%hex", "%id", "%evil"}));
        QFile::remove(path);
    }

    // Where the settings cannot be written, the user is told and the
    // formats stay as they were.
    void anUnwritableSettingsFileIsSaid()
    {
        const QString path = CopyFormats::settingsPath();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path)); // a folder where the file would go
        auto *formats = form->findChild<CopyFormats *>(QStringLiteral("copyFormats"));
        QString why;
        QVERIFY(!formats->add(QStringLiteral("%hex"), &why));
        QVERIFY2(why.startsWith(u"The copy formats could not be saved"), qPrintable(why));
        QCOMPARE(formats->formats(), QStringList{});
        QDir(path).removeRecursively();
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestBackground test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_background.moc"
