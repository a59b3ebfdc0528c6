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

// The grade is taken from the unrounded ratio, while ratioText() rounds to two decimals. A ratio
// of 4.496 therefore reads "4.50" but is graded as 4.496, so the two parts of a contrast line can
// seem to disagree right at a threshold.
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
    // The test is on the text because rounding decides the case: -0.004 formats as "-0.00" and
    // loses its sign here, while -0.006 formats as "-0.01" and keeps it.
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text;
}

QString contrastLine(const QString &ground, const catalog::Rgb &color, const catalog::Rgb &on)
{
    const double ratio = catalog::ContrastRatio(color, on);
    return QStringLiteral("On %1: %2:1, %3").arg(ground, ratioText(ratio), grade(ratio));
}

// The lines as they are made, section by section, for one constant.
class PaneWriter
{
public:
    // Members are initialised in the order they are declared, and m_identifier comes last because
    // field() reads m_colors and m_entry. Moving it above them would read both before they are
    // set. The state and the line vector are held by reference, so both must outlive the writer.
    PaneWriter(const PaneState &state, std::vector<PaneLine> &lines)
        : m_state(state), m_colors(state.colors), m_entry(state.entry),
          m_color(catalog::RgbOf(state.colors, state.entry)), m_lines(lines),
          m_identifier(field(catalog::Field::Identifier))
    {
    }

    void values();
    void cssCounterpart();
    void contrasts();
    void nearest();
    void vision();

private:
    void add(const QString &text, const QString &copied, bool emphasised = false,
             bool indented = false, std::optional<QColor> swatch = std::nullopt)
    {
        // The sample is left empty here. contrasts() fills it in afterwards, on the line it has
        // just added.
        m_lines.push_back({text, copied, emphasised, indented, swatch, std::nullopt});
    }
    QString field(catalog::Field f) const
    {
        return toQString(catalog::FieldText(m_colors, m_entry, f));
    }

    const PaneState &m_state;
    const catalog::ColorCatalog &m_colors;
    const int m_entry;
    const catalog::Rgb m_color;
    std::vector<PaneLine> &m_lines;
    const QString m_identifier;
};

void PaneWriter::values()
{
    add(m_identifier, m_identifier, true);
    const QString triple = field(catalog::Field::Triple);
    const QString value = field(catalog::Field::ValueText);
    const QString decimal = field(catalog::Field::Decimal);
    const QString web = field(catalog::Field::WebColor);
    add(QStringLiteral("RGB: ") + triple, triple);
    add(QStringLiteral("Value: ") + value, value);
    add(QStringLiteral("Decimal: ") + decimal, decimal);
    add(QStringLiteral("Web: ") + web, web);
    // The CSS notations read as what they are; each copies as it stands.
    const catalog::Notations n = catalog::NotationsOf(m_color);
    for (const std::string &notation :
         {catalog::HslText(n), catalog::HwbText(n), catalog::OklchText(n)}) {
        const QString text = QString::fromStdString(notation);
        add(text, text);
    }
    // Two Labs that differ: CSS's lab() is relative to D50, the CIE
    // L*a*b* the distances are measured in to D65; each says which.
    const QString cssLab = QString::fromStdString(catalog::LabText(n));
    // The note about the white point is shown but not copied, so the clipboard gets a bare lab()
    // value that can be pasted into a style sheet.
    add(cssLab + QStringLiteral(" (CSS, D50)"), cssLab);
    const catalog::Lab lab = catalog::ToLab(m_color);
    const QString labText =
        QStringLiteral("%1, %2, %3").arg(fixed2(lab.L), fixed2(lab.a), fixed2(lab.b));
    add(QStringLiteral("CIE L*a*b* (D65): ") + labText, labText);
}

void PaneWriter::cssCounterpart()
{
    const catalog::CssCounterpart css = catalog::CounterpartOf(m_colors, m_entry);
    const QString cssName = QString::fromStdString(css.name);
    switch (css.status) {
    case catalog::CssStatus::Same:
        add(QStringLiteral("CSS %1, same value").arg(cssName), cssName);
        break;
    case catalog::CssStatus::Differs:
        // Both texts are put in by one arg() call, so a percent sign in the first could not be
        // taken for a place marker by the second. The distance then fills %3 with two decimals.
        add(QStringLiteral("CSS %1 is %2, ΔE %3")
                .arg(cssName, QString::fromStdString(catalog::WebColor(css.color)))
                .arg(css.deltaE, 0, 'f', 2),
            cssName);
        break;
    case catalog::CssStatus::SameValue:
        add(QStringLiteral("Same value as CSS %1").arg(cssName), cssName);
        break;
    case catalog::CssStatus::None:
        // There is no CSS name to copy here, so the line copies the constant's own identifier.
        add(QStringLiteral("No CSS colour"), m_identifier);
        break;
    }
}

void PaneWriter::contrasts()
{
    // A chosen background shows the constant's "Text" on it, in the true
    // colours whatever vision is simulated, as the ratio is.
    const auto sampleOn = [this](const catalog::Rgb &ground) {
        // This marks the last line in the list, so it must be called straight after the add() of
        // the line for the same ground.
        if (m_state.backgroundChosen && ground == m_state.background)
            m_lines.back().sample = std::pair{QColor(m_color.red, m_color.green, m_color.blue),
                                              QColor(ground.red, ground.green, ground.blue)};
    };
    for (const auto &[name, ground] : {std::pair{QStringLiteral("white"), catalog::White},
                                       std::pair{QStringLiteral("black"), catalog::Black}}) {
        add(contrastLine(name, m_color, ground),
            ratioText(catalog::ContrastRatio(m_color, ground)));
        sampleOn(ground);
    }
    // White and black already have their lines from the loop above. With white chosen, the first
    // of those carries the sample and no third line is added; with a background such as #123456, a
    // third line follows and carries it.
    if (m_state.background != catalog::White && m_state.background != catalog::Black) {
        add(contrastLine(m_state.backgroundName, m_color, m_state.background),
            ratioText(catalog::ContrastRatio(m_color, m_state.background)));
        sampleOn(m_state.background);
    }
    // Where the constant is not legible on the background, the nearest
    // ones that are.
    const double least = catalog::LeastRatio(m_state.legible.value_or(catalog::LegibleLevel::AA));
    // This is judged on the current background even when the user chose none, which by default is
    // white. The unrounded ratio counts, not the two decimals shown.
    if (!catalog::ReachesContrast(m_color, m_state.background, least))
        for (const catalog::LegibleMatch &m : catalog::NearestLegible(
                 m_colors, m_state.nearest, m_color, m_state.background, least, 3)) {
            const QString other = toQString(m_colors.Identifier(m.entry));
            add(QStringLiteral("Nearest legible: %1, ΔE %2, %3:1 %4")
                    .arg(other)
                    .arg(m.deltaE, 0, 'f', 2)
                    .arg(ratioText(m.ratio), grade(m.ratio)),
                other);
        }
}

void PaneWriter::nearest()
{
    add(QStringLiteral("Nearest:"), m_identifier);
    int shown = 0;
    // Four matches are asked for because the constant itself, at distance 0, normally takes one of
    // the places. Skipping it leaves three. Where others share its value and it is not among the
    // four, the count stops the list at three all the same.
    for (const catalog::Match &m : m_state.nearest.Nearest(m_color, 4)) {
        if (m.entry == m_entry || shown == 3)
            continue;
        ++shown;
        const QString other = toQString(m_colors.Identifier(m.entry));
        add(QStringLiteral("%1, ΔE %2").arg(other).arg(m.deltaE, 0, 'f', 2), other, false, true);
    }
}

void PaneWriter::vision()
{
    if (!m_state.vision)
        return;
    // The simulation starts from the true colour at the state's severity. The same result supplies
    // the web colour shown, the text copied and the swatch, so the three always agree.
    const catalog::Rgb seen = catalog::Simulate(m_color, *m_state.vision, m_state.tenths);
    const QString seenText = QString::fromStdString(catalog::WebColor(seen));
    add(visionTitle(*m_state.vision, m_state.tenths) + QStringLiteral(": ") + seenText, seenText,
        false, false, QColor(seen.red, seen.green, seen.blue));
    int confusable = 0;
    // A null list is treated like an empty one: both end in the "no other constant" line below.
    if (m_state.confusable)
        for (const catalog::ConfusablePair &p : *m_state.confusable) {
            // The constant may stand on either side of a pair, and the line names the opposite
            // side. For entry 7, the pair (3, 7) gives 3, the pair (7, 9) gives 9, and (3, 9) is
            // passed over.
            if (p.first != m_entry && p.second != m_entry)
                continue;
            ++confusable;
            const QString other =
                toQString(m_colors.Identifier(p.first == m_entry ? p.second : p.first));
            add(QStringLiteral("Confusable with %1, ΔE %2")
                    .arg(other)
                    .arg(p.simulatedDeltaE, 0, 'f', 2),
                other);
        }
    if (!confusable)
        add(QStringLiteral("Confusable with no other constant"), m_identifier);
}

} // namespace

std::vector<PaneLine> paneLines(const PaneState &state)
{
    std::vector<PaneLine> lines;
    // Entry 0 must return before the writer is made, since its constructor already looks up the
    // colour and identifier of the entry.
    if (!state.entry)
        return lines;
    PaneWriter pane(state, lines);
    // The order of these calls is the order of the lines in the pane.
    pane.values();
    pane.cssCounterpart();
    pane.contrasts();
    pane.nearest();
    pane.vision();
    return lines;
}
