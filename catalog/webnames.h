// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The names other systems give colours: the 148 of CSS Color Module
// Level 4 and the X11 names of the system's rgb.txt, both compiled in at
// build time; and each constant's CSS counterpart, by its identifier
// read as a CSS name (without "cl", in lower case, a leading "dk" as
// "dark" and "lt" as "light") or else by its value.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace catalog {

struct WebName
{
    const char *name; // X11 names without spaces, in lower case
    Rgb color;
};

// In alphabetical order.
std::span<const WebName> CssColors();
// As CSS spells it, case folded first; blanks are the caller's to drop.
std::optional<Rgb> CssColor(std::string_view name);
// Spaces and case ignored: "navajo white" and "NavajoWhite" are one.
std::optional<Rgb> X11Color(std::string_view name);

enum class CssStatus
{
    Same,      // a CSS name equals the identifier's, with the same value
    Differs,   // a CSS name equals it, with another value
    SameValue, // no CSS name equals it, but a CSS colour has its value
    None
};

struct CssCounterpart
{
    CssStatus status = CssStatus::None;
    std::string name;  // empty for None
    Rgb color;         // the CSS colour's value
    double deltaE = 0; // CIEDE2000 from the constant, for Differs
};

CssCounterpart CounterpartOf(const ColorCatalog &colors, int entry);
// "same", "differs", "same-value", "none".
std::string_view CssStatusName(CssStatus status);

// Whether the entry's identifier after its "cl", or the CSS name it has a
// counterpart in (same, differs or same value), contains text; a text
// that starts with "cl" matches the identifier from its start. Case and
// blanks are ignored, and "grey" finds what "gray" finds. The empty text
// matches every entry.
bool MatchesFilter(const ColorCatalog &colors, int entry, std::string_view text);

} // namespace catalog
