// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "language.h"

#include <QList>

namespace scan {

namespace {

// Maps file names, option names and editor identifiers to languages through three separate tables.
// Ids is read in both directions, so a name from languageId leads back to the same language
// through languageNamed. The extension table and the editor table are independent of it and may
// give several spellings for one language. Unknown input yields nullopt, not a default language.
struct Named
{
    Language language;
    const char *id;
};

// Each language has one row here. Without its row a language would get an empty id and could not
// be named.
constexpr Named Ids[] = {
    {Language::Css, "css"},
    {Language::Scss, "scss"},
    {Language::Less, "less"},
    {Language::Html, "html"},
    {Language::Svg, "svg"},
    {Language::Xml, "xml"},
    {Language::Cpp, "cpp"},
    {Language::Pascal, "pascal"},
    {Language::PascalForm, "form"},
    {Language::Python, "python"},
    {Language::JavaScript, "javascript"},
    {Language::TypeScript, "typescript"},
    {Language::Swift, "swift"},
    {Language::Kotlin, "kotlin"},
    {Language::AndroidXml, "android"},
};

struct Extension
{
    const char *extension;
    Language language;
};

// Extensions are stored without the dot, and the first match wins. AndroidXml has no row, because
// languageOf derives it from xml and the path.
constexpr Extension Extensions[] = {
    {"css", Language::Css},        {"scss", Language::Scss},      {"less", Language::Less},
    {"html", Language::Html},      {"htm", Language::Html},       {"xhtml", Language::Html},
    {"svg", Language::Svg},        {"xml", Language::Xml},        {"c", Language::Cpp},
    {"h", Language::Cpp},          {"cc", Language::Cpp},         {"cpp", Language::Cpp},
    {"cxx", Language::Cpp},        {"c++", Language::Cpp},        {"hh", Language::Cpp},
    {"hpp", Language::Cpp},        {"hxx", Language::Cpp},        {"pas", Language::Pascal},
    {"pp", Language::Pascal},      {"inc", Language::Pascal},     {"dpr", Language::Pascal},
    {"lpr", Language::Pascal},     {"dfm", Language::PascalForm}, {"lfm", Language::PascalForm},
    {"py", Language::Python},      {"pyw", Language::Python},     {"js", Language::JavaScript},
    {"mjs", Language::JavaScript}, {"cjs", Language::JavaScript}, {"jsx", Language::JavaScript},
    {"ts", Language::TypeScript},  {"mts", Language::TypeScript}, {"cts", Language::TypeScript},
    {"tsx", Language::TypeScript}, {"swift", Language::Swift},    {"kt", Language::Kotlin},
    {"kts", Language::Kotlin},
};

} // namespace

// Needs the path, not just the base name, to recognise Android: app/res/values/strings.xml gives
// AndroidXml, while strings.xml alone gives Xml.
std::optional<Language> languageOf(QStringView fileName)
{
    // Without a slash this is -1, and mid(0) keeps the whole name.
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QStringView base = fileName.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    // Refuses names without a dot (-1) and those whose only dot leads (0), so .css is not taken
    // for a style sheet.
    if (dot <= 0)
        return std::nullopt;
    const QStringView extension = base.mid(dot + 1);
    for (const Extension &e : Extensions) {
        if (extension.compare(QLatin1String(e.extension), Qt::CaseInsensitive) != 0)
            continue;
        // Android reads the resources of res/ (values, color, drawable,
        // layout ...) with its own #aarrggbb.
        if (e.language == Language::Xml &&
            (base.compare(u"colors.xml", Qt::CaseInsensitive) == 0 ||
             fileName.startsWith(u"res/") || fileName.contains(u"/res/")))
            return Language::AndroidXml;
        // Only the xml row is redirected, so an svg under res/ stays Svg.
        return e.language;
    }
    return std::nullopt;
}

QString languageId(Language language)
{
    for (const Named &n : Ids)
        if (n.language == language)
            return QString::fromLatin1(n.id);
    return {};
}

// The comparison is exact and case matters: css is found, CSS is not.
std::optional<Language> languageNamed(QStringView id)
{
    for (const Named &n : Ids)
        if (id == QLatin1String(n.id))
            return n.language;
    return std::nullopt;
}

// Accepts aliases that languageNamed refuses, such as delphi and c, but not form or android. With
// no path to look at, xml stays Xml here.
std::optional<Language> languageOfLspId(QStringView id)
{
    const struct
    {
        const char *id;
        Language language;
    } editors[] = {
        {"css", Language::Css},
        {"scss", Language::Scss},
        {"less", Language::Less},
        {"html", Language::Html},
        {"xml", Language::Xml},
        {"svg", Language::Svg},
        {"cpp", Language::Cpp},
        {"c", Language::Cpp},
        {"pascal", Language::Pascal},
        {"objectpascal", Language::Pascal},
        {"delphi", Language::Pascal},
        {"python", Language::Python},
        {"javascript", Language::JavaScript},
        {"javascriptreact", Language::JavaScript},
        {"typescript", Language::TypeScript},
        {"typescriptreact", Language::TypeScript},
        {"swift", Language::Swift},
        {"kotlin", Language::Kotlin},
    };
    for (const auto &e : editors)
        if (id == QLatin1String(e.id))
            return e.language;
    return std::nullopt;
}

} // namespace scan
