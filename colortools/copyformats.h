// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Copy formats of the user's own: templates with named fields
// ("QColor(%r, %g, %b)"), each a "Copy as ..." entry of the row menu, the
// first one also Ctrl+Shift+C, which opens the dialog while there is
// none. "Copy formats..." edits them in a small dialog with a live
// preview on the current row. A template with an unknown field is
// refused with the field named, never half expanded. They are kept in the
// user's settings under the program's id, read there as data: a template
// that does not pass is left out, and every one is shown as plain text,
// cut short. A change is written at once, and the user is told when the
// settings could not be written.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QDialog;
class QMenu;
class QSettings;
class ViewModel;

class CopyFormats : public QObject
{
    Q_OBJECT
public:
    explicit CopyFormats(ViewModel &model);
    ~CopyFormats() override;

    // The user's settings: their file under the program's reverse-DNS id.
    static std::unique_ptr<QSettings> settings();
    // The templates kept there that can be expanded, at most MaxFormats.
    QStringList formats() const;
    static constexpr int MaxFormats = 20;

    // Adds "Copy as ..." for each template and "Copy formats..." to a row
    // menu being opened.
    void addMenuTo(QMenu &menu);
    // Copies the current row as the template: false, with the reason, and
    // nothing copied, where it cannot be expanded.
    bool copyAs(const QString &format, QString *why = nullptr);
    // The preview of a template on the current row: its expansion, or why
    // it is refused.
    QString preview(const QString &format) const;
    // Adds a template after checking it; false, with the reason, for one
    // that cannot be expanded or could not be kept.
    bool add(const QString &format, QString *why = nullptr);
    bool remove(int index, QString *why = nullptr);
    void openDialog();

signals:
    void formatsChanged();

private:
    // Read when first needed, not at the start: the first rows need none.
    void load() const;
    bool save(const QStringList &formats, QString *why);
    void copyFirst();

    ViewModel &m_model;
    mutable QStringList m_formats;
    // What the file holds that is no template this version takes.
    mutable QVariantList m_unread;
    mutable bool m_loaded = false;
    QPointer<QDialog> m_dialog;
};
