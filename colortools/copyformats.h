// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Copy formats of the user's own: templates with named fields
// ("QColor(%r, %g, %b)"), each with a name of its own shown as a "Copy as
// ..." entry of the row menu ("Copy as Qt QColor"), the first one also
// Ctrl+Shift+C, which opens the dialog while there is none. "Copy
// formats..." edits them in a small dialog with a live preview on the
// current row and ready-made formats added with one click. A template
// with an unknown field is refused with the field named, never half
// expanded. They are kept in the user's settings under the program's id,
// read there as data: a template that does not pass is left out, and
// every one is shown as plain text, cut short.
//
// A change is written at once, and the user is told when the settings
// could not be written. Another window may have saved its own since this
// one read them: each save reads the file again under its lock and
// applies only this window's change (one added, edited or removed) to
// what is there now, so neither loses the other's. A settings file that
// is not a plain file, or too large, is never read nor replaced: the
// window goes on without copy formats and says why once.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QDialog;
class QMenu;
class QWidget;
class ViewModel;

struct CopyFormat
{
    QString name; // as stored; empty for an entry of old that has none
    QString text; // the template
    // The name the menu shows: the stored one, or else the template,
    // both cut short and with control characters made visible.
    QString shownName() const;
    bool operator==(const CopyFormat &) const = default;
};

class CopyFormats : public QObject
{
    Q_OBJECT
public:
    explicit CopyFormats(ViewModel &model);
    ~CopyFormats() override;

    // The user's settings file: under the desktop's folder for settings,
    // named by the program's reverse-DNS id.
    static QString settingsPath();
    // The templates kept there that can be expanded, at most MaxFormats,
    // and the formats whole.
    QStringList formats() const;
    QList<CopyFormat> namedFormats() const;
    static constexpr int MaxFormats = 20;
    static constexpr int MaxNameLength = 60;

    // Adds "Copy as ..." for each template and "Copy formats..." to a row
    // menu being opened.
    void addMenuTo(QMenu &menu);
    // Copies the current row as the template: false, with the reason, and
    // nothing copied, where it cannot be expanded.
    bool copyAs(const QString &format, QString *why = nullptr);
    // The preview of a template on the current row: its expansion, or why
    // it is refused.
    QString preview(const QString &format) const;
    // Adds a format after checking it; false, with the reason, for one
    // that cannot be expanded or could not be kept.
    bool add(const QString &format, QString *why = nullptr);
    bool add(const CopyFormat &format, QString *why = nullptr);
    bool edit(int index, const CopyFormat &format, QString *why = nullptr);
    bool remove(int index, QString *why = nullptr);
    void openDialog();

signals:
    void formatsChanged();

private:
    struct Change;
    // Read when first needed, not at the start: the first rows need none.
    void load() const;
    // Read again where another window has saved since: before a menu or
    // the dialog shows them.
    void refresh();
    bool save(const Change &change, QString *why);
    bool checked(const CopyFormat &format, QString *why) const;
    void copyFirst();
    void tell(const QString &why, QWidget *over);

    ViewModel &m_model;
    mutable QList<CopyFormat> m_formats;
    mutable bool m_loaded = false;
    mutable QByteArray m_stamp;
    QPointer<QDialog> m_dialog;
};
