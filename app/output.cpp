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
    return QString::fromStdString(text::VisibleExcerpt(outside.toStdString()));
}

void complain(const QString &why)
{
    const std::string line =
        text::VisibleExcerpt(why.toStdString(), std::numeric_limits<std::size_t>::max());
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

ResultWriter::ResultWriter(const QString &format, std::vector<std::string> columns)
    : m_format(format == u"csv"    ? Format::Csv
               : format == u"json" ? Format::Json
                                   : Format::Text),
      m_columns(std::move(columns))
{
}

void ResultWriter::addRow(const JsonObject &row)
{
    switch (m_format) {
    case Format::Text:
        return;
    case Format::Csv:
        if (!m_found)
            for (std::size_t c = 0; c < m_columns.size(); ++c) {
                m_pending += csvField(m_columns[c]);
                m_pending += c + 1 < m_columns.size() ? ',' : '\n';
            }
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            // Numbers as JSON writes them, null as an empty field.
            const JsonObject::Field *field = row.field(m_columns[c]);
            if (field && field->kind != JsonObject::Kind::Null)
                m_pending += csvField(field->value);
            m_pending += c + 1 < m_columns.size() ? ',' : '\n';
        }
        break;
    case Format::Json:
        // The bytes of jsonDocument() for the whole array, written a row at
        // a time.
        m_pending += m_found ? ",\n    " : "[\n    ";
        row.appendTo(m_pending, 1);
        break;
    }
    m_found = true;
}

void ResultWriter::addText(std::string_view text)
{
    if (m_format != Format::Text || text.empty())
        return;
    m_pending += text;
    m_found = true;
}

int ResultWriter::flush()
{
    if (m_pending.empty())
        return 0;
    const int status =
        print(QByteArray::fromRawData(m_pending.data(), static_cast<qsizetype>(m_pending.size())));
    m_pending.clear();
    return status;
}

int ResultWriter::finish()
{
    if (m_format == Format::Json && m_found)
        m_pending += "\n]\n";
    return flush();
}

int printResults(const QString &format, const Results &results)
{
    if (results.rows.empty())
        return 1;
    if (format == u"json" && results.oneObject)
        return print(jsonDocument(results.rows.front()));
    ResultWriter writer(format, results.columns);
    writer.addText(
        std::string_view(results.text.constData(), static_cast<std::size_t>(results.text.size())));
    for (const JsonObject &row : results.rows)
        writer.addRow(row);
    return writer.finish();
}
