// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowfilter.h"

#include "narrowing.h"
#include "platform/tscrollbox.h"
#include "rowgeometry.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int FieldWidth = 120;
constexpr int FieldHeight = 24;

} // namespace

RowFilter::RowFilter(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("rowFilter"));
    auto *find = new QAction(QStringLiteral("Filter"), this);
    find->setShortcut(QKeySequence::Find);
    model.window().addAction(find);
    connect(find, &QAction::triggered, this, &RowFilter::open);
    KeyRouter::of(model).handle(
        KeyRouter::Handler::RowFilter,
        [this](KeyRouter::Key key, QKeyEvent &, QWidget &) { return takeKey(key); });
    connect(&model, &ViewModel::rowsRebuilt, this, &RowFilter::sayWhenNothingMatches);
    // Given up elsewhere (a paste that names a hidden constant), the field
    // goes as Escape takes it.
    connect(&model, &ViewModel::filterChanged, this, [this] {
        if (m_field && m_model.showsAll() && !m_field->text().isEmpty()) {
            m_field->clear();
            m_field->hide();
        }
        // However it changed, a screen reader hears how far the rows are
        // narrowed: on the list, and on the field, where the user types
        // while it changes, so that "No colour matches zzz" is heard then.
        QAccessibleEvent changed(m_model.rows().box(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        if (m_field)
            m_field->setAccessibleDescription(m_model.rows().count() == 0 ? noMatchText(m_model)
                                                                          : shownText(m_model));
    });
}

void RowFilter::ensureField()
{
    if (m_field)
        return;
    m_field = new QLineEdit(&m_model.window());
    m_field->setObjectName(QStringLiteral("filterField"));
    m_field->setAccessibleName(QStringLiteral("Filter"));
    m_field->setPlaceholderText(QStringLiteral("Filter"));
    // First in the top bar's free space, level with the buttons.
    const QRect space = m_model.topBarSpace();
    m_field->setGeometry(space.left(), space.center().y() + 1 - FieldHeight / 2, FieldWidth,
                         FieldHeight);
    m_field->setClearButtonEnabled(true);
    // Unnamed, a screen reader says only "button".
    for (QAction *action : m_field->findChildren<QAction *>())
        if (action->objectName() == u"_q_qlineeditclearaction")
            action->setText(QStringLiteral("Clear filter"));
    for (QToolButton *clear : m_field->findChildren<QToolButton *>())
        clear->setAccessibleName(QStringLiteral("Clear filter"));
    m_field->hide();
    KeyRouter::of(m_model).watch(m_field, KeyRouter::Focus::FilterField);
    connect(m_field, &QLineEdit::textEdited, this, &RowFilter::narrow);
    // The clear button empties the field without an edit of the user's.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && !m_model.showsAll())
            narrow(text);
    });
}

void RowFilter::open()
{
    ensureField();
    m_field->show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void RowFilter::close()
{
    const int entry = m_model.currentEntry();
    if (m_field)
        m_field->clear();
    narrow(QString());
    if (m_field)
        m_field->hide();
    if (entry)
        m_model.bringToView(entry);
    else
        m_model.rows().box()->setFocus(Qt::OtherFocusReason);
}

void RowFilter::narrow(const QString &text)
{
    m_model.setFilterText(text);
}

// In the list, where the first row would be, rather than a blank area.
void RowFilter::sayWhenNothingMatches()
{
    const RowTable &rows = m_model.rows();
    const bool nothing = !m_model.showsAll() && rows.count() == 0;
    if (!nothing) {
        if (m_nothing)
            m_nothing->hide();
        return;
    }
    if (!m_nothing) {
        m_nothing = new QLabel(rows.box()->viewport());
        m_nothing->setObjectName(QStringLiteral("noMatch"));
        m_nothing->setTextFormat(Qt::PlainText);
        const QRect first = rowgeometry::at(rowgeometry::Identifier, rowgeometry::Pitch);
        m_nothing->setGeometry(first.left(), first.top(), rowgeometry::Value.right() - first.left(),
                               first.height());
    }
    m_nothing->setText(noMatchText(m_model));
    m_nothing->show();
}

bool RowFilter::takeKey(KeyRouter::Key key)
{
    switch (key) {
    case KeyRouter::Key::Slash:
        open();
        return true;
    case KeyRouter::Key::Escape:
        close();
        return true;
    case KeyRouter::Key::ToRows: {
        // To the rows that are left, always: the current row where it is
        // still shown, the first one only where there is none, brought
        // into view either way.
        const int current = m_model.currentEntry();
        if (const int entry = current ? current : m_model.rows().entryAt(1))
            m_model.bringToView(entry);
        m_model.rows().box()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        return false;
    }
}
