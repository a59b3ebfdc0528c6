// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Everything around the described window, built and wired in one place:
// the only code that knows every feature. A new feature is a file of its
// own and a line in installFeatures.
#pragma once

class TForm1;

// Once, right after the window is made and before it is shown. Each
// feature is built when it is first needed, and what the first rows do not
// need waits until they are on the screen or until it is used.
void installFeatures(TForm1 &form);
