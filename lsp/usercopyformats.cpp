// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "usercopyformats.h"

#include "catalog/colortemplate.h"
#include "palettefile/wholefile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace lsp {

namespace {

// Far more than twenty templates of a kilobyte each.
constexpr qint64 MaxSettingsBytes = 1024 * 1024;

const QString Id = QStringLiteral("org.colourpalette.ColourPalette");

// The file's bytes, read through one descriptor that was checked to be a
// regular file of a bounded size: a FIFO put in its place is never waited
// on, and a file that grows while read is cut at the bound.
std::optional<QByteArray> boundedBytes(const QString &file, QString *why)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (why)
            *why = QStringLiteral("%1 cannot be opened").arg(file);
        return std::nullopt;
    }
    struct stat status = {};
    QByteArray bytes;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > MaxSettingsBytes) {
        if (why)
            *why =
                QStringLiteral("%1 is not read: it is no regular file of at most 1 MiB").arg(file);
        ::close(fd);
        return std::nullopt;
    }
    bytes.resize(static_cast<qsizetype>(status.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

} // namespace

QString copyFormatsFile()
{
    // Where QSettings keeps the palette's user settings on this system,
    // worked out without a QSettings: one made for the file reads it at
    // once, and a FIFO in its place would hold the server.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + Id +
           QStringLiteral(".conf");
}

QStringList readCopyFormats(const QString &file, QString *why, int max)
{
    if (!QFile::exists(file))
        return {};
    const std::optional<QByteArray> bytes = boundedBytes(file, why);
    if (!bytes)
        return {};
    // QSettings reads a path, not bytes: the checked bytes are given it in
    // a private copy, so the file it reads is the one that was checked.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString copy = folder.filePath(QStringLiteral("settings.conf"));
    if (!writeWholeFile(copy, *bytes, why))
        return {};
    QSettings settings(copy, QSettings::IniFormat);
    QStringList formats;
    const int count = std::min(settings.beginReadArray(QStringLiteral("copyFormats")), 2 * max);
    for (int i = 0; i < count && formats.size() < max; ++i) {
        settings.setArrayIndex(i);
        const QVariant value = settings.value(QStringLiteral("template"));
        if (value.metaType().id() != QMetaType::QString)
            continue;
        try {
            catalog::CheckTemplate(value.toString().toStdString());
            formats << value.toString();
        } catch (const catalog::TemplateError &) {
        }
    }
    settings.endArray();
    return formats;
}

} // namespace lsp
