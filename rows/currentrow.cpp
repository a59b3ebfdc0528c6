// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "currentrow.h"

#include "keyrouter.h"
#include "platform/tscrollbox.h"
#include "rowgeometry.h"
#include "rowmark.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// How far the mark reaches past a row's outer controls.
constexpr int MarkMargin = 3;

} // namespace

// The current row is held as an entry in the view model, so a row number here is worked out afresh
// on each use. Focus and resizing are watched on the box, mouse presses on its client.
CurrentRow::CurrentRow(ViewModel &model)
    : QObject(&model), m_model(model), m_rows(model.rows()), m_box(m_rows.box())
{
    setObjectName(QStringLiteral("currentRow"));
    m_box->installEventFilter(this);
    m_box->Client()->installEventFilter(this);
    KeyRouter::of(model).handle(
        KeyRouter::Handler::CurrentRow,
        [this](KeyRouter::Key, QKeyEvent &event, QWidget &) { return keyPress(&event); });
    connect(&model, &ViewModel::currentEntryChanged, this, &CurrentRow::placeMark);
    connect(&model, &ViewModel::entryBrought, this, [this](int entry) {
        // Focus comes first, since placeMark shows the mark only while the box has it.
        m_box->setFocus(Qt::OtherFocusReason);
        ensureVisible(m_rows.rowOfEntry(entry));
        placeMark();
    });
    // The box scrolls by shifting the client's children. The mark is a child of the viewport and
    // would stay behind, so each scroll places it again.
    connect(m_box->verticalScrollBar(), &QScrollBar::valueChanged, this, &CurrentRow::placeMark);
    connect(m_box->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CurrentRow::placeMark);
}

int CurrentRow::row() const
{
    return m_rows.rowOfEntry(m_model.currentEntry());
}

void CurrentRow::setRow(int row)
{
    // Steps past either end stop there: Page Up from row 3 with 8 rows to a page asks for -5 and
    // gets 1.
    row = std::clamp(row, 1, m_rows.count());
    const int entry = m_rows.entryAt(row);
    if (!entry)
        return;
    m_model.setCurrentEntry(entry);
    ensureVisible(row);
    placeMark();
}

// Just enough to show the whole row, as a list view scrolls.
void CurrentRow::ensureVisible(int row)
{
    if (!row)
        return;
    QScrollBar *bar = m_box->verticalScrollBar();
    const int top = row * rowgeometry::Pitch + rowgeometry::BandTop;
    const int bottom = top + rowgeometry::BandHeight;
    const int height = m_box->viewport()->height();
    // In a view 100 high scrolled to 0, a band from 120 to 140 scrolls it to 40; a band already in
    // full view changes nothing.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

int CurrentRow::rowsPerPage() const
{
    // At least 1, so the page keys still move in a view lower than one row.
    return std::max(1, m_box->viewport()->height() / rowgeometry::Pitch);
}

void CurrentRow::placeMark()
{
    const ColorRow *shown = m_box->hasFocus() ? m_rows.row(row()) : nullptr;
    m_model.setMarkedEntry(shown ? shown->entry : 0);
    if (!shown) {
        if (m_mark)
            m_mark->hide();
        return;
    }
    // Parented to the viewport, not the client, whose children the box counts as controls and
    // measures for its scroll range.
    if (!m_mark)
        m_mark = new RowMark(m_box->viewport());
    const QRect band = shown->band().adjusted(-MarkMargin, 0, MarkMargin, 0);
    m_mark->setGeometry(
        QRect(m_box->Client()->mapTo(m_box->viewport(), band.topLeft()), band.size()));
    // Beneath the rows, never over them.
    m_mark->lower();
    m_mark->show();
}

// Returns true for the six movement keys even where the row cannot change, as with Up on row 1,
// but false for every key while no row is current.
bool CurrentRow::keyPress(QKeyEvent *event)
{
    const int current = row();
    if (!current)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        setRow(current - 1);
        return true;
    case Qt::Key_Down:
        setRow(current + 1);
        return true;
    case Qt::Key_PageUp:
        setRow(current - rowsPerPage());
        return true;
    case Qt::Key_PageDown:
        setRow(current + rowsPerPage());
        return true;
    case Qt::Key_Home:
        setRow(1);
        return true;
    case Qt::Key_End:
        setRow(m_rows.count());
        return true;
    default:
        return false;
    }
}

bool CurrentRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Focus arriving with no current entry makes the first row current.
            if (!m_model.currentEntry())
                m_model.setCurrentEntry(m_rows.entryAt(1));
            placeMark();
            break;
        case QEvent::FocusOut:
        case QEvent::Resize:
            placeMark();
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (const int clicked =
                m_rows.rowOfControl(m_box->Client()->childAt(mouse->position().toPoint()))) {
            // The row is set before the focus: the other way round, FocusIn could find no current
            // entry and pick row 1 first.
            setRow(clicked);
            m_box->setFocus(Qt::MouseFocusReason);
        }
    }
    return false;
}
