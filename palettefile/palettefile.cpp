// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "palettefile.h"

#include "catalog/colornotation.h"
#include "catalog/colortext.h"
#include "catalog/contrast.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "text/excerpt.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString fromShort(const platform::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

QJsonObject listObject(const catalog::ColorCatalog &colors, int entry)
{
    QJsonObject object = paletteEntryObject(colors, entry);
    const catalog::Rgb color = catalog::RgbOf(colors, entry);
    object.insert(QStringLiteral("contrastOnWhite"), catalog::ContrastRatio(color, catalog::White));
    object.insert(QStringLiteral("contrastOnBlack"), catalog::ContrastRatio(color, catalog::Black));
    const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
    object.insert(QStringLiteral("css"), css.status != catalog::CssStatus::None
                                             ? QJsonValue(QString::fromStdString(css.name))
                                             : QJsonValue());
    object.insert(QStringLiteral("cssStatus"),
                  QString::fromLatin1(catalog::CssStatusName(css.status)));
    object.insert(QStringLiteral("cssDeltaE"), css.status == catalog::CssStatus::Differs
                                                   ? QJsonValue(css.deltaE)
                                                   : QJsonValue());
    // The CSS colour's own value where it is not the constant's: a page that
    // uses the name gets this colour.
    object.insert(QStringLiteral("cssValue"),
                  css.status == catalog::CssStatus::Differs
                      ? QJsonValue(QString::fromStdString(catalog::WebColor(css.color)))
                      : QJsonValue());
    return object;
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
    for (const auto &f : formats)
        if (name == QLatin1String(f.name))
            return f.format;
    return std::nullopt;
}

QJsonObject paletteEntryObject(const catalog::ColorCatalog &colors, int entry)
{
    const catalog::ColorEntry &e = colors.Entry(entry);
    const catalog::Notations n = catalog::NotationsOf(catalog::RgbOf(colors, entry));
    return {{QStringLiteral("identifier"), fromShort(e.Identifier)},
            {QStringLiteral("red"), e.Red},
            {QStringLiteral("green"), e.Green},
            {QStringLiteral("blue"), e.Blue},
            {QStringLiteral("value"), fromShort(e.ValueText)},
            {QStringLiteral("decimal"), catalog::ColorNumber(e)},
            {QStringLiteral("hsl"), QString::fromStdString(catalog::HslText(n))},
            {QStringLiteral("hwb"), QString::fromStdString(catalog::HwbText(n))},
            {QStringLiteral("oklch"), QString::fromStdString(catalog::OklchText(n))},
            {QStringLiteral("lab"), QString::fromStdString(catalog::LabText(n))}};
}

QByteArray paletteCsvHeader()
{
    return "identifier,red,green,blue,value,decimal,hsl,oklch";
}

QByteArray paletteCsvRow(const catalog::ColorCatalog &colors, int entry)
{
    const catalog::ColorEntry &e = colors.Entry(entry);
    const catalog::Notations n = catalog::NotationsOf(catalog::RgbOf(colors, entry));
    // The notations hold blanks but never a comma or a quote: no field
    // needs quoting.
    return QByteArray::fromStdString(e.Identifier.str() + ',' + std::to_string(e.Red) + ',' +
                                     std::to_string(e.Green) + ',' + std::to_string(e.Blue) + ',' +
                                     e.ValueText.str() + ',' +
                                     std::to_string(catalog::ColorNumber(e)) + ',' +
                                     catalog::HslText(n) + ',' + catalog::OklchText(n));
}

QString paletteName(const QString &filter)
{
    const QString name = QStringLiteral("Colour Palette");
    if (filter.isEmpty())
        return name;
    return QStringLiteral("%1 (%2)").arg(
        name, QString::fromStdString(platform::VisibleExcerpt(filter.toStdString())));
}

QByteArray paletteFile(const catalog::ColorCatalog &colors, const std::vector<int> &entries,
                       PaletteFormat format, const QString &filter)
{
    QByteArray out;
    QJsonArray array;
    if (format == PaletteFormat::Csv)
        out += paletteCsvHeader() + '\n';
    if (format == PaletteFormat::Gpl)
        out += "GIMP Palette\nName: " + paletteName(filter).toUtf8() + "\nColumns: 5\n#\n";
    if (format == PaletteFormat::Css)
        out += ":root {\n";
    for (int entry : entries) {
        const catalog::ColorEntry &e = colors.Entry(entry);
        switch (format) {
        case PaletteFormat::Text:
            out += e.Identifier.str() + "  " +
                   catalog::ValueCaption(e, catalog::ColorNumber(e)).str() + '\n';
            break;
        case PaletteFormat::Csv:
            out += paletteCsvRow(colors, entry) + '\n';
            break;
        case PaletteFormat::Gpl:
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
        case PaletteFormat::Json:
            array.append(listObject(colors, entry));
            break;
        }
    }
    if (format == PaletteFormat::Css)
        out += "}\n";
    if (format == PaletteFormat::Json)
        out = QJsonDocument(array).toJson(QJsonDocument::Indented);
    return out;
}
