// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The text helpers on arbitrary bytes: every failure must be the typed
// conversion error, and every result must keep the helpers' promises.
#include "text/text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    try {
        const std::int32_t value = StrToInt(text);
        // What it read, written back in decimal, reads as the same number.
        if (StrToInt(IntToStr(value).view()) != value)
            std::abort();
        const ShortString padded = FormatNumber("000", value);
        if (padded.length() < 3 || StrToInt(padded.view()) != value)
            std::abort();
    } catch (const ConvertError &e) {
        if (e.text() != text)
            std::abort();
    }

    if (size >= 2) {
        const int start = static_cast<std::int8_t>(data[0]);
        const int count = static_cast<std::int8_t>(data[1]);
        const std::string_view rest = text.substr(2);
        const ShortString part = Copy(rest, start, count);
        if (part.length() > static_cast<std::size_t>(count < 0 ? 0 : count) ||
            (!part.empty() && rest.find(part.view()) == std::string_view::npos))
            std::abort();
    }

    const ShortString stored(text);
    if (stored.length() > ShortString::Capacity ||
        stored.view() != text.substr(0, ShortString::Capacity))
        std::abort();
    const ShortString joined = stored + stored;
    if (joined.length() > ShortString::Capacity)
        std::abort();
    return 0;
}
