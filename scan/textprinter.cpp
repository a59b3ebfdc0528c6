// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "printers.h"
#include "text/excerpt.h"

#include <limits>

namespace scan {

namespace {

class TextPrinter : public Printer
{
public:
    explicit TextPrinter(const catalog::ColorCatalog &colors) : m_colors(colors) {}

    void finding(const SourceFile &file, const Reported &r, QByteArray &out) override
    {
        // The path whole (an editor must find it), never a control
        // character that could drive the terminal.
        out +=
            text::VisibleExcerpt(file.path.toStdString(), std::numeric_limits<std::size_t>::max());
        out += ':' + QByteArray::number(r.line) + ':' + QByteArray::number(r.column) + ": ";
        out += findingMessage(r.finding, m_colors).toUtf8();
        out += '\n';
    }

private:
    const catalog::ColorCatalog &m_colors;
};

} // namespace

std::unique_ptr<Printer> makeTextPrinter(const catalog::ColorCatalog &colors)
{
    return std::make_unique<TextPrinter>(colors);
}

} // namespace scan
