// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Sorting arguments into the window's and the command line's, on arbitrary
// argument lists (NUL-separated): no crash, and what goes to the window is
// the program and at most an option and a value for each argument given,
// the first of them an option with one dash. Each argument, and the list
// of them as an error names unknown options, is shown as an excerpt: valid
// UTF-8 of at most 60 characters and an ellipsis, with no character left
// that could move the cursor, end the line or reorder what follows.
#include "app/arguments.h"
#include "text/excerpt.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Decodes strict UTF-8 on its own, not with the excerpt's decoder, and
// aborts on any byte sequence that is not.
std::vector<char32_t> decoded(std::string_view text)
{
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned lead = byte(i);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size())
            std::abort();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if (byte(i + k) >> 6 != 0x2)
                std::abort();
            code = code << 6 | (byte(i + k) & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            std::abort();
        codes.push_back(code);
        i += length;
    }
    return codes;
}

// Controls (C0, DEL, C1), the line and paragraph separators, the
// bidirectional controls (Unicode's Bidi_Control property) and the zero
// widths, whatever the table of categories says; then every code point
// that table says is escaped.
bool acts(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || (c >= 0x200B && c <= 0x200D) || c == 0xFEFF ||
           text::ShownAsEscape(c);
}

void checkExcerpt(std::string_view outside)
{
    const std::string shown = text::VisibleExcerpt(outside);
    const std::vector<char32_t> codes = decoded(shown);
    for (char32_t c : codes)
        if (acts(c))
            std::abort();
    // Each character shown stands for at most 10 (an escape "\UNNNNNNNN"),
    // and at most 60 characters are shown, then the ellipsis.
    const bool cut = !codes.empty() && codes.back() == U'\u2026' && shown.size() > 60;
    if (shown.size() > 10 * text::ExcerptLength + (cut ? 3 : 0))
        std::abort();
    // A short plain text is shown as it is.
    bool plain = outside.size() <= text::ExcerptLength;
    for (char c : outside)
        plain = plain && c >= 0x20 && c < 0x7F && c != '\\';
    if (plain && shown != outside)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments{"colorpalette"};
    std::string_view input(reinterpret_cast<const char *>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    std::string listed;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        checkExcerpt(arguments[i]);
        listed += (i > 1 ? ", " : "") + arguments[i];
    }
    checkExcerpt(listed);

    const std::size_t given = arguments.size();
    if (classifyArguments(arguments) == ArgumentUse::Window) {
        if (arguments.empty() || arguments.front() != "colorpalette" ||
            arguments.size() > 2 * given)
            std::abort();
        if (arguments.size() > 1 &&
            (!arguments[1].starts_with('-') || arguments[1].starts_with("--") ||
             arguments[1].find('=') != std::string::npos))
            std::abort();
    }
    return 0;
}
