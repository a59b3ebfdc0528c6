// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Lines from a descriptor as they come, each at most a bound long: a line
// beyond it is read past, never kept, so memory stays the same whatever
// the input. A line ends at "\n", with a "\r" before it dropped; the last
// one may end at the end of the input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class LineReader
{
public:
    LineReader(int descriptor, std::size_t longestLine);

    struct Line
    {
        long long number; // from 1
        // Empty, with tooLong, for a line beyond the bound.
        std::string_view text;
        bool tooLong;
    };

    // Calls each for every line in order, and waiting before every read
    // that may wait for more; each or waiting returning false ends the
    // reading. Returns the errno of a failed read, 0 at the input's end or
    // when ended.
    int read(const std::function<bool(const Line &)> &each, const std::function<bool()> &waiting);

private:
    int m_descriptor;
    std::size_t m_longestLine;
};
