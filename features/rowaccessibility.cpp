// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowaccessibility.h"

#include "catalog/valuecaption.h"
#include "mainunit.h"
#include "qtext.h"
#include "viewmodel.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include <vector>

namespace {

// The rows' features, one a window, as the factory finds them.
QList<QPointer<RowAccessibility>> &installed()
{
    // Made on first use and shared by the whole program, because the factory is a plain function
    // and has no object to keep it in. The guarded pointers turn null when a feature is destroyed,
    // so readers must test each one.
    static QList<QPointer<RowAccessibility>> features;
    return features;
}

// The feature of the rows a widget belongs to: the scroll box itself, or
// a control in its client area; null for any other widget.
const RowAccessibility *featureOf(const QWidget *widget)
{
    for (const RowAccessibility *feature : std::as_const(installed()))
        if (feature && widget) {
            const platform::TScrollBox *box = feature->box();
            // Only direct children of the client area match; a widget nested deeper is not counted
            // as part of the rows.
            if (widget == box || widget->parentWidget() == box->Client())
                return feature;
        }
    return nullptr;
}

// Null for a widget outside the rows or once its feature is gone, which callers have to test.
const RowTable *rowsOf(const QWidget *widget)
{
    const RowAccessibility *feature = featureOf(widget);
    return feature ? &feature->rows() : nullptr;
}

// One row, by its place in the display order; what it shows changes with
// each sort, the item stays.
class RowItem : public QAccessibleInterface
{
public:
    // The index counts from 0 as accessible children do, while the table's rows count from 1;
    // hence the + 1 wherever this class asks about its row.
    RowItem(platform::TScrollBox *box, int index) : m_box(box), m_index(index) {}

    // An item outlives its row when a filter shortens the list. It is invalid while the table has
    // no row at its place and becomes valid again when one returns.
    bool isValid() const override { return shown() != nullptr; }
    // No QObject stands behind a row, so events about it are sent for the scroll box with a child
    // index, as announceCurrentRow() does.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_box);
    }
    int childCount() const override { return isValid() ? ColorRow::ControlCount : 0; }
    QAccessibleInterface *child(int index) const override
    {
        const ColorRow *row = shown();
        if (!row || index < 0 || index >= ColorRow::ControlCount)
            return nullptr;
        // The position in controls() is the child index here and in indexOfChild(), so the two
        // agree.
        return QAccessible::queryAccessibleInterface(row->controls().at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const ColorRow *row = shown();
        if (!row || !child || !child->object())
            return -1;
        return static_cast<int>(row->controls().indexOf(child->object()));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // An invalid row has no children, so the loop ends at once.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const RowAccessibility *feature = isValid() ? featureOf(m_box) : nullptr;
        // Only the name is given; other kinds of text, and an invalid row, yield an empty string.
        return feature && t == QAccessible::Name ? feature->rowName(m_index + 1) : QString();
    }
    // The interface requires this function, but a row's name follows from the catalogue and cannot
    // be set.
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // The union of the controls' rectangles, in screen coordinates; empty for an invalid row.
        QRect area;
        for (int i = 0; i < childCount(); ++i)
            area |= child(i)->rect();
        return area;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        const RowAccessibility *feature = isValid() ? featureOf(m_box) : nullptr;
        if (!feature) {
            state.invalid = true;
            return state;
        }
        const bool current = feature->currentRow() == m_index + 1;
        // The current row stays selected when the keyboard is elsewhere, but it is focused only
        // while the scroll box has the focus.
        state.focused = current && m_box->hasFocus();
        state.selected = current;
        // rect() is in screen coordinates, so its corner is mapped into the viewport before
        // comparing. A row that is partly in view still counts as on the screen.
        if (!m_box->viewport()->rect().intersects(
                QRect(m_box->viewport()->mapFromGlobal(rect().topLeft()), rect().size())))
            state.offscreen = true;
        return state;
    }

private:
    // Looked up at each question and not kept, so a sort or a filter cannot leave this item
    // holding an outdated row.
    const ColorRow *shown() const
    {
        const RowTable *rows = m_box ? rowsOf(m_box) : nullptr;
        return rows ? rows->row(m_index + 1) : nullptr;
    }

    // Guarded, because Qt's accessibility cache may still hold the item when the box is destroyed.
    QPointer<platform::TScrollBox> m_box;
    int m_index;
};

// The scroll box as a list of rows.
class ColourList : public QAccessibleWidget
{
public:
    explicit ColourList(platform::TScrollBox *box) : QAccessibleWidget(box, QAccessible::List) {}
    ~ColourList() override
    {
        // The items were registered with Qt's cache, which keeps them until they are deleted by
        // id.
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Colours");
        // While a filter narrows the rows, how far.
        const RowAccessibility *feature = featureOf(widget());
        // With 12 rows left of 140 this reads "12 of 140 colours"; an unfiltered list falls
        // through to the widget's own description.
        if (t == QAccessible::Description && feature && !feature->model().showsAll())
            return QStringLiteral("%1 of %2 colours")
                .arg(feature->rows().count())
                .arg(feature->model().form().colors().Count());
        return QAccessibleWidget::text(t);
    }
    // The current row has the focus, not the list.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const RowAccessibility *feature = featureOf(widget()); feature && feature->currentRow())
            state.focused = false;
        return state;
    }
    int childCount() const override
    {
        const RowTable *rows = rowsOf(widget());
        return rows ? rows->count() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Registers every place up to the index, so that position and row index stay the same:
        // with two items held, index 4 makes 2, 3 and 4. An item once made is reused, so a screen
        // reader meets the same object for a place after each sort.
        while (static_cast<int>(m_items.size()) <= index)
            m_items.push_back(QAccessible::registerAccessibleInterface(new RowItem(
                static_cast<platform::TScrollBox *>(widget()), static_cast<int>(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Works because an item's position in m_items is its row index.
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (QAccessible::accessibleInterface(m_items[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const RowAccessibility *feature = featureOf(widget());
        const int row = feature ? feature->currentRow() : 0;
        // Row 0 means no current row; otherwise row 1 is child 0.
        return row && widget()->hasFocus() ? child(row - 1) : nullptr;
    }

private:
    // Mutable, as child() is const and fills it on demand.
    mutable std::vector<QAccessible::Id> m_items;
};

// A row's control, as a child of its row's item: the labels with their
// text and hint, the swatch named by its row's identifier.
class RowControl : public QAccessibleWidget
{
public:
    RowControl(QWidget *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    // Leads from the control to its row's item by way of the list. Left to the base class, the
    // parent would be found from the widget tree, which knows no rows. Null while the table has
    // not recorded the control.
    QAccessibleInterface *parent() const override
    {
        const RowTable *rows = rowsOf(widget());
        const int row = rows ? rows->rowOfControl(widget()) : 0;
        QAccessibleInterface *list =
            row ? QAccessible::queryAccessibleInterface(rows->box()) : nullptr;
        return list ? list->child(row - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // A label speaks for itself; the swatch has no text and goes on to borrow its row's
            // identifier.
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            const RowTable *rows = rowsOf(widget());
            if (const ColorRow *row = rows ? rows->row(rows->rowOfControl(widget())) : nullptr)
                return row->identifier->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Qt calls this when an object's interface is first asked for. Null leaves the object to Qt's
// other factories, so widgets outside the rows keep their usual interfaces. An object that is no
// widget becomes null in the cast, which featureOf() accepts.
QAccessibleInterface *rowFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const RowAccessibility *feature = featureOf(widget);
    if (!feature)
        return nullptr;
    if (widget == feature->box())
        return new ColourList(feature->box());
    // A row's controls are the only labels and shapes in the rows' client
    // area; asked for as they are made, before the table records them.
    if (qobject_cast<platform::TShape *>(widget))
        return new RowControl(widget, QAccessible::Graphic);
    if (qobject_cast<platform::TLabel *>(widget))
        return new RowControl(widget, QAccessible::StaticText);
    return nullptr;
}

void installFactory()
{
    // The static's initialiser runs once in the program, however many windows install the feature.
    static const bool done = [] {
        QAccessible::installFactory(&rowFactory);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

RowAccessibility::RowAccessibility(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("rowAccessibility"));
    installFactory();
    // Before the box is asked about below: the factory recognises the box only through this list,
    // and would otherwise leave it a plain widget.
    installed().append(this);
    platform::TScrollBox *list = box();
    // Asked for before this was installed, the box would stay a plain
    // widget to screen readers: that interface goes, ours comes on the
    // next question.
    if (QAccessibleInterface *early = QAccessible::queryAccessibleInterface(list);
        early && !dynamic_cast<ColourList *>(early))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    // Catches the box gaining the focus, which changes what is focused without moving the current
    // row.
    list->installEventFilter(this);
    // After the event that moved it: a screen reader hears the row after
    // the scroll box itself has taken the focus.
    connect(&model, &ViewModel::currentEntryChanged, this, &RowAccessibility::announceCurrentRow,
            Qt::QueuedConnection);
}

RowAccessibility::~RowAccessibility()
{
    // Takes out this feature and then the entries whose objects are already gone, so the factory
    // no longer finds this window's rows.
    installed().removeAll(this);
    installed().removeAll(nullptr);
}

const RowTable &RowAccessibility::rows() const
{
    return m_model.form().rows();
}

platform::TScrollBox *RowAccessibility::box() const
{
    return rows().box();
}

int RowAccessibility::currentRow() const
{
    // Turns the current entry, a number in the catalogue, into its place in the display order;
    // callers read 0 as no current row.
    return rows().rowOfEntry(m_model.currentEntry());
}

// What a screen reader says for a row, with the channels spelled out: a pure red starts with its
// identifier and "red 255, green 0, blue 0", and the value text and decimal follow. Empty when no
// entry is at that row.
QString RowAccessibility::rowName(int row) const
{
    const int entry = rows().entryAt(row);
    if (!entry)
        return {};
    const catalog::ColorCatalog &colors = m_model.form().colors();
    const catalog::ColorEntry &e = colors.Entry(entry);
    auto field = [&](catalog::Field f) { return toQString(catalog::FieldText(colors, entry, f)); };
    return QStringLiteral("%1, red %2, green %3, blue %4, %5, %6")
        .arg(field(catalog::Field::Identifier))
        .arg(e.Red)
        .arg(e.Green)
        .arg(e.Blue)
        .arg(field(catalog::Field::ValueText), field(catalog::Field::Decimal));
}

bool RowAccessibility::eventFilter(QObject *, QEvent *event)
{
    // Queued, so that the box has finished taking the focus when the row is announced.
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &RowAccessibility::announceCurrentRow,
                                  Qt::QueuedConnection);
    // The event is only watched; the box still has to handle it.
    return false;
}

void RowAccessibility::announceCurrentRow()
{
    // Read when the queued call runs, so after several quick moves it is the latest row that is
    // announced.
    const int row = currentRow();
    // Without the focus test, a row moved while the keyboard is elsewhere would be reported as
    // focused.
    if (!QAccessible::isActive() || !row || !box()->hasFocus())
        return;
    QAccessibleEvent event(box(), QAccessible::Focus);
    // Names the row as a child of the box, counted from 0; Qt finds the item through the list's
    // child().
    event.setChild(row - 1);
    QAccessible::updateAccessibility(&event);
}
