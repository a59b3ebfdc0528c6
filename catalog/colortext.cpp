// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colortext.h"

#include "colornotation.h"
#include "colorspaces.h"
#include "text/excerpt.h"
#include "webnames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace catalog {

namespace {

// Turns a colour typed as text into an Rgb, trying one notation after another and throwing
// ColorTextError when none fits. ReadColor trims the text, chooses the notation from its first
// characters or punctuation, and leaves names for last. A CSS function goes through readFunction
// to readArguments, which splits and scales the components; readFunction then converts them to
// encoded sRGB, and ReadColor maps or rounds the result. On that path refuse throws a
// NotationError, which ReadColor turns into a ColorTextError with the reason. Nothing is kept
// between calls, and the catalogue is only read.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Narrows the view without copying, so the result points into the caller's characters and must not
// outlive them. Text of nothing but blanks comes back empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// All hexadecimal digits, at most six of them: their value; otherwise -1.
long hexNumber(std::string_view digits)
{
    // Six digits are 24 bits, at most 0xFFFFFF, so the sum below cannot overflow even a 32-bit
    // long.
    if (digits.empty() || digits.size() > 6)
        return -1;
    long value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// Larger than any colour number, as decimalNumber gives it.
constexpr long TooLarge = 0x1000000;

// All decimal digits, leading zeros as many as there are: their value, or
// TooLarge from there on; otherwise -1.
long decimalNumber(std::string_view digits)
{
    if (digits.empty())
        return -1;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        // Held down at every digit, not after the loop, so that a long run of digits cannot
        // overflow: the largest intermediate value is 16777216 * 10 + 9. The loop still goes on,
        // since a later letter must give -1.
        value = std::min(TooLarge, value * 10 + (c - '0'));
    }
    return value;
}

// Red is in the highest of the three bytes: 14423100 is 0xDC143C, which gives 220, 20, 60. Higher
// bits are dropped, so callers check the range first.
Rgb fromNumber(long number)
{
    return {static_cast<int>(number >> 16 & 0xFF), static_cast<int>(number >> 8 & 0xFF),
            static_cast<int>(number & 0xFF)};
}

// Three components 0 to 255, separated by commas, blanks around each.
bool readTriple(std::string_view text, Rgb *color)
{
    int components[3];
    for (int i = 0; i < 3; ++i) {
        // The first two components end at a comma, the last at the end of the text, where another
        // comma would mean a fourth component. The text is cut after each one, so in "220,020,060"
        // the comma is found at 3 both times.
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || (i == 2 && text.find(',') != text.npos))
            return false;
        // An empty component or one with a sign gives -1, so "1,,3" and "-1,2,3" fail.
        const long value = decimalNumber(trimmed(text.substr(0, comma)));
        if (value < 0 || value > 255)
            return false;
        components[i] = static_cast<int>(value);
        // For the last component comma is the size, and remove_prefix must not be given more than
        // the view holds.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    *color = {components[0], components[1], components[2]};
    return true;
}

// One component of a CSS function as written.
struct Component
{
    enum Kind
    {
        Number,
        Percentage,
        Angle, // in degrees
        None,
        TooLarge // a number beyond LargestNumber, whatever its unit
    } kind = Number;
    // For None this is 0, so the value can be used without looking at the kind.
    double value = 0;
};

// Beyond this, a number says nothing about a colour that a smaller one
// would not, and only risks overflow in the conversions.
constexpr double LargestNumber = 1e6;

// The value of a number in the CSS grammar, sign and exponent as written.
// One too small for a double is 0, as CSS reads it (1e-400, and -0 too,
// is plain 0); one too large is infinite. The mantissa has at most
// MaxColorTextLength digits, so only a negative exponent can underflow
// and only a positive one overflow.
double numberValue(std::string_view number, bool negativeExponent)
{
    // from_chars takes no leading '+' and reads in the C locale whatever
    // the process's locale is.
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return negativeExponent ? 0.0 : std::copysign(HUGE_VAL, number.front() == '-' ? -1 : 1);
    return value + 0.0;
}

// A CSS <number>, <percentage>, <angle> or "none"; nothing for anything
// else.
std::optional<Component> readComponent(std::string_view token)
{
    if (FoldCase(token) == "none")
        return Component{Component::None, 0};
    // The CSS number grammar: a sign, digits with an optional fraction
    // (digits after the point), an optional exponent.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    const std::size_t digitsFrom = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    bool any = i > digitsFrom;
    if (i + 1 < token.size() && token[i] == '.' && token[i + 1] >= '0' && token[i + 1] <= '9') {
        ++i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        any = true;
    }
    if (!any)
        return std::nullopt;
    bool negativeExponent = false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-'))
            ++j;
        if (j < token.size() && token[j] >= '0' && token[j] <= '9') {
            negativeExponent = token[i + 1] == '-';
            while (j < token.size() && token[j] >= '0' && token[j] <= '9')
                ++j;
            i = j;
        }
    }
    const double value = numberValue(token.substr(0, i), negativeExponent);
    if (!(std::abs(value) <= LargestNumber))
        return Component{Component::TooLarge, value};
    const std::string unit = FoldCase(token.substr(i));
    if (unit.empty())
        return Component{Component::Number, value};
    if (unit == "%")
        return Component{Component::Percentage, value};
    if (unit == "deg")
        return Component{Component::Angle, value};
    if (unit == "grad")
        return Component{Component::Angle, value * 360 / 400};
    if (unit == "rad")
        return Component{Component::Angle, value * 180 / std::numbers::pi};
    if (unit == "turn")
        return Component{Component::Angle, value * 360};
    return std::nullopt;
}

// What a function takes in each place: numbers, percentages (100% being
// the number given), angles.
struct Place
{
    const char *name;
    double hundredPercent; // 0: no percentage
    // True for the hue, which is also exempt from the rule that comma-separated components be all
    // numbers or all percentages.
    bool angle;
};

// What readArguments hands back: percentages are scaled and angles in degrees, but the three
// components are not clamped, which is left to the caller. The alpha is clamped already.
struct Parsed
{
    Triple values{};
    std::optional<double> alpha;
};

// Carries a reason up to ReadColor, which has the original text and makes a ColorTextError of it.
// It does not derive from std::exception, so it must not get past ReadColor.
class NotationError
{
public:
    std::string reason;
};

// Never returns, and readArguments counts on that: it dereferences a component right after the
// checks that call this.
[[noreturn]] void refuse(std::string_view notation, const std::string &why)
{
    throw NotationError{std::string(notation) + "(): " + why};
}

// Words what the check in readArguments accepts for a place, so the two must change together.
std::string expected(const Place &place, bool legacyPercentage)
{
    if (place.angle)
        return "a number or an angle";
    if (legacyPercentage)
        return "a percentage";
    return place.hundredPercent > 0 ? "a number or a percentage" : "a number";
}

// The three components and the optional alpha of "name(arguments)", in
// the space-separated syntax (with "/ alpha") or, where legacy allows,
// the comma-separated one.
Parsed readArguments(std::string_view notation, std::string_view arguments,
                     const std::array<Place, 3> &places, bool legacyAllowed,
                     bool legacyPercentages = false)
{
    std::vector<std::string_view> tokens;
    bool commas = arguments.find(',') != arguments.npos;
    std::size_t slash = std::string_view::npos; // index in tokens
    if (commas) {
        if (!legacyAllowed)
            refuse(notation, "separate the components with blanks, not commas");
        if (arguments.find('/') != arguments.npos)
            refuse(notation, "with commas, the alpha follows a comma, not a slash");
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = arguments.find(',', from);
            const std::string_view item = trimmed(
                arguments.substr(from, comma == arguments.npos ? arguments.npos : comma - from));
            if (item.empty() || std::any_of(item.begin(), item.end(), isBlank))
                refuse(notation, "give each component once between the commas");
            tokens.push_back(item);
            if (comma == arguments.npos)
                break;
            from = comma + 1;
        }
    } else {
        std::size_t i = 0;
        while (i < arguments.size()) {
            if (isBlank(arguments[i])) {
                ++i;
                continue;
            }
            if (arguments[i] == '/') {
                if (slash != std::string_view::npos)
                    refuse(notation, "give one slash, before the alpha");
                slash = tokens.size();
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < arguments.size() && !isBlank(arguments[j]) && arguments[j] != '/')
                ++j;
            tokens.push_back(arguments.substr(i, j - i));
            i = j;
        }
        if (slash != std::string_view::npos && (slash != 3 || tokens.size() != 4))
            refuse(notation, "give three components, then the alpha after the slash");
    }
    if (tokens.size() < 3 || tokens.size() > 4 || (!commas && tokens.size() == 4 && slash != 3))
        refuse(notation, "give three components and an optional alpha");
    Parsed parsed;
    std::optional<Component::Kind> legacyKind;
    for (std::size_t i = 0; i < 3; ++i) {
        const Place &place = places[i];
        const std::optional<Component> c = readComponent(tokens[i]);
        const bool wantPercentage = commas && legacyPercentages && !place.angle;
        if (c && c->kind == Component::TooLarge)
            refuse(notation, std::string("the ") + place.name + " is beyond a million");
        const bool ok = c && (c->kind == Component::Number       ? !wantPercentage
                              : c->kind == Component::Percentage ? place.hundredPercent > 0
                              : c->kind == Component::Angle      ? place.angle
                                                                 : !commas);
        if (!ok)
            refuse(notation, std::string("the ") + place.name + " must be " +
                                 expected(place, wantPercentage));
        if (commas && !place.angle) {
            if (legacyKind && *legacyKind != c->kind)
                refuse(notation, "give the components all as numbers or all as percentages");
            legacyKind = c->kind;
        }
        parsed.values[i] =
            c->kind == Component::Percentage ? c->value * place.hundredPercent / 100 : c->value;
    }
    if (tokens.size() == 4) {
        const std::optional<Component> a = readComponent(tokens[3]);
        if (a && a->kind == Component::TooLarge)
            refuse(notation, "the alpha is beyond a million");
        if (!a || a->kind == Component::Angle || (commas && a->kind == Component::None))
            refuse(notation, "the alpha must be a number or a percentage");
        // Adding 0 makes an alpha of -0 plain 0.
        parsed.alpha =
            std::clamp(a->kind == Component::Percentage ? a->value / 100 : a->value, 0.0, 1.0) +
            0.0;
    }
    return parsed;
}

// lab() and lch(), oklab() and oklch(): the lightness clamped to 0 to
// lightness, a negative chroma taken as none, the polar form made
// rectangular; a and b, or the chroma, are a percentage of the reference
// given.
Parsed readLab(const std::string &name, std::string_view arguments, bool polar, double lightness,
               double ab, double chroma)
{
    constexpr Place Hue{"hue", 0, true};
    // The final false refuses commas for all four functions. Percentages come back scaled: 50% for
    // a in lab() is 62.5, and 50% chroma in lch() is 75.
    Parsed p = readArguments(name, arguments,
                             polar ? std::array<Place, 3>{{{"lightness", lightness, false},
                                                           {"chroma", chroma, false},
                                                           Hue}}
                                   : std::array<Place, 3>{{{"lightness", lightness, false},
                                                           {"a", ab, false},
                                                           {"b", ab, false}}},
                             false);
    p.values[0] = std::clamp(p.values[0], 0.0, lightness);
    // The chroma is clamped before the conversion, because afterwards it is spread over two
    // coordinates. The callers get the same rectangular form for both notations.
    if (polar)
        p.values = RectangularFromPolar({p.values[0], std::max(0.0, p.values[1]), p.values[2]});
    return p;
}

struct FunctionColor
{
    Triple srgb; // encoded, possibly outside 0 to 1
    // The colour in OKLab, converted from the function's own space, for
    // the gamut mapping; none where CSS clamps the function instead.
    std::optional<Triple> oklab;
    std::optional<double> alpha;
};

// The colour spaces color() takes, each to CIE XYZ at D65 from its
// components.
struct PredefinedSpace
{
    std::string_view name;
    Triple (*xyz)(const Triple &components);
    bool rgb = true; // its components are red, green and blue, not X, Y and Z
};

constexpr PredefinedSpace PredefinedSpaces[] = {
    {"srgb", [](const Triple &c) { return XyzFromLinearSrgb(LinearFromEncoded(c)); }},
    {"srgb-linear", XyzFromLinearSrgb},
    {"display-p3", [](const Triple &c) { return XyzFromLinearDisplayP3(LinearFromEncoded(c)); }},
    {"a98-rgb", XyzFromA98Rgb},
    {"prophoto-rgb", [](const Triple &c) { return XyzD65FromXyzD50(XyzD50FromProPhotoRgb(c)); }},
    {"rec2020", XyzFromRec2020},
    {"xyz", [](const Triple &c) { return c; }, false},
    {"xyz-d50", XyzD65FromXyzD50, false},
    {"xyz-d65", [](const Triple &c) { return c; }, false},
};

std::string predefinedSpaceNames()
{
    std::string names;
    for (std::size_t i = 0; i < std::size(PredefinedSpaces); ++i) {
        names += i == 0 ? "" : i + 1 == std::size(PredefinedSpaces) ? " or " : ", ";
        names += PredefinedSpaces[i].name;
    }
    return names;
}

FunctionColor mappedFromXyz(const Triple &xyz, std::optional<double> alpha)
{
    return {EncodedFromLinear(LinearSrgbFromXyz(xyz)), OklabFromXyz(xyz), alpha};
}

// A CSS function by its name; nothing for a name that is none.
std::optional<FunctionColor> readFunction(const std::string &name, std::string_view arguments)
{
    constexpr Place Hue{"hue", 0, true};
    if (name == "rgb" || name == "rgba") {
        const Parsed p = readArguments(
            name, arguments, {{{"red", 255, false}, {"green", 255, false}, {"blue", 255, false}}},
            true);
        return FunctionColor{
            {p.values[0] / 255, p.values[1] / 255, p.values[2] / 255}, std::nullopt, p.alpha};
    }
    if (name == "hsl" || name == "hsla") {
        const Parsed p = readArguments(
            name, arguments, {{Hue, {"saturation", 100, false}, {"lightness", 100, false}}}, true,
            true);
        return FunctionColor{SrgbFromHsl({p.values[0], std::clamp(p.values[1], 0.0, 100.0),
                                          std::clamp(p.values[2], 0.0, 100.0)}),
                             std::nullopt, p.alpha};
    }
    if (name == "hwb") {
        const Parsed p = readArguments(
            name, arguments, {{Hue, {"whiteness", 100, false}, {"blackness", 100, false}}}, false);
        return FunctionColor{SrgbFromHwb({p.values[0], std::clamp(p.values[1], 0.0, 100.0),
                                          std::clamp(p.values[2], 0.0, 100.0)}),
                             std::nullopt, p.alpha};
    }
    if (name == "lab" || name == "lch") {
        const Parsed p = readLab(name, arguments, name == "lch", 100, 125, 150);
        return mappedFromXyz(XyzD65FromXyzD50(XyzD50FromLab(p.values)), p.alpha);
    }
    if (name == "oklab" || name == "oklch") {
        const Parsed p = readLab(name, arguments, name == "oklch", 1, 0.4, 0.4);
        return FunctionColor{SrgbFromOklab(p.values), p.values, p.alpha};
    }
    if (name == "color") {
        const std::string_view rest = trimmed(arguments);
        std::size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end]) && rest[end] != '/')
            ++end;
        const std::string space = FoldCase(rest.substr(0, end));
        const auto known = std::find_if(std::begin(PredefinedSpaces), std::end(PredefinedSpaces),
                                        [&](const PredefinedSpace &s) { return s.name == space; });
        if (known == std::end(PredefinedSpaces))
            refuse(name, "the colour space must be " + predefinedSpaceNames());
        const Parsed p = readArguments(
            name, rest.substr(end),
            known->rgb
                ? std::array<Place, 3>{{{"red", 1, false}, {"green", 1, false}, {"blue", 1, false}}}
                : std::array<Place, 3>{{{"X", 1, false}, {"Y", 1, false}, {"Z", 1, false}}},
            false);
        FunctionColor f = mappedFromXyz(known->xyz(p.values), p.alpha);
        // sRGB as written, not back from XYZ: 0.5 is exactly a half step.
        if (known->name == "srgb")
            f.srgb = p.values;
        return f;
    }
    return std::nullopt;
}

// A name of the catalogue, of CSS or of X11, blanks and case ignored.
std::optional<Rgb> readName(const std::string &folded, const ColorCatalog &colors)
{
    std::string name = folded;
    std::erase(name, ' ');
    if (name.empty())
        return std::nullopt;
    for (int entry = 1; entry <= colors.Count(); ++entry) {
        const std::string identifier = FoldCase(colors.Identifier(entry).view());
        if (identifier == name ||
            (identifier.size() > 2 && identifier.starts_with("cl") && identifier.substr(2) == name))
            return RgbOf(colors, entry);
    }
    // After the constants, so that a constant wins over a web colour of
    // its name (mediumpurple is clMediumPurple), and CSS over X11, whose
    // gray, green, maroon and purple are other colours.
    if (const std::optional<Rgb> css = CssColor(name))
        return css;
    return X11Color(name);
}

} // namespace

namespace {

// The text quoted, then why: appended to one string, never prepended.
std::string message(std::string_view text, std::string_view separator, const std::string &why)
{
    std::string m = "\"";
    m += text::VisibleExcerpt(text);
    m += "\" is not a colour";
    m += separator;
    m += why;
    return m;
}

} // namespace

std::string ColorTextForms()
{
    return "#rgb, #rrggbb, rgb(r, g, b), a CSS Color 4 function (hsl(), hwb(), lab(), lch(), "
           "oklab(), oklch(), color(space r g b)), transparent, r,g,b, $00rrggbb, a colour "
           "number from 0 to 16777215, an identifier (clCrimson), a CSS name (rebeccapurple) or "
           "an X11 name (navajo white)";
}

// The base class is built before m_text, so the message is made from the parameter. m_text keeps
// the whole text, of which the message shows an excerpt.
ColorTextError::ColorTextError(std::string_view text)
    : std::invalid_argument(message(text, "; give ", ColorTextForms())), m_text(text)
{
}

ColorTextError::ColorTextError(std::string_view text, const std::string &reason)
    : std::invalid_argument(message(text, ": ", text::VisibleExcerpt(reason, 200))), m_text(text)
{
}

ColorReading ReadColor(std::string_view original, const ColorCatalog &colors)
{
    const std::string_view text = trimmed(original);
    // No colour text is longer: a megabyte pasted by mistake is refused at
    // once rather than compared with every identifier.
    if (text.size() > MaxColorTextLength)
        throw ColorTextError(original);
    Rgb color;
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const std::size_t n = digits.size();
        if ((n == 3 || n == 4 || n == 6 || n == 8) &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; })) {
            ColorReading reading;
            const bool shortForm = n <= 4;
            const auto component = [&](std::size_t i) {
                return shortForm ? hexDigit(digits[i]) * 17
                                 : hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]);
            };
            reading.color = {component(0), component(1), component(2)};
            if (n == 4 || n == 8)
                reading.alpha = component(3) / 255.0;
            return reading;
        }
        throw ColorTextError(original);
    }
    if (text.size() == 9 && text.substr(0, 3) == "$00") {
        const long value = hexNumber(text.substr(3));
        if (value >= 0)
            return {fromNumber(value), std::nullopt, false};
        throw ColorTextError(original);
    }
    const std::string folded = FoldCase(text);
    if (const std::size_t open = folded.find('(');
        open != folded.npos && open > 0 &&
        std::all_of(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(open),
                    [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; })) {
        const std::string name = folded.substr(0, open);
        try {
            if (folded.back() != ')')
                refuse(name, "the closing parenthesis is missing");
            const std::optional<FunctionColor> f =
                readFunction(name, text.substr(open + 1, text.size() - open - 2));
            if (!f)
                throw ColorTextError(original);
            ColorReading reading;
            reading.alpha = f->alpha;
            if (f->oklab) {
                const GamutMapped m = MapIntoSrgb(f->srgb, *f->oklab);
                reading.color = RoundedSrgb(m.srgb);
                reading.mapped = m.mapped;
            } else {
                reading.color = RoundedSrgb(f->srgb);
            }
            return reading;
        } catch (const NotationError &error) {
            throw ColorTextError(original, error.reason);
        }
    }
    if (text.find(',') != text.npos) {
        if (readTriple(text, &color))
            return {color, std::nullopt, false};
        throw ColorTextError(original);
    }
    if (const long number = decimalNumber(text); number >= 0) {
        if (number <= 0xFFFFFF)
            return {fromNumber(number), std::nullopt, false};
        throw ColorTextError(original);
    }
    // CSS's two keywords beside the names: transparent is black with no
    // opacity, and the current colour is that of the text an element
    // inherits, which a palette does not have.
    if (folded == "transparent")
        return {{0, 0, 0}, 0.0, false};
    if (folded == "currentcolor")
        throw ColorTextError(original, "currentcolor is the colour of the text around it, and a "
                                       "palette has none");
    if (const std::optional<Rgb> named = readName(folded, colors))
        return {*named, std::nullopt, false};
    throw ColorTextError(original);
}

Rgb ReadColorText(std::string_view text, const ColorCatalog &colors)
{
    return ReadColor(text, colors).color;
}

std::string AlphaNote(const ColorReading &reading)
{
    if (!reading.alpha || *reading.alpha >= 1)
        return {};
    return "alpha " + DecimalText(*reading.alpha * 100, 1) + "% ignored";
}

// The entry is not checked here; the loops that call this run from 1 to Count().
Rgb RgbOf(const ColorCatalog &colors, int entry)
{
    return {colors.Red(entry), colors.Green(entry), colors.Blue(entry)};
}

std::string FoldCase(std::string_view text)
{
    std::string result(text);
    // Bytes outside A to Z are kept, so UTF-8 text stays whole and the length does not change, on
    // which ReadColor's positions depend.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return result;
}

std::string WebColor(const Rgb &color)
{
    // Room for the hash, six digits and the terminating zero. The masks hold each component to two
    // digits, so the text fits: 220, 20, 60 gives #dc143c.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red & 0xFF, color.green & 0xFF,
                  color.blue & 0xFF);
    return text;
}

} // namespace catalog
