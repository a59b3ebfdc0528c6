// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// colorpalette --lsp: the language server on standard input and output.
#pragma once

namespace lsp {

// Serves one client on the two descriptors until it says exit or closes
// its end; returns the exit status the protocol gives (0 after shutdown,
// 1 otherwise). Reads in bounded pieces as bytes come and writes as the
// client takes them, so neither a huge message nor a client that stops
// reading holds the event loop. A QCoreApplication must exist.
int runLanguageServer(int input = 0, int output = 1);

} // namespace lsp
