// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A vision as the menu, the status line and the pane name it.
#pragma once

#include <QString>

// moc in Qt 6.4 cannot parse the C++20 standard headers this pulls in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <optional>

// "Deuteranopia" and so on, "Normal vision" for none; below full severity
// a dichromacy is an anomaly: "Deuteranomaly, severity 0.6".
QString visionTitle(std::optional<catalog::Vision> vision, int tenths = 10);
