// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Run at build time: writes the ranges of code points an excerpt shows as
// escapes, chosen by their Unicode category as Qt knows it, so that the
// rule follows the Unicode data Qt carries and text/ itself links no Qt.
// The categories are those that show nothing or act instead of showing:
// controls (Cc), format characters (Cf: the bidirectional controls, zero
// widths, the soft hyphen, tags), the line and paragraph separators (Zl,
// Zp), surrogates (Cs), private use (Co) and unassigned code points (Cn),
// which a later Unicode or a private font may draw as anything.
#include <QChar>

#include <cstdio>

namespace {

bool hidden(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hiddencharacters OUTPUT\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by hiddencharacters from Qt's Unicode data: first and last code\n"
                      "// point of each range.\n");
    char32_t code = 0;
    while (code <= QChar::LastValidCodePoint) {
        if (!hidden(code)) {
            ++code;
            continue;
        }
        const char32_t first = code;
        while (code + 1 <= QChar::LastValidCodePoint && hidden(code + 1))
            ++code;
        std::fprintf(out, "{0x%X, 0x%X},\n", static_cast<unsigned>(first),
                     static_cast<unsigned>(code));
        ++code;
    }
    if (std::fflush(out) != 0 || std::ferror(out) || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
