// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The small controls of the palette: labels with the double-click event
// and colours of the system the layout was designed on, the filled shape,
// the button with a glyph, the edit field that carries text to the
// clipboard, and the timer.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdint>

namespace platform {

// A colour as the layout and the catalogue give it: 0xRRGGBB.
using TColor = std::int32_t;

inline QColor ToQColor(TColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(color) & 0xFFFFFFu);
}

// A label draws itself from what it was given, whatever the style, the
// palette or a style sheet would make of it: its fill, its text colour and
// its font stay those of the layout, so a sample shows its colour and a
// caption's characters stay where the copy ranges expect them. Only a
// label that was given no text colour takes the palette's.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
public:
    explicit TLabel(QWidget *parent = nullptr);

    QColor color() const { return m_filled ? m_color : palette().color(QPalette::Window); }
    void setColor(const QColor &color); // background, filled
    QColor penColor() const { return m_penSet ? m_pen : palette().color(QPalette::WindowText); }
    // Until the label's palette is reset (setPalette(QPalette())), which
    // gives it back the palette's text colour.
    void setPenColor(const QColor &color);
    // The font the text is drawn in: the one set on the label, or the
    // window's (DefaultWindowFont()) where none is, as the layout has it;
    // a style sheet's font is not taken.
    QFont drawnFont() const;

signals:
    // For a double click of the first or second mouse button; X and Y count
    // from the label's top-left pixel.
    void OnMouseDblClick(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                         int X, int Y);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Kept here rather than in the palette: the label fills its background
    // itself, and a palette of its own costs each of the many row labels a
    // round of palette resolution.
    QColor m_color;
    bool m_filled = false;
    // Kept here too, as a style sheet replaces the palette's.
    QColor m_pen;
    bool m_penSet = false;
};

// A rectangle filling the whole control, drawn with a black one-pixel
// outline.
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
};

// A single-line edit field as far as the palette needs one: it holds a
// text and a selection and copies the selection to the system clipboard.
// It is never shown, so it draws nothing and takes no typing.
// Unlike QLineEdit it lays out no text before it is drawn: a QLineEdit
// loads its font as it is made, and with that the whole font set-up, which
// would hold the window back even when the field is never shown.
class TEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text); // and selects nothing
    // As QLineEdit::setSelection: a start inside the text, and a length
    // cut to the text, counted backwards when negative.
    void setSelection(int start, int length);
    QString selectedText() const { return m_text.mid(m_selectionStart, m_selectionLength); }
    // Puts the selection on the clipboard; does nothing when none is made.
    void copy() const;

private:
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
};

// A bitmap named in a stored layout: an uncompressed 24-bit bitmap file
// decoded here, any other by the format its name's suffix gives (left to
// detect it, the image reader would ask every installed image plugin
// whether it knows the file). Decoded once however many controls show it;
// a null pixmap, with a warning, if it cannot be read.
QPixmap LoadBitmap(const char *name);

// A push button showing a glyph left of its caption, the pair centred,
// with a chosen gap between them. The caption keeps its text colour under
// any style, palette or style sheet; the face follows the style.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
public:
    explicit TBitBtn(QWidget *parent = nullptr);

    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    QColor penColor() const { return m_penSet ? m_pen : palette().color(QPalette::ButtonText); }
    void setPenColor(const QColor &color);

signals:
    void OnClick(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
    QPixmap m_deviceGlyph; // m_glyph at the screen's pixel density
    int m_spacing = 4;
    QColor m_pen;
    bool m_penSet = false;
};

// A message-loop timer whose event carries its sender.
class TTimer : public QTimer
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);

signals:
    void OnTimer(QObject *Sender);
};

} // namespace platform
