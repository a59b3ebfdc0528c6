// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: a sheet of paper with a perforated lower edge that
// carries a colour wheel, drawn at any size from one drawing.
QIcon paletteIcon();
void drawPaletteIcon(QPainter &painter, int size);
// The drawing alone, size x size pixels on a transparent ground.
QImage drawPaletteIconImage(int size);
