// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "panelines.h"

#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "catalog/colornotation.h"
#include "catalog/contrast.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "qtext.h"
#include "visiontitle.h"

namespace {

QString grade(double ratio)
{
    QString name = QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio)));
    return name.replace(u'-', u' ');
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2);
}

// Two decimals, never "-0.00": a component that rounds to nothing is 0.
QString fixed2(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text;
}

QString contrastLine(const QString &ground, const catalog::Rgb &color, const catalog::Rgb &on)
{
    const double ratio = catalog::ContrastRatio(color, on);
    return QStringLiteral("On %1: %2:1, %3").arg(ground, ratioText(ratio), grade(ratio));
}

} // namespace

std::vector<PaneLine> paneLines(const PaneState &state)
{
    std::vector<PaneLine> lines;
    const int entry = state.entry;
    if (!entry)
        return lines;
    auto addLine = [&lines](const QString &text, const QString &copied, bool emphasised = false,
                            bool indented = false, std::optional<QColor> swatch = std::nullopt) {
        lines.push_back({text, copied, emphasised, indented, swatch, std::nullopt});
    };
    const catalog::ColorCatalog &colors = state.colors;
    const catalog::Rgb color = catalog::RgbOf(colors, entry);
    auto field = [&](catalog::Field f) { return toQString(catalog::FieldText(colors, entry, f)); };
    const QString identifier = field(catalog::Field::Identifier);
    addLine(identifier, identifier, true);
    const QString triple = field(catalog::Field::Triple);
    const QString value = field(catalog::Field::ValueText);
    const QString decimal = field(catalog::Field::Decimal);
    const QString web = field(catalog::Field::WebColor);
    addLine(QStringLiteral("RGB: ") + triple, triple);
    addLine(QStringLiteral("Value: ") + value, value);
    addLine(QStringLiteral("Decimal: ") + decimal, decimal);
    addLine(QStringLiteral("Web: ") + web, web);
    // The CSS notations read as what they are; each copies as it stands.
    for (const std::string &notation :
         {catalog::HslText(color), catalog::HwbText(color), catalog::OklchText(color)}) {
        const QString text = QString::fromStdString(notation);
        addLine(text, text);
    }
    // Two Labs that differ: CSS's lab() is relative to D50, the CIE
    // L*a*b* the distances are measured in to D65; each says which.
    const QString cssLab = QString::fromStdString(catalog::LabText(color));
    addLine(cssLab + QStringLiteral(" (CSS, D50)"), cssLab);
    const catalog::Lab lab = catalog::ToLab(color);
    const QString labText =
        QStringLiteral("%1, %2, %3").arg(fixed2(lab.L), fixed2(lab.a), fixed2(lab.b));
    addLine(QStringLiteral("CIE L*a*b* (D65): ") + labText, labText);

    const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
    const QString cssName = QString::fromStdString(css.name);
    switch (css.status) {
    case catalog::CssStatus::Same:
        addLine(QStringLiteral("CSS %1, same value").arg(cssName), cssName);
        break;
    case catalog::CssStatus::Differs:
        addLine(QStringLiteral("CSS %1 is %2, ΔE %3")
                    .arg(cssName, QString::fromStdString(catalog::WebColor(css.color)))
                    .arg(css.deltaE, 0, 'f', 2),
                cssName);
        break;
    case catalog::CssStatus::SameValue:
        addLine(QStringLiteral("Same value as CSS %1").arg(cssName), cssName);
        break;
    case catalog::CssStatus::None:
        addLine(QStringLiteral("No CSS colour"), identifier);
        break;
    }

    // A chosen background shows the constant's "Text" on it, in the true
    // colours whatever vision is simulated, as the ratio is.
    const auto sampleOn = [&](const catalog::Rgb &ground) {
        if (state.backgroundChosen && ground == state.background)
            lines.back().sample = std::pair{QColor(color.red, color.green, color.blue),
                                            QColor(ground.red, ground.green, ground.blue)};
    };
    for (const auto &[name, ground] : {std::pair{QStringLiteral("white"), catalog::White},
                                       std::pair{QStringLiteral("black"), catalog::Black}}) {
        addLine(contrastLine(name, color, ground),
                ratioText(catalog::ContrastRatio(color, ground)));
        sampleOn(ground);
    }
    if (state.background != catalog::White && state.background != catalog::Black) {
        addLine(contrastLine(state.backgroundName, color, state.background),
                ratioText(catalog::ContrastRatio(color, state.background)));
        sampleOn(state.background);
    }
    // Where the constant is not legible on the background, the nearest
    // ones that are.
    const double least = catalog::LeastRatio(state.legible.value_or(catalog::LegibleLevel::AA));
    if (!catalog::ReachesContrast(color, state.background, least))
        for (const catalog::LegibleMatch &m :
             catalog::NearestLegible(colors, state.nearest, color, state.background, least, 3)) {
            const QString other = toQString(colors.Identifier(m.entry));
            addLine(QStringLiteral("Nearest legible: %1, ΔE %2, %3:1 %4")
                        .arg(other)
                        .arg(m.deltaE, 0, 'f', 2)
                        .arg(ratioText(m.ratio), grade(m.ratio)),
                    other);
        }

    addLine(QStringLiteral("Nearest:"), identifier);
    int shown = 0;
    for (const catalog::Match &m : state.nearest.Nearest(color, 4)) {
        if (m.entry == entry || shown == 3)
            continue;
        ++shown;
        const QString other = toQString(colors.Identifier(m.entry));
        addLine(QStringLiteral("%1, ΔE %2").arg(other).arg(m.deltaE, 0, 'f', 2), other, false,
                true);
    }

    if (state.vision) {
        const catalog::Rgb seen = catalog::Simulate(color, *state.vision, state.tenths);
        const QString seenText = QString::fromStdString(catalog::WebColor(seen));
        addLine(visionTitle(*state.vision, state.tenths) + QStringLiteral(": ") + seenText,
                seenText, false, false, QColor(seen.red, seen.green, seen.blue));
        int confusable = 0;
        if (state.confusable)
            for (const catalog::ConfusablePair &p : *state.confusable) {
                if (p.first != entry && p.second != entry)
                    continue;
                ++confusable;
                const QString other =
                    toQString(colors.Identifier(p.first == entry ? p.second : p.first));
                addLine(QStringLiteral("Confusable with %1, ΔE %2")
                            .arg(other)
                            .arg(p.simulatedDeltaE, 0, 'f', 2),
                        other);
            }
        if (!confusable)
            addLine(QStringLiteral("Confusable with no other constant"), identifier);
    }
    return lines;
}
