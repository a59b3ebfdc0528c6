// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "jsontext.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Four blanks a level, as QJsonDocument::Indented.
void appendIndent(std::string &out, int depth)
{
    out.append(static_cast<std::size_t>(4 * depth), ' ');
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// The bytes JSON takes as they are: printable ASCII but the quote and the
// backslash. A table, as every key and text of a file is looked through a
// byte at a time.
constexpr std::array<bool, 256> Plain = [] {
    std::array<bool, 256> plain{};
    for (int u = 0x20; u < 0x80; ++u)
        plain[static_cast<std::size_t>(u)] = u != '"' && u != '\\';
    return plain;
}();

// How many of the first bytes JSON takes as they are.
std::size_t plainRun(std::string_view text)
{
    std::size_t run = 0;
    while (run < text.size() && Plain[static_cast<unsigned char>(text[run])])
        ++run;
    return run;
}

void appendString(std::string &out, std::string_view text)
{
    // Every key and nearly every text: nothing to escape or check.
    if (plainRun(text) == text.size()) {
        out.append(1, '"').append(text).append(1, '"');
        return;
    }
    QByteArray checked;
    // Every text this program writes is ASCII; anything else goes through
    // the same reading a QString gives it, so a stray byte comes out as
    // it always has.
    if (!isAscii(text)) {
        checked = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        text = std::string_view(checked.constData(), static_cast<std::size_t>(checked.size()));
    }
    out += '"';
    while (!text.empty()) {
        const std::size_t run = plainRun(text);
        out += text.substr(0, run);
        text.remove_prefix(run);
        if (text.empty())
            break;
        const auto u = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += HexDigits[u >> 4];
                out += HexDigits[u & 0xf];
            } else {
                out += static_cast<char>(u); // UTF-8 as it is
            }
        }
    }
    out += '"';
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out;
    appendString(out, text);
    return out;
}

namespace {

// The number as jsonNumber() writes it, in buffer or, past what it holds,
// in slow.
std::string_view numberText(double value, char (&buffer)[32], std::string &slow)
{
    if (!std::isfinite(value))
        return "null";
    // QJsonValue keeps such a number as an integer: no fraction, no
    // exponent (21, not 2.1e+01).
    constexpr double Exact = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::abs(value) <= Exact) {
        const auto [end, error] =
            std::to_chars(std::begin(buffer), std::end(buffer), static_cast<std::int64_t>(value));
        return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    }
    // QByteArray::number's 'g' writes the fewest digits that read back the
    // same, in fixed notation unless an exponent is shorter; from a
    // thousandth up, with a fraction, it never is, and std::to_chars
    // writes the same digits much faster. Every ratio and colour
    // difference falls here.
    if (std::abs(value) >= 1e-3 && std::abs(value) < 1e15) {
        const auto [end, error] =
            std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
        if (error == std::errc())
            return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    }
    slow = QByteArray::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
    return slow;
}

} // namespace

std::string jsonNumber(double value)
{
    char buffer[32];
    std::string slow;
    return std::string(numberText(value, buffer, slow));
}

std::string_view JsonObject::keyOf(const Place &place) const
{
    return std::string_view(m_text).substr(place.keyAt, place.keyLength);
}

std::string_view JsonObject::valueOf(const Place &place) const
{
    return std::string_view(m_text).substr(place.valueAt, place.valueLength);
}

void JsonObject::reserve(std::size_t keys)
{
    m_fields.reserve(keys);
    m_text.reserve(keys * 24); // a key and its value, most of them short
}

void JsonObject::set(std::string_view key, std::string_view value, Kind kind)
{
    // A key or value read from this object itself would move as the text
    // grows: copied first.
    // std::less, as < is not defined between unrelated pointers.
    const auto inside = [this](std::string_view text) {
        const std::less<const char *> before;
        return !text.empty() && !before(text.data(), m_text.data()) &&
               before(text.data(), m_text.data() + m_text.size());
    };
    if (inside(key) || inside(value))
        return set(std::string(key), std::string(value), kind);
    const auto offset = [](std::size_t at) { return static_cast<std::uint32_t>(at); };
    const Place place{offset(m_text.size()), offset(key.size()), offset(m_text.size() + key.size()),
                      offset(value.size()), kind};
    m_text.append(key).append(value);
    // Most objects are written in key order: each new key goes last.
    if (m_fields.empty() || keyOf(m_fields.back()) < key) {
        m_fields.push_back(place);
        return;
    }
    const auto at = std::lower_bound(
        m_fields.begin(), m_fields.end(), key,
        [this](const Place &field, std::string_view k) { return keyOf(field) < k; });
    if (at != m_fields.end() && keyOf(*at) == key)
        *at = place;
    else
        m_fields.insert(at, place);
}

std::optional<JsonObject::Field> JsonObject::field(std::string_view key) const
{
    const auto at = std::lower_bound(
        m_fields.begin(), m_fields.end(), key,
        [this](const Place &field, std::string_view k) { return keyOf(field) < k; });
    if (at == m_fields.end() || keyOf(*at) != key)
        return std::nullopt;
    return Field{keyOf(*at), valueOf(*at), at->kind};
}

JsonObject &JsonObject::setText(std::string_view key, std::string_view value)
{
    set(key, value, Kind::Text);
    return *this;
}

JsonObject &JsonObject::setLatin1Text(std::string_view key, std::string_view value)
{
    if (isAscii(value))
        return setText(key, value);
    return setText(
        key, QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())).toStdString());
}

JsonObject &JsonObject::setInteger(std::string_view key, std::int64_t value)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    set(key, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), Kind::Number);
    return *this;
}

JsonObject &JsonObject::setNumber(std::string_view key, double value)
{
    char buffer[32];
    std::string slow;
    const std::string_view text = numberText(value, buffer, slow);
    set(key, text, text == "null" ? Kind::Null : Kind::Number);
    return *this;
}

JsonObject &JsonObject::setBool(std::string_view key, bool value)
{
    set(key, value ? "true" : "false", Kind::Bool);
    return *this;
}

JsonObject &JsonObject::setNull(std::string_view key)
{
    set(key, "null", Kind::Null);
    return *this;
}

void JsonObject::appendTo(std::string &out, int depth) const
{
    out += "{\n";
    const std::size_t indent = static_cast<std::size_t>(4 * (depth + 1));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Place &f = m_fields[i];
        const std::string_view key = keyOf(f), value = valueOf(f);
        const bool quoted = f.kind == Kind::Text, last = i + 1 == m_fields.size();
        if (plainRun(key) == key.size() && (!quoted || plainRun(value) == value.size())) {
            // Nearly every line: nothing to escape, so it is written in
            // one piece, where a dozen appends would each be a call into
            // the standard library (std::string's members are compiled
            // there), and --list writes two and a half thousand lines.
            const std::size_t at = out.size();
            out.resize(at + indent + key.size() + value.size() + 8);
            char *p = out.data() + at;
            p = std::fill_n(p, indent, ' ');
            *p++ = '"';
            p = std::copy(key.begin(), key.end(), p);
            p = std::copy_n("\": ", 3, p);
            if (quoted)
                *p++ = '"';
            p = std::copy(value.begin(), value.end(), p);
            if (quoted)
                *p++ = '"';
            if (!last)
                *p++ = ',';
            *p++ = '\n';
            out.resize(static_cast<std::size_t>(p - out.data()));
            continue;
        }
        appendIndent(out, depth + 1);
        appendString(out, key);
        out += ": ";
        if (quoted)
            appendString(out, value);
        else
            out += value;
        out += last ? "\n" : ",\n";
    }
    appendIndent(out, depth);
    out += '}';
}

QByteArray jsonDocument(const JsonObject &object)
{
    std::string out;
    object.appendTo(out, 0);
    out += '\n';
    return QByteArray::fromStdString(out);
}

QByteArray jsonDocument(const std::vector<JsonObject> &array)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < array.size(); ++i) {
        appendIndent(out, 1);
        array[i].appendTo(out, 1);
        out += i + 1 < array.size() ? ",\n" : "\n";
        // The objects of one array are alike: room for all of them at once.
        if (i == 0)
            out.reserve(out.size() * array.size() * 9 / 8 + 2);
    }
    out += "]\n";
    return QByteArray::fromStdString(out);
}
