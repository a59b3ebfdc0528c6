// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "jsontext.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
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

void appendString(std::string &out, std::string_view text)
{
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
        const auto plain = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        };
        const std::size_t run = static_cast<std::size_t>(
            std::find_if_not(text.begin(), text.end(), plain) - text.begin());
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

std::string jsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    // QJsonValue keeps such a number as an integer: no fraction, no
    // exponent (21, not 2.1e+01).
    constexpr double Exact = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::abs(value) <= Exact)
        return std::to_string(static_cast<std::int64_t>(value));
    // QByteArray::number's 'g' writes the fewest digits that read back the
    // same, in fixed notation unless an exponent is shorter; from a
    // thousandth up, with a fraction, it never is, and std::to_chars
    // writes the same digits much faster. Every ratio and colour
    // difference falls here.
    if (std::abs(value) >= 1e-3 && std::abs(value) < 1e15) {
        char digits[32];
        const auto [end, error] =
            std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
        if (error == std::errc())
            return std::string(digits, end);
    }
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

void JsonObject::set(std::string_view key, std::string value, Kind kind)
{
    // Most objects are written in key order: each new key goes last.
    if (m_fields.empty() || std::string_view(m_fields.back().key) < key) {
        m_fields.push_back(Field{std::string(key), std::move(value), kind});
        return;
    }
    const auto at = std::lower_bound(
        m_fields.begin(), m_fields.end(), key,
        [](const Field &field, std::string_view k) { return std::string_view(field.key) < k; });
    if (at != m_fields.end() && at->key == key) {
        at->value = std::move(value);
        at->kind = kind;
    } else {
        m_fields.insert(at, Field{std::string(key), std::move(value), kind});
    }
}

const JsonObject::Field *JsonObject::field(std::string_view key) const
{
    const auto at = std::lower_bound(
        m_fields.begin(), m_fields.end(), key,
        [](const Field &field, std::string_view k) { return std::string_view(field.key) < k; });
    return at != m_fields.end() && at->key == key ? &*at : nullptr;
}

JsonObject &JsonObject::setText(std::string_view key, std::string_view value)
{
    set(key, std::string(value), Kind::Text);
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
    set(key, std::to_string(value), Kind::Number);
    return *this;
}

JsonObject &JsonObject::setNumber(std::string_view key, double value)
{
    std::string text = jsonNumber(value);
    const Kind kind = text == "null" ? Kind::Null : Kind::Number;
    set(key, std::move(text), kind);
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
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        appendIndent(out, depth + 1);
        const Field &f = m_fields[i];
        appendString(out, f.key);
        out += ": ";
        if (f.kind == Kind::Text)
            appendString(out, f.value);
        else
            out += f.value;
        out += i + 1 < m_fields.size() ? ",\n" : "\n";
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
