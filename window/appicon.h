#pragma once

#include <QIcon>

// The program's icon: a sheet of paper with a perforated lower edge that
// carries a colour wheel, drawn at any size from one drawing.
QIcon PaletteIcon();
void DrawPaletteIcon(QPainter &painter, int size);
