// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The user's settings file, read and written the way every other outside
// file is: read only where it is a plain file of a sane size, opened so
// that no pipe or device can hold the caller, and written whole or not
// at all. QSettings never touches the file itself: it parses and writes a
// private copy, so its own unbounded read and its save file never meet
// the user's file. Two windows that change the file at once take turns
// by a lock beside it.
//
// Qt's INI reader takes a line that is not UTF-8 with replacement
// characters; such a line's bytes are kept aside by its key and written
// back as they were where its value is left as read (or where the caller
// moves it, by setRawValue), so a save never changes what it cannot read.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class QLockFile;
class QSettings;

class SettingsFile
{
public:
    explicit SettingsFile(QString path);
    ~SettingsFile();

    // Larger than any settings this program writes by far.
    static constexpr qint64 MaxSize = 256 * 1024;
    // How long a save waits for another window's, and when a lock whose
    // holder is gone is taken over.
    static constexpr int LockWait = 3000;
    static constexpr int StaleLock = 10000;

    const QString &path() const { return m_path; }

    // The palette's own settings file, the one the window and the language
    // server read: under the desktop's folder for settings, named by the
    // program's reverse-DNS id, as QSettings would name it, named without
    // opening it.
    static QString userSettingsPath();

    // Takes the lock beside the file, waiting at most LockWait; false,
    // with the reason, where another holds it still or it cannot be made.
    bool lock(QString *why);

    // Reads the file: true with its values (none for a file not there),
    // false with the reason for one that is not a plain file, is larger
    // than MaxSize or cannot be read; values() are then empty.
    bool read(QString *why);

    // What was read, to read and to change before write().
    QSettings &values();

    // The bytes after "=" of a line that is not UTF-8, by its key as
    // values() names it ("copyFormats/1/template"); empty for none.
    QByteArray rawValue(const QString &key) const;
    // Writes key's line with exactly these bytes after its "=".
    void setRawValue(const QString &key, const QByteArray &bytes);

    // values(), and the raw lines, written whole in place of the file;
    // false, with the reason, and the file as it was, where that cannot
    // be done (never over a file that is not a plain one).
    bool write(QString *why);

    // Qt reads settings of its own unbounded (its file dialog's state, in
    // QtProject.conf beside the program's): where that file is not one
    // read() would take, Qt's settings are sent to an empty folder of the
    // program's for the rest of its run. False, with the reason, then.
    static bool keepQtSettingsBounded(QString *why);

private:
    QString m_path;
    QTemporaryDir m_scratch;
    std::unique_ptr<QSettings> m_values;
    std::unique_ptr<QLockFile> m_lock;
    QHash<QString, QByteArray> m_rawRead;
    QHash<QString, QVariant> m_rawDecoded; // as QSettings read those lines
    QHash<QString, QByteArray> m_rawWritten;
};
