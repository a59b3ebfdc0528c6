// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A scrolling container whose controls are placed in client-area
// coordinates, as on the system the palette was designed for: scrolling
// moves the controls, and the scroll range follows their extent while
// automatic scrolling is on.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>

namespace platform {

class TScrollBox : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TScrollBox(QWidget *parent = nullptr);

    // Owner and parent for the controls shown in the box.
    QWidget *Client() const { return m_client; }
    int ControlCount() const;
    QWidget *Controls(int position) const;

    void SetAutoScroll(bool on);
    bool AutoScroll() const { return m_autoScroll; }

    // Suspends drawing: the screen keeps the last picture, and controls
    // created meanwhile are made visible in one go when drawing resumes,
    // which also shows the box itself.
    void EnableWindowUpdate(bool enable);

    QColor color() const;
    void setColor(const QColor &color);

signals:
    // Drawing has resumed over the controls made meanwhile, just before
    // they are drawn.
    void WindowUpdateResumed();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void updateRange();

    QWidget *m_client;
    bool m_autoScroll = true;
};

} // namespace platform
