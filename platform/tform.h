// A top-level window built from a stored layout (a .ui file). Adds what
// such a layout relies on and Qt lacks: the set-up event before the first
// show, a frame position given from the screen's lower-left corner, and
// controls that keep their distances to chosen edges when the window is
// resized (the "anchors" property of each child: any of left, top, right,
// bottom, comma-separated).
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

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
    // The frame the layout was designed for adds this much to the client area.
    static constexpr int DesignFrameWidth = 8;
    static constexpr int DesignFrameHeight = 32;

    explicit TForm(QWidget *parent = nullptr);

    QPoint framePosition() const { return m_framePosition; }
    void setFramePosition(QPoint position) { m_framePosition = position; }

    // Top-left corner of the frame on a screen of the given size: the
    // stored position, moved down only as far as needed to keep the title
    // bar on a screen that is lower than the window.
    QPoint frameTopLeft(const QRect &screen) const;

    void setVisible(bool visible) override;

signals:
    void OnSetupShow(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Anchoring
    {
        QPointer<QWidget> control;
        bool left, top, right, bottom;
        QMargins distances; // to the client area's edges, as designed
    };

    void captureAnchors();
    void prepareFont();

    QPoint m_framePosition;
    QList<Anchoring> m_anchors;
    bool m_setUp = false;
    bool m_fontPrepared = false;
};

} // namespace platform
