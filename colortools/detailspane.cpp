// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "detailspane.h"

#include "accessiblelist.h"
#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "catalog/colornotation.h"
#include "catalog/contrast.h"
#include "catalog/legibility.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "qtext.h"
#include "rowtable.h"
#include "viewmodel.h"
#include "visiontitle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 8;
constexpr int SwatchHeight = 60;
constexpr int LineGap = 2;
constexpr int Indent = 12;
// The simulated colour's swatch, at the start of its line.
constexpr int SmallSwatch = 24;
constexpr int SwatchGap = 6;

QString grade(double ratio)
{
    QString name = QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio)));
    return name.replace(u'-', u' ');
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2);
}

// Two decimals, never "-0.00": a component that rounds to nothing is 0.
QString fixed2(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text;
}

QString contrastLine(const QString &ground, const catalog::Rgb &color, const catalog::Rgb &on)
{
    const double ratio = catalog::ContrastRatio(color, on);
    return QStringLiteral("On %1: %2:1, %3").arg(ground, ratioText(ratio), grade(ratio));
}

QAccessibleInterface *paneFactory(const QString &, QObject *object);

} // namespace

struct DetailsPane::Line
{
    QString text;
    QString copied;
    bool emphasised = false;
    int indent = 0;
    std::optional<QColor> swatch;
    std::unique_ptr<QTextLayout> layout;
    // In the content's coordinates: the line's box, and where its text starts.
    QRect box;
    QPoint textAt;
};

namespace {

// One line of the pane as a screen reader finds it: an item of the list,
// with its text and where each of its characters is on the screen.
class AccessiblePaneLine : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    AccessiblePaneLine(DetailsPane *pane, int index) : m_pane(pane), m_index(index) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }
    bool isValid() const override { return m_pane && m_index < m_pane->lineCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_pane ? m_pane->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pane);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? m_pane->lineText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return global(isValid() ? m_pane->lineRect(m_index) : QRect()); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        const bool current = m_pane->currentLine() == m_index;
        state.selected = current;
        state.focused = current && m_pane->hasFocus();
        if (!m_pane->isVisible() ||
            !m_pane->viewport()->rect().intersects(m_pane->lineRect(m_index)))
            state.offscreen = true;
        return state;
    }

    // Nothing is selected or edited: the line is read, not written.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString whole = text(QAccessible::Name);
        start = std::clamp(start, 0, static_cast<int>(whole.size()));
        end = end < 0 ? static_cast<int>(whole.size())
                      : std::clamp(end, start, static_cast<int>(whole.size()));
        return whole.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
    QRect characterRect(int offset) const override
    {
        return isValid() ? global(m_pane->characterRect(m_index, offset)) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!isValid())
            return -1;
        return m_pane->offsetAt(m_index, m_pane->viewport()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override
    {
        if (isValid())
            m_pane->showLine(m_index);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QRect global(const QRect &inViewport) const
    {
        if (inViewport.isEmpty())
            return {};
        return {m_pane->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size()};
    }

    QPointer<DetailsPane> m_pane;
    int m_index;
};

// The pane as a list of its lines.
class AccessiblePane : public AccessibleList
{
public:
    explicit AccessiblePane(DetailsPane *pane) : AccessibleList(pane) {}

    DetailsPane *pane() const { return static_cast<DetailsPane *>(widget()); }
    // The current line has the focus, not the list.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (pane()->lineCount())
            state.focused = false;
        return state;
    }
    int childCount() const override { return pane()->lineCount(); }
    QAccessibleInterface *focusChild() const override
    {
        return pane()->hasFocus() ? child(pane()->currentLine()) : nullptr;
    }

protected:
    QAccessibleInterface *item(int index) const override
    {
        return new AccessiblePaneLine(pane(), index);
    }
};

QAccessibleInterface *paneFactory(const QString &, QObject *object)
{
    if (auto *pane = qobject_cast<DetailsPane *>(object))
        return new AccessiblePane(pane);
    return nullptr;
}

} // namespace

DetailsPane::DetailsPane(ViewModel &model, QWidget *parent)
    : QAbstractScrollArea(parent), m_model(model)
{
    static const bool installed = [] {
        QAccessible::installFactory(&paneFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("detailsPane"));
    setAccessibleName(QStringLiteral("Details"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setToolTip(QStringLiteral("Double click, or Ctrl+C on a line, to copy its value"));
    hide();
    connect(&model, &ViewModel::currentEntryChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::visionChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::backgroundChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::filterChanged, this, &DetailsPane::refresh);
}

DetailsPane::~DetailsPane() = default;

void DetailsPane::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    refresh();
}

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
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void DetailsPane::addLine(const QString &text, const QString &copied, bool emphasised, int indent,
                          std::optional<QColor> swatch)
{
    auto line = std::make_unique<Line>();
    line->text = text;
    line->copied = copied;
    line->emphasised = emphasised;
    line->indent = indent;
    line->swatch = swatch;
    m_lines.push_back(std::move(line));
}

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
    const QString before = lineText(m_current);
    const QStringList was = lines();
    m_lines.clear();
    m_colour.reset();
    const catalog::ColorCatalog &colors = m_model.colors();
    const int entry = m_model.entryInView();
    if (entry) {
        const catalog::Rgb color = catalog::RgbOf(colors, entry);
        m_colour = QColor(color.red, color.green, color.blue);
        auto field = [&](catalog::Field f) {
            return toQString(catalog::FieldText(colors, entry, f));
        };
        const QString identifier = field(catalog::Field::Identifier);
        addLine(identifier, identifier, true);
        const QString triple = field(catalog::Field::Triple);
        const QString value = field(catalog::Field::ValueText);
        const QString decimal = field(catalog::Field::Decimal);
        const QString web = field(catalog::Field::WebColor);
        addLine(QStringLiteral("RGB: ") + triple, triple);
        addLine(QStringLiteral("Value: ") + value, value);
        addLine(QStringLiteral("Decimal: ") + decimal, decimal);
        addLine(QStringLiteral("Web: ") + web, web);
        // The CSS notations read as what they are; each copies as it stands.
        for (const std::string &notation : {catalog::HslText(color), catalog::HwbText(color),
                                            catalog::OklchText(color), catalog::LabText(color)}) {
            const QString text = QString::fromStdString(notation);
            addLine(text, text);
        }
        const catalog::Lab lab = catalog::ToLab(color);
        const QString labText =
            QStringLiteral("%1, %2, %3").arg(fixed2(lab.L), fixed2(lab.a), fixed2(lab.b));
        addLine(QStringLiteral("L*a*b*: ") + labText, labText);

        const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
        const QString cssName = QString::fromStdString(css.name);
        switch (css.status) {
        case catalog::CssStatus::Same:
            addLine(QStringLiteral("CSS %1, same value").arg(cssName), cssName);
            break;
        case catalog::CssStatus::Differs:
            addLine(QStringLiteral("CSS %1 is %2, ΔE %3")
                        .arg(cssName, QString::fromStdString(catalog::WebColor(css.color)))
                        .arg(css.deltaE, 0, 'f', 2),
                    cssName);
            break;
        case catalog::CssStatus::SameValue:
            addLine(QStringLiteral("Same value as CSS %1").arg(cssName), cssName);
            break;
        case catalog::CssStatus::None:
            addLine(QStringLiteral("No CSS colour"), identifier);
            break;
        }

        const ViewModel::Background &background = m_model.background();
        for (const auto &[name, ground] : {std::pair{QStringLiteral("white"), catalog::White},
                                           std::pair{QStringLiteral("black"), catalog::Black}})
            addLine(contrastLine(name, color, ground),
                    ratioText(catalog::ContrastRatio(color, ground)));
        if (background.colour != catalog::White && background.colour != catalog::Black)
            addLine(contrastLine(background.name, color, background.colour),
                    ratioText(catalog::ContrastRatio(color, background.colour)));
        // Where the constant is not legible on the background, the nearest
        // ones that are.
        const double least =
            catalog::LeastRatio(m_model.legibleLevel().value_or(catalog::LegibleLevel::AA));
        if (!catalog::ReachesContrast(color, background.colour, least))
            for (const catalog::LegibleMatch &m : catalog::NearestLegible(
                     colors, m_model.nearest(), color, background.colour, least, 3)) {
                const QString other = toQString(colors.Identifier(m.entry));
                addLine(QStringLiteral("Nearest legible: %1, ΔE %2, %3:1 %4")
                            .arg(other)
                            .arg(m.deltaE, 0, 'f', 2)
                            .arg(ratioText(m.ratio), grade(m.ratio)),
                        other);
            }

        addLine(QStringLiteral("Nearest:"), identifier);
        int shown = 0;
        for (const catalog::Match &m : m_model.nearest().Nearest(color, 4)) {
            if (m.entry == entry || shown == 3)
                continue;
            ++shown;
            const QString other = toQString(colors.Identifier(m.entry));
            addLine(QStringLiteral("%1, ΔE %2").arg(other).arg(m.deltaE, 0, 'f', 2), other, false,
                    Indent);
        }

        if (const std::optional<catalog::Vision> vision = m_model.vision()) {
            const int tenths = m_model.simulatedTenths();
            const catalog::Rgb seen = catalog::Simulate(color, *vision, tenths);
            const QString seenText = QString::fromStdString(catalog::WebColor(seen));
            addLine(visionTitle(*vision, tenths) + QStringLiteral(": ") + seenText, seenText, false,
                    0, QColor(seen.red, seen.green, seen.blue));
            // Worked out once a vision and severity, not at every move of
            // the current row.
            const std::pair<catalog::Vision, int> seeing{*vision, tenths};
            if (m_pairsVision != seeing) {
                m_pairs = catalog::ConfusablePairs(colors, *vision, tenths);
                m_pairsVision = seeing;
            }
            int confusable = 0;
            for (const catalog::ConfusablePair &p : m_pairs) {
                if (p.first != entry && p.second != entry)
                    continue;
                ++confusable;
                const QString other =
                    toQString(colors.Identifier(p.first == entry ? p.second : p.first));
                addLine(QStringLiteral("Confusable with %1, ΔE %2")
                            .arg(other)
                            .arg(p.simulatedDeltaE, 0, 'f', 2),
                        other);
            }
            if (!confusable)
                addLine(QStringLiteral("Confusable with no other constant"), identifier);
        }
    }
    // The keyboard stays on the same kind of line as the row moves.
    m_current = std::clamp(m_current, 0, std::max(0, lineCount() - 1));
    layoutLines();
    viewport()->update();
    if (QAccessible::isActive()) {
        // Screen readers keep what they were told: each line that now
        // reads otherwise, each line that came, and that some went.
        if (QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this)) {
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
        if (hasFocus() && lineText(m_current) != before)
            announceCurrent();
    }
}

// Each line wrapped to the width there is, below the swatch.
void DetailsPane::layoutLines()
{
    const int width = viewport()->width();
    int y = Margin;
    if (m_colour)
        y += SwatchHeight + Margin;
    for (auto &line : m_lines) {
        QFont font = this->font();
        font.setBold(line->emphasised);
        line->layout = std::make_unique<QTextLayout>(line->text, font, viewport());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        line->layout->setTextOption(option);
        const int lead = line->indent + (line->swatch ? SmallSwatch + SwatchGap : 0);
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
        const int textHeight = static_cast<int>(std::ceil(height));
        const int boxHeight = std::max(textHeight, line->swatch ? SmallSwatch : 0) + 2;
        line->box = QRect(Margin / 2, y, width - Margin, boxHeight);
        line->textAt = QPoint(Margin + lead, y + 1 + (boxHeight - 2 - textHeight) / 2);
        y += boxHeight + LineGap;
    }
    m_contentHeight = y + Margin;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(fontMetrics().height());
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
}

QRect DetailsPane::lineRect(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    return m_lines[static_cast<std::size_t>(index)]->box.translated(0,
                                                                    -verticalScrollBar()->value());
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
    const double left = l.cursorToX(offset);
    double right = l.cursorToX(line.layout->nextCursorPosition(offset));
    // The last character of a wrapped line ends where the line does.
    if (right <= left)
        right = l.naturalTextWidth();
    const QPoint at = line.textAt - QPoint(0, verticalScrollBar()->value());
    return QRectF(at.x() + left, at.y() + l.y(), std::max(1.0, right - left), l.height())
        .toAlignedRect();
}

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
        const int offset = l.xToCursor(inside.x(), QTextLine::CursorOnCharacter);
        return std::min(offset, static_cast<int>(line.text.size()) - 1);
    }
    return -1;
}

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
    if (box.top() < 0)
        bar->setValue(bar->value() + box.top() - (index == 0 ? Margin + SwatchHeight : 0));
    else if (box.bottom() >= viewport()->height())
        bar->setValue(bar->value() + box.bottom() - viewport()->height() + 1 + LineGap);
}

void DetailsPane::setCurrentLine(int index)
{
    index = std::clamp(index, 0, std::max(0, lineCount() - 1));
    showLine(index);
    if (index == m_current)
        return;
    m_current = index;
    viewport()->update();
    announceCurrent();
}

void DetailsPane::announceCurrent()
{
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

void DetailsPane::scrollContentsBy(int, int)
{
    viewport()->update();
}

void DetailsPane::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.translate(0, -verticalScrollBar()->value());
    // The swatches in exactly their colours, whatever the style says.
    auto swatch = [&painter](const QRect &place, const QColor &colour) {
        painter.fillRect(place, Qt::black);
        painter.fillRect(place.adjusted(1, 1, -1, -1), colour);
    };
    if (m_colour)
        swatch(QRect(Margin, Margin, viewport()->width() - 2 * Margin, SwatchHeight), *m_colour);
    const QPalette &colours = palette();
    for (int i = 0; i < lineCount(); ++i) {
        const Line &line = *m_lines[static_cast<std::size_t>(i)];
        // Where the keyboard is, shown as a selection.
        const bool marked = i == m_current && hasFocus();
        if (marked)
            painter.fillRect(line.box, colours.color(QPalette::Highlight));
        if (line.swatch)
            swatch(QRect(Margin + line.indent, line.box.top() + 1, SmallSwatch, SmallSwatch),
                   *line.swatch);
        painter.setPen(colours.color(marked ? QPalette::HighlightedText : QPalette::Text));
        line.layout->draw(&painter, line.textAt);
    }
}
