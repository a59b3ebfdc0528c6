// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Copy formats of the user's own: a template such as "QColor(%r, %g, %b)"
// or "Color(0xFF%HEX)" with named fields, each filled in from a constant.
// The fields, their meanings and the ready-made templates live here once,
// for the window's dialog, the command line's help and the manual.
// A template is data: its fields are the only thing it can ask for, and
// one unknown field refuses the whole template, never half of it.
#pragma once

#include "catalog/colorcatalog.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

// The fields; a field's name is the whole run of letters after the %
// ("%hexagon" is unknown, not %hex and "agon"), or the name in braces
// where letters follow ("%{r}px"); "%%" is a percent sign.
struct TemplateField
{
    std::string_view name;    // without the %: "rx"
    std::string_view meaning; // for a list of fields: "red in hex"
};
std::span<const TemplateField> TemplateFields();
// Every field with its meaning, for a help text or a dialog: "%r %g %b
// (0 to 255), ..., %{r} before letters, %% for a percent sign".
std::string TemplateFieldList();

// The longest template read, in characters as a text field counts them
// (UTF-16 code units: a character beyond the Basic Multilingual Plane
// counts two).
inline constexpr std::size_t MaxTemplateLength = 1024;

// Templates offered ready-made, each with the name its menu entry shows
// ("Copy as Swift").
struct ReadyMadeTemplate
{
    std::string_view name;
    std::string_view text;
};
std::span<const ReadyMadeTemplate> ReadyMadeTemplates();

class TemplateError : public std::invalid_argument
{
public:
    // field: as written, "%x"; empty where the template is refused as a
    // whole (too long, a control character). what() adds the list of
    // fields where one is unknown; reason() is the message alone, for a
    // place that shows the list already.
    TemplateError(const std::string &message, std::string field, bool listFields = false);
    const std::string &field() const noexcept { return m_field; }
    const std::string &reason() const noexcept { return m_reason; }

private:
    std::string m_field;
    std::string m_reason;
};

// Throws TemplateError for a template that cannot be expanded: one that
// is not UTF-8, longer than MaxTemplateLength, holds a control character
// (a tab or a line break too) or a field that is unknown.
void CheckTemplate(std::string_view text);

// The template with every field filled in from the entry; throws
// TemplateError as CheckTemplate does, and where the entry has nothing to
// fill a field with (%css for a constant without a CSS counterpart).
std::string ExpandTemplate(std::string_view text, const ColorCatalog &colors, int entry);

} // namespace catalog
