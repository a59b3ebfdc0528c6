// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "output.h"

#include "palettefile/csvtext.h"
#include "text/excerpt.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

QString shown(const QString &outside)
{
    return QString::fromStdString(platform::VisibleExcerpt(outside.toStdString()));
}

void complain(const QString &why)
{
    const std::string line =
        platform::VisibleExcerpt(why.toStdString(), std::numeric_limits<std::size_t>::max());
    std::fprintf(stderr, "colorpalette: %s\n", line.c_str());
}

int fail(const QString &why)
{
    complain(why);
    return 2;
}

int print(const QByteArray &text)
{
    const std::size_t size = static_cast<std::size_t>(text.size());
    errno = 0;
    if (std::fwrite(text.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0)
        return 0;
    const int error = errno ? errno : EIO;
    complain(QStringLiteral("cannot write the output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

QByteArray twoDecimals(double value)
{
    return QByteArray::number(value, 'f', 2);
}

QByteArray textResults(const Results &results)
{
    return results.text;
}

QByteArray csvResults(const Results &results)
{
    std::string out;
    const auto appendLine = [&](const auto &fieldOf) {
        for (std::size_t c = 0; c < results.columns.size(); ++c) {
            out += fieldOf(results.columns[c]);
            out += c + 1 < results.columns.size() ? ',' : '\n';
        }
    };
    appendLine([](const std::string &column) { return csvField(column); });
    for (const JsonObject &row : results.rows)
        appendLine([&row](const std::string &column) {
            // Numbers as JSON writes them, null as an empty field.
            const JsonObject::Field *field = row.field(column);
            if (!field || field->kind == JsonObject::Kind::Null)
                return std::string();
            return csvField(field->value);
        });
    return QByteArray::fromStdString(out);
}

QByteArray jsonResults(const Results &results)
{
    if (results.oneObject && !results.rows.empty())
        return jsonDocument(results.rows.front());
    return jsonDocument(results.rows);
}

int printResults(const QString &format, const Results &results)
{
    if (results.rows.empty())
        return 1;
    const struct
    {
        const char *name;
        QByteArray (*write)(const Results &);
    } writers[] = {{"text", textResults}, {"csv", csvResults}, {"json", jsonResults}};
    for (const auto &w : writers)
        if (format == QLatin1String(w.name))
            return print(w.write(results));
    return print(textResults(results));
}
