// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The languages whose colour literals the scanner reads, told by a file's
// name as editors tell them, and by the identifiers editors send.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace scan {

enum class Language
{
    Css,
    Scss,
    Less,
    Html,
    Svg,
    Xml,
    Cpp,
    Pascal,
    PascalForm,
    Python,
    JavaScript,
    TypeScript,
    Swift,
    Kotlin,
    AndroidXml
};

// By the file's name or its path (an XML file under an Android project's
// res/ folder, or a colors.xml, is Android's); nullopt for a file the
// scanner does not read.
std::optional<Language> languageOf(QStringView fileName);
// "css", "pascal", "android-xml" ...: the name --fix-template takes.
QString languageId(Language);
// By an editor's language identifier: "css", "scss", "less", "html", "xml",
// "svg", "cpp", "c", "pascal", "objectpascal", "delphi", "python",
// "javascript", "typescript", "typescriptreact", "javascriptreact",
// "swift", "kotlin".
std::optional<Language> languageOfLspId(QStringView languageId);
// languageId's reverse, for --fix-template.
std::optional<Language> languageNamed(QStringView id);

} // namespace scan
