// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A top-level window built from a stored layout (a .ui file). Adds what
// such a layout relies on and Qt lacks: the set-up event before the first
// show, a frame position given from the screen's lower-left corner, and
// controls that keep their distances to chosen edges when the window is
// resized (the "anchors" property of each child: any of left, top, right,
// bottom, comma-separated).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace platform {

// The font of every control in a window that names none. The layout fixes
// text positions in pixels (the value captions' copy ranges among them), so
// it is a fixed-pitch font of a fixed pixel size: 6 pixels a character,
// whatever the screen's resolution.
QFont DefaultWindowFont();

class TForm : public QWidget
{
    Q_OBJECT
    // Left and bottom edge of the frame, measured from the lower-left corner
    // of the screen.
    Q_PROPERTY(QPoint framePosition READ framePosition WRITE setFramePosition)
public:
    // The borders and title bar of the frame the layout was designed for,
    // used until the window manager's own are known.
    static constexpr QMargins DesignFrameMargins{4, 28, 4, 4};
    // What that frame adds to the client area.
    static constexpr int DesignFrameWidth = DesignFrameMargins.left() + DesignFrameMargins.right();
    static constexpr int DesignFrameHeight = DesignFrameMargins.top() + DesignFrameMargins.bottom();

    explicit TForm(QWidget *parent = nullptr);
    // The form's helpers that are no controls (timers, objects watching the
    // controls) go first, while every control is still whole.
    ~TForm() override;

    QPoint framePosition() const { return m_framePosition; }
    void setFramePosition(QPoint position) { m_framePosition = position; }

    // Where the frame goes on a screen, given its available area (the
    // screen less its panels) and the frame's margins around the client
    // area: the stored position where the frame fits there; otherwise moved
    // the least that keeps it in the available area, left edge and title
    // bar first, and no taller than the area.
    QRect framePlacement(const QRect &screen, const QRect &available, const QMargins &frame) const;

    void setVisible(bool visible) override;

    // A strip along the right edge that the stored controls leave alone:
    // they keep their distances to the edges of the rest of the client
    // area, so the window can grow by a panel of its own without moving
    // or stretching them.
    void setSideArea(int width);

signals:
    void OnSetupShow(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Anchoring
    {
        QPointer<QWidget> control;
        bool left, top, right, bottom;
        QMargins distances; // to the client area's edges, as designed
    };

    void captureAnchors();
    void keepLayoutFonts();
    void prepareFont();
    // Moves and, if need be, shortens the window so that its frame, with
    // these margins, lies in its screen's available area.
    void placeOnScreen(const QMargins &frame);
    void placeByRealFrame();

    QPoint m_framePosition;
    QList<Anchoring> m_anchors;
    // The controls that name a font, with it.
    QList<std::pair<QPointer<QWidget>, QFont>> m_layoutFonts;
    int m_sideArea = 0;
    bool m_setUp = false;
    bool m_fontPrepared = false;
};

} // namespace platform
