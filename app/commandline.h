// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette from the command line, for scripts. It never connects to a
// display or a sound server. One command a run:
//   --list          the rows in a display order (--order), as text, CSV,
//                   JSON, a GIMP palette or CSS (--format), or only those a
//                   text finds (--filter)
//   --nearest       the constants nearest to a colour (--count), or only
//                   those with a contrast on a background (--min-contrast,
//                   --on); for several colours in order, and for each line
//                   of standard input as it comes (-)
//   --describe      a colour in every notation, with its nearest constant
//   --contrast      a colour's WCAG contrast on white and black, or on --on
//   --simulate      a colour as a colour vision sees it (--vision,
//                   --severity)
//   --confusable    the pairs of constants a colour vision cannot tell apart
//                   (--severity)
//   --help, --help-all (with Qt's window options), --version
//   --colour-names  every identifier and CSS name, for the shells'
//                   completion; not in --help
// Each command is a row of the table in commands.h, each option a row of
// the one in options.h; output.h writes every format.
#pragma once

// Prints what the arguments ask for, and returns the exit status: 0; 1 with
// nothing printed when a command finds nothing (as grep), or with one line
// on standard error when the output cannot be written; 2 with one line for
// an argument that cannot be used, or, for a list of colours, a line for
// each that could not be read, the others answered.
int runCommandLine(int argc, char **argv);
