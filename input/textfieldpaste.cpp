// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "textfieldpaste.h"

#include "clipboardreader.h"
#include "text/excerpt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace input {
namespace {

const QString NoAnswerText = QStringLiteral("The clipboard's owner did not answer");
const QString TooLongText = QStringLiteral("The clipboard holds far more text than a colour");
// A one-line field shows what it was given: its control characters as
// escapes (\e, \t, \u202E), never acted on or hidden.
QString visible(const QString &text)
{
    // Both callers, insert() and the drop case, pass text already held to MaxOutsideTextBytes, so
    // the limit given here is the largest there is and no second rule of length comes in.
    return QString::fromStdString(
        text::VisibleExcerpt(text.toStdString(), std::numeric_limits<std::size_t>::max()));
}

const QString DropTooLongText = QStringLiteral("The drop holds far more text than a colour");

// A spin box's step test is protected; its context menu offers what it allows.
struct SpinBoxSteps : QAbstractSpinBox
{
    using QAbstractSpinBox::stepEnabled;
};

QLineEdit *lineEditOf(QAbstractSpinBox *spin)
{
    // An empty name matches a child of any name. Where the spin box has no line edit of its own
    // this is null, and the event is then left to Qt like that of any other widget.
    return spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// The field an event is for, where it is editable: a line edit (that of a
// spin box included), or a text edit through itself or its viewport. Qt
// reads no clipboard for a field that is read-only, which is left to it.
QWidget *editableField(QObject *watched)
{
    // The filter sits on the application, so it also sees events for objects that are no widgets,
    // such as windows.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->isReadOnly() ? nullptr : line;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->isReadOnly() ? nullptr : lineEditOf(spin);
    // Mouse, menu and drop events reach a text edit's viewport, key events the edit itself. Only
    // the viewport is traded for its parent: a scroll bar is a child as well, and a middle click
    // on it must not paste.
    QWidget *edit = widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        area && area->viewport() == widget)
        edit = area;
    // QPlainTextEdit does not derive from QTextEdit, so each needs a test of its own, here and
    // wherever a field's kind is told apart.
    if (auto *text = qobject_cast<QTextEdit *>(edit))
        return text->isReadOnly() ? nullptr : text;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        return plain->isReadOnly() ? nullptr : plain;
    return nullptr;
}

QString shortcutText(QKeySequence::StandardKey key)
{
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    // A menu sets what follows the tab in its shortcut column. It is text only: no shortcut is
    // registered, and the keys still come to the field as key events.
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

QAction *addAction(QMenu *menu, const QString &text, QKeySequence::StandardKey key, bool enabled)
{
    QAction *action = menu->addAction(text + shortcutText(key));
    action->setEnabled(enabled);
    return action;
}

// Qt's own menu for a line edit, less the question to the clipboard:
// Paste is there whenever the field is editable.
void fillLineEditMenu(QMenu *menu, QLineEdit *line, const std::function<void()> &paste)
{
    const bool selected = line->hasSelectedText();
    // In the password modes the text is hidden on screen, so Cut and Copy stay disabled: they
    // would put it on the clipboard in the clear.
    const bool shown = line->echoMode() == QLineEdit::Normal;
    QObject::connect(
        addAction(menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, line->isUndoAvailable()),
        &QAction::triggered, line, &QLineEdit::undo);
    QObject::connect(
        addAction(menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, line->isRedoAvailable()),
        &QAction::triggered, line, &QLineEdit::redo);
    menu->addSeparator();
    QObject::connect(addAction(menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, selected && shown),
                     &QAction::triggered, line, &QLineEdit::cut);
    QObject::connect(addAction(menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, selected && shown),
                     &QAction::triggered, line, &QLineEdit::copy);
    QAction *pasting = addAction(menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, true);
    pasting->setObjectName(QStringLiteral("edit-paste"));
    // Queued, so that the paste starts from the event loop once the menu has dealt with the click.
    // The line edit is the context: if it is destroyed first, the call is dropped.
    QObject::connect(pasting, &QAction::triggered, line, paste, Qt::QueuedConnection);
    QAction *deleting = menu->addAction(QLineEdit::tr("Delete"));
    deleting->setEnabled(selected && !line->text().isEmpty());
    QObject::connect(deleting, &QAction::triggered, line, &QLineEdit::del);
    menu->addSeparator();
    // Offered only while something is left to select: with 2 of 3 characters selected it is
    // enabled, with all 3 or in an empty field it is not.
    QObject::connect(
        addAction(menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll,
                  !line->text().isEmpty() && line->selectedText().size() != line->text().size()),
        &QAction::triggered, line, &QLineEdit::selectAll);
}

// The two text edits have methods of the same names but no common base that declares them, hence a
// template, used with QTextEdit and QPlainTextEdit.
template <typename Edit>
void fillTextEditMenu(QMenu *menu, Edit *edit, const std::function<void()> &paste)
{
    const bool selected = edit->textCursor().hasSelection();
    QTextDocument *document = edit->document();
    QObject::connect(
        addAction(menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, document->isUndoAvailable()),
        &QAction::triggered, edit, &Edit::undo);
    QObject::connect(
        addAction(menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, document->isRedoAvailable()),
        &QAction::triggered, edit, &Edit::redo);
    menu->addSeparator();
    QObject::connect(addAction(menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, selected),
                     &QAction::triggered, edit, &Edit::cut);
    QObject::connect(addAction(menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, selected),
                     &QAction::triggered, edit, &Edit::copy);
    QAction *pasting = addAction(menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, true);
    pasting->setObjectName(QStringLiteral("edit-paste"));
    QObject::connect(pasting, &QAction::triggered, edit, paste, Qt::QueuedConnection);
    QAction *deleting = menu->addAction(QLineEdit::tr("Delete"));
    deleting->setEnabled(selected);
    // The cursor is fetched when the action fires, not when the menu is built. textCursor() gives
    // a copy, but a removal through it changes the document itself.
    QObject::connect(deleting, &QAction::triggered, edit, [edit] {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
    });
    menu->addSeparator();
    QObject::connect(
        addAction(menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll, !document->isEmpty()),
        &QAction::triggered, edit, &Edit::selectAll);
}

// A position of -1 means the edit's own cursor, whose selection the text replaces. From 0 up it is
// the place of a middle click, and a selection elsewhere keeps its text.
template <typename Edit>
void insertInto(Edit *edit, const QString &text, int position)
{
    QTextCursor cursor = edit->textCursor();
    if (position >= 0) {
        cursor.clearSelection();
        // The document may have become shorter between the click and the owner's answer.
        // characterCount() counts the closing paragraph separator too: "abc" gives 4, so the last
        // valid position is 3, and an empty document gives 1, so 0.
        cursor.setPosition(std::min(position, edit->document()->characterCount() - 1));
    }
    cursor.insertText(text);
    // The insertion moved only our copy of the cursor; setting it puts the visible one behind the
    // new text.
    edit->setTextCursor(cursor);
}

} // namespace

TextFieldPaste::TextFieldPaste(QObject *parent) : QObject(parent)
{
    // A filter on the application sees an event before its receiver does, so Qt's own paste, which
    // would hold the event loop, never starts for the cases taken here.
    qApp->installEventFilter(this);
}

// True ends the event here, false passes it on to Qt. As every event of the program comes through,
// the type is tested first and the field looked up only for the few kinds that matter. Keys and
// middle clicks go to paste(), which answers later through insert() or refuse(); a drop carries
// its text along and is settled at once.
bool TextFieldPaste::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        QWidget *field = editableField(watched);
        if (!field)
            return false;
        // Ctrl+Shift+Insert pastes the selection where Qt's X11 keys say so.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        // The key counts as handled even where paste() drops the request because another read is
        // under way; otherwise Qt would start its own read.
        paste(field, selection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        QWidget *field = editableField(watched);
        if (!field)
            return false;
        // The press put a line edit's cursor where the click was; a text
        // edit takes the selection where the click was.
        int position = -1;
        // The position is relative to the watched widget. For a text edit that is the viewport,
        // which is just what cursorForPosition() expects.
        const QPoint at = mouse->position().toPoint();
        // insert() replaces a selection, and a middle click is meant to add to the text, so the
        // selection is given up first.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->deselect();
        else if (auto *text = qobject_cast<QTextEdit *>(field))
            position = text->cursorForPosition(at).position();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            position = plain->cursorForPosition(at).position();
        paste(field, QClipboard::Selection, position);
        return true;
    }
    case QEvent::ContextMenu: {
        QWidget *field = editableField(watched);
        if (!field)
            return false;
        // A spin box's own policy rules its line edit's menu.
        auto *widget = static_cast<QWidget *>(watched);
        const QWidget *asked = qobject_cast<QAbstractSpinBox *>(widget) ? widget : field;
        if (asked->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        showMenu(field, static_cast<QContextMenuEvent *>(event));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QWidget *field = editableField(watched);
        if (!field || !drop->mimeData())
            return false;
        // The length rule holds for every editable field. Text within it goes on to Qt for a text
        // edit, while a line edit is served here so that control characters are made visible.
        const DroppedText dropped = TakeDroppedText(*drop->mimeData());
        if (dropped.status == DroppedText::TooLong) {
            drop->ignore();
            refuse(field, DropTooLongText);
            return true;
        }
        auto *line = qobject_cast<QLineEdit *>(field);
        if (!line || dropped.status != DroppedText::Text)
            return false; // Qt's own drop
        auto *target = static_cast<QWidget *>(watched);
        // The drop may have come to the spin box around the line edit, so its position is mapped
        // first: with the line edit 2 pixels in, x = 30 becomes 28. Moving the cursor also clears
        // the selection, so the drop adds text and replaces none.
        line->setCursorPosition(
            line->cursorPositionAt(line->mapFrom(target, drop->position().toPoint())));
        line->insert(visible(dropped.text));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

ClipboardReader *TextFieldPaste::reader(QClipboard::Mode mode)
{
    // A reference to the member, so that the assignment below fills it. Each mode gets one reader,
    // made at its first paste and connected once; both report to the same target, which is why
    // paste() checks both.
    ClipboardReader *&reader = mode == QClipboard::Selection ? m_selection : m_clipboard;
    if (!reader) {
        reader = new ClipboardReader(this, mode);
        connect(reader, &ClipboardReader::textRead, this, &TextFieldPaste::insert);
        connect(reader, &ClipboardReader::noAnswer, this,
                [this] { refuse(m_target, NoAnswerText); });
        connect(reader, &ClipboardReader::tooLong, this, [this] { refuse(m_target, TooLongText); });
    }
    return reader;
}

void TextFieldPaste::paste(QWidget *field, QClipboard::Mode mode, int position)
{
    // One paste at a time: the first goes where it was asked for.
    if ((m_clipboard && m_clipboard->isReading()) || (m_selection && m_selection->isReading()))
        return;
    // The target and position must be set before read(): for text we copied ourselves, or an empty
    // clipboard, the reader emits its signal before read() returns.
    m_target = field;
    m_position = position;
    ++m_refusals; // a tip still waiting to be shown is out of date
    reader(mode)->read();
}

void TextFieldPaste::insert(const QString &text)
{
    QWidget *field = m_target;
    m_target = nullptr;
    // Asked again because time has passed since the paste: the field may have gone or become
    // read-only in the meantime.
    if (!field || !editableField(field))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        // As Qt pastes: nothing, unless there is text or a selection it replaces.
        if (!text.isEmpty() || line->hasSelectedText())
            line->insert(visible(text));
    } else if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        // Text edits take the text as it is, line breaks included; escapes are only for fields of
        // one line.
        insertInto(edit, text, m_position);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        insertInto(plain, text, m_position);
    }
}

void TextFieldPaste::refuse(QWidget *field, const QString &why)
{
    // Only a refusal for the field awaiting a paste ends that paste; a drop refused on another
    // field leaves it waiting.
    if (field == m_target)
        m_target = nullptr;
    if (!field || !field->isVisible())
        return;
    // Only the tip of the latest refusal, should an earlier one wait.
    const int refusal = ++m_refusals;
    const QPointer<QWidget> shownAt(field);
    const auto show = [this, refusal, shownAt, why] {
        // The focus change and the timer may both call this. If the refusal is number 5, the first
        // call shows the tip and raises the count to 6, so the second finds 5 out of date and does
        // nothing. A new paste or refusal raises it too.
        if (refusal != m_refusals || !shownAt || !shownAt->isVisible())
            return;
        m_refusals++; // shown once
        QToolTip::showText(shownAt->mapToGlobal(QPoint(0, shownAt->height())),
                           Qt::convertFromPlainText(why, Qt::WhiteSpaceNormal), shownAt);
    };
    QWindow *window = field->window()->windowHandle();
    if (!window || QGuiApplication::focusWindow() == window) {
        show();
        return;
    }
    // The focus on its way back from a menu would hide the tip as it
    // comes: shown once the field's window has it and the events of its
    // coming are delivered, or a moment later whatever the focus does.
    connect(qApp, &QGuiApplication::focusWindowChanged, field, show,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Covers the case where the focus never changes. Like the connection above it has the field as
    // context, so neither call outlives the field.
    QTimer::singleShot(300, field, show);
}

void TextFieldPaste::showMenu(QWidget *field, QContextMenuEvent *event)
{
    auto *menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("textFieldMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once and the action fires later, so the lambda holds the field by a
    // guarded pointer and not by a local reference.
    const QPointer<QWidget> target(field);
    const auto pasteHere = [this, target] {
        if (target)
            paste(target, QClipboard::Clipboard);
    };
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        fillLineEditMenu(menu, line, pasteHere);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(line->parentWidget())) {
            // The pointer taken through SpinBoxSteps is one to QAbstractSpinBox's own member, so
            // it may be called on any spin box, and the virtual call still reaches the override of
            // its real class. A box from 0 to 10 that stands at 10 and does not wrap allows only
            // the step down.
            const auto steps = (spin->*(&SpinBoxSteps::stepEnabled))();
            menu->addSeparator();
            QAction *up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
            up->setEnabled(steps & QAbstractSpinBox::StepUpEnabled);
            connect(up, &QAction::triggered, spin, &QAbstractSpinBox::stepUp);
            QAction *down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
            down->setEnabled(steps & QAbstractSpinBox::StepDownEnabled);
            connect(down, &QAction::triggered, spin, &QAbstractSpinBox::stepDown);
        }
    } else if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        fillTextEditMenu(menu, edit, pasteHere);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        fillTextEditMenu(menu, plain, pasteHere);
    }
    event->accept();
    menu->popup(event->globalPos());
}

} // namespace input
