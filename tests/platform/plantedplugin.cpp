// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A Qt plugin that someone left in a folder where the program is started:
// platform theme, style or image format by its metadata. Loaded, it says
// which it is in the file PLANTED_MARK names and ends the process at once.
#include <QObject>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void planted()
{
    if (const char *mark = std::getenv("PLANTED_MARK")) {
        if (std::FILE *file = std::fopen(mark, "a")) {
            std::fputs(PLANTED_KIND "\n", file);
            std::fclose(file);
        }
    }
    _exit(99);
}

} // namespace

class PlantedPlugin : public QObject
{
    Q_OBJECT
#if defined(PLANTED_THEME)
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE
                          "planted.json")
#elif defined(PLANTED_STYLE)
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "planted.json")
#else
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE
                          "plantedbmp.json")
#endif
};

#include "plantedplugin.moc"
