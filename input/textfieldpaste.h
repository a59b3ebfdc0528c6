// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Pastes into every text field of the application through the clipboard
// reader, so no owner can hold the event loop. Qt's line edits and text
// edits read the clipboard with the event loop held on a paste key, on a
// middle click (the primary selection) and while building their context
// menu, which asks the clipboard whether there is anything to paste; an
// owner that never answers holds the whole application about 15 s each
// time. One filter on the application takes those three from every
// QLineEdit (spin boxes and editable combo boxes included), QTextEdit and
// QPlainTextEdit: the paste is read by ClipboardReader and inserted as
// plain text when it comes; the context menu is built without asking the
// clipboard, its Paste read the same way. A paste that is too long or
// unanswered is refused and said so in a tooltip at the field.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QPointer>

class QContextMenuEvent;
class QWidget;

namespace input {

class ClipboardReader;

class TextFieldPaste : public QObject
{
    Q_OBJECT
public:
    // Filters every event of the application from now on.
    explicit TextFieldPaste(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paste(QWidget *field, QClipboard::Mode mode, int position = -1);
    void showMenu(QWidget *field, QContextMenuEvent *event);
    ClipboardReader *reader(QClipboard::Mode mode);
    void insert(const QString &text);
    void refuse(QWidget *field, const QString &why);

    ClipboardReader *m_clipboard = nullptr;
    ClipboardReader *m_selection = nullptr;
    // Where the paste under way goes, and at which character of a text
    // edit (-1: at its cursor).
    QPointer<QWidget> m_target;
    int m_position = -1;
    // Counts refusals and pastes, so that a tip shown late is never stale.
    int m_refusals = 0;
};

} // namespace input
