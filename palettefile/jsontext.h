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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonObject
{
public:
    enum class Kind
    {
        Text,
        Number,
        Bool,
        Null
    };
    // Valid while the object is neither changed nor gone.
    struct Field
    {
        std::string_view key;
        // A text as it is (UTF-8), a number as JSON writes it, "true",
        // "false", "null".
        std::string_view value;
        Kind kind;
    };

    // A key given again takes the new value, as in a QJsonObject. Keys and
    // texts are UTF-8.
    JsonObject &setText(std::string_view key, std::string_view value);
    // The run-time's strings, identifiers and value texts, are Latin-1.
    JsonObject &setLatin1Text(std::string_view key, std::string_view value);
    JsonObject &setInteger(std::string_view key, std::int64_t value);
    // Not finite is null, as JSON has no such number.
    JsonObject &setNumber(std::string_view key, double value);
    JsonObject &setBool(std::string_view key, bool value);
    JsonObject &setNull(std::string_view key);

    void reserve(std::size_t keys);
    // For a CSV row of the same values; none where the key is not set.
    std::optional<Field> field(std::string_view key) const;

    // The object at the given depth of nesting (0 for a document of its
    // own), from its opening brace to its closing one.
    void appendTo(std::string &out, int depth) const;

private:
    // Where a field's key and value lie in m_text.
    struct Place
    {
        std::uint32_t keyAt, keyLength, valueAt, valueLength;
        Kind kind;
    };
    void set(std::string_view key, std::string_view value, Kind kind);
    std::string_view keyOf(const Place &place) const;
    std::string_view valueOf(const Place &place) const;

    // Every key and value one after another, so that a constant's twenty
    // fields cost one allocation, not one or two each; a value given again
    // leaves the old one unused there.
    std::string m_text;
    std::vector<Place> m_fields; // in key order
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
