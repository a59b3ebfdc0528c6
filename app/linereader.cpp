// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "linereader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

// Splits what a descriptor delivers into numbered lines, holding at most one unfinished line
// besides a 64 KiB buffer. The read loop carries that line over from one chunk to the next and
// hands it to the callback once its newline, or the input's end, arrives.
LineReader::LineReader(int descriptor, std::size_t longestLine)
    : m_descriptor(descriptor), m_longestLine(longestLine)
{
}

int LineReader::read(const std::function<bool(const Line &)> &each,
                     const std::function<bool()> &waiting)
{
    char buffer[65536];
    std::string line;
    bool tooLong = false;
    long long number = 0;
    const auto end = [&]() {
        std::string_view text = line;
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        // The bound holds for the text without its "\r".
        tooLong = tooLong || text.size() > m_longestLine;
        // The view points into line, which is cleared right after, so a callback that keeps the
        // text must copy it.
        const bool more = each({++number, tooLong ? std::string_view() : text, tooLong});
        line.clear();
        tooLong = false;
        return more;
    };
    for (;;) {
        if (!waiting())
            return 0;
        const ssize_t got = ::read(m_descriptor, buffer, sizeof buffer);
        if (got < 0) {
            // Interrupted by a signal: going round again asks waiting first, which may end the
            // reading.
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        std::string_view rest(buffer, static_cast<std::size_t>(got));
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            const std::string_view piece = rest.substr(0, newline);
            // One byte past the bound is kept, as it may be the "\r" of
            // a line exactly the bound long.
            if (!tooLong) {
                // With a bound of 10, 11 bytes pass here; end() then refuses them unless the last
                // is the "\r".
                if (line.size() + piece.size() > m_longestLine + 1)
                    tooLong = true;
                else
                    line += piece;
            }
            if (tooLong)
                line.clear();
            if (newline == std::string_view::npos)
                break;
            if (!end())
                return 0;
            rest.remove_prefix(newline + 1);
        }
    }
    // An overlong last line has been cleared, so tooLong is asked as well.
    if (!line.empty() || tooLong)
        end();
    return 0;
}
