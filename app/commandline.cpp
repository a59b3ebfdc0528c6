// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "app/commands.h"
#include "app/options.h"
#include "catalog/builtincolors.h"
#include "scancommand.h"

#include <QCoreApplication>

// Runs one command without a window and returns its exit status. The application object comes
// first, because the arguments are read through it.
int runCommandLine(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("colorpalette"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COLORPALETTE_VERSION));

    // Checked before readOptions(), as a scan reads its own options; it also gets the arguments as
    // raw bytes.
    if (asksForScan(QCoreApplication::arguments()))
        return runScanCommand(QCoreApplication::arguments(),
                              std::vector<QByteArray>(argv, argv + argc));

    // The display orders keep their bookkeeping in the catalogue.
    catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    std::variant<Options, int> read = readOptions(colors);
    // An int instead of Options means the run ends here, with that status.
    if (const int *status = std::get_if<int>(&read))
        return *status;
    const Options &options = std::get<Options>(read);
    return options.command->run(options, colors);
}
