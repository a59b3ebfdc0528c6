// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colortemplate.h"

#include "colornotation.h"
#include "colortext.h"
#include "text/excerpt.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace catalog {

namespace {

enum class Field
{
    Percent,
    Red,
    Green,
    Blue,
    RedFraction,
    GreenFraction,
    BlueFraction,
    UpperHex,
    LowerHex,
    Identifier,
    ValueText,
    Number,
    HslHue,
    HslSaturation,
    HslLightness,
    OklchLightness,
    OklchChroma,
    OklchHue
};

constexpr struct
{
    std::string_view name;
    Field field;
} Fields[] = {
    {"number", Field::Number},    {"value", Field::ValueText},
    {"HEX", Field::UpperHex},     {"hex", Field::LowerHex},
    {"id", Field::Identifier},    {"rf", Field::RedFraction},
    {"gf", Field::GreenFraction}, {"bf", Field::BlueFraction},
    {"%", Field::Percent},        {"r", Field::Red},
    {"g", Field::Green},          {"b", Field::Blue},
    {"h", Field::HslHue},         {"s", Field::HslSaturation},
    {"l", Field::HslLightness},   {"L", Field::OklchLightness},
    {"C", Field::OklchChroma},    {"H", Field::OklchHue},
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string fieldList()
{
    return "fields are " + std::string(TemplateFields) +
           ", %{r} and the like before letters, and %% for a percent sign";
}

struct Piece
{
    std::string_view literal;
    std::optional<Field> field;
};

// The template cut into literals and fields, or the error that refuses it.
std::vector<Piece> pieces(std::string_view text)
{
    if (text.size() > MaxTemplateLength)
        throw TemplateError(
            "the template is longer than " + std::to_string(MaxTemplateLength) + " characters", {});
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw TemplateError("the template holds a control character", {});
    std::vector<Piece> result;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t percent = text.find('%', from);
        if (percent == text.npos) {
            result.push_back({text.substr(from), std::nullopt});
            break;
        }
        if (percent > from)
            result.push_back({text.substr(from, percent - from), std::nullopt});
        const std::string_view rest = text.substr(percent + 1);
        // A field is the whole run of letters after the %, or a name in
        // braces where letters follow it: "%red" is refused, not read as
        // %r and "ed".
        std::string_view name;
        std::size_t length = 0;
        if (rest.starts_with('%')) {
            name = "%";
            length = 1;
        } else if (rest.starts_with('{')) {
            const std::size_t close = rest.find('}');
            if (close == rest.npos)
                throw TemplateError("the template's %{ has no closing }; " + fieldList(), "%{");
            name = rest.substr(1, close - 1);
            length = close + 1;
        } else {
            while (length < rest.size() && isLetter(rest[length]))
                ++length;
            name = rest.substr(0, length);
        }
        const auto known = std::find_if(std::begin(Fields), std::end(Fields),
                                        [&](const auto &f) { return f.name == name; });
        if (known == std::end(Fields)) {
            if (name.empty() && length == 0)
                throw TemplateError("the template has a % that starts no field; " + fieldList(),
                                    "%");
            std::string field = "%";
            field += rest.substr(0, length);
            std::string why = "the template's field ";
            why += text::VisibleExcerpt(field, 20);
            why += " is unknown; ";
            why += fieldList();
            throw TemplateError(why, field);
        }
        result.push_back({{}, known->field});
        from = percent + 1 + length;
    }
    return result;
}

std::string fraction(int component)
{
    return FixedText(component / 255.0, 3);
}

} // namespace

TemplateError::TemplateError(const std::string &message, std::string field)
    : std::invalid_argument(message), m_field(std::move(field))
{
}

void CheckTemplate(std::string_view text)
{
    pieces(text);
}

std::string ExpandTemplate(std::string_view text, const ColorCatalog &colors, int entry)
{
    const std::vector<Piece> parts = pieces(text);
    const Rgb color = RgbOf(colors, entry);
    const std::string hex = WebColor(color).substr(1);
    std::optional<Notations> notations;
    const auto notation = [&]() -> const Notations & {
        if (!notations)
            notations = NotationsOf(color);
        return *notations;
    };
    std::string out;
    for (const Piece &p : parts) {
        if (!p.field) {
            out += p.literal;
            continue;
        }
        switch (*p.field) {
        case Field::Percent:
            out += '%';
            break;
        case Field::Red:
            out += std::to_string(color.red);
            break;
        case Field::Green:
            out += std::to_string(color.green);
            break;
        case Field::Blue:
            out += std::to_string(color.blue);
            break;
        case Field::RedFraction:
            out += fraction(color.red);
            break;
        case Field::GreenFraction:
            out += fraction(color.green);
            break;
        case Field::BlueFraction:
            out += fraction(color.blue);
            break;
        case Field::UpperHex:
            for (char c : hex)
                out += c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c;
            break;
        case Field::LowerHex:
            out += hex;
            break;
        case Field::Identifier:
            out += colors.Identifier(entry).view();
            break;
        case Field::ValueText:
            out += colors.ValueText(entry).view();
            break;
        case Field::Number:
            out += std::to_string(color.red * 65536 + color.green * 256 + color.blue);
            break;
        case Field::HslHue:
            out += notation().hslHue;
            break;
        case Field::HslSaturation:
            out += notation().hslSaturation;
            break;
        case Field::HslLightness:
            out += notation().hslLightness;
            break;
        case Field::OklchLightness:
            out += notation().oklchLightness;
            break;
        case Field::OklchChroma:
            out += notation().oklchChroma;
            break;
        case Field::OklchHue:
            out += notation().oklchHue;
            break;
        }
    }
    return out;
}

} // namespace catalog
