// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Built where Qt's private headers or the Wayland client library are
// missing: Qt's connection cannot be reached, so Qt's clipboard is read.

#include "waylandselection.h"

namespace input {

SelectionPipe ReceiveSelectionText(Selection)
{
    return {};
}

} // namespace input
