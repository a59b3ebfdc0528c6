// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Moved to the window tests' own support library; kept here only for the
// tests that still include it by this path.
#pragma once

#include "tests/support/storedcontrols.h"
