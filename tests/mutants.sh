#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Small faults put into the code one at a time: each is applied, the build
# rebuilt, the tests named for it run, and the file put back. A fault the
# tests do not notice "survives" and wants a row added to a table.
#   tests/mutants.sh [BUILD_DIR] [NAME_REGEX]
# The faults are the table below, one a line, fields split by " | ":
#   name | file | text as it is in the file | text put instead | ctest -R
# The text is found by its content (\n for a line break), never by line
# number, so the table survives edits; it must occur exactly once. (The
# triple's field made a pixel wider is no fault: the value's test that
# follows takes x 113 back.)
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
only=${2:-}

mutants() {
  cat <<'TABLE'
aa-threshold-4.4 | catalog/contrast.cpp | if (ratio >= 4.5) | if (ratio >= 4.4) | ^(catalog|app)[.]
aa-threshold-strict | catalog/contrast.cpp | if (ratio >= 4.5) | if (ratio > 4.5) | ^(catalog|app)[.]
aaa-threshold-strict | catalog/contrast.cpp | if (ratio >= 7) | if (ratio > 7) | ^(catalog|app)[.]
ratio-rounded-before-grading | catalog/contrast.cpp | ContrastGrade GradeOf(double ratio)\n{ | ContrastGrade GradeOf(double ratio)\n{\n    ratio = static_cast<int>(ratio * 10 + 0.5) / 10.0; | ^(catalog|app)[.]
severity-row-below | catalog/colorvision.cpp | [std::clamp(tenths, 0, 10)] | [std::clamp(tenths - 1, 0, 10)] | ^(catalog|app|window)[.]
severity-row-above | catalog/colorvision.cpp | [std::clamp(tenths, 0, 10)] | [std::clamp(tenths + 1, 0, 10)] | ^(catalog|app|window)[.]
x11-before-css | catalog/colortext.cpp | if (const std::optional<Rgb> css = CssColor(name))\n        return css;\n    return X11Color(name); | if (const std::optional<Rgb> x11 = X11Color(name))\n        return x11;\n    return CssColor(name); | ^(catalog|app|window)[.]
ties-last-visited-lose | catalog/displayorders.cpp | if (!selected || key <= minimum) { | if (!selected || key < minimum) { | ^(catalog|app|window)[.]
blue-order-ties-by-green | catalog/displayorders.cpp | return e.Blue * 1000000 + e.Red * 1000 + e.Green; | return e.Blue * 1000000 + e.Green * 1000 + e.Red; | ^(catalog|app|window)[.]
green-order-ties-by-blue | catalog/displayorders.cpp | return e.Green * 1000000 + e.Red * 1000 + e.Blue; | return e.Green * 1000000 + e.Blue * 1000 + e.Red; | ^(catalog|app|window)[.]
gimp-columns | palettefile/palettefile.cpp | Columns: 5 | Columns: 4 | ^(palettefile|app|window)[.]
gimp-red-unpadded | palettefile/palettefile.cpp | .arg(e.Red, 3) | .arg(e.Red) | ^(palettefile|app|window)[.]
gimp-blue-padded-to-two | palettefile/palettefile.cpp | .arg(e.Blue, 3) | .arg(e.Blue, 2) | ^(palettefile|app|window)[.]
excerpt-cut-at-59 | text/excerpt.h | ExcerptLength = 60; | ExcerptLength = 59; | ^(text|app|window)[.]
excerpt-cut-one-late | text/excerpt.cpp | if (characters == maxCharacters) { | if (characters == maxCharacters + 1) { | ^(text|app|window)[.]
excerpt-controls-unescaped | text/hiddencharacters.cpp | case QChar::Other_Control:\n     | \n     | ^(text|app|window)[.]
excerpt-format-characters-unescaped | text/hiddencharacters.cpp | case QChar::Other_Format:\n     | \n     | ^(text|app|window)[.]
excerpt-separators-unescaped | text/hiddencharacters.cpp | case QChar::Separator_Line:\n    case QChar::Separator_Paragraph:\n     | \n     | ^(text|app|window)[.]
filter-identifier-prefix | catalog/webnames.cpp | (identifier.starts_with("cl") ? identifier.substr(2) : identifier).find(wanted) !=\n                  std::string::npos | (identifier.starts_with("cl") ? identifier.substr(2) : identifier).find(wanted) ==\n                  0 | ^(catalog|app|window)[.]|^rows[.]rowfilter$
filter-css-prefix | catalog/webnames.cpp | filterForm(css.name).find(wanted) != std::string::npos | filterForm(css.name).find(wanted) == 0 | ^(catalog|app|window)[.]|^rows[.]rowfilter$
clipboard-deadline-doubled | input/clipboardreader.cpp | AnswerWithinMs = 1000; | AnswerWithinMs = 2000; | ^(input|window|desktop|e2e[.]program[.]others)
copy-triple-one-pixel-shorter | window/rowgeometry.h | TripleEnd = 112; | TripleEnd = 111; | ^(window|desktop)[.]
copy-value-one-pixel-later | window/mainunit.cpp | if (X > rowgeometry::TripleEnd && X <= rowgeometry::ValueTextEnd) | if (X > rowgeometry::TripleEnd + 1 && X <= rowgeometry::ValueTextEnd) | ^(window|desktop)[.]
copy-number-one-pixel-later | window/mainunit.cpp | if (X > rowgeometry::ValueTextEnd) | if (X > rowgeometry::ValueTextEnd + 1) | ^(window|desktop)[.]
list-nothing-found-status-0 | app/commands.cpp | if (entries.empty())\n        return 1; | if (entries.empty())\n        return 0; | ^app[.]
nearest-nothing-found-status-0 | app/output.cpp | if (results.rows.empty())\n        return 1; | if (results.rows.empty())\n        return 0; | ^app[.]
unwritten-output-status-0 | app/output.cpp | .arg(QString::fromLocal8Bit(std::strerror(error))));\n    return 1; | .arg(QString::fromLocal8Bit(std::strerror(error))));\n    return 0; | ^app[.]
menu-items-kept | rows/rowmenu.cpp | menu.exec(globalPos);\n    forgetItems(menu); | menu.exec(globalPos); | ^e2e[.]accessibility$
pane-line-announced-first | colortools/detailspane.cpp | QMetaObject::invokeMethod(this, &DetailsPane::announceCurrent, Qt::QueuedConnection); | announceCurrent(); | ^e2e[.]accessibility$
rebuild-said-before-reconciled | model/viewmodel.cpp | void ViewModel::reconcile()\n{\n | void ViewModel::reconcile()\n{\n    emit rowsRebuilt();\n | ^model[.]
typing-before-the-filter-slash | rows/keyrouter.cpp | {Focus::Rows,        Key::Slash,    Handler::RowFilter}, | {Focus::Rows,        Key::Typing,   Handler::TypeAhead},\n    {Focus::Rows,        Key::Slash,    Handler::RowFilter}, | ^compose[.]keys$
status-one-match-plural | rows/statusline.cpp | (shown == 1 ? QStringLiteral(" matches ") : QStringLiteral(" match ")) | QStringLiteral(" match ") | ^rows[.]statusline$
status-background-beside-its-level | rows/statusline.cpp | if (!model.legibleLevel() && model.background() != ViewModel::Background()) | if (model.background() != ViewModel::Background()) | ^rows[.]statusline$
status-cut-without-tooltip | rows/statustext.cpp | setToolTip(isCut() ? Qt::convertFromPlainText(m_text, Qt::WhiteSpacePre) : QString()); | setToolTip(QString()); | ^compose[.]desktop$
status-tooltip-as-markup | rows/statustext.cpp | setToolTip(isCut() ? Qt::convertFromPlainText(m_text, Qt::WhiteSpacePre) : QString()); | setToolTip(isCut() ? m_text : QString()); | ^compose[.]desktop$
first-focus-taken-from-the-user | rows/firstfocus.cpp | if (!m_movedByUser) {\n        // In a window | if (true) {\n        // In a window | ^rows[.]firstfocus$
first-focus-tab-not-the-users | rows/firstfocus.cpp | case Qt::TabFocusReason:\n    case Qt::BacktabFocusReason: | case Qt::BacktabFocusReason: | ^rows[.]firstfocus$
empty-list-without-its-item | accessibility/accessiblerowlist.h | return 1;\n        const RowTable | return 0;\n        const RowTable | ^rows[.]rowfilter$
pane-sample-on-white | colortools/detailspane.cpp | swatch(place, line.sample->second); | swatch(place, Qt::white); | ^compose[.]desktop$
qt-name-alpha-last | scan/cpprecogniser.cpp | return readHexColor(digits, true, literal); | return readHexColor(digits, false, literal); | ^scan[.]
android-alpha-last | scan/cssrecogniser.cpp | m_language == Language::AndroidXml, &literal | false, &literal | ^scan[.]
tcolor-high-byte-ignored | scan/pascalrecogniser.cpp | literal->systemColor = (value >> 24) != 0; | literal->systemColor = false; | ^scan[.]
definitions-reported | scan/scanner.cpp | if (literal.ignored \|\| (literal.definition && !m_options.definitions)) | if (literal.ignored) | ^scan[.]
ignore-file-anywhere | scan/lexer.cpp | body.contains(u"colorpalette-ignore-file") && lines.line(c.begin) < IgnoreFileLines | body.contains(u"colorpalette-ignore-file") | ^scan[.]
unchanged-file-rewritten | scan/scanner.cpp | if (replacements.empty())\n        return result; | if (result.reported.empty())\n        return result; | ^scan[.]
check-status-inverted | app/scancommand.cpp | return summary.findings ? 1 : 0; | return summary.findings ? 0 : 1; | ^scan[.]
lsp-columns-in-code-points | lsp/languageserver.cpp | out += std::to_string(document.lines->column(offset, m_unit)); | out += std::to_string(document.lines->column(offset, scan::LineIndex::Unit::CodePoint)); | ^lsp[.]
lsp-diagnostics-as-warnings | lsp/languageserver.cpp | constexpr int Information = 3; | constexpr int Information = 2; | ^lsp[.]
lsp-exit-0-without-shutdown | lsp/languageserver.cpp | m_callbacks.exit(m_shutdown ? 0 : 1); | m_callbacks.exit(0); | ^lsp[.]
lsp-message-bound-doubled | lsp/messagereader.h | DefaultMaxBody = 64 * 1024 * 1024; | DefaultMaxBody = 128 * 1024 * 1024; | ^lsp[.]
lsp-document-bound-11-mib | lsp/colorservice.h | MaxDocumentBytes = 10 * 1024 * 1024; | MaxDocumentBytes = 11 * 1024 * 1024; | ^lsp[.]
lsp-definitions-reported | lsp/colorservice.cpp | if (literal.ignored \|\| literal.definition \|\| literal.systemColor | if (literal.ignored \|\| literal.systemColor | ^lsp[.]
typeahead-starts-after-current | rows/typeahead.cpp | if (findFrom(std::max(1, current), text)) | if (findFrom(std::max(1, current) % m_rows.count() + 1, text)) | ^compose[.]keyboard[.]typeAhead$
typeahead-starts-at-the-top | rows/typeahead.cpp | if (findFrom(std::max(1, current), text)) | if (findFrom(1, text)) | ^compose[.]keyboard[.]typeAhead$
grade-of-contrast-text-rounded | app/commands.cpp | const std::string_view name = catalog::GradeName(catalog::GradeOf(ratio)); | const std::string_view name = catalog::GradeName(catalog::GradeOf(static_cast<int>(ratio * 100 + 0.5) / 100.0)); | ^app[.]command_line$
grade-of-contrast-json-rounded | app/commands.cpp | .setNumber("ratio", ratio)\n            .setText("grade", catalog::GradeName(catalog::GradeOf(ratio))); | .setNumber("ratio", ratio)\n            .setText("grade", catalog::GradeName(catalog::GradeOf(static_cast<int>(ratio * 100 + 0.5) / 100.0))); | ^app[.]command_line$
grade-of-list-json-rounded | palettefile/palettefile.cpp | .setText("grade", catalog::GradeName(catalog::GradeOf(r))); | .setText("grade", catalog::GradeName(catalog::GradeOf(static_cast<int>(r * 100 + 0.5) / 100.0))); | ^app[.]command_line$
grade-in-pane-rounded | colortools/panelines.cpp | QString name = QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio))); | QString name = QString::fromLatin1(catalog::GradeName(catalog::GradeOf(std::round(ratio * 100) / 100))); | ^colortools[.]detailspane$
legible-filter-rounded | catalog/legibility.cpp | return ContrastRatio(foreground, background) >= ratio; | return static_cast<int>(ContrastRatio(foreground, background) * 100 + 0.5) / 100.0 >= ratio; | ^colortools[.]background[.]aBorderlineRatioIsNoAA$
pane-confusables-of-the-first-vision-only | colortools/detailspane.cpp | if (entry && vision && m_pairsVision != std::pair{*vision, tenths}) { | if (entry && vision && !m_pairsVision) { | ^colortools[.]detailspane$
filter-return-to-the-first-row | rows/rowfilter.cpp | const int entry = current ? current : m_model.rows().entryAt(1) | const int entry = m_model.rows().entryAt(1) | ^rows[.]rowfilter$
filter-return-leaves-the-focus | rows/rowfilter.cpp | m_model.rows().box()->setFocus(Qt::OtherFocusReason);\n        return true;\n    } | return true;\n    } | ^rows[.]rowfilter$
tcolor-in-rgb-order | catalog/colornotation.cpp | "$00%02X%02X%02X", color.blue, color.green, color.red | "$00%02X%02X%02X", color.red, color.green, color.blue | ^(catalog|app)[.]
template-length-in-bytes | catalog/colortemplate.cpp | if (checkedLength(text) > MaxTemplateLength) | if (checkedLength(text), text.size() > MaxTemplateLength) | ^catalog[.]
template-tab-taken | catalog/colortemplate.cpp | if (code < 0x20 \|\| (code >= 0x7F && code <= 0x9F)) | if ((code < 0x20 && code != '\t') \|\| (code >= 0x7F && code <= 0x9F)) | ^catalog[.]
settings-any-kind-read | palettefile/settingsfile.cpp | if (!S_ISREG(info.st_mode))\n            return QStringLiteral("it is not a plain file"); | if (false)\n            return QStringLiteral("it is not a plain file"); | ^colortools[.]copyformatfile$
settings-save-on-what-was-read | colortools/copyformats.cpp | QList<Stored> stored = readStored(file); | QList<Stored> stored = readStored(file);\n    stored.clear();\n    for (const CopyFormat &f : m_formats)\n        stored << Stored{f.text, f.name, {}, {}, f}; | ^colortools[.]copyformatfile$
settings-saved-without-lock | colortools/copyformats.cpp | if (!file.lock(&reason) \|\| !file.read(&reason)) | if (!file.read(&reason)) | ^colortools[.]copyformatfile$
settings-raw-line-dropped | colortools/copyformats.cpp | file.setRawValue(entryKey(i, Entry), entry.rawText); | (void)0; | ^colortools[.]copyformatfile$
settings-qt-file-unbounded | palettefile/settingsfile.cpp | if (S_ISREG(info.st_mode) && info.st_size <= MaxSize)\n        return true; | if (true)\n        return true; | ^colortools[.]copyformatfile$
glyph-decoded-by-the-reader | platform/controls.cpp | const QImage image = decodedBitmap(file.read(LargestBitmapFile)); | const QImage image; | ^platform[.]controls$
TABLE
}

# mutate FILE FROM TO: FROM (with \n and \|) replaced by TO; fails unless
# FROM is there exactly once.
mutate() {
  python3 - "$@" <<'PY'
import sys
path, old, new = sys.argv[1:4]
unescape = lambda s: s.replace("\\|", "|").replace("\\n", "\n")
old, new = unescape(old), unescape(new)
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text occurs {text.count(old)} times: {old!r}")
open(path, "w").write(text.replace(old, new))
PY
}

survivors=()
killed=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  # Fields split on " | " (an escaped \| stays inside its field).
  mapfile -t field < <(python3 -c 'import re,sys; [print(f.strip()) for f in re.split(r"(?<!\\) \| ", sys.argv[1])]' "$line")
  name=${field[0]} file=${field[1]} from=${field[2]} to=${field[3]} tests=${field[4]}
  [[ -z "$only" || "$name" =~ $only ]] || continue
  path="$root/$file"
  backup=$(mktemp)
  cp -p "$path" "$backup"
  trap 'cp -p "$backup" "$path"; exit 130' INT TERM
  if ! mutate "$path" "$from" "$to"; then
    echo "== $name: could not be applied (the table wants updating)"
    survivors+=("$name (not applied)")
    rm -f "$backup"
    continue
  fi
  if ! cmake --build "$build" -j "${MUTANT_JOBS:-8}" >/dev/null 2>&1; then
    echo "== $name: killed by the compiler"
    killed=$((killed + 1))
  elif ctest --test-dir "$build" -R "$tests" -j "${MUTANT_JOBS:-8}" --timeout 300 \
      >"$build/mutant-$name.log" 2>&1; then
    echo "== $name: SURVIVED ($tests)"
    survivors+=("$name")
  else
    echo "== $name: killed by $(grep -E '\*\*\*Failed|\(Failed\)|\*\*\*Timeout' "$build/mutant-$name.log" |
      sed -E 's/.* - ([^ ]+) .*/\1/; s/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | awk '!seen[$0]++' | head -3 | paste -sd ' ')"
    killed=$((killed + 1))
  fi
  cp -p "$backup" "$path"
  touch "$path"
  rm -f "$backup"
  trap - INT TERM
done < <(mutants)

# The build as the sources are again.
cmake --build "$build" -j "${MUTANT_JOBS:-8}" >/dev/null 2>&1
echo "mutants: $killed killed, ${#survivors[@]} survived${survivors:+: ${survivors[*]}}"
[ ${#survivors[@]} -eq 0 ]
