// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Copy formats of the user's own: a template such as "QColor(%r, %g, %b)"
// or "Color(0xFF%HEX)" with named fields, each filled in from a constant.
// A template is data: its fields are the only thing it can ask for, and
// one unknown field refuses the whole template, never half of it.
#pragma once

#include "catalog/colorcatalog.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

// The fields; a field's name is the whole run of letters after the %
// ("%hexagon" is unknown, not %hex and "agon"), or the name in braces
// where letters follow ("%{r}px"); "%%" is a percent sign.
//   %r %g %b      components 0 to 255
//   %rf %gf %bf   components 0 to 1, to three places
//   %HEX %hex     rrggbb in upper and in lower case
//   %id           the identifier, clCrimson
//   %value        the value text, $00dc143c
//   %number       the colour number, 14423100
//   %h %s %l      hue, saturation and lightness of hsl(), without units
//   %L %C %H      lightness, chroma and hue of oklch()
inline constexpr std::string_view TemplateFields =
    "%r %g %b %rf %gf %bf %HEX %hex %id %value %number %h %s %l %L %C %H";

// The longest template read, in bytes.
inline constexpr std::size_t MaxTemplateLength = 1024;

class TemplateError : public std::invalid_argument
{
public:
    // field: as written, "%x"; empty where the template is refused as a
    // whole (too long, a control character).
    TemplateError(const std::string &message, std::string field);
    const std::string &field() const noexcept { return m_field; }

private:
    std::string m_field;
};

// Throws TemplateError for a template that cannot be expanded.
void CheckTemplate(std::string_view text);

// The template with every field filled in from the entry; throws
// TemplateError as CheckTemplate does.
std::string ExpandTemplate(std::string_view text, const ColorCatalog &colors, int entry);

} // namespace catalog
