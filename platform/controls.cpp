// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include "tapplication.h"
#include "tform.h"

#include <QClipboard>
#include <QFile>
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

namespace {

// Past this a file is no glyph, and is not read whole.
constexpr qint64 LargestBitmapFile = 1 << 20;

// An uncompressed 24-bit bitmap file, the form the stored layouts' glyphs
// take (an OS/2 1.x, OS/2 2.x or Windows header): decoded here, as the
// image reader, whatever format it is told, first lists every installed
// image plugin, which takes longer than the window's start has. Null for
// any other form, which is left to the reader.
QImage decodedBitmap(const QByteArray &file)
{
    const auto byteAt = [&file](qsizetype at) { return static_cast<quint8>(file[at]); };
    const auto u16 = [&](qsizetype at) {
        return static_cast<quint16>(byteAt(at) | byteAt(at + 1) << 8);
    };
    const auto u32 = [&](qsizetype at) {
        return static_cast<quint32>(u16(at)) | static_cast<quint32>(u16(at + 2)) << 16;
    };
    if (file.size() < 26 || !file.startsWith("BM"))
        return {};
    const qint64 pixelsAt = u32(10), headerSize = u32(14);
    qint64 width = 0, height = 0;
    int planes = 0, bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = u16(18);
        height = u16(20);
        planes = u16(22);
        bits = u16(24);
    } else if (headerSize >= 40 && 14 + headerSize <= file.size()) {
        width = static_cast<qint32>(u32(18));
        height = static_cast<qint32>(u32(22)); // negative: the top row first
        planes = u16(26);
        bits = u16(28);
        compression = u32(30);
    } else {
        return {};
    }
    constexpr qint64 Largest = 4096;
    if (planes != 1 || bits != 24 || compression != 0 || width < 1 || width > Largest ||
        height == 0 || height < -Largest || height > Largest)
        return {};
    const qint64 rows = height < 0 ? -height : height;
    const qint64 stride = (width * 3 + 3) / 4 * 4; // each row padded to four bytes
    if (pixelsAt < 14 + headerSize || pixelsAt + stride * rows > file.size())
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(rows), QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const uchar *>(file.constData()) + pixelsAt;
    for (qint64 y = 0; y < rows; ++y) {
        const uchar *in = pixels + stride * (height < 0 ? y : rows - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]); // stored blue, green, red
    }
    return image;
}

QImage readBitmap(const QString &path, QString *error)
{
    QFile file(path);
    if (QFileInfo(path).isFile() && file.size() <= LargestBitmapFile &&
        file.open(QIODevice::ReadOnly)) {
        const QImage image = decodedBitmap(file.read(LargestBitmapFile));
        if (!image.isNull())
            return image;
    }
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    *error = reader.errorString();
    return image;
}

} // namespace

QPixmap LoadBitmap(const char *name)
{
    const QString path = QString::fromUtf8(name);
    const QString key = QLatin1String("platform::LoadBitmap:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QString error;
    const QImage image = readBitmap(path, &error);
    if (image.isNull()) {
        qWarning("cannot read the bitmap %s: %s", name, qPrintable(error));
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
