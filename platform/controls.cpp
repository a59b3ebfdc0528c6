// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include "tapplication.h"
#include "tform.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

void setRole(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    // Captions are data, never markup.
    setTextFormat(Qt::PlainText);
}

void TLabel::setColor(const QColor &color)
{
    m_color = color;
    m_filled = true;
    update();
}

QFont TLabel::drawnFont() const
{
    return testAttribute(Qt::WA_SetFont) ? font() : DefaultWindowFont();
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled here rather than through autoFillBackground: Qt clips every
    // sibling painted below an opaque widget against it, a cost that grows
    // with the square of the number of rows.
    if (m_filled)
        painter.fillRect(rect(), m_color);
    // The text as QLabel lays out plain text, in the label's own colour and
    // font: a style sheet sets both on every widget it matches.
    painter.setFont(drawnFont());
    painter.setPen(m_penSet ? m_pen : palette().color(foregroundRole()));
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const int m = margin();
    painter.drawText(contentsRect().adjusted(m, m, -m, -m), flags, text());
}

void TLabel::setPenColor(const QColor &color)
{
    m_pen = color;
    m_penSet = true;
    setRole(this, QPalette::WindowText, color);
    update();
}

void TLabel::changeEvent(QEvent *event)
{
    // A palette of its own given up: the text takes the palette's colour
    // again. A style sheet's palette is one of its own and changes nothing.
    if (event->type() == QEvent::PaletteChange && !testAttribute(Qt::WA_SetPalette))
        m_penSet = false;
    QLabel::changeEvent(event);
}

void TLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    Dispatch([&] { emit OnMouseDblClick(this, button, event->modifiers(), at.x(), at.y()); });
}

TShape::TShape(QWidget *parent) : QWidget(parent) {}

void TShape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(m_brush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

TEdit::TEdit(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TEdit::setText(const QString &text)
{
    m_text = text;
    m_selectionStart = m_selectionLength = 0;
}

void TEdit::setSelection(int start, int length)
{
    if (start < 0 || start > m_text.size())
        return;
    // A negative length selects backwards from start.
    const qsizetype end = std::clamp<qsizetype>(qsizetype(start) + length, 0, m_text.size());
    m_selectionStart = static_cast<int>(std::min<qsizetype>(start, end));
    m_selectionLength = static_cast<int>(std::abs(end - start));
}

void TEdit::copy() const
{
    if (m_selectionLength > 0)
        QGuiApplication::clipboard()->setText(selectedText());
}

QPixmap LoadBitmap(const char *name)
{
    const QString path = QString::fromUtf8(name);
    const QString key = QLatin1String("platform::LoadBitmap:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning("cannot read the bitmap %s: %s", name, qPrintable(reader.errorString()));
        return pixmap;
    }
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this,
            [this] { Dispatch([this] { emit OnClick(this); }); });
}

void TBitBtn::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    m_deviceGlyph = QPixmap();
    update();
}

void TBitBtn::setSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TBitBtn::setPenColor(const QColor &color)
{
    m_pen = color;
    m_penSet = true;
    setRole(this, QPalette::ButtonText, color);
    update();
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // Glyph and caption as one centred group, shifted like the style
    // shifts a pressed button's contents.
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize glyphSize = m_glyph.isNull() ? QSize() : m_glyph.deviceIndependentSize().toSize();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int gap = glyphSize.isEmpty() || text().isEmpty() ? 0 : m_spacing;
    const int groupWidth = glyphSize.width() + gap + textWidth;
    int x = contents.left() + (contents.width() - groupWidth) / 2;
    int shiftY = 0;
    if (isDown() || isChecked()) {
        x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        shiftY = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    if (!glyphSize.isEmpty()) {
        const int y = contents.top() + (contents.height() - glyphSize.height()) / 2 + shiftY;
        // A pixel picture: on a denser screen each of its pixels becomes a
        // block of device pixels, never a blur.
        const qreal ratio = devicePixelRatioF();
        if (m_deviceGlyph.isNull() || m_deviceGlyph.devicePixelRatio() != ratio) {
            m_deviceGlyph = m_glyph.scaled(m_glyph.size() * ratio, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
            m_deviceGlyph.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(QPoint(x, y), m_deviceGlyph);
        x += glyphSize.width() + gap;
    }
    const QRect textRect(x, contents.top() + shiftY, textWidth + 1, contents.height());
    // In the caption's own colour: a style sheet replaces the palette's.
    QPalette captionPalette = palette();
    if (m_penSet)
        for (auto group : {QPalette::Active, QPalette::Inactive})
            captionPalette.setColor(group, QPalette::ButtonText, m_pen);
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         captionPalette, isEnabled(), text(), QPalette::ButtonText);
}

TTimer::TTimer(QObject *parent) : QTimer(parent)
{
    // On its interval: Qt's default lets a timer fire up to 5 % late.
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, [this] { Dispatch([this] { emit OnTimer(this); }); });
}

} // namespace platform
