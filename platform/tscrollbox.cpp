// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "tscrollbox.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>

namespace platform {

TScrollBox::TScrollBox(QWidget *parent)
    : QAbstractScrollArea(parent), m_client(new QWidget(viewport()))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, 0);
        bar->setSingleStep(5);
        bar->setPageStep(10);
    }
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(viewport()->rect());
}

int TScrollBox::ControlCount() const
{
    return static_cast<int>(m_client->children().size());
}

QWidget *TScrollBox::Controls(int position) const
{
    return qobject_cast<QWidget *>(m_client->children().value(position));
}

void TScrollBox::SetAutoScroll(bool on)
{
    m_autoScroll = on;
    if (on)
        updateRange();
}

void TScrollBox::EnableWindowUpdate(bool enable)
{
    if (!enable) {
        setUpdatesEnabled(false);
        // Children of a hidden parent are not shown one by one as they are
        // created: the expensive part of building many controls.
        m_client->hide();
        return;
    }
    // Updates come back while the controls are still hidden: switched on
    // over visible children, they would mark each of them dirty on its own.
    setUpdatesEnabled(true);
    m_client->show();
    setVisible(true);
    // Drawn now, as the system the palette was designed on does when
    // drawing resumes, so the rows are on the screen before anything that
    // follows, a tone say, holds the thread. Each control shown has queued
    // a request to be drawn on its own; the box is drawn whole just below,
    // so they are dropped. Honoured, each control would be clipped against
    // all its siblings, a cost that grows with the square of the number of
    // rows. Dropped in one pass over the queue: delivering them instead
    // leaves their places in the queue until the event loop next runs, and
    // behind a flood of queued clicks it does not, so every later sort
    // would search a longer queue with each control it destroys. Any other
    // request of the kind still queued comes from a control shown since
    // the event loop last ran, in this rebuild or the one before: the
    // loading label and the box itself, which the repaint covers.
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    emit WindowUpdateResumed();
    repaint();
}

QColor TScrollBox::color() const
{
    return viewport()->palette().color(QPalette::Window);
}

void TScrollBox::setColor(const QColor &color)
{
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, color);
    viewport()->setPalette(p);
}

void TScrollBox::scrollContentsBy(int dx, int dy)
{
    m_client->scroll(dx, dy);
}

void TScrollBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_autoScroll)
        updateRange();
}

bool TScrollBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        m_client->resize(viewport()->size());
    return QAbstractScrollArea::viewportEvent(event);
}

void TScrollBox::updateRange()
{
    // The extent of the controls in content coordinates: client positions
    // plus the present scroll position.
    QRect extent;
    for (QObject *child : m_client->children())
        if (auto *control = qobject_cast<QWidget *>(child))
            extent |= control->geometry();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const int right = extent.isNull() ? 0 : extent.right() + 1 + h->value();
    const int bottom = extent.isNull() ? 0 : extent.bottom() + 1 + v->value();
    const QSize view = maximumViewportSize();
    // A vertical bar takes width from the view, and a horizontal one height.
    const bool needV = bottom > view.height();
    const int viewWidth = view.width() - (needV ? v->sizeHint().width() : 0);
    const bool needH = right > viewWidth;
    const int viewHeight = view.height() - (needH ? h->sizeHint().height() : 0);
    h->setRange(0, std::max(0, right - viewWidth));
    v->setRange(0, std::max(0, bottom - viewHeight));
}

} // namespace platform
