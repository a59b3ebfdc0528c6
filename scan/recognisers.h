// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One recogniser per family of languages, each on its own: recognise()
// picks one by the language, and marks what the ignore comments silence.
#pragma once

#include "scan/lexer.h"

namespace scan::detail {

// CSS, SCSS, Less; HTML, SVG and XML; Android's resources.
std::vector<Literal> recogniseCss(Language, QStringView text, const catalog::ColorCatalog &,
                                  const RecogniseOptions &, std::vector<Span> &comments);
// Pascal units and forms.
std::vector<Literal> recognisePascal(Language, QStringView text, std::vector<Span> &comments);
// C and C++ with Qt; QColor("crimson") only with the names.
std::vector<Literal> recogniseCpp(QStringView text, const RecogniseOptions &,
                                  std::vector<Span> &comments);
// Python, JavaScript, TypeScript, Swift, Kotlin.
std::vector<Literal> recogniseScript(Language, QStringView text, std::vector<Span> &comments);

} // namespace scan::detail
