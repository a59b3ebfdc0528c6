// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colortemplate.h"

#include "colornotation.h"
#include "colortext.h"
#include "text/excerpt.h"
#include "webnames.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace catalog {

namespace {

// Cuts a template into literal text and fields, then joins the pieces again with each field filled
// in from one catalogue entry. The Fields table ties each written name to an enumerator and a
// meaning; parsing, the error text and the help list all read it, so a new field needs an
// enumerator, a row there and a case in ExpandTemplate. CheckTemplate and ExpandTemplate both go
// through pieces(), so they refuse the same malformed templates with the same errors.
// ExpandTemplate parses the whole text before it writes anything, and computes the costlier colour
// notations only when a field asks for them.
enum class Field
{
    Percent,
    Red,
    Green,
    Blue,
    RedFraction,
    GreenFraction,
    BlueFraction,
    RedHex,
    GreenHex,
    BlueHex,
    UpperRedHex,
    UpperGreenHex,
    UpperBlueHex,
    UpperHex,
    LowerHex,
    Identifier,
    ValueText,
    Number,
    TColorValue,
    CssName,
    HslHue,
    HslSaturation,
    HslLightness,
    OklchLightness,
    OklchChroma,
    OklchHue,
    Hsl,
    Oklch
};

// Fields of one meaning stand together: the list of fields names the
// meaning once after them.
constexpr struct
{
    std::string_view name;
    Field field;
    // Empty only for the percent sign, which both field lists skip and describe in words of their
    // own at the end.
    std::string_view meaning;
} Fields[] = {
    {"r", Field::Red, "0 to 255"},
    {"g", Field::Green, "0 to 255"},
    {"b", Field::Blue, "0 to 255"},
    {"rf", Field::RedFraction, "0 to 1, three places"},
    {"gf", Field::GreenFraction, "0 to 1, three places"},
    {"bf", Field::BlueFraction, "0 to 1, three places"},
    {"rx", Field::RedHex, "two hex digits"},
    {"gx", Field::GreenHex, "two hex digits"},
    {"bx", Field::BlueHex, "two hex digits"},
    {"RX", Field::UpperRedHex, "in upper case"},
    {"GX", Field::UpperGreenHex, "in upper case"},
    {"BX", Field::UpperBlueHex, "in upper case"},
    {"hex", Field::LowerHex, "rrggbb"},
    {"HEX", Field::UpperHex, "RRGGBB"},
    {"id", Field::Identifier, "the identifier"},
    {"value", Field::ValueText, "the value text, $00rrggbb"},
    {"number", Field::Number, "the colour number"},
    {"tcolor", Field::TColorValue, "a TColor, $00BBGGRR"},
    {"css", Field::CssName, "the CSS name"},
    {"h", Field::HslHue, "as in hsl()"},
    {"s", Field::HslSaturation, "as in hsl()"},
    {"l", Field::HslLightness, "as in hsl()"},
    {"L", Field::OklchLightness, "as in oklch()"},
    {"C", Field::OklchChroma, "as in oklch()"},
    {"H", Field::OklchHue, "as in oklch()"},
    {"hsl", Field::Hsl, "the whole notations"},
    {"oklch", Field::Oklch, "the whole notations"},
    {"%", Field::Percent, {}},
};

// Each checked against what its language makes of clCrimson.
constexpr ReadyMadeTemplate ReadyMade[] = {
    {"CSS custom property", "--%css: #%hex;"},
    {"Qt QColor", "QColor(%r, %g, %b)"},
    {"C hex", "0x%hex"},
    {"Pascal TColor", "TColor(%tcolor)"},
    {"Swift", "Color(red: %rf, green: %gf, blue: %bf)"},
    {"Kotlin/Compose", "Color(0xFF%HEX)"},
    {"Python tuple", "(%r, %g, %b)"},
};

// The names alone, short enough for one line of an error.
std::string fieldNames()
{
    std::string names;
    for (const auto &f : Fields)
        if (f.field != Field::Percent) {
            names += names.empty() ? "%" : " %";
            names += f.name;
        }
    return names + ", %{r} and the like before letters, and %% for a percent sign";
}

// ASCII letters alone, whatever the locale: a digit or a byte of a longer UTF-8 character ends a
// field name, so "%r2" is %r followed by a literal 2.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The template's characters as a text field counts them, or why it is
// refused as a whole: not UTF-8 (an overlong form, a surrogate or a code
// point beyond U+10FFFF is not), a C0 or C1 control character (a tab
// too) or DEL.
std::size_t checkedLength(std::string_view text)
{
    // Counts UTF-16 code units, not bytes or code points, to match the unit of MaxTemplateLength.
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative
        // and fail every range test below.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0x80) {
            // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII;
            // 0x80 to 0xBF are continuation bytes and cannot lead.
            if (lead >= 0xC2 && lead <= 0xDF)
                length = 2, code = lead & 0x1F;
            else if (lead >= 0xE0 && lead <= 0xEF)
                length = 3, code = lead & 0x0F;
            else if (lead >= 0xF0 && lead <= 0xF4)
                length = 4, code = lead & 0x07;
            else
                throw TemplateError("the template is not valid UTF-8", {});
            // Must come before the loop below, which reads length - 1 bytes past the lead without
            // checking the end again.
            if (i + length > text.size())
                throw TemplateError("the template is not valid UTF-8", {});
            for (std::size_t k = 1; k < length; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80)
                    throw TemplateError("the template is not valid UTF-8", {});
                // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then
                // 0x20AC, the euro sign.
                code = (code << 6) | (byte(i + k) & 0x3F);
            }
            // The smallest code point that needs this many bytes. E0 80 80 decodes to 0, below
            // 0x800, and is refused as overlong; ED A0 80 gives the surrogate 0xD800, and F4 90 80
            // 80 gives 0x110000, beyond the last code point.
            const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                throw TemplateError("the template is not valid UTF-8", {});
        }
        // Tested on the decoded code point, since the C1 controls 0x80 to 0x9F arrive as two
        // bytes, C2 80 to C2 9F.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            throw TemplateError("the template holds a control character", {});
        units += code >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

// Either a literal or a field: where field is empty, literal holds the text to copy. The literal
// is a view into the template, so pieces must not outlive the text they were cut from.
struct Piece
{
    std::string_view literal;
    std::optional<Field> field;
};

// The template cut into literals and fields, or the error that refuses it.
std::vector<Piece> pieces(std::string_view text)
{
    const std::string tooLong =
        "the template is longer than " + std::to_string(MaxTemplateLength) + " characters";
    // No character is more than four bytes: a longer text is refused
    // before it is read.
    if (text.size() > 4 * MaxTemplateLength)
        throw TemplateError(tooLong, {});
    if (checkedLength(text) > MaxTemplateLength)
        throw TemplateError(tooLong, {});
    std::vector<Piece> result;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t percent = text.find('%', from);
        if (percent == text.npos) {
            result.push_back({text.substr(from), std::nullopt});
            break;
        }
        // Skips the empty literal that would arise where a field starts the text or follows
        // another directly, as in "%r%g".
        if (percent > from)
            result.push_back({text.substr(from, percent - from), std::nullopt});
        const std::string_view rest = text.substr(percent + 1);
        // A field is the whole run of letters after the %, or a name in
        // braces where letters follow it: "%red" is refused, not read as
        // %r and "ed".
        std::string_view name;
        // Characters the field takes after the %, braces included; it differs from the size of
        // name for the braced form and decides where reading goes on.
        std::size_t length = 0;
        // The second % is taken as a field name, so that "%%" finds its row in Fields like any
        // other and does not start a new field.
        if (rest.starts_with('%')) {
            name = "%";
            length = 1;
        } else if (rest.starts_with('{')) {
            const std::size_t close = rest.find('}');
            if (close == rest.npos)
                throw TemplateError("the template's %{ has no closing }", "%{", true);
            // The brace at index 0 is never the closing one, so close is at least 1 and the
            // subtraction cannot wrap. For "%{r}px" close is 2, name is "r" and length is 3, which
            // leaves "px" as a literal.
            name = rest.substr(1, close - 1);
            length = close + 1;
        } else {
            while (length < rest.size() && isLetter(rest[length]))
                ++length;
            name = rest.substr(0, length);
        }
        // Case counts here: "l" is the HSL lightness and "L" the OKLCH one, "hex" and "HEX" differ
        // in their digits.
        const auto known = std::find_if(std::begin(Fields), std::end(Fields),
                                        [&](const auto &f) { return f.name == name; });
        if (known == std::end(Fields)) {
            // Reached by a % at the end or before something like a blank or a digit. "%{}" also
            // has an empty name, but a length of 2, and so is reported below as an unknown field.
            if (name.empty() && length == 0)
                throw TemplateError("the template has a % that starts no field", "%", true);
            std::string field = "%";
            field += rest.substr(0, length);
            std::string why = "the template's field ";
            // The message shows an excerpt, as a run of letters can be nearly as long as the
            // template; the error's field() still gets it whole.
            why += text::VisibleExcerpt(field, 20);
            why += " is unknown";
            throw TemplateError(why, field, true);
        }
        result.push_back({{}, known->field});
        from = percent + 1 + length;
    }
    return result;
}

std::string fraction(int component)
{
    // Dividing by 255.0 keeps the division out of integers: 220 gives 0.8627, to three places
    // 0.863.
    return FixedText(component / 255.0, 3);
}

std::string twoHex(int component, bool upper)
{
    // Two digits and the terminating null; the mask below keeps the value from needing a third
    // digit.
    char text[3];
    std::snprintf(text, sizeof text, upper ? "%02X" : "%02x", component & 0xFF);
    return text;
}

} // namespace

// The list of fields goes only into what(); m_reason keeps the bare message for callers that show
// the list themselves.
TemplateError::TemplateError(const std::string &message, std::string field, bool listFields)
    : std::invalid_argument(listFields ? message + "; fields are " + fieldNames() : message),
      m_field(std::move(field)), m_reason(message)
{
}

std::span<const TemplateField> TemplateFields()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid;
    // its views point at the string literals of Fields.
    static const std::vector<TemplateField> fields = [] {
        std::vector<TemplateField> result;
        for (const auto &f : Fields)
            if (f.field != Field::Percent)
                result.push_back({f.name, f.meaning});
        return result;
    }();
    return fields;
}

// Compares each field's meaning with its neighbours' to find where a group starts and ends: %r, %g
// and %b share one, so they come out as "%r %g %b (0 to 255)", and a comma opens the next group.
std::string TemplateFieldList()
{
    std::string list;
    const std::span<const TemplateField> fields = TemplateFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bool first = i == 0 || fields[i - 1].meaning != fields[i].meaning;
        const bool last = i + 1 == fields.size() || fields[i + 1].meaning != fields[i].meaning;
        if (i > 0)
            list += first ? ", %" : " %";
        else
            list += '%';
        list += fields[i].name;
        if (last) {
            list += " (";
            list += fields[i].meaning;
            list += ')';
        }
    }
    return list + ", %{r} and the like before letters, %% for a percent sign";
}

std::span<const ReadyMadeTemplate> ReadyMadeTemplates()
{
    return ReadyMade;
}

void CheckTemplate(std::string_view text)
{
    // Called for its exceptions alone. No entry is known here, so a template with %css passes and
    // can still fail when it is expanded.
    pieces(text);
}

std::string ExpandTemplate(std::string_view text, const ColorCatalog &colors, int entry)
{
    const std::vector<Piece> parts = pieces(text);
    const Rgb color = RgbOf(colors, entry);
    // WebColor gives "#rrggbb"; the template supplies its own prefix, so the # is dropped.
    const std::string hex = WebColor(color).substr(1);
    std::optional<Notations> notations;
    // Fills the notations on first use and reuses them for later fields of the same call; a
    // template without HSL or OKLCH fields never computes them.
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
        // There is no default: an enumerator without a case would add nothing to the result and
        // raise no error.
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
        case Field::RedHex:
        case Field::UpperRedHex:
            out += twoHex(color.red, *p.field == Field::UpperRedHex);
            break;
        case Field::GreenHex:
        case Field::UpperGreenHex:
            out += twoHex(color.green, *p.field == Field::UpperGreenHex);
            break;
        case Field::BlueHex:
        case Field::UpperBlueHex:
            out += twoHex(color.blue, *p.field == Field::UpperBlueHex);
            break;
        case Field::TColorValue:
            out += TColorText(color);
            break;
        case Field::CssName: {
            const CssCounterpart css = CounterpartOf(colors, entry);
            // Throwing here discards what out holds so far, so the caller never gets a partly
            // filled template.
            if (css.status == CssStatus::None) {
                std::string why = "%css cannot be filled in: ";
                why += colors.Identifier(entry).view();
                why += " has no CSS counterpart";
                throw TemplateError(why, "%css");
            }
            out += css.name;
            break;
        }
        case Field::Hsl:
            out += HslText(notation());
            break;
        case Field::Oklch:
            out += OklchText(notation());
            break;
        case Field::UpperHex:
            // Only a to f move, by the 32 between the ASCII cases; digits stay as they are.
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
            // Red is the highest byte, the order in which ReadColor takes a colour number: 220,
            // 20, 60 gives 14417920 + 5120 + 60 = 14423100.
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
