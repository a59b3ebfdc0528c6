// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "tform.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace platform {

QFont DefaultWindowFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10);
    return font;
}

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    setFont(DefaultWindowFont());
}

TForm::~TForm()
{
    const QObjectList helpers = children(); // a copy: deleting changes the list
    for (QObject *child : helpers)
        if (!child->isWidgetType())
            delete child;
}

QRect TForm::framePlacement(const QRect &screen, const QRect &available,
                            const QMargins &frame) const
{
    QSize size = this->size().grownBy(frame);
    size.setHeight(std::min(size.height(), available.height()));
    const int storedTop = screen.bottom() + 1 - m_framePosition.y() - size.height();
    int left = std::min(screen.left() + m_framePosition.x(), available.right() + 1 - size.width());
    int top = std::min(storedTop, available.bottom() + 1 - size.height());
    // Where the frame cannot fit across, its left edge stays on the screen.
    left = std::max(left, available.left());
    top = std::max(top, available.top());
    return {QPoint(left, top), size};
}

void TForm::placeOnScreen(const QMargins &frame)
{
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect placed = framePlacement(screen->geometry(), screen->availableGeometry(), frame);
    const int clientHeight = std::max(0, placed.height() - frame.top() - frame.bottom());
    if (clientHeight < height())
        resize(width(), clientHeight);
    // A window's position is that of its frame.
    move(placed.topLeft());
}

// Once mapped, the window manager's frame is known; the window is placed
// again only if that frame does not fit where the designed one did.
void TForm::placeByRealFrame()
{
    QScreen *screen = this->screen();
    const QRect frame = frameGeometry();
    if (!screen || frame == geometry() || screen->availableGeometry().contains(frame))
        return;
    const QRect client = geometry();
    placeOnScreen(QMargins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom()));
}

void TForm::setVisible(bool visible)
{
    if (visible && !m_setUp && isWindow()) {
        m_setUp = true;
        captureAnchors();
        for (QWidget *control : findChildren<QWidget *>())
            if (control->testAttribute(Qt::WA_SetFont))
                m_layoutFonts.append({control, control->font()});
        keepLayoutFonts();
        // Placed before its window-system window exists: only then does
        // the window manager take the position as that of the frame. Once
        // the window exists, Qt takes it for the client area's, less a
        // frame it does not yet know.
        placeOnScreen(DesignFrameMargins);
        // Window-system windows exist before the set-up event, as the
        // handlers expect; hidden controls stay hidden.
        winId();
        emit OnSetupShow(this);
    }
    QWidget::setVisible(visible);
}

void TForm::captureAnchors()
{
    const QSize client = size();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QStringList edges =
            child->property("anchors").toString().split(u',', Qt::SkipEmptyParts);
        if (edges.isEmpty())
            continue;
        const QRect g = child->geometry();
        m_anchors.append({child, edges.contains(u"left"), edges.contains(u"top"),
                          edges.contains(u"right"), edges.contains(u"bottom"),
                          QMargins(g.left(), g.top(), client.width() - g.right() - 1,
                                   client.height() - g.bottom() - 1)});
    }
}

namespace {

// A style sheet's declarations for exactly this font.
QString fontDeclarations(const QFont &font)
{
    const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                              : QStringLiteral("%1pt").arg(font.pointSizeF());
    QString family = font.family();
    family.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return QStringLiteral("font-family: \"%1\"; font-size: %2; font-weight: %3; font-style: %4;")
        .arg(family, size)
        .arg(int(font.weight()))
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

} // namespace

// An application style sheet sets its fonts on every widget it matches,
// over the fonts the layout names: each control that names one keeps it
// with a style sheet of its own, which takes precedence. Without one no
// style sheet is set, so the style draws the controls as it always does.
void TForm::keepLayoutFonts()
{
    const auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || application->styleSheet().isEmpty())
        return;
    for (const auto &[control, font] : std::as_const(m_layoutFonts))
        if (control && control->styleSheet().isEmpty())
            control->setStyleSheet(fontDeclarations(font));
}

void TForm::changeEvent(QEvent *event)
{
    // Sent to every widget when the application's style sheet is set.
    if (event->type() == QEvent::StyleChange && m_setUp)
        QMetaObject::invokeMethod(this, &TForm::keepLayoutFonts, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

void TForm::setSideArea(int width)
{
    m_sideArea = std::max(0, width);
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize client = event->size() - QSize(m_sideArea, 0);
    for (const Anchoring &a : std::as_const(m_anchors)) {
        if (!a.control)
            continue;
        QRect g = a.control->geometry();
        const QMargins &d = a.distances;
        // An edge kept on both sides stretches; kept on one side, it moves.
        if (a.left && a.right)
            g.setRect(d.left(), g.top(), client.width() - d.left() - d.right(), g.height());
        else if (a.right)
            g.moveLeft(client.width() - d.right() - g.width());
        if (a.top && a.bottom)
            g.setRect(g.left(), d.top(), g.width(), client.height() - d.top() - d.bottom());
        else if (a.bottom)
            g.moveTop(client.height() - d.bottom() - g.height());
        a.control->setGeometry(g);
    }
}

void TForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_fontPrepared) {
        m_fontPrepared = true;
        // Queued: after this first frame is on the screen, while the
        // window waits for its first timer or input.
        QMetaObject::invokeMethod(this, &TForm::prepareFont, Qt::QueuedConnection);
        if (isWindow())
            QMetaObject::invokeMethod(this, &TForm::placeByRealFrame, Qt::QueuedConnection);
    }
}

// Controls made later draw their text in the window's font. Drawn once
// now, its printable characters are loaded and rendered in idle time
// rather than with the first controls, while the user waits for them.
// The scratch image has the window's pixel density and the format of an
// opaque window's drawing surface, so the glyphs land in the cache that
// the window's own drawing uses.
void TForm::prepareFont()
{
    QString printable;
    for (char16_t c = u' '; c <= u'~'; ++c)
        printable.append(QChar(c));
    const QFont font = DefaultWindowFont();
    const QFontMetrics metrics(font);
    const qreal ratio = devicePixelRatioF();
    QImage scratch(QSize(metrics.horizontalAdvance(printable), metrics.height()) * ratio,
                   QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, metrics.ascent(), printable);
}

} // namespace platform
