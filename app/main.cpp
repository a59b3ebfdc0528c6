// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Where the window's module lies: beside the program, as the build and
// the install both lay it out.
std::string windowModulePath()
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    dir = dir.substr(0, dir.rfind('/') + 1);
    return dir + COLORPALETTE_WINDOW_MODULE;
}

} // namespace

int main(int argc, char *argv[])
{
    if (isCommandLineUse(argc, argv))
        return runCommandLine(argc, argv);
    const std::string path = windowModulePath();
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Run = int (*)(int, char **);
    const auto run =
        module ? reinterpret_cast<Run>(dlsym(module, "colorpalette_run_window")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "colorpalette: cannot load the window: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv);
}
