// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "settingsfile.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

enum class Read
{
    Done,
    Missing,
    Refused
};

// At most limit bytes of a plain file. The kind is asked before the file
// is opened, so that no device is opened at all, and again of what was
// opened, since the name may have been given to another file between;
// the open does not wait for a writer, whatever the name has become.
Read readBounded(const QString &path, qint64 limit, QByteArray *bytes, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    const auto refuse = [&](QString reason) {
        *why = std::move(reason);
        return Read::Refused;
    };
    const auto checked = [&](const struct stat &info) {
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("it is not a plain file");
        if (info.st_size > limit)
            return QStringLiteral("it is larger than %1 KiB").arg(limit / 1024);
        return QString();
    };
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? Read::Missing : refuse(systemReason(errno));
    if (QString reason = checked(info); !reason.isEmpty())
        return refuse(reason);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Read::Missing : refuse(systemReason(errno));
    if (::fstat(fd, &info) != 0 || !checked(info).isEmpty()) {
        const QString reason = checked(info);
        ::close(fd);
        return refuse(reason.isEmpty() ? systemReason(errno) : reason);
    }
    bytes->resize(limit + 1);
    qint64 filled = 0;
    while (filled <= limit) {
        const ssize_t got = ::read(fd, bytes->data() + filled, bytes->size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return refuse(systemReason(error));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // It grew while being read.
    if (filled > limit)
        return refuse(QStringLiteral("it is larger than %1 KiB").arg(limit / 1024));
    bytes->truncate(filled);
    return Read::Done;
}

bool isUtf8(QByteArrayView line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoded here: the decoder's result is only worked out when read.
    const QString text = decoder.decode(line);
    return !decoder.hasError();
}

// QSettings' name for the key of an INI line: its section and key with
// "/" between, for the plain keys this program writes ("1\template" in
// [copyFormats]); empty for any other.
QString keyOf(const QByteArray &section, QByteArrayView key)
{
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '\\' || c == '_'))
            return {};
    QString name = QString::fromLatin1(key).replace(u'\\', u'/');
    return section.isEmpty() || section == "General" ? name
                                                     : QString::fromLatin1(section) + u'/' + name;
}

// The lines that are not UTF-8, by key, with their bytes after "=".
QHash<QString, QByteArray> rawLines(const QByteArray &content)
{
    QHash<QString, QByteArray> raw;
    QByteArray section;
    for (const QByteArray &whole : content.split('\n')) {
        const QByteArray line = whole.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.sliced(1, line.size() - 2);
            continue;
        }
        if (isUtf8(line))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = keyOf(section, line.first(equals).trimmed());
        if (!key.isEmpty())
            raw.insert(key, line.sliced(equals + 1).trimmed());
    }
    return raw;
}

} // namespace

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::lock(QString *why)
{
    const QString lockPath = m_path + QStringLiteral(".lock");
    // A first save makes the folder for settings, as QSettings would.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *why = QStringLiteral("its folder %1 cannot be made").arg(folder);
        return false;
    }
    // QLockFile reads a lock it finds: never one that is a pipe.
    struct stat info;
    if (::lstat(QFile::encodeName(lockPath).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *why = QStringLiteral("its lock %1 is not a plain file").arg(lockPath);
        return false;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(StaleLock);
    if (m_lock->tryLock(LockWait))
        return true;
    *why = m_lock->error() == QLockFile::LockFailedError
               ? QStringLiteral("another window is saving them still")
               : QStringLiteral("its lock %1 cannot be made").arg(lockPath);
    m_lock.reset();
    return false;
}

QString SettingsFile::userSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/org.colourpalette.ColourPalette.conf");
}

bool SettingsFile::keepQtSettingsBounded(QString *why)
{
    const QString qtPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/QtProject.conf");
    struct stat info;
    if (::stat(QFile::encodeName(qtPath).constData(), &info) != 0)
        return true;
    if (S_ISREG(info.st_mode) && info.st_size <= MaxSize)
        return true;
    static QTemporaryDir empty;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, empty.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, empty.path());
    *why = QStringLiteral("Qt's settings file %1 is not read: %2")
               .arg(qtPath, S_ISREG(info.st_mode)
                                ? QStringLiteral("it is larger than %1 KiB").arg(MaxSize / 1024)
                                : QStringLiteral("it is not a plain file"));
    return false;
}

bool SettingsFile::read(QString *why)
{
    m_values.reset();
    m_rawRead.clear();
    m_rawDecoded.clear();
    m_rawWritten.clear();
    QByteArray content;
    const Read result = readBounded(m_path, MaxSize, &content, why);
    if (result == Read::Refused)
        content.clear();
    const QString copy = m_scratch.filePath(QStringLiteral("read.conf"));
    QString scratchWhy;
    if (!m_scratch.isValid() || !writeWholeFile(copy, content, &scratchWhy)) {
        if (result != Read::Refused)
            *why = scratchWhy;
        m_values = std::make_unique<QSettings>(m_scratch.filePath(QStringLiteral("none.conf")),
                                               QSettings::IniFormat);
        return false;
    }
    m_values = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    m_rawRead = rawLines(content);
    for (auto i = m_rawRead.cbegin(); i != m_rawRead.cend(); ++i)
        m_rawDecoded.insert(i.key(), m_values->value(i.key()));
    return result != Read::Refused;
}

QSettings &SettingsFile::values()
{
    if (!m_values) {
        QString ignored;
        read(&ignored);
    }
    return *m_values;
}

QByteArray SettingsFile::rawValue(const QString &key) const
{
    return m_rawRead.value(key);
}

void SettingsFile::setRawValue(const QString &key, const QByteArray &bytes)
{
    m_rawWritten.insert(key, bytes);
}

bool SettingsFile::write(QString *why)
{
    QSettings &settings = values();
    // Each raw line first as a word of letters QSettings writes as it is,
    // then given its own bytes back.
    // A line read that no one has changed keeps its bytes too, whichever
    // part of the program it belongs to.
    QHash<QString, QByteArray> raw = m_rawWritten;
    for (auto i = m_rawRead.cbegin(); i != m_rawRead.cend(); ++i)
        if (!raw.contains(i.key()) && settings.contains(i.key()) &&
            settings.value(i.key()) == m_rawDecoded.value(i.key()))
            raw.insert(i.key(), i.value());
    QHash<QByteArray, QByteArray> marks;
    for (auto i = raw.cbegin(); i != raw.cend(); ++i) {
        const QByteArray mark = "rawline" + QByteArray::number(marks.size()) + 'x' +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        settings.setValue(i.key(), QString::fromLatin1(mark));
        marks.insert(mark, i.value());
    }
    settings.sync();
    QByteArray content;
    QString scratchWhy;
    if (settings.status() != QSettings::NoError ||
        readBounded(settings.fileName(), MaxSize, &content, &scratchWhy) != Read::Done) {
        *why = scratchWhy.isEmpty() ? QStringLiteral("they could not be written out") : scratchWhy;
        return false;
    }
    // Qt 6.4's save file may report success for a copy it could not write
    // whole: the copy must hold every key before it replaces the file.
    if (QSettings(settings.fileName(), QSettings::IniFormat).allKeys().size() !=
        settings.allKeys().size()) {
        *why = QStringLiteral("their copy could not be written whole");
        return false;
    }
    for (auto i = marks.cbegin(); i != marks.cend(); ++i)
        content.replace('=' + i.key() + '\n', '=' + i.value() + '\n');
    return writeWholeFile(m_path, content, why);
}
