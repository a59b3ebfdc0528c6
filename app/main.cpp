#include "appicon.h"
#include "commandline.h"
#include "mainunit.h"
#include "platform/tapplication.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (IsCommandLineUse(argc, argv))
        return RunCommandLine(argc, argv);
    QString why;
    if (!platform::DisplayAvailable(argc, argv, &why)) {
        std::fprintf(stderr, "colorpalette: %s\n", qPrintable(why));
        return 1;
    }
    platform::TApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("colorpalette"));
    application.setDesktopFileName(QStringLiteral("org.colourpalette.ColourPalette"));
    application.setWindowIcon(PaletteIcon());
    return application.Run([] { return Form1 = new TForm1; });
}
