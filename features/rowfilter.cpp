// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowfilter.h"

#include "catalog/webnames.h"
#include "mainunit.h"
#include "rownavigator.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// In the top bar's free space, right of the sort buttons.
constexpr QRect FieldPlace(392, 11, 120, 24);

} // namespace

RowFilter::RowFilter(TForm1 *form, RowNavigator *navigator)
    : QObject(form), m_form(form), m_navigator(navigator)
{
    setObjectName(QStringLiteral("rowFilter"));
    auto *find = new QAction(QStringLiteral("Filter"), this);
    find->setShortcut(QKeySequence::Find);
    form->addAction(find);
    connect(find, &QAction::triggered, this, &RowFilter::open);
    // Before the navigator's type-ahead, which would take "/" as a letter.
    form->rowBox()->installEventFilter(this);
    // A line edit loads the whole font set-up as it is made: made once the
    // first rows are on the screen, not while the window comes up.
    connect(form->rowBox(), &platform::TScrollBox::WindowUpdateResumed, this,
            &RowFilter::ensureField, Qt::QueuedConnection);
}

void RowFilter::ensureField()
{
    if (m_field)
        return;
    m_field = new QLineEdit(m_form);
    m_field->setObjectName(QStringLiteral("filterField"));
    m_field->setAccessibleName(QStringLiteral("Filter"));
    m_field->setPlaceholderText(QStringLiteral("Filter"));
    m_field->setGeometry(FieldPlace);
    m_field->setClearButtonEnabled(true);
    m_field->hide();
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, &RowFilter::narrow);
    // The clear button empties the field without an edit of the user's.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && !m_form->showsAll())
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
    const int entry = m_navigator->currentEntry();
    m_field->clear();
    if (!m_form->showsAll())
        narrow(QString());
    m_field->hide();
    if (entry)
        m_navigator->showEntry(entry);
    else
        m_form->rowBox()->setFocus(Qt::OtherFocusReason);
}

void RowFilter::narrow(const QString &text)
{
    if (text.isEmpty()) {
        m_form->showOnly(nullptr);
    } else {
        const std::string wanted = text.toStdString();
        const catalog::ColorCatalog &colors = m_form->colors();
        m_form->showOnly(
            [&colors, wanted](int entry) { return catalog::MatchesFilter(colors, entry, wanted); });
    }
    QAccessibleEvent changed(m_form->rowBox(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

bool RowFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_form->rowBox()) {
        if (key->text() == u"/") {
            open();
            return true;
        }
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // To the rows that are left.
        if (const int entry = m_navigator->entryAt(1); entry && !m_navigator->currentEntry())
            m_navigator->showEntry(entry);
        else
            m_form->rowBox()->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}
