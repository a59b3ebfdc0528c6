// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette from the command line, for scripts: the rows in any display
// order as text, CSV or JSON, and the constants nearest to a colour. It
// never connects to a display or a sound server.
#pragma once

// Prints what the arguments ask for: 0, 2 with one line on standard error
// for an argument that cannot be used, or 1 with one line when the output
// cannot be written.
int runCommandLine(int argc, char **argv);
