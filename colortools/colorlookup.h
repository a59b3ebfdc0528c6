// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The nearest named constant for a colour from elsewhere: pasted with
// Ctrl+V, dropped on the window as text, or picked from the screen. The
// nearest constant becomes the current row, shown even where a filter hid
// it, and a tooltip there names it with its distance ("Nearest to
// #dc143d: clCrimson, ΔE 0.27"), and what of the text the palette cannot
// hold ("; alpha 50% ignored", "; mapped into sRGB"); a text that is no
// colour says why in the tooltip and changes nothing.
#pragma once

#include <QObject>
#include <QStringList>

namespace input {
class ClipboardReader;
class ScreenPicker;
} // namespace input
class QAction;
class ViewModel;

class ColorLookup : public QObject
{
    Q_OBJECT
public:
    explicit ColorLookup(ViewModel &model);
    ~ColorLookup() override;

    // "Pick from screen", for the row menu.
    QAction *pickAction() const { return m_pick; }
    // What the tooltip said last.
    QString lastTip() const { return m_lastTip; }
    void lookUp(const QString &text);
    void lookUp(const QColor &color);
    void pickFromScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paste();
    void show(int red, int green, int blue, const QStringList &notes = {});
    void tell(const QString &tip);
    QPoint currentRowTip() const;

    ViewModel &m_model;
    // Each made when first used.
    input::ClipboardReader *m_clipboard = nullptr;
    input::ScreenPicker *m_picker = nullptr;
    QAction *m_pick;
    QString m_lastTip;
};
