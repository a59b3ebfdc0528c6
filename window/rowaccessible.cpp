// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowaccessible.h"

#include "mainunit.h"
#include "rownavigator.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <vector>

namespace {

constexpr int ControlsPerRow = 5;

RowNavigator *navigatorOf(const QWidget *widget)
{
    auto *form = widget ? qobject_cast<TForm1 *>(widget->window()) : nullptr;
    return form ? form->findChild<RowNavigator *>(QStringLiteral("rowNavigator"),
                                                  Qt::FindDirectChildrenOnly)
                : nullptr;
}

// The scroll box a row control stands in, if it is one.
platform::TScrollBox *boxOfRowControl(const QWidget *control)
{
    const QWidget *client = control->parentWidget();
    const QWidget *viewport = client ? client->parentWidget() : nullptr;
    auto *box = viewport ? qobject_cast<platform::TScrollBox *>(viewport->parentWidget()) : nullptr;
    return box && box->Client() == client ? box : nullptr;
}

// One row, by its place in the display order; what it shows changes with
// each sort, the item stays.
class RowItem : public QAccessibleInterface
{
public:
    RowItem(platform::TScrollBox *box, int index) : m_box(box), m_index(index) {}

    bool isValid() const override
    {
        const RowNavigator *navigator = m_box ? navigatorOf(m_box) : nullptr;
        return navigator && m_index < navigator->rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_box);
    }
    int childCount() const override { return isValid() ? ControlsPerRow : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (!isValid() || index < 0 || index >= ControlsPerRow)
            return nullptr;
        return QAccessible::queryAccessibleInterface(
            m_box->Controls(m_index * ControlsPerRow + index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!isValid() || !child || !child->object())
            return -1;
        const int position = static_cast<int>(m_box->Client()->children().indexOf(child->object()));
        const int index = position - m_index * ControlsPerRow;
        return position >= 0 && index >= 0 && index < ControlsPerRow ? index : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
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
        const bool current = navigator->currentRow() == m_index + 1;
        state.focused = current && m_box->hasFocus();
        state.selected = current;
        if (!m_box->viewport()->rect().intersects(
                QRect(m_box->viewport()->mapFromGlobal(rect().topLeft()), rect().size())))
            state.offscreen = true;
        return state;
    }

private:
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
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Colours") : QAccessibleWidget::text(t);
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
        const RowNavigator *navigator = navigatorOf(widget());
        return navigator ? navigator->rowCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(m_items.size()) <= index)
            m_items.push_back(QAccessible::registerAccessibleInterface(new RowItem(
                static_cast<platform::TScrollBox *>(widget()), static_cast<int>(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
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
        return row && widget()->hasFocus() ? child(row - 1) : nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> m_items;
};

// A row's control, as a child of its row's item: the labels with their
// text and hint, the swatch named by its row's identifier.
class RowControl : public QAccessibleWidget
{
public:
    RowControl(QWidget *control, platform::TScrollBox *box, QAccessible::Role role)
        : QAccessibleWidget(control, role), m_box(box)
    {
    }

    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_box);
        const int position = static_cast<int>(m_box->Client()->children().indexOf(widget()));
        return list && position >= 0 ? list->child(position / ControlsPerRow) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            const int position = static_cast<int>(m_box->Client()->children().indexOf(widget()));
            if (auto *name =
                    qobject_cast<QLabel *>(m_box->Controls(position - position % ControlsPerRow)))
                return name->text();
        }
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<platform::TScrollBox> m_box;
};

QAccessibleInterface *rowFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Asked for while the window is still being made, the navigator may
    // not exist yet; the interfaces look for it each time.
    if (className == u"platform::TScrollBox" && qobject_cast<TForm1 *>(widget->window()))
        return new ColourList(static_cast<platform::TScrollBox *>(widget));
    if (className == u"platform::TLabel" || className == u"platform::TShape") {
        platform::TScrollBox *box = boxOfRowControl(widget);
        if (box && qobject_cast<TForm1 *>(box->window()))
            return new RowControl(widget, box,
                                  className == u"platform::TShape" ? QAccessible::Graphic
                                                                   : QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

void InstallRowAccessibility()
{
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
    if (!QAccessible::isActive() || !form || !row || !form->ScrollBox1->hasFocus())
        return;
    QAccessibleEvent event(form->ScrollBox1, QAccessible::Focus);
    event.setChild(row - 1);
    QAccessible::updateAccessibility(&event);
}
