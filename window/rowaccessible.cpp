// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowaccessible.h"

#include "mainunit.h"
#include "rownavigator.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <vector>

namespace {

// Presents the scroll box to assistive technology as a tree: a list, an item for each row, and the
// row's controls beneath each item. Qt asks the installed factory for the list and the controls,
// while the items, which have no QObject behind them, are created by the list on demand. Nothing
// about a row is cached: each query goes from the widget to its window's row table and navigator,
// so answers follow every rebuild. Rows count from 1 in the table and navigator but from 0 as
// accessible children, hence the steps of one throughout.
TForm1 *formOf(const QWidget *widget)
{
    return widget ? qobject_cast<TForm1 *>(widget->window()) : nullptr;
}

// The navigator of the window a widget stands in; asked for while the
// window is still being made, it may not exist yet.
RowNavigator *navigatorOf(const QWidget *widget)
{
    const TForm1 *form = formOf(widget);
    return form ? form->navigator() : nullptr;
}

const RowTable *rowsOf(const QWidget *widget)
{
    const TForm1 *form = formOf(widget);
    return form ? &form->rows() : nullptr;
}

// One row, by its place in the display order; what it shows changes with
// each sort, the item stays.
class RowItem : public QAccessibleInterface
{
public:
    RowItem(platform::TScrollBox *box, int index) : m_box(box), m_index(index) {}

    // An item outlives the row it was made for: after a rebuild with fewer rows its place is
    // empty, and it reports itself invalid until a row stands there again.
    bool isValid() const override { return shown() != nullptr; }
    // With no object to be looked up by, an item is reachable only through its registered id or as
    // a numbered child of the list.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_box);
    }
    int childCount() const override { return isValid() ? ColourRow::ControlCount : 0; }
    QAccessibleInterface *child(int index) const override
    {
        const ColourRow *row = shown();
        if (!row || index < 0 || index >= ColourRow::ControlCount)
            return nullptr;
        return QAccessible::queryAccessibleInterface(row->controls().at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const ColourRow *row = shown();
        if (!row || !child || !child->object())
            return -1;
        // Matches by the underlying widget, and gives -1 for a control that belongs to another
        // row.
        return static_cast<int>(row->controls().indexOf(child->object()));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Takes screen coordinates, as rect() does. A point in a gap between two controls finds no
        // child, though it lies within the row's own rectangle.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const RowNavigator *navigator = isValid() ? navigatorOf(m_box) : nullptr;
        return navigator && t == QAccessible::Name ? navigator->rowName(m_index + 1) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QRect area;
        // The smallest rectangle round the row's controls. With no row there are no children, so
        // the result stays null.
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
        const RowNavigator *navigator = isValid() ? navigatorOf(m_box) : nullptr;
        if (!navigator) {
            state.invalid = true;
            return state;
        }
        // The current row stays selected while the keyboard focus is elsewhere, but counts as
        // focused only while the scroll box has it.
        const bool current = navigator->currentRow() == m_index + 1;
        state.focused = current && m_box->hasFocus();
        state.selected = current;
        // rect() is in screen coordinates, so its corner is mapped into the viewport before the
        // two are compared. A partly visible row is not offscreen.
        if (!m_box->viewport()->rect().intersects(
                QRect(m_box->viewport()->mapFromGlobal(rect().topLeft()), rect().size())))
            state.offscreen = true;
        return state;
    }

private:
    const ColourRow *shown() const
    {
        const RowTable *rows = m_box ? rowsOf(m_box) : nullptr;
        return rows ? rows->row(m_index + 1) : nullptr;
    }

    // Becomes null when the scroll box is destroyed, which makes shown() null and the item invalid
    // instead of leaving a dangling pointer.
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
        // Registering an item hands it to Qt's accessibility cache, which would keep it after the
        // list has gone, so the list deletes each by its id.
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Colours");
        // While a filter narrows the rows, how far.
        const TForm1 *form = formOf(widget());
        if (t == QAccessible::Description && form && !form->showsAll())
            return QStringLiteral("%1 of %2 colours")
                .arg(form->rows().count())
                .arg(form->colors().Count());
        return QAccessibleWidget::text(t);
    }
    // The current row has the focus, not the list.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const RowNavigator *navigator = navigatorOf(widget());
            navigator && navigator->currentRow())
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
        // Fills the gap up to the wanted index, so that position and index always agree: with two
        // items made, asking for index 4 makes items 2, 3 and 4. Items are never removed when rows
        // become fewer; the range check above hides the surplus.
        while (static_cast<int>(m_items.size()) <= index)
            m_items.push_back(QAccessible::registerAccessibleInterface(new RowItem(
                static_cast<platform::TScrollBox *>(widget()), static_cast<int>(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only items already handed out can match, so none are created here.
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
        const RowNavigator *navigator = navigatorOf(widget());
        const int row = navigator ? navigator->currentRow() : 0;
        // Current row 1 is child 0; row 0 means there is no current row.
        return row && widget()->hasFocus() ? child(row - 1) : nullptr;
    }

private:
    // Ids of the items made so far, by row index. Mutable because child() is const yet creates
    // items on demand.
    mutable std::vector<QAccessible::Id> m_items;
};

// A row's control, as a child of its row's item: the labels with their
// text and hint, the swatch named by its row's identifier.
class RowControl : public QAccessibleWidget
{
public:
    RowControl(QWidget *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    // By default the parent would be the client widget that holds the control. Going through the
    // list instead keeps this in step with RowItem::child(): a control in row 3 has the list's
    // child 2 as its parent.
    QAccessibleInterface *parent() const override
    {
        const RowTable *rows = rowsOf(widget());
        const int row = rows ? rows->rowOfControl(widget()) : 0;
        QAccessibleInterface *list =
            row ? QAccessible::queryAccessibleInterface(formOf(widget())->rowBox()) : nullptr;
        return list ? list->child(row - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            const RowTable *rows = rowsOf(widget());
            // Reached by the swatch, which has no text of its own.
            if (const ColourRow *row = rows ? rows->row(rows->rowOfControl(widget())) : nullptr)
                return row->identifier->text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *rowFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const TForm1 *form = formOf(widget);
    // Returning null leaves the object to Qt's other factories. Objects that are not widgets also
    // end here, since the failed cast gives formOf a null.
    if (!form)
        return nullptr;
    if (widget == form->rowBox())
        return new ColourList(form->rowBox());
    // A row's controls are the only labels and shapes in the rows' client
    // area; asked for as they are made, before the table records them.
    if (widget->parentWidget() != form->rowBox()->Client())
        return nullptr;
    if (qobject_cast<platform::TShape *>(widget))
        return new RowControl(widget, QAccessible::Graphic);
    if (qobject_cast<platform::TLabel *>(widget))
        return new RowControl(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void InstallRowAccessibility()
{
    // The static's initialiser runs on the first call only, so further calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&rowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void AnnounceCurrentRow(RowNavigator *navigator)
{
    auto *form = qobject_cast<TForm1 *>(navigator->parent());
    const int row = navigator->currentRow();
    // Without focus on the scroll box, an announcement would draw the screen reader away from the
    // control in use.
    if (!QAccessible::isActive() || !form || !row || !form->rowBox()->hasFocus())
        return;
    QAccessibleEvent event(form->rowBox(), QAccessible::Focus);
    // The event names the scroll box plus a child index, because an item has no object to send it
    // for. Qt resolves the index through ColourList::child().
    event.setChild(row - 1);
    QAccessible::updateAccessibility(&event);
}
