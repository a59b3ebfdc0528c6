// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "detailspane.h"

#include "accessiblelines.h"
#include "catalog/colorcatalog.h"
#include "panelines.h"
#include "viewmodel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// In pixels. Text gets the viewport's width less two margins and whatever leads the line: at 300
// wide, an indented line with a small swatch leads with 12 + 24 + 6 = 42, leaving 300 - 16 - 42 =
// 242.
constexpr int Margin = 8;
constexpr int SwatchHeight = 60;
constexpr int LineGap = 2;
constexpr int Indent = 12;
// The simulated colour's swatch, at the start of its line.
constexpr int SmallSwatch = 24;
constexpr int SwatchGap = 6;
// The constant's "Text" on the chosen background, at the start of the
// contrast line for that background.
constexpr int SampleWidth = 40;

} // namespace

// One row of the pane, with both what it shows and what copying it gives, which may differ.
// addLine fills in the content; layout, box and textAt mean nothing until layoutLines has run, so
// a change to the list has to be followed by it.
struct DetailsPane::Line
{
    QString text;
    QString copied;
    bool emphasised = false;
    int indent = 0;
    std::optional<QColor> swatch;
    // The colours of a "Text" sample: its text, and the ground.
    std::optional<std::pair<QColor, QColor>> sample;
    std::unique_ptr<QTextLayout> layout;
    // In the content's coordinates: the line's box, and where its text starts.
    QRect box;
    QPoint textAt;
};

DetailsPane::DetailsPane(ViewModel &model, QWidget *parent)
    : QAbstractScrollArea(parent), m_model(model)
{
    AccessibleLines::install();
    setObjectName(QStringLiteral("detailsPane"));
    setAccessibleName(QStringLiteral("Details"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setToolTip(QStringLiteral("Double click, or Ctrl+C on a line, to copy its value"));
    // Hidden to begin with. The signals connected below then cost next to nothing, since refresh
    // returns at once while the pane is not visible.
    hide();
    connect(&model, &ViewModel::currentEntryChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::visionChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::backgroundChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::filterChanged, this, &DetailsPane::refresh);
}

// Defined here rather than in the header because destroying the owned lines needs the complete
// Line type.
DetailsPane::~DetailsPane() = default;

// Changes made while the pane was hidden were skipped by refresh, so the lines are built afresh at
// each showing.
void DetailsPane::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    refresh();
}

// A new width changes the wrapping but not the content, so the lines are kept and only laid out
// again.
void DetailsPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutLines();
}

// A new font or style wraps the lines anew.
void DetailsPane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutLines();
        viewport()->update();
    }
}

bool DetailsPane::event(QEvent *event)
{
    // The window's own Ctrl+C copies the current row; here it copies the
    // focused line.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt deliver the keys as an ordinary key press instead of
        // firing the shortcut, and keyPressEvent then does the copying.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void DetailsPane::addLine(PaneLine shown)
{
    auto line = std::make_unique<Line>();
    line->text = std::move(shown.text);
    line->copied = std::move(shown.copied);
    line->emphasised = shown.emphasised;
    line->indent = shown.indented ? Indent : 0;
    line->swatch = shown.swatch;
    line->sample = shown.sample;
    m_lines.push_back(std::move(line));
}

// Gives an empty string for an index out of range, so refresh can ask for the current line even
// before there are any.
QString DetailsPane::lineText(int index) const
{
    return index >= 0 && index < lineCount() ? m_lines[static_cast<std::size_t>(index)]->text
                                             : QString();
}

QStringList DetailsPane::lines() const
{
    QStringList texts;
    for (const auto &line : m_lines)
        texts.append(line->text);
    return texts;
}

void DetailsPane::refresh()
{
    if (!isVisible())
        return;
    // Both are taken before the list is cleared, to be compared with the new lines when screen
    // readers are told what changed.
    const QString before = lineText(m_current);
    const QStringList was = lines();
    m_lines.clear();
    m_color.reset();
    // Zero stands for no entry: m_color then stays empty, so no large swatch is painted and
    // layoutLines keeps no room for one.
    const int entry = m_model.entryInView();
    if (entry) {
        const catalog::Rgb color = catalog::RgbOf(m_model.colors(), entry);
        m_color = QColor(color.red, color.green, color.blue);
    }
    const std::optional<catalog::Vision> vision = m_model.vision();
    const int tenths = m_model.simulatedTenths();
    // Worked out once a vision and severity, not at every move of the
    // current row.
    if (entry && vision && m_pairsVision != std::pair{*vision, tenths}) {
        // The pairs and the key they were worked out for are set together. Both stay when the
        // simulation is turned off, so turning the same one on again costs nothing.
        m_pairs = catalog::ConfusablePairs(m_model.colors(), *vision, tenths);
        m_pairsVision = std::pair{*vision, tenths};
    }
    const ViewModel::Background &background = m_model.background();
    for (PaneLine &line : paneLines({m_model.colors(), m_model.nearest(), entry, background.color,
                                     background.name, background != ViewModel::Background(),
                                     m_model.legibleLevel(), vision, tenths, &m_pairs}))
        addLine(std::move(line));
    // The keyboard stays on the same kind of line as the row moves.
    m_current = std::clamp(m_current, 0, std::max(0, lineCount() - 1));
    // Done before the accessibility events below, so that the new lines have their boxes and
    // layouts if a screen reader asks for them in answer.
    layoutLines();
    viewport()->update();
    if (QAccessible::isActive()) {
        // Screen readers keep what they were told: each line that now
        // reads otherwise, each line that came, and that some went.
        if (QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this)) {
            // Lines are compared by position. Going from 5 lines to 7, those of the first 5 that
            // differ are reported as renamed and the last 2 as created; going from 7 to 5, the
            // differing ones are renamed and a single reorder event on the pane covers the loss.
            const int now = lineCount();
            const int then = static_cast<int>(was.size());
            for (int i = 0; i < now; ++i) {
                if (i < then && was.at(i) == lineText(i))
                    continue;
                QAccessibleEvent changed(list->child(i), i < then ? QAccessible::NameChanged
                                                                  : QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&changed);
            }
            if (now < then) {
                QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
                QAccessible::updateAccessibility(&reorder);
            }
        }
        // The focused line is read out again only if its text changed, so moving through rows does
        // not repeat a line that stayed the same.
        if (hasFocus() && lineText(m_current) != before)
            announceCurrent();
    }
}

// Each line wrapped to the width there is, below the swatch.
void DetailsPane::layoutLines()
{
    const int width = viewport()->width();
    // With a colour the first line starts at 8 + 60 + 8 = 76, without one at 8. paintEvent places
    // the large swatch in that same space.
    int y = Margin;
    if (m_color)
        y += SwatchHeight + Margin;
    for (auto &line : m_lines) {
        QFont font = this->font();
        font.setBold(line->emphasised);
        line->layout = std::make_unique<QTextLayout>(line->text, font, viewport());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        line->layout->setTextOption(option);
        // The swatch or sample sits between the indent and the text. A line that had both would
        // get room for the swatch alone.
        const int lead = line->indent + (line->swatch   ? SmallSwatch + SwatchGap
                                         : line->sample ? SampleWidth + SwatchGap
                                                        : 0);
        // Kept at 1 or more, since a very narrow viewport would otherwise give a zero or negative
        // width to wrap to.
        const int textWidth = std::max(1, width - 2 * Margin - lead);
        double height = 0;
        line->layout->beginLayout();
        for (QTextLine l = line->layout->createLine(); l.isValid();
             l = line->layout->createLine()) {
            l.setLineWidth(textWidth);
            l.setPosition(QPointF(0, height));
            height += l.height();
        }
        line->layout->endLayout();
        // Line heights can be fractional; rounding up keeps the last one from being cut off.
        const int textHeight = static_cast<int>(std::ceil(height));
        const int boxHeight =
            std::max(textHeight, line->swatch || line->sample ? SmallSwatch : 0) + 2;
        // The box reaches half a margin beyond the text's margins on both sides, so the highlight
        // does not touch the text. Height example: text 17 high beside a swatch gives a box of 24
        // + 2 = 26, and the text starts 1 + (24 - 17) / 2 = 4 below its top.
        line->box = QRect(Margin / 2, y, width - Margin, boxHeight);
        line->textAt = QPoint(Margin + lead, y + 1 + (boxHeight - 2 - textHeight) / 2);
        y += boxHeight + LineGap;
    }
    m_contentHeight = y + Margin;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(fontMetrics().height());
    // Content 500 high in a viewport of 300 scrolls from 0 to 200. This stays last because showing
    // or hiding the bar can change the viewport's width, which comes back here through
    // resizeEvent.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
}

// Turns the stored content coordinates into the viewport's by taking off the scroll position. An
// index out of range gives an empty rectangle, which showLine relies on.
QRect DetailsPane::lineRect(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    return m_lines[static_cast<std::size_t>(index)]->box.translated(0,
                                                                    -verticalScrollBar()->value());
}

// The place of the first sample, in the viewport's coordinates, or an empty rectangle if no line
// has one. It must match the rectangle paintEvent draws the sample in.
QRect DetailsPane::sampleRect() const
{
    for (const auto &line : m_lines)
        if (line->sample)
            return QRect(Margin + line->indent, line->box.top() + 1, SampleWidth, SmallSwatch)
                .translated(0, -verticalScrollBar()->value());
    return {};
}

QRect DetailsPane::characterRect(int index, int offset) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const Line &line = *m_lines[static_cast<std::size_t>(index)];
    if (offset < 0 || offset >= line.text.size() || !line.layout)
        return {};
    const QTextLine l = line.layout->lineForTextPosition(offset);
    if (!l.isValid())
        return {};
    // The next cursor position, not offset + 1, ends the box, so a character made of several code
    // units is measured whole.
    const double left = l.cursorToX(offset);
    double right = l.cursorToX(line.layout->nextCursorPosition(offset));
    // The last character of a wrapped line ends where the line does.
    if (right <= left)
        right = l.naturalTextWidth();
    const QPoint at = line.textAt - QPoint(0, verticalScrollBar()->value());
    return QRectF(at.x() + left, at.y() + l.y(), std::max(1.0, right - left), l.height())
        .toAlignedRect();
}

// The reverse of characterRect: the offset of the character under a point in the viewport, or -1
// when the point is beside or outside the text.
int DetailsPane::offsetAt(int index, QPoint point) const
{
    if (index < 0 || index >= lineCount())
        return -1;
    const Line &line = *m_lines[static_cast<std::size_t>(index)];
    const QPoint at = line.textAt - QPoint(0, verticalScrollBar()->value());
    const QPointF inside = point - at;
    for (int i = 0; i < line.layout->lineCount(); ++i) {
        const QTextLine l = line.layout->lineAt(i);
        if (inside.y() < l.y() || inside.y() >= l.y() + l.height())
            continue;
        if (inside.x() < 0 || inside.x() >= l.naturalTextWidth())
            return -1;
        // Asks for the character the point is on rather than the nearest gap between two. The
        // result is held to the last character, never the position after it.
        const int offset = l.xToCursor(inside.x(), QTextLine::CursorOnCharacter);
        return std::min(offset, static_cast<int>(line.text.size()) - 1);
    }
    return -1;
}

// Points in the gaps between boxes, in the outer margin or on the large swatch belong to no line
// and give -1.
int DetailsPane::lineAt(QPoint point) const
{
    for (int i = 0; i < lineCount(); ++i)
        if (lineRect(i).contains(point))
            return i;
    return -1;
}

void DetailsPane::showLine(int index)
{
    const QRect box = lineRect(index);
    if (box.isEmpty())
        return;
    QScrollBar *bar = verticalScrollBar();
    // Going up to the first line also brings back the large swatch: with the line at 76, the bar
    // ends at 76 - 68 = 8, where the swatch begins. Downwards, a box whose last pixel is 309 in a
    // viewport of 300 moves by 309 - 300 + 1 + 2 = 12, leaving the gap below it.
    if (box.top() < 0)
        bar->setValue(bar->value() + box.top() - (index == 0 ? Margin + SwatchHeight : 0));
    else if (box.bottom() >= viewport()->height())
        bar->setValue(bar->value() + box.bottom() - viewport()->height() + 1 + LineGap);
}

void DetailsPane::setCurrentLine(int index)
{
    // Callers pass indexes past either end, such as -1 from End on an empty list, and rely on this
    // clamp.
    index = std::clamp(index, 0, std::max(0, lineCount() - 1));
    // Before the test for no change, so a key that stays on the same line still scrolls it back
    // into view.
    showLine(index);
    if (index == m_current)
        return;
    m_current = index;
    viewport()->update();
    announceCurrent();
}

void DetailsPane::announceCurrent()
{
    // The focus is tested here because the call queued by focusInEvent may run after the focus has
    // moved on.
    if (!hasFocus() || !lineCount() || !QAccessible::isActive())
        return;
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *line = pane ? pane->child(m_current) : nullptr;
    if (!line)
        return;
    QAccessibleEvent focus(line, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void DetailsPane::copyLine(int index)
{
    if (index >= 0 && index < lineCount())
        m_model.copyText(m_lines[static_cast<std::size_t>(index)]->copied);
}

void DetailsPane::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        copyLine(m_current);
        return;
    }
    // Lines in a page: those of the viewport's height.
    const int page = std::max(1, viewport()->height() / std::max(1, fontMetrics().height() + 4));
    // A viewport of 300 with a font 16 high gives pages of 300 / 20 = 15 lines. The 4 added is a
    // box's padding of 2 and the gap of 2; wrapped lines are taller, so a page may then cover more
    // than the viewport.
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentLine(m_current - 1);
        return;
    case Qt::Key_Down:
        setCurrentLine(m_current + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentLine(m_current - page);
        return;
    case Qt::Key_PageDown:
        setCurrentLine(m_current + page);
        return;
    case Qt::Key_Home:
        setCurrentLine(0);
        return;
    case Qt::Key_End:
        setCurrentLine(lineCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void DetailsPane::mousePressEvent(QMouseEvent *event)
{
    // Focus comes first, as setCurrentLine announces the line only while the pane has it.
    setFocus(Qt::MouseFocusReason);
    if (const int index = lineAt(event->position().toPoint()); index >= 0)
        setCurrentLine(index);
    event->accept();
}

void DetailsPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (const int index = lineAt(event->position().toPoint()); index >= 0) {
        setCurrentLine(index);
        copyLine(index);
    }
    event->accept();
}

void DetailsPane::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The current line is highlighted only with the focus, so gaining it has to repaint, and so
    // does losing it.
    viewport()->update();
    // Once Qt has told that the pane has the focus, which it does after
    // this returns: the line is what a screen reader is to read, not the
    // list, as with the rows.
    QMetaObject::invokeMethod(this, &DetailsPane::announceCurrent, Qt::QueuedConnection);
}

void DetailsPane::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Painting starts from the scroll bar's value, so a scroll repaints the viewport instead of
// shifting its pixels.
void DetailsPane::scrollContentsBy(int, int)
{
    viewport()->update();
}

void DetailsPane::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // From here on content coordinates are used as stored; adding the scroll position to a box
    // again would shift it twice.
    painter.translate(0, -verticalScrollBar()->value());
    // The swatches in exactly their colours, whatever the style says.
    auto swatch = [&painter](const QRect &place, const QColor &color) {
        // Black first, then the colour one pixel in on each side: a small swatch of 24 shows 22 of
        // its colour within a border.
        painter.fillRect(place, Qt::black);
        painter.fillRect(place.adjusted(1, 1, -1, -1), color);
    };
    if (m_color)
        swatch(QRect(Margin, Margin, viewport()->width() - 2 * Margin, SwatchHeight), *m_color);
    const QPalette &colors = palette();
    for (int i = 0; i < lineCount(); ++i) {
        const Line &line = *m_lines[static_cast<std::size_t>(i)];
        // Where the keyboard is, shown as a selection.
        const bool marked = i == m_current && hasFocus();
        if (marked)
            painter.fillRect(line.box, colors.color(QPalette::Highlight));
        if (line.swatch)
            swatch(QRect(Margin + line.indent, line.box.top() + 1, SmallSwatch, SmallSwatch),
                   *line.swatch);
        if (line.sample) {
            const QRect place(Margin + line.indent, line.box.top() + 1, SampleWidth, SmallSwatch);
            swatch(place, line.sample->second);
            painter.setPen(line.sample->first);
            painter.drawText(place, Qt::AlignCenter, QStringLiteral("Text"));
        }
        // Set anew for each line, since drawing a sample leaves its own text colour in the pen and
        // the layout draws with whatever pen is set.
        painter.setPen(colors.color(marked ? QPalette::HighlightedText : QPalette::Text));
        line.layout->draw(&painter, line.textAt);
    }
}
