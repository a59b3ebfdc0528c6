// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// CSV as RFC 4180 writes it, for every CSV this program prints: the palette
// file and the command line's results.
#pragma once

#include <string>
#include <string_view>

// A field as it goes between the commas: quoted, its quotes doubled, where
// it holds a comma, a quote or a line's end; as it is otherwise.
std::string csvField(std::string_view text);
