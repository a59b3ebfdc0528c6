// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Each form a language writes a colour in, with the colour its published
// definition gives it:
//   CSS Color Module Level 4, 5.2 "The RGB hexadecimal notations": #rgb,
//     #rgba, #rrggbb, #rrggbbaa, the alpha last; 4 the functions.
//   Qt's QColor documentation: setNamedColor/fromString read "#RGB",
//     "#RRGGBB", "#AARRGGBB" (the alpha first), "#RRRGGGBBB" and
//     "#RRRRGGGGBBBB" (12 and 16 bits a component), no four digits; QColor(QRgb) and
//     fromRgb(QRgb) ignore the alpha of the QRgb, fromRgba(QRgb) keeps it;
//     qRgb(r, g, b) and qRgba(r, g, b, a).
//   Android's "Color" resource documentation: #RGB, #ARGB, #RRGGBB,
//     #AARRGGBB, the alpha first; android.graphics.Color.parseColor reads
//     #RRGGBB and #AARRGGBB.
//   Jetpack Compose's Color(Long): 0xAARRGGBB.
//   Apple's UIColor(red:green:blue:alpha:) and SwiftUI's
//     Color(red:green:blue:opacity:): components from 0 to 1.
//   Delphi's and Lazarus's TColor: $00BBGGRR, red in the low byte; a high
//     byte of $FF a system colour (clBtnFace = $FF00000F, -16777201 in a
//     form), RGB(r, g, b) a TColor.
//   matplotlib's and the web's "#rrggbbaa" for Python and JavaScript.

#include "catalog/builtincolors.h"
#include "scan/language.h"
#include "scan/lineindex.h"
#include "scan/literal.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using scan::Language;

// Checks how colour literals are found in source text, how their offsets turn into lines and
// columns, and how a path selects a language. Each row of the large table is a snippet run through
// the recogniser in one language, with either the single literal expected from it or none. The
// later tables ask the line index for columns in three units and look up languages by file name.
// The offsets a literal carries are the ones the line index takes, which the test with two
// literals exercises together. Tests share only constant tables, so their order does not matter.
struct Form
{
    // Becomes part of the test's name, so it has to be unique and keep to letters, digits and
    // underscores.
    const char *name;
    // Decides how the same digits are read. Eight hex digits end with the alpha in CSS but start
    // with it inside QColor, and a red of 1 is 1 of 255 in Kotlin's integer form but full red in
    // Swift.
    Language language;
    // UTF-16, as QString holds it, so a literal's offsets can be checked against the string
    // without conversion.
    const char16_t *source;
    // The literal as it stands in the source; nullptr: no literal at all.
    const char16_t *literal;
    // In red, green, blue order, whatever order the source uses. Rows without a literal leave it
    // empty and it is not compared. For a system colour it holds the low bytes as read: $FF00000F
    // gives {15, 0, 0}.
    catalog::Rgb color;
    // None and opaque are different results: a plain #dc143c must carry no alpha, while rgba(220,
    // 20, 60, 1) must carry 1.0. Zero is a real alpha too, as in the qRgba row, so only a negative
    // value can mark its absence.
    double alpha = -1; // -1: the literal gives none
    // Set when the high byte is $FF. A form may write the same value as a signed decimal:
    // -16777201 plus 2 to the 32nd is 4278190095, which is $FF00000F.
    bool systemColor = false;
    // True where the literal gives a name its value: a CSS custom property, an SCSS or Less
    // variable, a Pascal constant. Using a colour in an ordinary property or assignment leaves it
    // false.
    bool definition = false;
    // An ignore mark does not remove the literal; it is still returned with its colour and only
    // flagged. A mark for the whole file counts near the top, but not after the long run of blank
    // lines in the row named too late.
    bool ignored = false;
    // An input, unlike the fields before it: it is passed to the recogniser as an option. The same
    // crimson snippet appears twice, giving no literal without it and {220, 20, 60} with it.
    bool cssNames = false;
};

// GoogleTest prints a failing parameter through this function, found by argument-dependent lookup
// in the namespace of Form. Without it the output would be the struct's bytes.
void PrintTo(const Form &form, std::ostream *out)
{
    *out << form.name;
}

// An alpha byte as a fraction: 0x80 is 128 / 255, about 0.50196, and so not the 0.5 that 50%
// gives. A single hex digit is doubled first, so 8 becomes 0x88, and 136 / 255 is exactly the 8 /
// 15 written in the rows for short notations.
constexpr double a8(int byte)
{
    return byte / 255.0;
}

// Values are positional, so a row that sets a late flag has to spell out everything before it; the
// lone true at the end of -1, false, false, false, true is cssNames. Some numbers worked out: the
// form's decimal 3937500 is $3C14DC, so red is the low byte 220, green 20 and blue 60. Compose's
// 0xDC143C leaves the top byte at zero, hence alpha 0.0. A component of 0.2 is 51 of 255. Many
// forms have a near twin that must give nothing, such as the same text in a comment or a string.
const Form Forms[] = {
    // CSS Color 4, 5.2
    {"css_hex_rgb", Language::Css, u"a { color: #f00; }", u"#f00", {255, 0, 0}},
    {"css_hex_rgba_alpha_last",
     Language::Css,
     u"a { color: #f008 }",
     u"#f008",
     {255, 0, 0},
     8 / 15.0},
    {"css_hex_rrggbb", Language::Css, u"a{color:#DC143C}", u"#DC143C", {220, 20, 60}},
    {"css_hex_rrggbbaa_alpha_last",
     Language::Css,
     u"a { color: #dc143c80 }",
     u"#dc143c80",
     {220, 20, 60},
     a8(0x80)},
    {"css_five_digits_no_colour", Language::Css, u"a { color: #dc143 }", nullptr, {}},
    // CSS Color 4, 5.1 and 8
    {"css_rgb_function_with_alpha",
     Language::Css,
     u"a { color: rgb(220 20 60 / 50%) }",
     u"rgb(220 20 60 / 50%)",
     {220, 20, 60},
     0.5},
    {"css_legacy_rgba",
     Language::Css,
     u"a { color: rgba(220, 20, 60, 1) }",
     u"rgba(220, 20, 60, 1)",
     {220, 20, 60},
     1.0},
    {"css_hsl_red",
     Language::Css,
     u"a { color: hsl(0 100% 50%); }",
     u"hsl(0 100% 50%)",
     {255, 0, 0}},
    {"css_var_not_readable", Language::Css, u"a { color: rgb(var(--r) 0 0) }", nullptr, {}},
    {"css_id_selector_not_a_colour", Language::Css, u"#add { margin: 0 }", nullptr, {}},
    {"css_url_fragment_not_a_colour", Language::Css, u"a { fill: url(#fade) }", nullptr, {}},
    {"css_in_comment_not_read", Language::Css, u"/* a { color: #fff } */", nullptr, {}},
    {"css_in_string_not_read", Language::Css, u"a::after { content: \"#fff\" }", nullptr, {}},
    {"css_name_only_when_asked", Language::Css, u"a { color: crimson }", nullptr, {}},
    {"css_name_when_asked",
     Language::Css,
     u"a { color: crimson }",
     u"crimson",
     {220, 20, 60},
     -1,
     false,
     false,
     false,
     true},
    {"css_custom_property_is_definition",
     Language::Css,
     u":root { --brand: #dc143c; }",
     u"#dc143c",
     {220, 20, 60},
     -1,
     false,
     true},
    {"scss_variable_is_definition",
     Language::Scss,
     u"$brand: #dc143c;",
     u"#dc143c",
     {220, 20, 60},
     -1,
     false,
     true},
    {"scss_line_comment_not_read", Language::Scss, u"// $brand: #dc143c;", nullptr, {}},
    {"less_variable_is_definition",
     Language::Less,
     u"@brand: #dc143c;",
     u"#dc143c",
     {220, 20, 60},
     -1,
     false,
     true},
    {"css_ignore_comment_on_line",
     Language::Css,
     u"a { color: #dc143c; } /* colorpalette-ignore */",
     u"#dc143c",
     {220, 20, 60},
     -1,
     false,
     false,
     true},
    {"css_ignore_file_at_top",
     Language::Css,
     u"/* colorpalette-ignore-file */\na { color: #dc143c; }",
     u"#dc143c",
     {220, 20, 60},
     -1,
     false,
     false,
     true},
    {"css_ignore_file_too_late_not_honoured",
     Language::Css,
     u"\n\n\n\n\n\n\n\n\n\n\n/* colorpalette-ignore-file */\na { color: #dc143c; }",
     u"#dc143c",
     {220, 20, 60}},
    {"html_attribute", Language::Html, u"<font color=\"#ff0000\">", u"#ff0000", {255, 0, 0}},
    {"html_fragment_not_a_colour", Language::Html, u"<a href=\"#add\">", nullptr, {}},
    {"html_character_reference_not_a_colour", Language::Html, u"<p>&#123;</p>", nullptr, {}},
    {"html_comment_not_read", Language::Html, u"<!-- <font color=\"#ff0000\"> -->", nullptr, {}},
    {"html_slash_star_in_text_is_text",
     Language::Html,
     u"<p>src/*.css</p><p style=\"color: #ff0000\">",
     u"#ff0000",
     {255, 0, 0}},
    {"html_style_comment_not_read",
     Language::Html,
     u"<style>/* a { color: #ff0000 } */</style>",
     nullptr,
     {}},
    {"html_style_comment_ends_at_its_close",
     Language::Html,
     u"<STYLE>/* x */ a { color: #ff0000 }</STYLE>",
     u"#ff0000",
     {255, 0, 0}},
    {"html_style_comment_ignore_mark",
     Language::Html,
     u"<style>a { color: #f00 } /* colorpalette-ignore */</style>",
     u"#f00",
     {255, 0, 0},
     -1,
     false,
     false,
     true},
    {"svg_slash_star_in_text_is_text",
     Language::Svg,
     u"<svg><text>a/*b</text><rect fill=\"#ff0000\"/></svg>",
     u"#ff0000",
     {255, 0, 0}},
    {"svg_fill_rgb",
     Language::Svg,
     u"<rect fill=\"rgb(0, 0, 255)\"/>",
     u"rgb(0, 0, 255)",
     {0, 0, 255}},
    {"svg_name_when_asked",
     Language::Svg,
     u"<rect fill=\"navy\"/>",
     u"navy",
     {0, 0, 128},
     -1,
     false,
     false,
     false,
     true},
    // Qt's QColor
    {"qt_components",
     Language::Cpp,
     u"auto c = QColor(220, 20, 60);",
     u"QColor(220, 20, 60)",
     {220, 20, 60}},
    {"qt_components_with_alpha",
     Language::Cpp,
     u"QColor(220, 20, 60, 128)",
     u"QColor(220, 20, 60, 128)",
     {220, 20, 60},
     a8(128)},
    {"qt_name_aarrggbb_alpha_first",
     Language::Cpp,
     u"QColor(\"#80dc143c\")",
     u"QColor(\"#80dc143c\")",
     {220, 20, 60},
     a8(0x80)},
    // 0xdc0 / 0xfff of 255 is 219.2, 0x140 19.9, 0x3c0 59.8; 0xdcdc /
    // 0xffff 220.0, 0x1414 20.0, 0x3c3c 60.0.
    {"qt_name_rrrgggbbb_12_bits",
     Language::Cpp,
     u"QColor(\"#dc01403c0\")",
     u"QColor(\"#dc01403c0\")",
     {219, 20, 60}},
    {"qt_name_rrrrggggbbbb_16_bits",
     Language::Cpp,
     u"QColor(\"#DCDC14143C3C\")",
     u"QColor(\"#DCDC14143C3C\")",
     {220, 20, 60}},
    {"qt_name_argb_no_colour", Language::Cpp, u"QColor(\"#8f00\")", nullptr, {}},
    {"qt_name_in_qstringliteral",
     Language::Cpp,
     u"QColor(QStringLiteral(\"#dc143c\"))",
     u"QColor(QStringLiteral(\"#dc143c\"))",
     {220, 20, 60}},
    {"qt_name_svg_when_asked",
     Language::Cpp,
     u"QColor(\"crimson\")",
     u"QColor(\"crimson\")",
     {220, 20, 60},
     -1,
     false,
     false,
     false,
     true},
    {"qt_name_svg_not_unasked", Language::Cpp, u"QColor(\"crimson\")", nullptr, {}},
    {"qt_qrgb_alpha_ignored",
     Language::Cpp,
     u"QColor(0x80dc143c)",
     u"QColor(0x80dc143c)",
     {220, 20, 60}},
    {"qt_fromrgb_qrgb_alpha_ignored",
     Language::Cpp,
     u"QColor::fromRgb(0xdc143c)",
     u"QColor::fromRgb(0xdc143c)",
     {220, 20, 60}},
    {"qt_fromrgba_qrgb_alpha_kept",
     Language::Cpp,
     u"QColor::fromRgba(0x80dc143cu)",
     u"QColor::fromRgba(0x80dc143cu)",
     {220, 20, 60},
     a8(0x80)},
    {"qt_qrgb", Language::Cpp, u"QRgb x = qRgb(220, 20, 60);", u"qRgb(220, 20, 60)", {220, 20, 60}},
    {"qt_qrgba",
     Language::Cpp,
     u"qRgba(220, 20, 60, 0)",
     u"qRgba(220, 20, 60, 0)",
     {220, 20, 60},
     0.0},
    {"qt_braces", Language::Cpp, u"QColor{220, 20, 60}", u"QColor{220, 20, 60}", {220, 20, 60}},
    {"cpp_bare_number_no_colour", Language::Cpp, u"int mask = 0xdc143c;", nullptr, {}},
    {"cpp_in_comment_not_read", Language::Cpp, u"// QColor(220, 20, 60)", nullptr, {}},
    {"cpp_in_string_not_read", Language::Cpp, u"puts(\"QColor(220, 20, 60)\");", nullptr, {}},
    {"cpp_variable_not_readable", Language::Cpp, u"QColor(r, g, b)", nullptr, {}},
    // Android's colour resources and Kotlin
    {"android_resource_aarrggbb_alpha_first",
     Language::AndroidXml,
     u"<color name=\"brand\">#80dc143c</color>",
     u"#80dc143c",
     {220, 20, 60},
     a8(0x80)},
    {"android_resource_argb_alpha_first",
     Language::AndroidXml,
     u"<color name=\"brand\">#8f00</color>",
     u"#8f00",
     {255, 0, 0},
     8 / 15.0},
    {"android_attribute",
     Language::AndroidXml,
     u"<View android:background=\"#dc143c\"/>",
     u"#dc143c",
     {220, 20, 60}},
    {"kotlin_compose_argb",
     Language::Kotlin,
     u"val c = Color(0xFFDC143C)",
     u"Color(0xFFDC143C)",
     {220, 20, 60},
     1.0},
    {"kotlin_compose_argb_digits_grouped",
     Language::Kotlin,
     u"val c = Color(0xFF_DC_14_3C)",
     u"Color(0xFF_DC_14_3C)",
     {220, 20, 60},
     1.0},
    {"kotlin_compose_six_digits_transparent",
     Language::Kotlin,
     u"Color(0xDC143C)",
     u"Color(0xDC143C)",
     {220, 20, 60},
     0.0},
    {"kotlin_parsecolor_aarrggbb",
     Language::Kotlin,
     u"Color.parseColor(\"#80dc143c\")",
     u"#80dc143c",
     {220, 20, 60},
     a8(0x80)},
    {"kotlin_compose_fractions",
     Language::Kotlin,
     u"Color(red = 1f, green = 0f, blue = 0.2f)",
     u"Color(red = 1f, green = 0f, blue = 0.2f)",
     {255, 0, 51}},
    // Compose's Color(red: Int, green: Int, blue: Int, alpha: Int): 0 to 255.
    {"kotlin_compose_integers",
     Language::Kotlin,
     u"Color(red = 220, green = 20, blue = 60)",
     u"Color(red = 220, green = 20, blue = 60)",
     {220, 20, 60}},
    {"kotlin_compose_integer_one_is_not_full",
     Language::Kotlin,
     u"Color(red = 1, green = 0, blue = 0)",
     u"Color(red = 1, green = 0, blue = 0)",
     {1, 0, 0}},
    {"kotlin_compose_hex_integers_with_alpha",
     Language::Kotlin,
     u"Color(red = 0xDC, green = 0x14, blue = 0x3C, alpha = 0x80)",
     u"Color(red = 0xDC, green = 0x14, blue = 0x3C, alpha = 0x80)",
     {220, 20, 60},
     a8(0x80)},
    {"kotlin_compose_mixed_no_colour",
     Language::Kotlin,
     u"Color(red = 1, green = 0f, blue = 0f)",
     nullptr,
     {}},
    // Swift
    {"swift_integer_one_is_full",
     Language::Swift,
     u"Color(red: 1, green: 0, blue: 0)",
     u"Color(red: 1, green: 0, blue: 0)",
     {255, 0, 0}},
    {"swift_uicolor_fractions",
     Language::Swift,
     u"UIColor(red: 220/255, green: 20/255, blue: 60/255, alpha: 1)",
     u"UIColor(red: 220/255, green: 20/255, blue: 60/255, alpha: 1)",
     {220, 20, 60},
     1.0},
    {"swiftui_color_opacity",
     Language::Swift,
     u"Color(red: 1.0, green: 0.0, blue: 0.2, opacity: 0.5)",
     u"Color(red: 1.0, green: 0.0, blue: 0.2, opacity: 0.5)",
     {255, 0, 51},
     0.5},
    {"swift_multi_line_string_is_text",
     Language::Swift,
     u"let doc = \"\"\"\n  Write \"#dc143c\" here\n  \"\"\"\n",
     nullptr,
     {}},
    {"swift_after_multi_line_string",
     Language::Swift,
     u"let doc = \"\"\"\n  a \"quote\n  \"\"\"; let c = \"#dc143c\"",
     u"#dc143c",
     {220, 20, 60}},
    {"swift_string", Language::Swift, u"let hex = \"#dc143c\"", u"#dc143c", {220, 20, 60}},
    // Python and JavaScript
    {"python_string_rrggbbaa_alpha_last",
     Language::Python,
     u"color = '#dc143c80'",
     u"#dc143c80",
     {220, 20, 60},
     a8(0x80)},
    {"python_comment_not_read", Language::Python, u"# color = '#dc143c'", nullptr, {}},
    {"python_string_with_more_not_a_colour",
     Language::Python,
     u"s = '#dc143c is red'",
     nullptr,
     {}},
    {"javascript_string",
     Language::JavaScript,
     u"el.style.color = \"#dc143c\";",
     u"#dc143c",
     {220, 20, 60}},
    {"typescript_template_string",
     Language::TypeScript,
     u"const c = `#f00`;",
     u"#f00",
     {255, 0, 0}},
    {"javascript_ignore_comment",
     Language::JavaScript,
     u"const c = '#f00'; // colorpalette-ignore",
     u"#f00",
     {255, 0, 0},
     -1,
     false,
     false,
     true},
    // Delphi and Lazarus
    {"pascal_assignment_bbggrr",
     Language::Pascal,
     u"Shape1.Brush.Color := $003C14DC;",
     u"$003C14DC",
     {220, 20, 60}},
    {"pascal_short_hex_is_red", Language::Pascal, u"Color := $FF;", u"$FF", {255, 0, 0}},
    {"pascal_tcolor_cast",
     Language::Pascal,
     u"Canvas.Pen.Color := TColor($00FF0000);",
     u"$00FF0000",
     {0, 0, 255}},
    {"pascal_system_colour",
     Language::Pascal,
     u"Color := $FF00000F;",
     u"$FF00000F",
     {15, 0, 0},
     -1,
     true},
    {"pascal_rgb_function",
     Language::Pascal,
     u"Font.Color := RGB(220, 20, 60);",
     u"RGB(220, 20, 60)",
     {220, 20, 60}},
    {"pascal_const_is_definition",
     Language::Pascal,
     u"const\n  clBrand = $003C14DC;",
     u"$003C14DC",
     {220, 20, 60},
     -1,
     false,
     true},
    {"pascal_typed_const_is_definition",
     Language::Pascal,
     u"const\n  Brand: TColor = $003C14DC;",
     u"$003C14DC",
     {220, 20, 60},
     -1,
     false,
     true},
    {"pascal_other_number_no_colour", Language::Pascal, u"Mask := $003C14DC;", nullptr, {}},
    {"pascal_brace_comment_not_read", Language::Pascal, u"{ Color := $003C14DC; }", nullptr, {}},
    {"pascal_paren_comment_not_read", Language::Pascal, u"(* Color := $003C14DC; *)", nullptr, {}},
    {"pascal_string_not_read", Language::Pascal, u"s := 'Color := $003C14DC';", nullptr, {}},
    {"pascal_form_hex", Language::PascalForm, u"  Color = $003C14DC", u"$003C14DC", {220, 20, 60}},
    {"pascal_form_decimal",
     Language::PascalForm,
     u"  Font.Color = 3937500",
     u"3937500",
     {220, 20, 60}},
    {"pascal_form_negative_system_colour",
     Language::PascalForm,
     u"  Color = -16777201",
     u"-16777201",
     {15, 0, 0},
     -1,
     true},
    {"pascal_form_other_property_no_colour",
     Language::PascalForm,
     u"  Height = 3937500",
     nullptr,
     {}},
};

// Holds no state; it only ties the parameter type to the tests below.
class Recognise : public testing::TestWithParam<Form>
{
};

// Recognises one snippet and compares every part of the result: text, offsets, colour, alpha and
// flags. A row without a literal ends early, after checking that nothing was found.
TEST_P(Recognise, ReadsTheFormAsPublished)
{
    const Form &form = GetParam();
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const QString source = QString::fromUtf16(form.source);
    scan::RecogniseOptions options;
    // The one option a row can change; the others keep their defaults.
    options.cssNames = form.cssNames;
    const std::vector<scan::Literal> literals =
        scan::recognise(form.language, source, colors, options);
    if (!form.literal) {
        // The message reads the front element only when the check fails, that is, when the vector
        // is not empty.
        EXPECT_TRUE(literals.empty()) << literals.front().text.toStdString();
        return;
    }
    // Stops the test before front is called on an empty vector. It also catches a form read twice,
    // for example a QColor call reported once as a whole and once more for the hex string inside
    // it.
    ASSERT_EQ(literals.size(), 1u);
    const scan::Literal &l = literals.front();
    EXPECT_EQ(l.text, QString::fromUtf16(form.literal));
    // The offsets are half open and count UTF-16 units from the start of the source. In the first
    // row #f00 begins at 11 and ends at 15, so four units are cut out and must equal the reported
    // text.
    EXPECT_EQ(source.mid(l.begin, l.end - l.begin), l.text);
    // Prints the components found, so that a swapped byte order can be seen from the failure
    // itself.
    EXPECT_EQ(l.color, form.color) << l.color.red << ',' << l.color.green << ',' << l.color.blue;
    if (form.alpha < 0) {
        EXPECT_FALSE(l.alpha.has_value());
    } else {
        // Has to be an assertion, because the next check dereferences the optional.
        ASSERT_TRUE(l.alpha.has_value());
        // Leaves room for floating-point rounding only: neighbouring alpha bytes lie about 0.0039
        // apart, so a wrong byte still fails.
        EXPECT_NEAR(*l.alpha, form.alpha, 1e-9);
    }
    // The flags are compared when false as well, so each ordinary row also proves that none of
    // them is raised without cause.
    EXPECT_EQ(l.systemColor, form.systemColor);
    EXPECT_EQ(l.definition, form.definition);
    EXPECT_EQ(l.ignored, form.ignored);
}

INSTANTIATE_TEST_SUITE_P(Forms, Recognise, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<Form> &info) {
                             // The name alone identifies a row in the output and in a test filter,
                             // which is why the table must not repeat one.
                             return std::string(info.param.name);
                         });

// Ties the recogniser's offsets to the line index, on a text with Windows line ends and more than
// one literal.
TEST(Recognise, LiteralsInTextOrderOnTheirLines)
{
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    // The first line takes five units with its line end, so #f00 begins at 5 + 9 = 14. The second
    // takes sixteen, so #00f begins at 21 + 14 = 35.
    const QString source = QStringLiteral("a {\r\n  color: #f00;\r\n  background: #00f;\r\n}\r\n");
    const std::vector<scan::Literal> literals = scan::recognise(Language::Css, source, colors);
    // Both elements are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(literals.size(), 2u);
    const scan::LineIndex lines(source);
    EXPECT_EQ(lines.line(literals[0].begin), 1);
    // Columns count from zero as well: two spaces, the six characters of the property with its
    // colon, and one space come before the hash.
    EXPECT_EQ(lines.column(literals[0].begin, scan::LineIndex::Unit::Utf16), 9);
    EXPECT_EQ(lines.line(literals[1].begin), 2);
    EXPECT_EQ(lines.column(literals[1].begin, scan::LineIndex::Unit::Utf16), 14);
}

// One unit of counting with the column expected in it; all the cases share the single text in the
// test below.
struct Column
{
    const char *name;
    scan::LineIndex::Unit unit;
    // Zero-based column of the hash sign, which is the sum of what the three characters before it
    // take: 1 + 1 + 2 in UTF-16 units, 1 + 1 + 1 in code points, 1 + 2 + 4 in UTF-8 bytes.
    int column;
};

// "aé😀#f00": a (1 unit, 1 byte), é U+00E9 (1 UTF-16 unit, 2 UTF-8 bytes),
// 😀 U+1F600 (2 UTF-16 units, a surrogate pair; 4 UTF-8 bytes), by
// Unicode's encoding forms.
class Columns : public testing::TestWithParam<Column>
{
};

// Asks for the column of the hash in one unit, then turns line and column back into the offset, so
// the two directions must agree.
TEST_P(Columns, CountedInTheUnitAsked)
{
    // The short first line makes a column differ from an offset: the hash is at offset 6 of the
    // text but only 4 units into its line. With a single line, counting from the start of the text
    // would pass unnoticed.
    const QString text = QStringLiteral("x\na\u00e9\U0001F600#f00");
    const scan::LineIndex lines(text);
    const qsizetype hash = text.indexOf(u'#');
    EXPECT_EQ(lines.line(hash), 1);
    EXPECT_EQ(lines.column(hash, GetParam().unit), GetParam().column);
    // The column goes in with the same unit it came out in; 7 bytes and 3 code points must both
    // lead back to offset 6.
    EXPECT_EQ(lines.offsetOf(1, GetParam().column, GetParam().unit), hash);
    // Beyond the line's end: its end.
    EXPECT_EQ(lines.offsetOf(0, 99, GetParam().unit), 1);
}

// The three units give three different columns for this text, so mixing up any two of them fails
// at least one case.
INSTANTIATE_TEST_SUITE_P(Units, Columns,
                         testing::Values(Column{"utf16", scan::LineIndex::Unit::Utf16, 4},
                                         Column{"code_points", scan::LineIndex::Unit::CodePoint, 3},
                                         Column{"utf8", scan::LineIndex::Unit::Utf8, 7}),
                         [](const testing::TestParamInfo<Column> &info) {
                             return std::string(info.param.name);
                         });

// "a😀b" in UTF-8 bytes: a 1, the pair 4, b 1; an offset between the
// pair's halves counts the first half alone, as U+FFFD's 3 bytes. Asked in
// the text's order, then back, as a client's requests come.
TEST(Columns, SameInAnyOrderOfAsking)
{
    // The second line starts at offset 2, which is why the loop adds 2 to every position.
    const QString text = QStringLiteral("x\na\U0001F600b");
    const scan::LineIndex lines(text);
    // Indexed by the UTF-16 position within the line. Position 2 falls inside the pair and gives 1
    // + 3 = 4, position 3 follows the whole pair and gives 1 + 4 = 5, and position 4 is the line's
    // end.
    const int expected[] = {0, 1, 4, 5, 6};
    // Runs forward once, then jumps back and forth, so an answer that depended on the previous
    // question would show up. The positions 0, 2, 3 and 4 are asked twice and must give the same
    // column both times.
    for (const qsizetype at : {0, 1, 2, 3, 4, 2, 0, 4, 3})
        EXPECT_EQ(lines.column(2 + at, scan::LineIndex::Unit::Utf8), expected[at]) << "at " << at;
}

// A path with the language expected from it; only the path is handed over, so no such file needs
// to exist.
struct FileName
{
    const char *name;
    // Directories count as well as the extension: an XML file under res/values is an Android
    // resource, while doc/book.xml is plain XML. The name colors.xml is enough without any
    // directory.
    const char *path;
    // Empty means the name belongs to no language, which is an expected result and not an error.
    std::optional<Language> language;
};

class Languages : public testing::TestWithParam<FileName>
{
};

TEST_P(Languages, ByFileName)
{
    // Compares two optionals, so an empty expectation is met only by an empty result and a
    // language only by that same language.
    EXPECT_EQ(scan::languageOf(QString::fromLatin1(GetParam().path)), GetParam().language);
}

// The less obvious rows: the extension is matched whatever its case, only the last one counts in
// build.gradle.kts, and the leading dot of .css starts a name instead of an extension. A .h file
// is read as C++ and a .inc file as Pascal.
INSTANTIATE_TEST_SUITE_P(
    Names, Languages,
    testing::Values(FileName{"css", "site/main.css", Language::Css},
                    FileName{"scss_upper", "A.SCSS", Language::Scss},
                    FileName{"lfm", "unit1.lfm", Language::PascalForm},
                    FileName{"dfm", "Unit1.dfm", Language::PascalForm},
                    FileName{"inc", "colours.inc", Language::Pascal},
                    FileName{"header", "src/widget.h", Language::Cpp},
                    FileName{"android_values", "app/src/main/res/values/styles.xml",
                             Language::AndroidXml},
                    FileName{"android_colors", "colors.xml", Language::AndroidXml},
                    FileName{"plain_xml", "doc/book.xml", Language::Xml},
                    FileName{"tsx", "App.tsx", Language::TypeScript},
                    FileName{"kotlin_script", "build.gradle.kts", Language::Kotlin},
                    FileName{"no_extension", "Makefile", std::nullopt},
                    FileName{"dot_file", ".css", std::nullopt},
                    FileName{"unknown", "notes.txt", std::nullopt}),
    [](const testing::TestParamInfo<FileName> &info) { return std::string(info.param.name); });

} // namespace
