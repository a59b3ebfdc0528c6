// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a screen reader finds in the rows: the scroll box is a list named
// "Colours", each row an item of it named by its whole meaning
// ("clCrimson, red 220, green 20, blue 60, $00dc143c, 14423100"), with the
// row's five controls as the item's children. While the scroll box has
// keyboard focus, the current row is the focused item, and moving it tells
// the screen reader at once.
#pragma once

class RowNavigator;

// Makes the accessibility interfaces of the rows; once a run, before the
// first window is made.
void InstallRowAccessibility();

// Tells screen readers that the navigator's current row has the focus.
void AnnounceCurrentRow(RowNavigator *navigator);
