// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "webnames.h"

#include "colordistance.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace catalog {

namespace {

#include "namedcolortables.inc"

constexpr bool alphabetical(const WebName &a, const WebName &b)
{
    return std::string_view(a.name) < std::string_view(b.name);
}

// Every --list --format json and every filtered row asks for a CSS name:
// the published table is in alphabetical order, so halving it finds one in
// eight comparisons where going through it took a hundred.
static_assert(std::is_sorted(std::begin(CssNames), std::end(CssNames), alphabetical));

const WebName *cssNamed(std::string_view name)
{
    const auto at = std::lower_bound(
        std::begin(CssNames), std::end(CssNames), name,
        [](const WebName &w, std::string_view n) { return std::string_view(w.name) < n; });
    return at != std::end(CssNames) && at->name == name ? &*at : nullptr;
}

// rgb.txt keeps its own order.
std::optional<Rgb> x11Named(const std::string &name)
{
    for (const WebName &w : X11Names)
        if (name == w.name)
            return w.color;
    return std::nullopt;
}

} // namespace

std::span<const WebName> CssColors()
{
    return CssNames;
}

std::optional<Rgb> CssColor(std::string_view name)
{
    if (const WebName *w = cssNamed(FoldCase(name)))
        return w->color;
    return std::nullopt;
}

std::optional<Rgb> X11Color(std::string_view name)
{
    std::string spaceless(name);
    std::erase(spaceless, ' ');
    return x11Named(FoldCase(spaceless));
}

CssCounterpart CounterpartOf(const ColorCatalog &colors, int entry)
{
    const Rgb color = RgbOf(colors, entry);
    std::string name = FoldCase(colors.Identifier(entry).view());
    if (name.starts_with("cl"))
        name.erase(0, 2);
    if (name.starts_with("dk"))
        name.replace(0, 2, "dark");
    else if (name.starts_with("lt"))
        name.replace(0, 2, "light");
    CssCounterpart counterpart;
    if (const WebName *w = cssNamed(name)) {
        counterpart.name = w->name;
        counterpart.color = w->color;
        if (w->color == color) {
            counterpart.status = CssStatus::Same;
        } else {
            counterpart.status = CssStatus::Differs;
            counterpart.deltaE = DeltaE2000(ToLab(color), ToLab(w->color));
        }
        return counterpart;
    }
    // The first in alphabetical order where several share the value.
    for (const WebName &w : CssNames)
        if (w.color == color) {
            counterpart.status = CssStatus::SameValue;
            counterpart.name = w.name;
            counterpart.color = w.color;
            return counterpart;
        }
    return counterpart;
}

namespace {

// Case and blanks ignored, and British grey read as gray, the spelling
// the constants have.
std::string filterForm(std::string_view text)
{
    std::string folded = FoldCase(text);
    std::erase(folded, ' ');
    // The search goes on from the replaced place, and as "gray" does not contain "grey", the loop
    // comes to an end.
    for (std::size_t at = folded.find("grey"); at != folded.npos; at = folded.find("grey", at))
        folded.replace(at, 4, "gray");
    return folded;
}

} // namespace

bool MatchesFilter(const ColorCatalog &colors, int entry, std::string_view text)
{
    const std::string wanted = filterForm(text);
    // Tested after filterForm, so a text of blanks alone matches every entry as well.
    if (wanted.empty())
        return true;
    const std::string identifier = filterForm(colors.Identifier(entry).view());
    // "lt" must not find clTan through the c-l-T of its prefix: a text
    // is looked for after the "cl", unless it starts with "cl" itself.
    if (wanted.starts_with("cl")
            ? identifier.starts_with(wanted)
            : (identifier.starts_with("cl") ? identifier.substr(2) : identifier).find(wanted) !=
                  std::string::npos)
        return true;
    const CssCounterpart css = CounterpartOf(colors, entry);
    // The CSS name goes through filterForm too: CSS has both spellings, while wanted holds only
    // "gray" by now.
    return css.status != CssStatus::None && filterForm(css.name).find(wanted) != std::string::npos;
}

std::string_view CssStatusName(CssStatus status)
{
    switch (status) {
    case CssStatus::Same:
        return "same";
    case CssStatus::Differs:
        return "differs";
    case CssStatus::SameValue:
        return "same-value";
    case CssStatus::None:
        break;
    }
    return "none";
}

} // namespace catalog
