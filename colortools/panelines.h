// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The details pane's lines, from what the user is looking at and nothing
// else: the constant, the background and the level it is judged by, the
// vision and its severity, and the pairs that vision confuses. No widget
// and no window: the pane shows these, a test reads them.
#pragma once

#include <QColor>
#include <QString>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/legibility.h"
#endif

#include <optional>
#include <utility>
#include <vector>

namespace catalog {
class ColorCatalog;
class NearestColors;
} // namespace catalog

struct PaneLine
{
    QString text;
    // What a copy of the line puts on the clipboard.
    QString copied;
    bool emphasised = false;
    // One of the nearest constants, set in under "Nearest:".
    bool indented = false;
    // The simulated colour's small swatch at the start of the line.
    std::optional<QColor> swatch;
    // The colours of a "Text" sample at its start: its text, and the
    // ground.
    std::optional<std::pair<QColor, QColor>> sample;
    friend bool operator==(const PaneLine &, const PaneLine &) = default;
};

struct PaneState
{
    const catalog::ColorCatalog &colors;
    const catalog::NearestColors &nearest;
    // The constant the details are of; 0 for none, which has no lines.
    int entry = 0;
    catalog::Rgb background{255, 255, 255};
    // As the pane says it: "white", "black", "clNavy", "#123456".
    QString backgroundName = QStringLiteral("white");
    // Chosen by the user, rather than white at the start: its contrast
    // line shows the constant's "Text" on it.
    bool backgroundChosen = false;
    // The level legibility is judged by; AA where none is chosen.
    std::optional<catalog::LegibleLevel> legible = std::nullopt;
    std::optional<catalog::Vision> vision = std::nullopt;
    // The severity the vision is drawn at, in tenths.
    int tenths = 10;
    // The pairs of constants the vision at that severity confuses.
    const std::vector<catalog::ConfusablePair> *confusable = nullptr;
};

std::vector<PaneLine> paneLines(const PaneState &state);
