// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "appicon.h"

#include <QConicalGradient>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <future>

void drawPaletteIcon(QPainter &painter, int size)
{
    // Drawn on a 40 x 40 grid: a 28 x 35 sheet, centred, and a dotted row
    // beneath it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 40.0, size / 40.0);

    const QRectF sheet(6, 1.5, 28, 35);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.topRight());
    outline.lineTo(sheet.right(), sheet.bottom() - 2);
    // The perforation: a row of small teeth along the lower edge.
    const int teeth = 7;
    const qreal tooth = sheet.width() / teeth;
    for (int i = teeth; i > 0; --i) {
        const qreal x = sheet.left() + i * tooth;
        outline.lineTo(x - tooth / 2, sheet.bottom());
        outline.lineTo(x - tooth, sheet.bottom() - 2);
    }
    outline.closeSubpath();
    painter.setPen(QPen(QColor(96, 96, 96), 0.8));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    for (int i = 0; i < teeth; ++i)
        painter.drawEllipse(QPointF(sheet.left() + (i + 0.5) * tooth, 38.3), 0.8, 0.8);

    const QPointF centre(20, 17);
    QConicalGradient wheel(centre, 90);
    const QColor hues[] = {Qt::yellow, Qt::red, Qt::magenta, Qt::blue, Qt::cyan, Qt::green};
    for (int i = 0; i < 6; ++i)
        wheel.setColorAt(i / 6.0, hues[i]);
    wheel.setColorAt(1.0, hues[0]);
    painter.setPen(QPen(QColor(160, 160, 160), 1.6));
    painter.setBrush(wheel);
    painter.drawEllipse(centre, 10, 10);
    painter.restore();
}

QImage drawPaletteIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawPaletteIcon(painter, size);
    return image;
}

namespace {

// The sizes handed to the window system with each window.
constexpr int WindowSizes[] = {16, 24, 32, 48};

// Drawn on a worker thread as soon as the icon is made: the main window is
// created a few milliseconds later, and would otherwise draw all four
// sizes itself before it can be mapped.
std::shared_future<QList<QImage>> drawWindowSizes()
{
    return std::async(std::launch::async, [] {
        QList<QImage> images;
        for (int size : WindowSizes)
            images.append(drawPaletteIconImage(size));
        return images;
    });
}

// Draws at the size asked for, so that every size and scale factor comes
// out sharp from the one drawing.
class PaletteIconEngine : public QIconEngine
{
public:
    explicit PaletteIconEngine(std::shared_future<QList<QImage>> windowSizes)
        : m_windowSizes(std::move(windowSizes))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int size = std::min(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.x() + (rect.width() - size) / 2,
                           rect.y() + (rect.height() - size) / 2);
        drawPaletteIcon(*painter, size);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The drawing depends only on the size in pixels, so a ready-made
        // one serves whichever scale factor asked for it.
        if (size.width() == size.height() && mode == QIcon::Normal) {
            const auto ready =
                std::find(std::begin(WindowSizes), std::end(WindowSizes), size.width());
            if (ready != std::end(WindowSizes))
                return QPixmap::fromImage(m_windowSizes.get().at(ready - std::begin(WindowSizes)));
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : WindowSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QIconEngine *clone() const override { return new PaletteIconEngine(m_windowSizes); }

private:
    std::shared_future<QList<QImage>> m_windowSizes;
};

} // namespace

QIcon paletteIcon()
{
    return QIcon(new PaletteIconEngine(drawWindowSizes()));
}
