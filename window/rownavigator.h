// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows by keyboard: one row is current while the scroll box has focus,
// framed with the style's focus frame; arrow, page, Home and End keys move
// it, typed letters find a row by its identifier, Ctrl+C copies its value
// text, and a context menu copies any of its fields. Every copy travels
// through Edit1 and sounds the copy tone, as the double click's does.
//
// The rows are read from the window's table of rows as the sort commands
// leave it. Nothing here changes what a sort does.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QWidget;
class TForm1;
struct ColourRow;
namespace platform {
class TLabel;
class TScrollBox;
} // namespace platform

class RowNavigator : public QObject
{
    Q_OBJECT
public:
    enum class Field
    {
        Identifier,
        Triple,
        ValueText,
        Decimal,
        WebColour,
        // The CSS name of the same value; empty where there is none.
        CssName
    };

    explicit RowNavigator(TForm1 *form);

    // Return and Enter press these buttons while they have the focus.
    void pressOnReturn(const QList<QAbstractButton *> &buttons);

    // 1-based, in display order; 0 while there are no rows.
    int currentRow() const;
    int currentEntry() const { return m_entry; }
    int rowCount() const;
    // The catalogue entry shown in a row, 0 if there is none.
    int entryAt(int row) const;
    QString searchText() const { return m_search; }

    // The field's text for a catalogue entry: clCrimson, 220,020,060,
    // $00dc143c, 14423100 or #dc143c.
    QString fieldText(int entry, Field field) const;
    // What a screen reader says of a row.
    QString rowName(int row) const;

    void setCurrentRow(int row);
    // Makes the row of a catalogue entry current and gives the rows focus;
    // false if no row shows the entry.
    bool showEntry(int entry);
    int rowOfEntry(int entry) const;
    // Where a tooltip about the current row goes, on the screen.
    QPoint currentRowTip() const;
    // An entry of the row menu's own, after the copies and a separator.
    void addMenuAction(QAction *action) { m_menuActions.append(action); }
    void copy(Field field);
    // Any text, the way every copy goes: through Edit1, with the copy tone.
    void copyText(const QString &text);

signals:
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    void typeAhead(const QString &typed);
    bool findFrom(int row, const QString &text);
    int rowsPerPage() const;
    void ensureVisible(int row);
    void placeMark();
    void markLabels(const ColourRow *row);
    QPoint menuPosition() const;
    void rowsRebuilt();
    void openMenu(int row, const QPoint &globalPos);

    TForm1 *m_form;
    platform::TScrollBox *m_box;
    QWidget *m_mark;
    QPointer<platform::TLabel> m_markedIdentifier;
    QPointer<platform::TLabel> m_markedValue;
    QList<QObject *> m_buttons;
    int m_entry = 0;
    QString m_search;
    QElapsedTimer m_lastTyped;
    QList<QAction *> m_menuActions;
};
