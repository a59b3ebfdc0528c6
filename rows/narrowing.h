// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the list says of how far the rows are narrowed: in the list itself
// where no row is left, and to a screen reader as the list's description.
#pragma once

#include <QString>

class ViewModel;

// What the list says when the filters leave no row: "No colour matches
// zzz", the text as the user's outside text is shown; with the legibility
// filter, on what ("No colour legible on #777777 (AAA)", "No colour
// matches zzz legible on white (AA)").
QString noMatchText(const ViewModel &model);

// How far the rows are narrowed: "20 of 140 colours", "34 of 140 colours
// legible on white (AA)"; empty while every entry is shown.
QString shownText(const ViewModel &model);
