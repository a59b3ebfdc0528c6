// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "palettefile.h"

#include "catalog/colortext.h"
#include "catalog/contrast.h"
#include "catalog/valuecaption.h"
#include "palettefile/csvtext.h"
#include "palettefile/entrytexts.h"
#include "text/excerpt.h"

namespace {

// Turns chosen entries of a colour catalog into the bytes of a text, CSV, JSON, GIMP palette or
// CSS file. paletteFile() is the centre: JSON returns early from a path of its own, where
// setEntryKeys() fills a JsonObjectWriter for one entry at a time, while the other formats share
// one loop between an optional header and, for CSS, a closing brace. setEntryKeys() is a template
// so that a kept JsonObject and the streaming writer get the same keys from one place. Entries
// come out in the order the caller lists them.
QString fromShort(const text::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

// The luminances of white and of black, worked out once for a file.
struct Grounds
{
    double white = catalog::RelativeLuminance(catalog::White);
    double black = catalog::RelativeLuminance(catalog::Black);
};

// What a list's object carries beyond the constant's own keys.
struct ListKeys
{
    // Borrowed, not copied: the Grounds must outlive this object, as the one paletteFile() makes
    // before its loop does.
    const Grounds &grounds;
    // The contrast on the background asked for, with its grade.
    std::optional<double> contrast;
};

// Every key in the order the object is written in, as a writer that keeps
// nothing needs them.
template <typename Object>
void setEntryKeys(Object &object, const catalog::ColorCatalog &colors, int entry,
                  const ListKeys *list)
{
    // JsonObjectWriter writes keys as they come and sorts nothing, so a new key has to go in at
    // its alphabetical place. That is why "contrast" and "grade", which belong together, are set
    // apart: "css" and "decimal" sort between them.
    const catalog::ColorEntry &e = colors.Entry(entry);
    const EntryTexts texts(colors, entry);
    object.setInteger("blue", e.Blue);
    if (list && list->contrast)
        object.setNumber("contrast", *list->contrast);
    if (list) {
        const double luminance = catalog::RelativeLuminance(catalog::RgbOf(colors, entry));
        object.setNumber("contrastOnBlack",
                         catalog::ContrastOfLuminances(luminance, list->grounds.black));
        object.setNumber("contrastOnWhite",
                         catalog::ContrastOfLuminances(luminance, list->grounds.white));
        // A field with no value is set to null rather than left out, so each object in a list has
        // the same keys.
        if (texts.cssStatus != catalog::CssStatus::None)
            object.setText("css", texts.cssName);
        else
            object.setNull("css");
        // The CSS colour's own value where it is not the constant's: a page
        // that uses the name gets this colour.
        const bool differs = texts.cssStatus == catalog::CssStatus::Differs;
        if (differs)
            object.setNumber("cssDeltaE", texts.cssDeltaE);
        else
            object.setNull("cssDeltaE");
        object.setText("cssStatus", catalog::CssStatusName(texts.cssStatus));
        if (differs)
            object.setText("cssValue", catalog::WebColor(texts.cssColor));
        else
            object.setNull("cssValue");
    }
    object.setInteger("decimal", catalog::ColorNumber(e));
    if (list && list->contrast) {
        const double r = *list->contrast;
        object.setText("grade", catalog::GradeName(catalog::GradeOf(r)));
    }
    // Each setter returns the object itself, which lets the calls chain. The catalog's own strings
    // go through the Latin-1 setter because the object takes UTF-8.
    object.setInteger("green", e.Green)
        .setText("hsl", texts.hsl)
        .setText("hwb", texts.hwb)
        .setLatin1Text("identifier", e.Identifier.view())
        .setText("lab", texts.lab)
        .setText("oklch", texts.oklch)
        .setInteger("red", e.Red)
        .setLatin1Text("value", e.ValueText.view());
}

void appendText(QByteArray &out, std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte.
    out.append(text.data(), static_cast<qsizetype>(text.size()));
}

std::string latin1Field(const text::ShortString &text)
{
    return csvField(text.view());
}

} // namespace

std::optional<PaletteFormat> paletteFormatNamed(const QString &name)
{
    const struct
    {
        const char *name;
        PaletteFormat format;
    } formats[] = {{"text", PaletteFormat::Text},
                   {"csv", PaletteFormat::Csv},
                   {"json", PaletteFormat::Json},
                   {"gpl", PaletteFormat::Gpl},
                   {"css", PaletteFormat::Css}};
    // The comparison is exact, case included: "json" is found, "JSON" gives nullopt.
    for (const auto &f : formats)
        if (name == QLatin1String(f.name))
            return f.format;
    return std::nullopt;
}

JsonObject paletteEntryObject(const catalog::ColorCatalog &colors, int entry)
{
    JsonObject object;
    // Its own keys and a command's few more.
    object.reserve(20);
    // Without a ListKeys the contrast, grade and CSS keys are skipped, which leaves ten.
    setEntryKeys(object, colors, entry, nullptr);
    return object;
}

QByteArray paletteCsvHeader()
{
    return "identifier,red,green,blue,value,decimal,hsl,oklch";
}

QByteArray paletteCsvRow(const catalog::ColorCatalog &colors, int entry)
{
    const catalog::ColorEntry &e = colors.Entry(entry);
    const EntryTexts texts(colors, entry);
    // The fields must stay in step with paletteCsvHeader(). The line's end is left off so that
    // paletteFile() can add contrast and grade to the same row.
    return QByteArray::fromStdString(latin1Field(e.Identifier) + ',' + std::to_string(e.Red) + ',' +
                                     std::to_string(e.Green) + ',' + std::to_string(e.Blue) + ',' +
                                     latin1Field(e.ValueText) + ',' +
                                     std::to_string(catalog::ColorNumber(e)) + ',' +
                                     csvField(texts.hsl) + ',' + csvField(texts.oklch));
}

QString paletteName(const QString &filter)
{
    const QString name = QStringLiteral("Colour Palette");
    if (filter.isEmpty())
        return name;
    return QStringLiteral("%1 (%2)").arg(
        name, QString::fromStdString(text::VisibleExcerpt(filter.toStdString())));
}

QByteArray paletteFile(const catalog::ColorCatalog &colors, const std::vector<int> &entries,
                       PaletteFormat format, const PaletteColumns &columns)
{
    // Dereferences contrastOn unchecked, so it may be called only where contrastOn is known to be
    // set.
    const auto ratio = [&](int entry) {
        return catalog::ContrastRatio(catalog::RgbOf(colors, entry), *columns.contrastOn);
    };
    if (format == PaletteFormat::Json) {
        // The bytes of jsonDocument() for the array, each object written as
        // it is made, through one buffer: none is kept, and the file is
        // not copied whole at the end, so it is the only memory it takes.
        QByteArray out = "[\n";
        const Grounds grounds;
        std::string text;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ListKeys list{grounds, std::nullopt};
            if (columns.contrastOn)
                list.contrast = ratio(entries[i]);
            // Assigning drops the previous object but keeps the buffer. The four blanks are the
            // indent of the opening brace, at depth 1 inside the array.
            text = "    ";
            JsonObjectWriter object(text, 1);
            setEntryKeys(object, colors, entries[i], &list);
            object.close();
            // No comma follows the last object. The ending is added before the first object is
            // measured for the reserve: 400 bytes and 100 entries ask for 400 * 100 * 9 / 8 + 4 =
            // 45004, an eighth spare for longer objects and 4 for the two bracket lines.
            text += i + 1 < entries.size() ? ",\n" : "\n";
            // The objects are alike: room for all of them at once.
            if (i == 0)
                out.reserve(static_cast<qsizetype>(text.size() * entries.size() * 9 / 8 + 4));
            appendText(out, text);
        }
        // With no entries the result is "[\n]\n", still a valid array.
        out += "]\n";
        return out;
    }
    // With no entries, text gives an empty file, CSV its header alone and CSS an empty block.
    QByteArray out;
    if (format == PaletteFormat::Csv)
        out += paletteCsvHeader() + (columns.contrastOn ? ",contrast,grade\n" : "\n");
    if (format == PaletteFormat::Gpl)
        out += "GIMP Palette\nName: " + paletteName(columns.filter).toUtf8() + "\nColumns: 5\n#\n";
    if (format == PaletteFormat::Css)
        out += ":root {\n";
    for (int entry : entries) {
        const catalog::ColorEntry &e = colors.Entry(entry);
        switch (format) {
        case PaletteFormat::Text:
            out +=
                e.Identifier.str() + "  " + catalog::ValueCaption(e, catalog::ColorNumber(e)).str();
            if (columns.contrastOn) {
                // The grade is taken from the unrounded ratio: 4.496 is printed as 4.50 but graded
                // as 4.496.
                const double r = ratio(entry);
                out += "  " + QByteArray::number(r, 'f', 2) + "  ";
                appendText(out, catalog::GradeName(catalog::GradeOf(r)));
            }
            out += '\n';
            break;
        case PaletteFormat::Csv:
            out += paletteCsvRow(colors, entry);
            if (columns.contrastOn) {
                const double r = ratio(entry);
                // Unlike the text format, the ratio keeps its full precision here, and a whole one
                // has no decimals: 21, not 21.00.
                appendText(out, ',' + jsonNumber(r) + ',');
                appendText(out, catalog::GradeName(catalog::GradeOf(r)));
            }
            out += '\n';
            break;
        case PaletteFormat::Gpl:
            // Width 3 pads with blanks on the left so the columns line up: 255, 0, 7 becomes "255
            // 0   7". The identifier is filled in last, so a "%1" inside it would not be taken for
            // a place marker.
            out += QStringLiteral("%1 %2 %3\t%4\n")
                       .arg(e.Red, 3)
                       .arg(e.Green, 3)
                       .arg(e.Blue, 3)
                       .arg(fromShort(e.Identifier))
                       .toLatin1();
            break;
        case PaletteFormat::Css:
            out += "  --" + e.Identifier.str() + ": " +
                   catalog::WebColor(catalog::RgbOf(colors, entry)) + ";\n";
            break;
        case PaletteFormat::Json: // written whole above
            break;
        }
    }
    if (format == PaletteFormat::Css)
        out += "}\n";
    return out;
}

QByteArray paletteFile(const catalog::ColorCatalog &colors, const std::vector<int> &entries,
                       PaletteFormat format, const QString &filter)
{
    // A call with no fourth argument lands here, since only this overload has a default for it.
    // The nullopt leaves out contrast and grade.
    return paletteFile(colors, entries, format, PaletteColumns{filter, std::nullopt});
}
