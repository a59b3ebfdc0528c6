// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Everything about the current row's constant, beside the rows: its
// identifier and a large swatch in its true colour, its values (RGB
// triple, value text, decimal, web colour, CIE L*a*b*), its WCAG contrast
// on white and on black, the three nearest other constants and, while a
// colour-vision simulation is on, the simulated colour and the constants
// it becomes confusable with. Shown with F9 or "Show details"; the window
// grows by the pane's width and the rows stay where they are. Each line
// copies its value by a double click, or by Ctrl+C or Return once it has
// the focus, through Edit1 with the copy tone.
#pragma once

#include <QFrame>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <memory>
#include <optional>
#include <vector>

namespace catalog {
class NearestColors;
}
class QAction;
class QLabel;
class QVBoxLayout;
class RowNavigator;
class TForm1;
class VisionSimulation;
namespace platform {
class TShape;
}

class DetailsPane : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Width = 260;

    DetailsPane(TForm1 *form, RowNavigator *navigator, VisionSimulation *simulation);
    ~DetailsPane() override;

    QAction *toggleAction() const { return m_toggle; }
    // The lines shown, as they read.
    QStringList lines() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setShown(bool shown);
    void place();
    void refresh();
    void addLine(const QString &text, const QString &copied, bool emphasised = false);

    TForm1 *m_form;
    RowNavigator *m_navigator;
    VisionSimulation *m_simulation;
    QAction *m_toggle;
    platform::TShape *m_swatch;
    platform::TShape *m_simulatedSwatch;
    QVBoxLayout *m_lines;
    std::unique_ptr<catalog::NearestColors> m_nearest;
    std::vector<catalog::ConfusablePair> m_pairs;
    std::optional<catalog::Vision> m_pairsVision;
};
