// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What each literal is nearest to, the message a compiler-style line ends
// with, and what a fix may write. The ΔE figures are CIEDE2000 worked out
// apart from the program, in Python from Sharma, Wu and Dalal's
// published formula (sRGB by IEC 61966-2-1, D65): #dc143d to clCrimson's
// #dc143c is 0.2725.

#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "scan/finding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using scan::Language;

// Takes colour literals from source snippets through recognition, nearest-colour analysis, the
// message and the replacement, and compares the last two with the expected text. Each table row is
// one snippet holding exactly one literal. The separate tests pin down the distance more finely
// than a message can and check how templates are validated.
struct Case
{
    const char *name;
    Language language;
    const char16_t *source;
    const char16_t *message;
    // The largest ΔE at which a near match may still be rewritten. The same #dc143d, at 0.27, gets
    // no replacement with 0 and becomes crimson with 0.5.
    double maxDelta;
    // nullptr: no replacement is certain
    const char16_t *replacement;
    // Null leaves C++ without a template, and then even an exact match gets no replacement.
    const char16_t *cppTemplate = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// otherwise failures print raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// In the Pascal rows the low byte is red: $003C14DC is blue 3C, green 14, red DC. In the last row
// %%id comes out as a plain %id and %r as 220.
const Case Cases[] = {
    {"exact_css_name", Language::Css, u"a{color:#dc143c}", u"#dc143c is clCrimson, exact", 0,
     u"crimson"},
    {"exact_upper_case_hex", Language::Css, u"a{color:#DC143C}", u"#dc143c is clCrimson, exact", 0,
     u"crimson"},
    {"near_beyond_threshold", Language::Css, u"a{color:#dc143d}", u"#dc143d is clCrimson, ΔE 0.27",
     0, nullptr},
    {"near_within_threshold", Language::Css, u"a{color:#dc143d}", u"#dc143d is clCrimson, ΔE 0.27",
     0.5, u"crimson"},
    {"alpha_below_one_never", Language::Css, u"a{color:#dc143c80}",
     u"#dc143c alpha 0.50 is clCrimson, exact", 0, nullptr},
    {"alpha_one_rewritten", Language::Css, u"a{color:#dc143cff}",
     u"#dc143c alpha 1.00 is clCrimson, exact", 0, u"crimson"},
    // clDeepSkyBlue and clDodgerBlue hold one value, #1e90ff: either is
    // exactly the colour, the first by identifier wins; CSS calls the
    // value dodgerblue (deepskyblue is #00bfff).
    {"exact_tie_same_value", Language::Css, u"a{color:#1e90ff}",
     u"#1e90ff is clDeepSkyBlue, exact, tied", 0, u"dodgerblue"},
    {"near_tie_not_certain", Language::Css, u"a{color:#1e90fe}",
     u"#1e90fe is clDeepSkyBlue, ΔE 0.13, tied", 5, nullptr},
    {"pascal_identifier", Language::Pascal, u"Color := $003C14DC;", u"#dc143c is clCrimson, exact",
     0, u"clCrimson"},
    {"pascal_system_colour", Language::Pascal, u"Color := $FF00000F;",
     u"$FF00000F is a system colour, not matched", 5, nullptr},
    {"cpp_without_template", Language::Cpp, u"QColor(220, 20, 60)", u"#dc143c is clCrimson, exact",
     0, nullptr},
    {"cpp_with_template", Language::Cpp, u"QColor(220, 20, 60)", u"#dc143c is clCrimson, exact", 0,
     u"QColor(\"crimson\")", u"QColor(\"%css\")"},
    {"cpp_template_fields", Language::Cpp, u"qRgb(220, 20, 60)", u"#dc143c is clCrimson, exact", 0,
     u"Palette::%id /* 220 */", u"Palette::%%id /* %r */"},
};

class Findings : public testing::TestWithParam<Case>
{
};

TEST_P(Findings, MessageAndReplacement)
{
    const Case &c = GetParam();
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const catalog::NearestColors nearest(colors);
    const std::vector<scan::Literal> literals =
        scan::recognise(c.language, QString::fromUtf16(c.source), colors);
    // The front element is read next, which an empty vector does not have.
    ASSERT_EQ(literals.size(), 1u);
    const scan::Finding finding = scan::analyse(literals.front(), colors, nearest);
    EXPECT_EQ(scan::findingMessage(finding, colors), QString::fromUtf16(c.message));
    scan::FixTemplates templates;
    // Inserted only when the row has one, so that a missing template differs from an empty one.
    if (c.cppTemplate)
        templates.templates.insert(Language::Cpp, QString::fromUtf16(c.cppTemplate));
    const std::optional<QString> replacement =
        scan::replacementFor(finding, c.language, colors, templates, c.maxDelta);
    // The streamed value is evaluated only on failure, when there is a replacement to print.
    if (!c.replacement)
        EXPECT_FALSE(replacement.has_value()) << replacement->toStdString();
    else
        EXPECT_EQ(replacement.value_or(QStringLiteral("(none)")),
                  QString::fromUtf16(c.replacement));
}

INSTANTIATE_TEST_SUITE_P(Cases, Findings, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) {
                             // GoogleTest needs these names unique and made of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

// A plain test may share the name Findings, as the parameterised ones register under the prefix
// Cases.
TEST(Findings, NearDeltaByThePublishedFormula)
{
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const catalog::NearestColors nearest(colors);
    const auto literals = scan::recognise(Language::Css, u"a{color:#dc143d}", colors);
    ASSERT_EQ(literals.size(), 1u);
    const scan::Finding finding = scan::analyse(literals.front(), colors, nearest);
    // The message rounds to 0.27; this accepts only 0.27245 to 0.27255.
    EXPECT_NEAR(finding.delta, 0.27250, 5e-5);
    EXPECT_FALSE(finding.exact);
    // The CSS name is filled in for a near match too, not just for an exact one.
    EXPECT_EQ(finding.cssName, QStringLiteral("crimson"));
}

TEST(Findings, TemplateRefusedWhole)
{
    EXPECT_FALSE(scan::templateError(QStringLiteral("QColor(\"%css\")")).has_value());
    // One unknown field is enough to refuse the template, although %css beside it is valid.
    EXPECT_TRUE(scan::templateError(QStringLiteral("%css %nope")).has_value());
}

} // namespace
