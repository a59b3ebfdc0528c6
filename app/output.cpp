// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "output.h"

#include "palettefile/csvtext.h"
#include "text/excerpt.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

QString shown(const QString &outside)
{
    return QString::fromStdString(text::VisibleExcerpt(outside.toStdString()));
}

void complain(const QString &why)
{
    complain(why.toUtf8());
}

void complain(const QByteArray &line)
{
    const std::string visible =
        text::VisibleExcerpt(line.toStdString(), std::numeric_limits<std::size_t>::max());
    std::fprintf(stderr, "colorpalette: %s\n", visible.c_str());
}

int fail(const QString &why)
{
    complain(why);
    return 2;
}

int print(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    const int error = errno ? errno : EIO;
    complain(QStringLiteral("cannot write the output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

int print(const QByteArray &text)
{
    return print(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// As QByteArray::number(value, 'f', 2) writes it, at a fraction of its
// cost (the pairs print thousands). Qt rounds the exact binary value to
// the nearest hundredth, and so does this: away from halfway, the product
// by 100 rounds to the same whole number whatever its last bit; near it,
// std::to_chars rounds as Qt does but for a value exactly halfway, an
// odd number of eighths (2.125), which Qt rounds up and is left to Qt.
std::string_view twoDecimalsText(double value, char (&buffer)[32], std::string &slow)
{
    const double hundredths = value * 100;
    if (value >= 0 && hundredths < 1e15) {
        const double nearest = std::round(hundredths);
        if (std::abs(std::abs(hundredths - nearest) - 0.5) > 1e-6) {
            // Written backwards, the hundredths first.
            auto n = static_cast<unsigned long long>(nearest);
            char *const end = std::end(buffer);
            char *at = end;
            *--at = static_cast<char>('0' + n % 10);
            *--at = static_cast<char>('0' + n / 10 % 10);
            *--at = '.';
            n /= 100;
            do {
                *--at = static_cast<char>('0' + n % 10);
                n /= 10;
            } while (n != 0);
            return std::string_view(at, static_cast<std::size_t>(end - at));
        }
    }
    const double eighths = value * 8; // exact
    if (std::isfinite(value) && !(eighths == std::trunc(eighths) && std::fmod(eighths, 2) != 0)) {
        const auto [end, error] =
            std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, 2);
        if (error == std::errc())
            return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    }
    slow = QByteArray::number(value, 'f', 2).toStdString();
    return slow;
}

QByteArray twoDecimals(double value)
{
    char buffer[32];
    std::string slow;
    const std::string_view text = twoDecimalsText(value, buffer, slow);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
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
            const std::optional<JsonObject::Field> field = row.field(m_columns[c]);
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
