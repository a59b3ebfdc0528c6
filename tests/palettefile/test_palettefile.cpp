// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette files as other programs read them, byte for byte: the
// expected texts are written out by hand from each format's own rules (a
// GIMP palette's header, then red, green and blue right-aligned in three
// places, a tab and the name; CSS custom properties in a :root block; CSV
// with its header; JSON objects with one key a field), for constants whose
// values are the component library's.
#include "palettefile/palettefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries count from 1. clNavy has zero channels, clSilver a value text
// in capitals, clWhite the widest numbers, clCrimson green and blue under a
// hundred.
catalog::ColorCatalog someColours()
{
    catalog::ColorCatalog colors;
    colors.AddColor("clNavy", "$00000080");
    colors.AddColor("clSilver", "$00C6C6C6");
    colors.AddColor("clAquamaria", "$007fffd4");
    colors.AddColor("clWhite", "$00ffffff");
    colors.AddColor("clCrimson", "$00dc143c");
    return colors;
}

struct FileCase
{
    const char *name;
    PaletteFormat format;
    std::vector<int> entries;
    const char *bytes;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileTest : public testing::TestWithParam<FileCase>
{
};

TEST_P(FileTest, IsTheFormatsBytesInTheOrderGiven)
{
    const FileCase &c = GetParam();
    const QByteArray file = paletteFile(someColours(), c.entries, c.format);
    EXPECT_EQ(file.toStdString(), std::string(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FileTest,
    testing::Values(FileCase{"gimp",
                             PaletteFormat::Gpl,
                             {1, 2, 3, 4},
                             "GIMP Palette\nName: Colour Palette\nColumns: 5\n#\n"
                             "  0   0 128\tclNavy\n"
                             "198 198 198\tclSilver\n"
                             "127 255 212\tclAquamaria\n"
                             "255 255 255\tclWhite\n"},
                    FileCase{"gimp_in_the_order_given",
                             PaletteFormat::Gpl,
                             {4, 1},
                             "GIMP Palette\nName: Colour Palette\nColumns: 5\n#\n"
                             "255 255 255\tclWhite\n"
                             "  0   0 128\tclNavy\n"},
                    FileCase{"gimp_channels_under_a_hundred",
                             PaletteFormat::Gpl,
                             {5},
                             "GIMP Palette\nName: Colour Palette\nColumns: 5\n#\n"
                             "220  20  60\tclCrimson\n"},
                    FileCase{"gimp_empty",
                             PaletteFormat::Gpl,
                             {},
                             "GIMP Palette\nName: Colour Palette\nColumns: 5\n#\n"},
                    FileCase{"css",
                             PaletteFormat::Css,
                             {1, 2, 3},
                             ":root {\n"
                             "  --clNavy: #000080;\n"
                             "  --clSilver: #c6c6c6;\n"
                             "  --clAquamaria: #7fffd4;\n"
                             "}\n"},
                    FileCase{"css_empty", PaletteFormat::Css, {}, ":root {\n}\n"},
                    FileCase{"csv",
                             PaletteFormat::Csv,
                             {1, 2, 4},
                             // The notations by CSS Color 4's formulas.
                             "identifier,red,green,blue,value,decimal,hsl,oklch\n"
                             "clNavy,0,0,128,$00000080,128,hsl(240 100% 25.1%),"
                             "oklch(0.2711 0.1879 264.05)\n"
                             "clSilver,198,198,198,$00C6C6C6,13027014,hsl(0 0% 77.6%),"
                             "oklch(0.8266 0 0)\n"
                             "clWhite,255,255,255,$00ffffff,16777215,hsl(0 0% 100%),"
                             "oklch(1 0 0)\n"},
                    FileCase{"text",
                             PaletteFormat::Text,
                             {3},
                             "clAquamaria  RGB=127,255,212    $007fffd4    8388564\n"}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// JSON is compared as what a reader gets: the same values under the same
// keys, whatever the spacing.
TEST(JsonTest, EachConstantIsAnObjectOfItsFields)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(paletteFile(someColours(), {1, 4}, PaletteFormat::Json));
    ASSERT_TRUE(document.isArray());
    const QJsonArray array = document.array();
    ASSERT_EQ(array.size(), 2);
    const QJsonObject navy = array[0].toObject();
    EXPECT_EQ(navy.value("identifier").toString().toStdString(), "clNavy");
    EXPECT_EQ(navy.value("red").toInt(), 0);
    EXPECT_EQ(navy.value("green").toInt(), 0);
    EXPECT_EQ(navy.value("blue").toInt(), 128);
    EXPECT_EQ(navy.value("value").toString().toStdString(), "$00000080");
    EXPECT_EQ(navy.value("decimal").toInt(), 128);
    // By the WCAG formula, #000080's luminance is 0.0722 x 0.2158 = 0.0156
    // (0.2158 being 128/255 linearised), so against white 1.05 / 0.0656.
    EXPECT_NEAR(navy.value("contrastOnWhite").toDouble(), 16.0, 0.05);
    EXPECT_EQ(navy.value("css").toString().toStdString(), "navy");
    EXPECT_EQ(array[1].toObject().value("identifier").toString().toStdString(), "clWhite");
    EXPECT_NEAR(array[1].toObject().value("contrastOnBlack").toDouble(), 21.0, 1e-9);
}

struct NameCase
{
    const char *name;
    bool known;
    PaletteFormat format;
};

class NameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(NameTest, NamesItsFormatExactly)
{
    const NameCase &c = GetParam();
    const std::optional<PaletteFormat> format = paletteFormatNamed(QString::fromLatin1(c.name));
    ASSERT_EQ(format.has_value(), c.known);
    if (c.known) {
        EXPECT_EQ(*format, c.format);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest,
                         testing::Values(NameCase{"text", true, PaletteFormat::Text},
                                         NameCase{"csv", true, PaletteFormat::Csv},
                                         NameCase{"json", true, PaletteFormat::Json},
                                         NameCase{"gpl", true, PaletteFormat::Gpl},
                                         NameCase{"css", true, PaletteFormat::Css},
                                         NameCase{"GPL", false, PaletteFormat::Gpl},
                                         NameCase{"gimp", false, PaletteFormat::Gpl},
                                         NameCase{"", false, PaletteFormat::Text}),
                         [](const testing::TestParamInfo<NameCase> &info) {
                             return info.param.name[0] ? std::string(info.param.name) +
                                                             (info.param.known ? "" : "_unknown")
                                                       : std::string("empty");
                         });

} // namespace
