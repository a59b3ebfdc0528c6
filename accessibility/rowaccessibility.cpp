// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowaccessibility.h"

#include "accessiblerowcontrol.h"
#include "accessiblerowlist.h"
#include "catalog/colorcatalog.h"
#include "catalog/valuecaption.h"
#include "platform/tscrollbox.h"
#include "qtext.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include <vector>

namespace {

// The rows' features, one a window, as the factory finds them.
QList<QPointer<RowAccessibility>> &installed()
{
    static QList<QPointer<RowAccessibility>> features;
    return features;
}

QAccessibleInterface *rowFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const RowAccessibility *feature = RowAccessibility::of(widget);
    if (!feature)
        return nullptr;
    if (widget == feature->box())
        return new AccessibleRowList(feature->box());
    // A row's controls are the only labels and shapes in the rows' client
    // area; asked for as they are made, before the table records them.
    if (qobject_cast<platform::TShape *>(widget))
        return new AccessibleRowControl(widget, QAccessible::Graphic);
    if (qobject_cast<platform::TLabel *>(widget))
        return new AccessibleRowControl(widget, QAccessible::StaticText);
    return nullptr;
}

void installFactory()
{
    static const bool done = [] {
        QAccessible::installFactory(&rowFactory);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

const RowAccessibility *RowAccessibility::of(const QWidget *widget)
{
    for (const RowAccessibility *feature : std::as_const(installed()))
        if (feature && widget) {
            const platform::TScrollBox *box = feature->box();
            if (widget == box || widget->parentWidget() == box->Client())
                return feature;
        }
    return nullptr;
}

const RowTable *RowAccessibility::rowsOf(const QWidget *widget)
{
    const RowAccessibility *feature = of(widget);
    return feature ? &feature->rows() : nullptr;
}

RowAccessibility::RowAccessibility(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("rowAccessibility"));
    installFactory();
    installed().append(this);
    platform::TScrollBox *list = box();
    // Asked for before this was installed, the box would stay a plain
    // widget to screen readers: that interface goes, ours comes on the
    // next question.
    if (QAccessibleInterface *early = QAccessible::queryAccessibleInterface(list);
        early && !dynamic_cast<AccessibleRowList *>(early))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    list->installEventFilter(this);
    // After the event that moved it: a screen reader hears the row after
    // the scroll box itself has taken the focus.
    connect(&model, &ViewModel::currentEntryChanged, this, &RowAccessibility::announceCurrentRow,
            Qt::QueuedConnection);
    connect(&model, &ViewModel::rowsRebuilt, this, &RowAccessibility::announceNoMatch);
}

// The list's one item while a filter leaves no row: told as it comes, so
// that a screen reader's view of the list holds it.
void RowAccessibility::announceNoMatch()
{
    if (!QAccessible::isActive() || !AccessibleNoMatch::saysNothingMatches(this))
        return;
    if (QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box()))
        if (QAccessibleInterface *said = list->child(0)) {
            QAccessibleEvent created(said, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
}

RowAccessibility::~RowAccessibility()
{
    installed().removeAll(this);
    installed().removeAll(nullptr);
}

const RowTable &RowAccessibility::rows() const
{
    return m_model.rows();
}

platform::TScrollBox *RowAccessibility::box() const
{
    return rows().box();
}

int RowAccessibility::currentRow() const
{
    return rows().rowOfEntry(m_model.currentEntry());
}

QString RowAccessibility::rowName(int row) const
{
    const int entry = rows().entryAt(row);
    if (!entry)
        return {};
    const catalog::ColorCatalog &colors = m_model.colors();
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
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &RowAccessibility::announceCurrentRow,
                                  Qt::QueuedConnection);
    return false;
}

void RowAccessibility::announceCurrentRow()
{
    const int row = currentRow();
    if (!QAccessible::isActive() || !row || !box()->hasFocus())
        return;
    QAccessibleEvent event(box(), QAccessible::Focus);
    event.setChild(row - 1);
    QAccessible::updateAccessibility(&event);
}
