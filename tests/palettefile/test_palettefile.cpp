// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette files as other programs read them, byte for byte: the
// expected texts are written out by hand from each format's own rules (a
// GIMP palette's header, then red, green and blue right-aligned in three
// places, a tab and the name; CSS custom properties in a :root block; CSV
// with its header; JSON objects with one key a field), for constants whose
// values are the component library's.
#include "catalog/contrast.h"
#include "palettefile/csvtext.h"
#include "palettefile/palettefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Entries count from 1. clNavy has zero channels, clSilver a value text
// in capitals, clWhite the widest numbers, clCrimson green and blue under a
// hundred.
catalog::ColorCatalog someColors()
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
    const QByteArray file = paletteFile(someColors(), c.entries, c.format);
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
        QJsonDocument::fromJson(paletteFile(someColors(), {1, 4}, PaletteFormat::Json));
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

// What the command line and the export write is what QJsonDocument would
// write for the same values, byte for byte: read back and written again by
// Qt's own writer, the file is unchanged.
TEST(JsonTest, IsTheBytesQtWritesForTheSameValues)
{
    for (const std::vector<int> &entries :
         std::vector<std::vector<int>>{{}, {1}, {1, 2, 3, 4, 5}}) {
        const QByteArray file = paletteFile(someColors(), entries, PaletteFormat::Json);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << file.constData();
        EXPECT_EQ(document.toJson(QJsonDocument::Indented).toStdString(), file.toStdString());
    }
}

// A constant of the built-in catalogue's name, at the built-in catalogue's
// place, but of another value: its notations and CSS counterpart are its
// own value's. #000080 is hue 240, saturation 100%, lightness 128/255/2
// = 25.1%, whiteness 0% and blackness 1 - 128/255 = 49.8%; CSS aliceblue
// stays #f0f8ff.
TEST(JsonTest, NotationsFollowTheCataloguesOwnValue)
{
    catalog::ColorCatalog colors;
    colors.AddColor("clAliceblue", "$00000080");
    const QJsonObject object =
        QJsonDocument::fromJson(paletteFile(colors, {1}, PaletteFormat::Json))
            .array()
            .at(0)
            .toObject();
    EXPECT_EQ(object.value("hsl").toString().toStdString(), "hsl(240 100% 25.1%)");
    EXPECT_EQ(object.value("hwb").toString().toStdString(), "hwb(240 0% 49.8%)");
    EXPECT_EQ(object.value("css").toString().toStdString(), "aliceblue");
    EXPECT_EQ(object.value("cssStatus").toString().toStdString(), "differs");
    EXPECT_EQ(object.value("cssValue").toString().toStdString(), "#f0f8ff");
    EXPECT_EQ(paletteCsvRow(colors, 1).toStdString(),
              "clAliceblue,0,0,128,$00000080,128,hsl(240 100% 25.1%)," +
                  object.value("oklch").toString().toStdString());
}

// The writer against QJsonDocument, each row one object built both ways.
struct JsonCase
{
    const char *name;
    std::vector<std::pair<const char *, QJsonValue>> fields;
};

void PrintTo(const JsonCase &c, std::ostream *os)
{
    *os << c.name;
}

JsonObject written(const JsonCase &c)
{
    JsonObject object;
    for (const auto &[key, value] : c.fields) {
        if (value.isString())
            object.setText(key, value.toString().toStdString());
        else if (value.isDouble())
            object.setNumber(key, value.toDouble());
        else
            object.setNull(key);
    }
    return object;
}

QJsonObject byQt(const JsonCase &c)
{
    QJsonObject object;
    for (const auto &[key, value] : c.fields)
        object.insert(QString::fromUtf8(key), value);
    return object;
}

class JsonTextTest : public testing::TestWithParam<JsonCase>
{
};

// The object written as it goes, given the keys a QJsonObject keeps, in
// its order, each with its last value.
std::string writtenAsItGoes(const JsonCase &c, int depth)
{
    std::string out;
    JsonObjectWriter writer(out, depth);
    const QJsonObject object = byQt(c);
    for (auto field = object.begin(); field != object.end(); ++field) {
        const std::string key = field.key().toStdString();
        if (field.value().isString())
            writer.setText(key, field.value().toString().toStdString());
        else if (field.value().isDouble())
            writer.setNumber(key, field.value().toDouble());
        else
            writer.setNull(key);
    }
    writer.close();
    return out;
}

TEST_P(JsonTextTest, IsWhatQJsonDocumentWrites)
{
    const JsonCase &c = GetParam();
    const std::string alone = QJsonDocument(byQt(c)).toJson(QJsonDocument::Indented).toStdString();
    EXPECT_EQ(jsonDocument(written(c)).toStdString(), alone);
    EXPECT_EQ(writtenAsItGoes(c, 0) + '\n', alone);
    // And in an array, one level deeper, beside another of its kind.
    const std::string array =
        QJsonDocument(QJsonArray{byQt(c), byQt(c)}).toJson(QJsonDocument::Indented).toStdString();
    EXPECT_EQ(jsonDocument(std::vector<JsonObject>{written(c), written(c)}).toStdString(), array);
    EXPECT_EQ("[\n    " + writtenAsItGoes(c, 1) + ",\n    " + writtenAsItGoes(c, 1) + "\n]\n",
              array);
}

INSTANTIATE_TEST_SUITE_P(
    Values, JsonTextTest,
    testing::Values(
        JsonCase{"empty", {}},
        JsonCase{"keys_in_order", {{"red", 1}, {"blue", 2}, {"Green", 3}, {"b", 4}, {"", 5}}},
        JsonCase{"a_key_given_again_takes_the_new_value", {{"ratio", 1}, {"ratio", QJsonValue()}}},
        JsonCase{"keys_given_again_out_of_order",
                 {{"red", 1},
                  {"blue", "a longer text than a short string holds"},
                  {"red", "again"},
                  {"green", QJsonValue()},
                  {"blue", 2},
                  {"alpha", "first"},
                  {"green", 0.5}}},
        JsonCase{"whole_numbers",
                 {{"zero", 0.0},
                  {"minus_zero", -0.0},
                  {"one", 1.0},
                  {"twenty_one", 21.0},
                  {"negative", -255.0},
                  {"a_million", 1e6},
                  {"a_thousand_million_million", 1e15},
                  {"two_to_53", 9007199254740992.0},
                  {"beyond_two_to_53", 18014398509481984.0},
                  {"large", 1e300}}},
        JsonCase{"fractions",
                 {{"tenth", 0.1},
                  {"ratio", 16.0302},
                  {"third", 1.0 / 3},
                  {"small", 0.0001},
                  {"a_thousandth", 0.001},
                  {"under_a_thousandth", 0.0009},
                  {"smaller", 0.00001234},
                  {"tiny", 5e-324},
                  {"negative", -2.5},
                  {"large", 123456789012.5},
                  {"larger", 1234567890123456.7},
                  {"largest", 1.7976931348623157e308}}},
        JsonCase{"not_finite",
                 {{"nan", std::numeric_limits<double>::quiet_NaN()},
                  {"infinity", std::numeric_limits<double>::infinity()},
                  {"minus_infinity", -std::numeric_limits<double>::infinity()}}},
        JsonCase{"nulls", {{"css", QJsonValue()}, {"cssValue", QJsonValue()}}},
        JsonCase{"texts",
                 {{"plain", "clAliceblue"},
                  {"empty", ""},
                  {"quote_and_backslash", "say \"\\n\""},
                  {"short_escapes", "\b\f\n\r\t"},
                  {"other_controls", QString::fromLatin1("\x01\x1f\x0b", 3)},
                  {"nul", QString(QChar(0))},
                  {"delete_and_slash", "\x7f/"},
                  {"latin1", QString::fromLatin1("gr\xfcn")},
                  {"beyond_the_basic_plane", QString::fromUtf8("\xf0\x9f\x8e\xa8")},
                  {"line_separator", QString(QChar(0x2028))}}},
        JsonCase{"escapes_in_keys", {{"a\"b", 1}, {"tab\there", 2}}},
        // What needs escaping after a run of bytes that need none.
        JsonCase{"escapes_after_plain_runs",
                 {{"quote_ninth", "clAlice\"blue"},
                  {"backslash_eighth", "0123456\\"},
                  {"control_sixteenth", "0123456789abcde\x1f"},
                  {"delete_tenth", "012345678\x7f"},
                  {"latin1_thirteenth", QString::fromLatin1("0123456789ab\xfc")},
                  {"plain_seventeen_bytes", "0123456789abcdefg"},
                  {"long_key_with_a_quote_at_its_end\"", 1}}}),
    [](const testing::TestParamInfo<JsonCase> &info) { return std::string(info.param.name); });

// A value read from the object itself and given to it again, as its text
// grows and moves, is the value it was.
TEST(JsonTextTest, TakesAValueOfItsOwn)
{
    const std::string text(100, 'x');
    JsonObject object;
    object.setText("a", text);
    for (const std::string key : {"b", "c", "d", "e", "f", "g", "h"}) {
        const std::optional<JsonObject::Field> last = object.field("a");
        ASSERT_TRUE(last);
        object.setText(key, last->value).setText("a", object.field(key)->value);
    }
    for (const char *key : {"a", "b", "h"})
        EXPECT_EQ(object.field(key)->value, text) << key;
}

// A CSV row reads the fields back: each key and text as it was given,
// whether or not the line it is written in escapes it.
TEST(JsonTextTest, GivesBackEachFieldAsGiven)
{
    const std::vector<std::pair<std::string, std::string>> fields = {{"plain", "clAliceblue"},
                                                                     {"quote", "say \"hi\""},
                                                                     {"tab\tkey", "x"},
                                                                     {"a\"b", "back\\slash"},
                                                                     {"control", "\x01\n"},
                                                                     {"latin1", "gr\xc3\xbcn"},
                                                                     {"empty", ""}};
    JsonObject object;
    for (const auto &[key, text] : fields)
        object.setText(key, text);
    for (const auto &[key, text] : fields) {
        const std::optional<JsonObject::Field> field = object.field(key);
        ASSERT_TRUE(field) << key;
        EXPECT_EQ(field->key, key);
        EXPECT_EQ(field->value, text) << key;
        EXPECT_EQ(field->kind, JsonObject::Kind::Text) << key;
    }
}

// Bytes that are not UTF-8 read as QString reads them, so a stray byte in
// a text comes out as it did when the text went through a QString.
TEST(JsonTextTest, ReadsNotUtf8AsQStringDoes)
{
    for (const std::string text : {"\xff", "a\xc3", "\xc3\x28", "\xed\xa0\x80", "\xe2\x82",
                                   "\xf8\x88\x80\x80\x80", "ok\xc0\xafok"}) {
        const QJsonObject byQt{{"text", QString::fromStdString(text)}};
        EXPECT_EQ(jsonDocument(JsonObject().setText("text", text)).toStdString(),
                  QJsonDocument(byQt).toJson(QJsonDocument::Indented).toStdString());
    }
}

// Identifiers and value texts are the run-time's Latin-1 strings.
TEST(JsonTextTest, WritesLatin1AsUtf8)
{
    const QJsonObject byQt{{"identifier", QString::fromLatin1("clGr\xfcn")}};
    EXPECT_EQ(jsonDocument(JsonObject().setLatin1Text("identifier", "clGr\xfcn")).toStdString(),
              QJsonDocument(byQt).toJson(QJsonDocument::Indented).toStdString());
}

// Numbers over the whole range of doubles, as Qt writes each in JSON.
TEST(JsonTextTest, WritesEveryNumberAsQtDoes)
{
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> exponent(-12, 20);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) {
        double value = std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1);
        if (i % 5 == 0)
            value = std::round(value * 100) / 100; // two decimals, as ratios are shown
        if (i % 3 == 0) { // one to three digits, where an exponent can be shorter
            const double scale =
                std::pow(10.0, std::floor(std::log10(std::abs(value))) - (i / 3) % 3);
            value = std::round(value / scale) * scale;
        }
        if (i % 7 == 0) {
            const std::uint64_t b = bits(random);
            std::memcpy(&value, &b, sizeof value); // any double at all
        }
        const QByteArray qt = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        ASSERT_EQ("[" + jsonNumber(value) + "]", qt.toStdString()) << value;
    }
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

// RFC 4180: a field holding a comma, a quote or a line's end is quoted,
// its quotes doubled; any other is written as it is.
struct CsvCase
{
    const char *name;
    const char *field;
    const char *written;
};

class CsvFieldTest : public testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvFieldTest, IsQuotedOnlyWhereRfc4180AsksIt)
{
    EXPECT_EQ(csvField(GetParam().field), std::string(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         testing::Values(CsvCase{"plain", "clNavy", "clNavy"},
                                         CsvCase{"empty", "", ""},
                                         CsvCase{"blanks", "hsl(0 0% 100%)", "hsl(0 0% 100%)"},
                                         CsvCase{"comma", "rgb(1,2,3)", "\"rgb(1,2,3)\""},
                                         CsvCase{"quote", "say \"red\"", "\"say \"\"red\"\"\""},
                                         CsvCase{"only_a_quote", "\"", "\"\"\"\""},
                                         CsvCase{"line_feed", "a\nb", "\"a\nb\""},
                                         CsvCase{"carriage_return", "a\rb", "\"a\rb\""}),
                         [](const testing::TestParamInfo<CsvCase> &info) {
                             return std::string(info.param.name);
                         });

// The contrast columns on white, against WCAG 2.x's formula worked out
// apart: clNavy 1.05 / (0.0722 * ((128/255 + 0.055) / 1.055)^2.4 + 0.05),
// clWhite 1, clCrimson by the same formula.
struct ContrastColumn
{
    int entry;
    double ratio;
    const char *twoDecimals;
    const char *grade;
};

const ContrastColumn OnWhite[] = {{1, 16.009727056831707, "16.01", "AAA"},
                                  {4, 1.0, "1.00", "fail"},
                                  {5, 4.989972542528873, "4.99", "AA"}};

std::vector<int> onWhiteEntries()
{
    std::vector<int> entries;
    for (const ContrastColumn &c : OnWhite)
        entries.push_back(c.entry);
    return entries;
}

TEST(ContrastColumnsTest, EndEachTextLineAfterTheConstantsOwn)
{
    const catalog::ColorCatalog colors = someColors();
    const QList<QByteArray> plain =
        paletteFile(colors, onWhiteEntries(), PaletteFormat::Text).split('\n');
    const QList<QByteArray> lines = paletteFile(colors, onWhiteEntries(), PaletteFormat::Text,
                                                PaletteColumns{{}, catalog::White})
                                        .split('\n');
    ASSERT_EQ(lines.size(), 4);
    for (std::size_t i = 0; i < std::size(OnWhite); ++i)
        EXPECT_EQ(lines[qsizetype(i)].toStdString(), plain[qsizetype(i)].toStdString() + "  " +
                                                         OnWhite[i].twoDecimals + "  " +
                                                         OnWhite[i].grade);
}

TEST(ContrastColumnsTest, EndEachCsvRowWithTheRatioAndGrade)
{
    const catalog::ColorCatalog colors = someColors();
    const QList<QByteArray> plain =
        paletteFile(colors, onWhiteEntries(), PaletteFormat::Csv).split('\n');
    const QList<QByteArray> lines = paletteFile(colors, onWhiteEntries(), PaletteFormat::Csv,
                                                PaletteColumns{{}, catalog::White})
                                        .split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].toStdString(), plain[0].toStdString() + ",contrast,grade");
    for (std::size_t i = 0; i < std::size(OnWhite); ++i) {
        const QByteArray &line = lines[qsizetype(i) + 1];
        ASSERT_TRUE(line.startsWith(plain[qsizetype(i) + 1] + ',')) << line.toStdString();
        const QList<QByteArray> added = line.mid(plain[qsizetype(i) + 1].size() + 1).split(',');
        ASSERT_EQ(added.size(), 2) << line.toStdString();
        EXPECT_NEAR(added[0].toDouble(), OnWhite[i].ratio, 1e-12);
        EXPECT_EQ(added[1].toStdString(), OnWhite[i].grade);
    }
}

TEST(ContrastColumnsTest, AreTwoMoreKeysOfEachJsonObject)
{
    const QJsonArray array =
        QJsonDocument::fromJson(paletteFile(someColors(), onWhiteEntries(), PaletteFormat::Json,
                                            PaletteColumns{{}, catalog::White}))
            .array();
    ASSERT_EQ(array.size(), 3);
    for (std::size_t i = 0; i < std::size(OnWhite); ++i) {
        const QJsonObject object = array.at(qsizetype(i)).toObject();
        EXPECT_NEAR(object.value("contrast").toDouble(), OnWhite[i].ratio, 1e-12);
        EXPECT_EQ(object.value("grade").toString().toStdString(), OnWhite[i].grade);
        EXPECT_EQ(object.value("contrastOnWhite").toDouble(), object.value("contrast").toDouble());
    }
}

TEST(ContrastColumnsTest, LeaveGimpAndCssAsTheyAre)
{
    for (PaletteFormat format : {PaletteFormat::Gpl, PaletteFormat::Css})
        EXPECT_EQ(
            paletteFile(someColors(), onWhiteEntries(), format, PaletteColumns{{}, catalog::Black}),
            paletteFile(someColors(), onWhiteEntries(), format));
}

} // namespace
