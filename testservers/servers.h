// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Real desktop servers and what tests ask of them, for tests and
// benchmarks that want them all at one include.
#pragma once

#include "testservers/capturedstderr.h"
#include "testservers/clipboardmanager.h"
#include "testservers/process.h"
#include "testservers/soundserver.h"
#include "testservers/tones.h"
#include "testservers/xserver.h"
#include "testservers/xwindows.h"
