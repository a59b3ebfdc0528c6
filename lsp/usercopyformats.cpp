// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "usercopyformats.h"

#include "catalog/colortemplate.h"
#include "palettefile/settingsfile.h"

#include <QSettings>

#include <algorithm>

namespace lsp {

namespace {

QString entryKey(int index)
{
    return QStringLiteral("copyFormats/%1/template").arg(index + 1);
}

} // namespace

QString copyFormatsFile()
{
    return SettingsFile::userSettingsPath();
}

QStringList readCopyFormats(const QString &file, QString *why, int max)
{
    // Read as the window reads it: only a plain file of a sane size, opened
    // so that no pipe or device can hold the server.
    SettingsFile settings(file);
    QString reason;
    if (!settings.read(&reason)) {
        if (why)
            *why = QStringLiteral("%1 is not read: %2").arg(file, reason);
        return {};
    }
    QSettings &values = settings.values();
    QStringList formats;
    const int count = std::min(values.beginReadArray(QStringLiteral("copyFormats")), 2 * max);
    for (int i = 0; i < count && formats.size() < max; ++i) {
        values.setArrayIndex(i);
        const QVariant value = values.value(QStringLiteral("template"));
        // A line that is not UTF-8 is none of the window's formats either.
        if (value.metaType().id() != QMetaType::QString ||
            !settings.rawValue(entryKey(i)).isEmpty())
            continue;
        try {
            catalog::CheckTemplate(value.toString().toStdString());
            formats << value.toString();
        } catch (const catalog::TemplateError &) {
        }
    }
    values.endArray();
    return formats;
}

} // namespace lsp
