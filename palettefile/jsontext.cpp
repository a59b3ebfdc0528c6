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
    if (!jsondetail::isAscii(text)) {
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

bool jsondetail::isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

std::string jsondetail::utf8FromLatin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string_view jsondetail::numberText(double value, char (&buffer)[32], std::string &slow)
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

std::string jsonNumber(double value)
{
    char buffer[32];
    std::string slow;
    return std::string(jsondetail::numberText(value, buffer, slow));
}

// Without substr's check, which keeps these from being inlined into the
// comparisons of the key order: a place lies in the text by making.
std::string_view JsonObject::keyOf(const Place &place) const
{
    return std::string_view(m_text.data() + place.keyAt, place.keyLength);
}

std::string_view JsonObject::valueOf(const Place &place) const
{
    return std::string_view(m_text.data() + place.valueAt, place.valueLength);
}

void JsonObject::reserve(std::size_t keys)
{
    m_fields.reserve(keys);
    m_text.reserve(keys * 32); // a line of a key and its value, most of them short
}

namespace {

// What comes before a line, then '"key": value' at the end of out, the
// value quoted for a text; true where nothing needed escaping, so that the
// key and value lie in it as given.
bool appendFieldLine(std::string &out, std::string_view lead, std::string_view key,
                     std::string_view value, bool quoted)
{
    if (plainRun(key) == key.size() && (!quoted || plainRun(value) == value.size())) {
        // Nearly every field: made in one piece, where a handful of appends
        // would each be a call into the standard library (std::string's
        // members are compiled there).
        const std::size_t at = out.size();
        out.resize(at + lead.size() + key.size() + value.size() + 4 + (quoted ? 2 : 0));
        char *p = std::copy(lead.begin(), lead.end(), out.data() + at);
        *p++ = '"';
        p = std::copy(key.begin(), key.end(), p);
        p = std::copy_n("\": ", 3, p);
        if (quoted)
            *p++ = '"';
        p = std::copy(value.begin(), value.end(), p);
        if (quoted)
            *p = '"';
        return true;
    }
    out += lead;
    appendString(out, key);
    out += ": ";
    if (quoted)
        appendString(out, value);
    else
        out += value;
    return false;
}

} // namespace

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
    const bool quoted = kind == Kind::Text;
    const std::size_t lineAt = m_text.size();
    Place place{};
    if (appendFieldLine(m_text, {}, key, value, quoted)) {
        // The key and value are read back from inside the line.
        place = {offset(lineAt),
                 offset(m_text.size() - lineAt),
                 offset(lineAt + 1),
                 offset(key.size()),
                 offset(lineAt + key.size() + 4 + (quoted ? 1 : 0)),
                 offset(value.size()),
                 kind};
    } else {
        const std::size_t keyAt = m_text.size();
        m_text.append(key).append(value);
        place = {offset(lineAt),
                 offset(keyAt - lineAt),
                 offset(keyAt),
                 offset(key.size()),
                 offset(keyAt + key.size()),
                 offset(value.size()),
                 kind};
    }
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

void JsonObject::appendTo(std::string &out, int depth) const
{
    // Each line is already written out: the object is its lines between
    // the indents and the commas, in one piece, where an append for each
    // would be a call into the standard library (std::string's members are
    // compiled there) and --list writes two and a half thousand of them.
    const std::size_t indent = static_cast<std::size_t>(4 * (depth + 1));
    std::size_t length = 2 + indent - 4 + 1; // "{\n", then the closing indent and brace
    for (const Place &f : m_fields)
        length += indent + f.lineLength + 2;
    if (!m_fields.empty())
        --length; // no comma after the last line
    const std::size_t at = out.size();
    out.resize(at + length);
    char *p = out.data() + at;
    *p++ = '{';
    *p++ = '\n';
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Place &f = m_fields[i];
        p = std::fill_n(p, indent, ' ');
        p = std::copy_n(m_text.data() + f.lineAt, f.lineLength, p);
        if (i + 1 < m_fields.size())
            *p++ = ',';
        *p++ = '\n';
    }
    p = std::fill_n(p, indent - 4, ' ');
    *p = '}';
}

JsonObjectWriter::JsonObjectWriter(std::string &out, int depth)
    : m_out(out), m_lead(",\n" + std::string(static_cast<std::size_t>(4 * (depth + 1)), ' '))
{
    m_out += '{';
}

void JsonObjectWriter::set(std::string_view key, std::string_view value, JsonKind kind)
{
    // The comma that ends the line before, then this line's end and indent.
    const std::string_view lead = m_lead;
    appendFieldLine(m_out, m_empty ? lead.substr(1) : lead, key, value, kind == JsonKind::Text);
    m_empty = false;
}

void JsonObjectWriter::close()
{
    m_out.append(m_lead, 1, m_lead.size() - 5).append(1, '}');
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
