// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette window's start, in a module of its own: the program loads it
// only when it opens the window, so the command line never loads the
// graphical libraries, whose loading would take it three times as long.
#include "composer.h"
#include "icon/appicon.h"
#include "input/textfieldpaste.h"
#include "mainunit.h"
#include "platform/tapplication.h"

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int colorpalette_run_window(int argc, char **argv)
{
    platform::ShowQtMessagesVisibly();
    QString why;
    if (!platform::DisplayAvailable(argc, argv, &why)) {
        std::fprintf(stderr, "colorpalette: %s\n", qPrintable(why));
        return 1;
    }
    platform::TApplication application(argc, argv);
    // Before any text field is made: none reads the clipboard itself.
    new input::TextFieldPaste(&application);
    application.setApplicationName(QStringLiteral("colorpalette"));
    application.setDesktopFileName(QStringLiteral("org.colourpalette.ColourPalette"));
    application.setWindowIcon(paletteIcon());
    return application.Run([] {
        auto *form = new TForm1;
        installFeatures(*form);
        return form;
    });
}
