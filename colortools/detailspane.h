// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Everything about the current row's constant, beside the rows: its
// identifier and a large swatch in its true colour, its values (RGB
// triple, value text, decimal, web colour, CSS hsl(), hwb(), oklch() and
// lab() on D50, CIE L*a*b* on D65), its WCAG contrast on white, on black
// and on the chosen background (with its "Text" sample on that background),
// the nearest constants legible there when it is not,
// the three nearest other constants and, while a colour-vision simulation
// is on, the simulated colour (its swatch beside it) and the constants it
// becomes confusable with. It follows the view model: the current row of
// the list, the first row's while none is current, nothing while the list
// is empty. Shown in the window's side area with F9 or "Show details".
//
// The pane is one stop of the tab order: a list of lines that the arrow
// keys move through, each wrapped to the pane's width so it is always
// seen whole, and each a list item with its text and the place of every
// character for screen readers. A line copies its value by a double
// click, or by Ctrl+C or Return while it is the focused one, the way the
// window copies.
#pragma once

#include "linesview.h"

#include <QAbstractScrollArea>
#include <QColor>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;
struct PaneLine;
class ViewModel;

class DetailsPane : public QAbstractScrollArea, public LinesView
{
    Q_OBJECT
public:
    // The strip the pane asks of the window, and the least it makes do
    // with on a screen too narrow for that.
    static constexpr int Width = 260;
    static constexpr int MinimumWidth = 160;

    DetailsPane(ViewModel &model, QWidget *parent);
    ~DetailsPane() override;

    // The lines shown, as they read.
    QStringList lines() const;
    int lineCount() const override { return static_cast<int>(m_lines.size()); }
    QString lineText(int index) const override;
    // The line the arrow keys are on.
    int currentLine() const override { return m_current; }
    void setCurrentLine(int index);

    // Where a line and one of its characters are, in the viewport's
    // coordinates; empty where there is no such line or character.
    QRect lineRect(int index) const override;
    QRect characterRect(int index, int offset) const override;
    // Where the "Text" sample on the chosen background is, in the
    // viewport's coordinates; empty while there is none.
    QRect sampleRect() const;
    // The character of a line at a point of the viewport; -1 for none.
    int offsetAt(int index, QPoint point) const override;
    // Scrolls just enough to show the line.
    void showLine(int index) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Line;

    void refresh();
    void addLine(PaneLine line);
    void layoutLines();
    int lineAt(QPoint point) const;
    void copyLine(int index);
    void announceCurrent();

    ViewModel &m_model;
    std::optional<QColor> m_color;
    std::vector<std::unique_ptr<Line>> m_lines;
    int m_current = 0;
    int m_contentHeight = 0;
    std::vector<catalog::ConfusablePair> m_pairs;
    std::optional<std::pair<catalog::Vision, int>> m_pairsVision;
};
