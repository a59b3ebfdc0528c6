// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A colour taken from anywhere on the screen. On X11 the pointer is
// grabbed and becomes a cross; a click takes the pixel under it, Escape or
// the second button cancels. Under Wayland the desktop portal's colour
// picker is asked instead. Elsewhere picking is not available.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QWidget;

namespace input {

class ScreenPicker : public QObject
{
    Q_OBJECT
public:
    // The grab is made for this window.
    explicit ScreenPicker(QWidget *window);

    static bool isAvailable();
    void start();
    bool isPicking() const { return m_picking; }

signals:
    // A colour was taken; nothing follows a pick that was cancelled.
    void picked(const QColor &color);
    // Picking could not begin; why, in a sentence.
    void unavailable(const QString &why);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void portalResponse(uint response, const QVariantMap &results);

private:
    void finish();
    static QColor pixelAt(const QPointF &at, QPoint device);
    QPoint devicePointer() const;
    bool pointerFree() const;
    void askPortal();

    QPointer<QWidget> m_window;
    bool m_picking = false;
    QString m_requestPath;
};

} // namespace input
