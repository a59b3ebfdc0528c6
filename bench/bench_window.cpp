// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a sort command costs, click to fully repainted rows, against the
// toolkit's floor for the same work: the same 700 controls, with the same
// settings, created in a hidden container and shown at once.
//
//   bench_window offscreen | xcb     (xcb starts its own X server)
#include "catalog/builtincolors.h"
#include "composer.h"
#include "mainunit.h"
#include "platform/tapplication.h"
#include "qtext.h"
#include "rowgeometry.h"
#include "storedcontrols.h"
#include "testservers/servers.h"
#include "viewmodel.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Until the window system has the new picture: paint events delivered and,
// on X, a round trip so the server has drawn what it was sent.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (QGuiApplication::platformName() != u"xcb")
        return;
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *c = x11->connection();
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
}

double sortOnce(QWidget *button)
{
    const auto start = Clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double floorOnce(TForm1 &form, const std::vector<int> &order)
{
    platform::TScrollBox *box = stored::ScrollBox1(&form);
    box->EnableWindowUpdate(false);
    while (box->ControlCount() > 0)
        delete box->Controls(box->ControlCount() - 1);
    settle();
    const int scrolled = box->verticalScrollBar()->value();
    const auto start = Clock::now();
    for (std::size_t r = 0; r < order.size(); ++r)
        form.ShowColorRow(order[r], static_cast<int>(r + 1) * rowgeometry::Pitch - scrolled);
    box->EnableWindowUpdate(true);
    settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The rows' own part of a rebuild: the previous controls destroyed and the
// new ones built in the hidden container; showing and drawing them is left
// out, since drawing depends on the size of the view more than on the
// number of rows.
double rowsOnce(TForm1 &form)
{
    platform::TScrollBox *box = stored::ScrollBox1(&form);
    std::vector<int> entries;
    catalog::OrderByChannel(form.colors(), "B", [&](int entry, int) { entries.push_back(entry); });
    const auto start = Clock::now();
    box->EnableWindowUpdate(false);
    for (int p = box->ControlCount() - 1; p >= 0; --p)
        delete box->Controls(p);
    const int scrolled = box->verticalScrollBar()->value();
    for (std::size_t r = 0; r < entries.size(); ++r)
        form.ShowColorRow(entries[r], static_cast<int>(r + 1) * rowgeometry::Pitch - scrolled);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    box->EnableWindowUpdate(true);
    settle();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool x11 = argc > 1 && std::strcmp(argv[1], "xcb") == 0;
    testservers::XServer xserver;
    if (x11) {
        QString error;
        if (!xserver.start(1280, 1024, &error)) {
            std::fprintf(stderr, "bench_window: %s\n", qPrintable(error));
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    platform::TApplication application(argc, argv);

    TForm1 form;
    installFeatures(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return stored::ScrollBox1(&form)->ControlCount() == 700; }, 3000)) {
        std::fprintf(stderr, "bench_window: the window did not come up\n");
        return 1;
    }
    stored::CheckBox_Beep(&form)->setChecked(false); // the tone is not part of the figure

    std::vector<int> byName;
    catalog::OrderByName(form.colors(), [&](int entry, int) { byName.push_back(entry); });

    constexpr int Runs = 41;
    QWidget *buttons[] = {stored::BitBtn4(&form), stored::BitBtn_Rsort(&form),
                          stored::BitBtn_Gsort(&form), stored::BitBtn_Bsort(&form)};
    std::vector<double> sorts, floors;
    for (int i = 0; i < 5; ++i) { // warm-up
        sortOnce(buttons[i % 4]);
        floorOnce(form, byName);
    }
    for (int i = 0; i < Runs; ++i) {
        sorts.push_back(sortOnce(buttons[i % 4]));
        floors.push_back(floorOnce(form, byName));
    }
    // The result is checked before it counts.
    if (stored::ScrollBox1(&form)->ControlCount() != 700 ||
        !stored::ScrollBox1(&form)->isVisible()) {
        std::fprintf(stderr, "bench_window: rows missing after the runs\n");
        return 1;
    }
    const double sort = median(sorts), floor = median(floors);
    std::printf("%-9s sort, click to repainted: %6.2f ms (median of %d; 60 Hz frame 16.67 ms)\n",
                x11 ? "xcb" : "offscreen", sort, Runs);
    std::printf("%-9s floor, 700 controls hidden then shown: %6.2f ms\n", x11 ? "xcb" : "offscreen",
                floor);
    std::printf("%-9s ratio sort / floor: %.2f (target at most 1.25)\n", x11 ? "xcb" : "offscreen",
                sort / floor);

    // A key that moves the current row past the bottom of the view, so
    // that the view scrolls with it: from the key event to the repainted
    // view, against one 60 Hz frame. A sort first, so the rows are the
    // window's own again rather than the floor's.
    sortOnce(buttons[0]);
    form.activateWindow();
    stored::ScrollBox1(&form)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stored::ScrollBox1(&form), Qt::Key_Home);
    QTest::keyClick(stored::ScrollBox1(&form), Qt::Key_PageDown);
    settle();
    const int scrolledBefore = stored::ScrollBox1(&form)->verticalScrollBar()->value();
    std::vector<double> keys;
    for (int i = 0; i < Runs; ++i) {
        const auto start = Clock::now();
        QTest::keyClick(stored::ScrollBox1(&form), Qt::Key_Down);
        settle();
        keys.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (stored::ScrollBox1(&form)->verticalScrollBar()->value() <= scrolledBefore) {
        std::fprintf(stderr, "bench_window: the view did not scroll with the current row\n");
        return 1;
    }
    const double key = median(keys);
    std::printf("%-9s key press moving the current row and scrolling, to repainted: %.2f ms, "
                "ratio to a 60 Hz frame %.2f (target at most 1.00)\n",
                x11 ? "xcb" : "offscreen", key, key / (1000.0 / 60));

    // A key, from its press to the repainted window.
    auto keyToScreen = [](QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        const auto start = Clock::now();
        QTest::keyClick(target, key, modifiers);
        settle();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // One figure against a 60 Hz frame.
    auto printFrame = [x11](const char *what, const std::vector<double> &times) {
        std::printf("%-9s %s: %.2f ms, ratio to a 60 Hz frame %.2f (target at most 1.00)\n",
                    x11 ? "xcb" : "offscreen", what, median(times), median(times) / (1000.0 / 60));
    };

    // A colour-vision simulation switched on and off: from the shortcut
    // to the repainted rows; and with the details pane shown, a move of
    // the current row to the repainted pane.
    std::vector<double> switches, paneMoves;
    for (int i = 0; i < Runs; ++i)
        switches.push_back(keyToScreen(&form, i % 2 ? Qt::Key_0 : Qt::Key_2, Qt::ControlModifier));
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_F9);
    settle();
    stored::ScrollBox1(&form)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stored::ScrollBox1(&form), Qt::Key_Home);
    settle();
    for (int i = 0; i < Runs; ++i)
        paneMoves.push_back(keyToScreen(stored::ScrollBox1(&form), Qt::Key_Down, Qt::NoModifier));
    // The pane's other updates: the background changed (its contrast
    // lines and the nearest legible constants), the severity changed (the
    // rows and the pane's simulated colour and confusable constants), and
    // a move of the current row with both on.
    ViewModel &model = *form.findChild<ViewModel *>(QStringLiteral("viewModel"));
    auto timed = [](auto &&change) {
        const auto start = Clock::now();
        change();
        settle();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> backgrounds, severities, paneMovesSeeing;
    const ViewModel::Background white = model.background();
    int navyEntry = 1;
    for (int entry = 1; entry <= form.colors().Count(); ++entry)
        if (toQString(form.colors().Identifier(entry)) == u"clNavy")
            navyEntry = entry;
    const ViewModel::Background navy = model.backgroundOfEntry(navyEntry);
    for (int i = 0; i < Runs; ++i)
        backgrounds.push_back(timed([&] { model.setBackground(i % 2 ? white : navy); }));
    model.setVision(catalog::Vision::Deutan);
    settle();
    for (int i = 0; i < Runs; ++i)
        severities.push_back(timed([&] { model.setSeverity(i % 2 ? 10 : 5 + i % 5); }));
    for (int i = 0; i < Runs; ++i)
        paneMovesSeeing.push_back(keyToScreen(stored::ScrollBox1(&form),
                                              i % 2 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier));
    model.setVision(std::nullopt);
    model.setBackground(white);
    QTest::keyClick(&form, Qt::Key_F9);
    settle();
    printFrame("simulation switched, to repainted rows", switches);
    printFrame("current row moved, to repainted details pane", paneMoves);
    printFrame("background changed, to repainted details pane", backgrounds);
    printFrame("severity changed, to repainted rows and details pane", severities);
    printFrame("current row moved with a simulation and a background, to repainted pane",
               paneMovesSeeing);

    // A key typed in the filter: "b" narrows to the many rows with a b,
    // and Backspace brings all 140 back.
    // The field's first opening makes it: from the shortcut to the
    // repainted field.
    const double firstOpen = keyToScreen(&form, Qt::Key_F, Qt::ControlModifier);
    auto *filter = form.findChild<QLineEdit *>(QStringLiteral("filterField"));
    if (!filter || !filter->isVisible()) {
        std::fprintf(stderr, "bench_window: no filter field\n");
        return 1;
    }
    printFrame("filter field opened the first time, to repainted", {firstOpen});
    std::vector<double> narrowing, back;
    for (int i = 0; i < Runs; ++i) {
        narrowing.push_back(keyToScreen(filter, Qt::Key_B, Qt::NoModifier));
        back.push_back(keyToScreen(filter, Qt::Key_Backspace, Qt::NoModifier));
    }
    QTest::keyClick(filter, Qt::Key_Escape);
    settle();
    if (form.rows().count() != 140) {
        std::fprintf(stderr, "bench_window: the filter did not bring every row back\n");
        return 1;
    }
    printFrame("filter key \"b\", to repainted rows", narrowing);
    printFrame("filter cleared, all 140 back", back);

    // The severity of a simulated deuteranopia stepped, from the control's
    // new value to the repainted rows; and the background switched between
    // white and black while only the rows legible on it are shown (AA),
    // each switch a new set of rows, to the repainted window.
    QTest::keyClick(&form, Qt::Key_2, Qt::ControlModifier);
    settle();
    auto *severity = form.findChild<QDoubleSpinBox *>(QStringLiteral("severity"));
    if (!severity || !severity->isVisible()) {
        std::fprintf(stderr, "bench_window: no severity control\n");
        return 1;
    }
    std::vector<double> stepped, legibleSwitches;
    for (int i = 0; i < Runs; ++i)
        stepped.push_back(timed([&] { severity->setValue(i % 2 ? 0.5 : 0.6); }));
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    model.setLegibleLevel(catalog::LegibleLevel::AA);
    settle();
    const ViewModel::Background black{{0, 0, 0}, 0, QStringLiteral("black")};
    int shownOnBlack = 0;
    for (int i = 0; i < Runs; ++i) {
        legibleSwitches.push_back(timed([&] { model.setBackground(i % 2 ? white : black); }));
        if (!(i % 2))
            shownOnBlack = form.rows().count();
    }
    model.setBackground(white);
    model.setLegibleLevel(std::nullopt);
    settle();
    if (form.rows().count() != 140 || shownOnBlack == 0 || shownOnBlack == 140) {
        std::fprintf(stderr, "bench_window: the legible rows did not follow the background\n");
        return 1;
    }
    printFrame("severity stepped, to repainted rows", stepped);
    printFrame("background switched, legible rows (AA) rebuilt and repainted", legibleSwitches);

    // Scaling: the same command over synthetic catalogues up to the
    // capacity; the cost per row should not grow with the number of rows,
    // and the order itself should be a small part of a rebuild.
    const catalog::ColorCatalog builtIn = form.colors();
    std::vector<double> perRow, sortCosts;
    const int sizes[] = {35, 70, 140, 200};
    for (int size : sizes) {
        catalog::ColorCatalog synthetic;
        for (int n = 0; n < size; ++n) {
            const catalog::NamedColor &c = catalog::BuiltInColors[n % catalog::BuiltInColorCount];
            synthetic.AddColor(std::string(c.identifier) +
                                   std::to_string(n / catalog::BuiltInColorCount),
                               c.valueText);
        }
        form.colors() = synthetic;
        std::vector<double> rebuilds, rowsOnly, orders;
        for (int i = 0; i < 3; ++i)
            sortOnce(buttons[1]);
        for (int i = 0; i < 21; ++i) {
            rebuilds.push_back(sortOnce(buttons[1 + i % 3]));
            rowsOnly.push_back(rowsOnce(form));
            const auto start = Clock::now();
            catalog::OrderByChannel(form.colors(), "G", [](int, int) {});
            orders.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (stored::ScrollBox1(&form)->ControlCount() != 5 * size) {
            std::fprintf(stderr, "bench_window: %d rows expected\n", size);
            return 1;
        }
        const double rebuild = median(rebuilds), rows = median(rowsOnly),
                     orderCost = median(orders);
        perRow.push_back(rows / size);
        sortCosts.push_back(rebuild);
        std::printf(
            "%-9s %3d entries: sort %6.2f ms (%5.1f us a row), of it destroying and building "
            "the rows %6.2f ms (%5.1f us a row); the order alone %.3f ms (%.1f %% of the sort)\n",
            x11 ? "xcb" : "offscreen", size, rebuild, 1000 * rebuild / size, rows,
            1000 * rows / size, orderCost, 100 * orderCost / rebuild);
    }
    const auto [low, high] = std::minmax_element(perRow.begin(), perRow.end());
    std::printf("%-9s destroying and building: the cost a row varies by %.0f %% across sizes "
                "(target within 25 %%)\n",
                x11 ? "xcb" : "offscreen", 100 * (*high / *low - 1));
    // The whole sort also shows and draws the view, a part bounded by the
    // view's size rather than the number of rows. A straight line through
    // the four sizes (least squares) splits the sort into that fixed part
    // and a cost a row; each size's cost a row beyond the fixed part shows
    // whether the command grows in proportion to the rows.
    const double count = static_cast<double>(sortCosts.size());
    double meanSize = 0, meanCost = 0;
    for (std::size_t i = 0; i < sortCosts.size(); ++i) {
        meanSize += sizes[i] / count;
        meanCost += sortCosts[i] / count;
    }
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < sortCosts.size(); ++i) {
        sxy += (sizes[i] - meanSize) * (sortCosts[i] - meanCost);
        sxx += (sizes[i] - meanSize) * (sizes[i] - meanSize);
    }
    const double slope = sxy / sxx, fixed = meanCost - slope * meanSize;
    std::vector<double> beyondFixed;
    std::printf("%-9s whole sort: %.2f ms + %.1f us a row; beyond the fixed part a row costs",
                x11 ? "xcb" : "offscreen", fixed, 1000 * slope);
    for (std::size_t i = 0; i < sortCosts.size(); ++i) {
        beyondFixed.push_back((sortCosts[i] - fixed) / sizes[i]);
        std::printf("%s %.1f us (%d)", i ? "," : "", 1000 * beyondFixed.back(), sizes[i]);
    }
    const auto [fewest, most] = std::minmax_element(beyondFixed.begin(), beyondFixed.end());
    std::printf("; varies by %.0f %% (target within 25 %%)\n", 100 * (*most / *fewest - 1));
    form.colors() = builtIn;
    return 0;
}
