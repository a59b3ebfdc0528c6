// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// JSON text written straight from the values, for the command line's and
// the export's flat results: objects of texts, numbers and nulls, alone or
// in an array. The bytes are those of QJsonDocument's indented form (keys
// in order, four blanks a level, a line's end after the last bracket), so
// readers and scripts see the same file as before, without the cost of
// building QJsonObjects and a QJsonDocument for every constant.
#pragma once

#include <QByteArray>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class JsonKind
{
    Text,
    Number,
    Bool,
    Null
};

namespace jsondetail {
// The number as jsonNumber() writes it, in buffer or, past what it holds,
// in slow.
std::string_view numberText(double value, char (&buffer)[32], std::string &slow);
bool isAscii(std::string_view text);
std::string utf8FromLatin1(std::string_view text);
} // namespace jsondetail

// The setters of a JSON object's fields, by kind, for an object that takes
// a key, the value's text and its kind. Keys and texts are UTF-8.
template <typename Object>
class JsonFieldSetters
{
public:
    Object &setText(std::string_view key, std::string_view value)
    {
        return put(key, value, JsonKind::Text);
    }
    // The run-time's strings, identifiers and value texts, are Latin-1.
    Object &setLatin1Text(std::string_view key, std::string_view value)
    {
        if (jsondetail::isAscii(value))
            return setText(key, value);
        return setText(key, jsondetail::utf8FromLatin1(value));
    }
    Object &setInteger(std::string_view key, std::int64_t value)
    {
        char buffer[24];
        const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
        return put(key, std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                   JsonKind::Number);
    }
    // Not finite is null, as JSON has no such number.
    Object &setNumber(std::string_view key, double value)
    {
        char buffer[32];
        std::string slow;
        const std::string_view text = jsondetail::numberText(value, buffer, slow);
        return put(key, text, text == "null" ? JsonKind::Null : JsonKind::Number);
    }
    Object &setBool(std::string_view key, bool value)
    {
        return put(key, value ? "true" : "false", JsonKind::Bool);
    }
    Object &setNull(std::string_view key) { return put(key, "null", JsonKind::Null); }

private:
    Object &put(std::string_view key, std::string_view value, JsonKind kind)
    {
        Object &object = static_cast<Object &>(*this);
        object.set(key, value, kind);
        return object;
    }
};

// An object whose fields are kept, to be looked up and written later; a
// key given again takes the new value, as in a QJsonObject.
class JsonObject : public JsonFieldSetters<JsonObject>
{
public:
    using Kind = JsonKind;
    // Valid while the object is neither changed nor gone.
    struct Field
    {
        std::string_view key;
        // A text as it is (UTF-8), a number as JSON writes it, "true",
        // "false", "null".
        std::string_view value;
        Kind kind;
    };

    void reserve(std::size_t keys);
    // For a CSV row of the same values; none where the key is not set.
    std::optional<Field> field(std::string_view key) const;

    // The object at the given depth of nesting (0 for a document of its
    // own), from its opening brace to its closing one.
    void appendTo(std::string &out, int depth) const;

private:
    friend class JsonFieldSetters<JsonObject>;
    // Where a field lies in m_text: its line as it is written, '"key":
    // value' without the indent or the comma, which is all appendTo()
    // copies; and its key and value as they are, for the order and for
    // field(), inside that line unless it had to escape them.
    struct Place
    {
        std::uint32_t lineAt, lineLength, keyAt, keyLength, valueAt, valueLength;
        Kind kind;
    };
    void set(std::string_view key, std::string_view value, Kind kind);
    std::string_view keyOf(const Place &place) const;
    std::string_view valueOf(const Place &place) const;

    // Every field one after another, so that a constant's twenty fields
    // cost one allocation, not one or two each; a value given again
    // leaves the old one unused there.
    std::string m_text;
    std::vector<Place> m_fields; // in key order
};

// An object written into a text as its fields are given, keeping nothing:
// the bytes JsonObject::appendTo() writes for the same fields, where the
// caller gives the keys in their order and each once, as a file's
// objects made a constant at a time are.
class JsonObjectWriter : public JsonFieldSetters<JsonObjectWriter>
{
public:
    // Opens the object at the end of out, at the given depth of nesting.
    JsonObjectWriter(std::string &out, int depth);
    // Writes the closing brace; nothing is set after it.
    void close();

private:
    friend class JsonFieldSetters<JsonObjectWriter>;
    void set(std::string_view key, std::string_view value, JsonKind kind);

    std::string &m_out;
    // ",\n" and the indent of a line.
    const std::string m_lead;
    bool m_empty = true;
};

// A number as QJsonDocument writes it: a whole number a double holds
// exactly as an integer, others in the fewest digits that read back the
// same, not finite as null.
std::string jsonNumber(double value);

// A document of one object, and of an array of objects.
QByteArray jsonDocument(const JsonObject &object);
QByteArray jsonDocument(const std::vector<JsonObject> &array);

// A text as a JSON string, quotes included: per RFC 8259, the quote, the
// backslash and the control characters escaped (the short escapes where
// there is one, \u00xx lower case otherwise), everything else as it is;
// bytes that are not UTF-8 replaced as QString::fromUtf8 replaces them.
std::string jsonString(std::string_view text);
