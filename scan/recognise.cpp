// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "literal.h"
#include "recognisers.h"

namespace scan {

// The recogniser chosen fills both lists: the literals, and the comments that only the ignore
// marks need afterwards.
std::vector<Literal> recognise(Language language, QStringView text,
                               const catalog::ColorCatalog &colors, const RecogniseOptions &options)
{
    std::vector<detail::Span> comments;
    std::vector<Literal> literals;
    // No default case: a language added to the enum needs a case here, or its texts yield no
    // literals.
    switch (language) {
    case Language::Css:
    case Language::Scss:
    case Language::Less:
    case Language::Html:
    case Language::Svg:
    case Language::Xml:
    case Language::AndroidXml:
        literals = detail::recogniseCss(language, text, colors, options, comments);
        break;
    case Language::Pascal:
    case Language::PascalForm:
        literals = detail::recognisePascal(language, text, comments);
        break;
    case Language::Cpp:
        literals = detail::recogniseCpp(text, options, comments);
        break;
    case Language::Python:
    case Language::JavaScript:
    case Language::TypeScript:
    case Language::Swift:
    case Language::Kotlin:
        literals = detail::recogniseScript(language, text, comments);
        break;
    }
    // Has to come last, since it matches finished literals against the comments collected in the
    // same pass. Silenced literals stay in the result with ignored set, so callers must look at
    // that flag.
    detail::markIgnored(text, comments, literals);
    return literals;
}

} // namespace scan
