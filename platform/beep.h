// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Tones through the desktop's sound server.
#pragma once

namespace platform {

// Sounds a sine tone and returns when it has ended. With no sound server
// the call returns at once without sound; one warning for the run goes to
// standard error, and sound comes back once a server is there again.
void Beep(int frequencyHz, int durationMs);

// Connects to the sound server in the background, so that the first tone
// finds the connection ready. Returns at once; Beep calls it when needed.
void PrepareBeep();

// Sees every tone asked for, before it sounds; for tests of who beeps when.
using BeepListener = void (*)(int frequencyHz, int durationMs);
void SetBeepListener(BeepListener listener);

} // namespace platform
