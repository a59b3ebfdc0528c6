// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The nearest named constant for a colour from elsewhere: pasted with
// Ctrl+V, dropped on the window as text, or picked from the screen. The
// nearest constant becomes the current row and a tooltip there names it
// with its distance ("Nearest to #dc143d: clCrimson, ΔE 0.27"); a text that
// is no colour says why in the tooltip and changes nothing.
#pragma once

#include <QObject>

#include <memory>

namespace catalog {
class NearestColors;
}
class QAction;
class RowNavigator;
class ScreenPicker;
class TForm1;

class ColourLookup : public QObject
{
    Q_OBJECT
public:
    ColourLookup(TForm1 *form, RowNavigator *navigator);
    ~ColourLookup() override;

    // What the tooltip said last.
    QString lastTip() const { return m_lastTip; }
    void lookUp(const QString &text);
    void lookUp(const QColor &color);
    void pickFromScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(int red, int green, int blue);
    void tell(const QString &tip);

    TForm1 *m_form;
    RowNavigator *m_navigator;
    ScreenPicker *m_picker;
    QAction *m_pick;
    // Worked out once the catalogue is filled.
    std::unique_ptr<catalog::NearestColors> m_nearest;
    QString m_lastTip;
};
