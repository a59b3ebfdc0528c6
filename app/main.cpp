// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "arguments.h"
#include "commandline.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where the window's module lies: beside the program, as the build and
// the install both lay it out. Where the program's own path cannot be
// read, the installed one, compiled in: never a path relative to the
// current directory, where anyone may have put a module of theirs.
std::string windowModulePath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof self) || self[0] != '/')
        return COLORPALETTE_INSTALLED_WINDOW_MODULE;
    std::string dir(self, static_cast<std::size_t>(length));
    dir.erase(dir.rfind('/') + 1);
    return dir + COLORPALETTE_WINDOW_MODULE;
}

// A standard descriptor that was closed is held by /dev/null, opened the
// wrong way round, so nothing the program opens takes its number and a
// write to it fails rather than going elsewhere.
void reserveStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) {
            const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
            if (held != -1 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
}

} // namespace

int main(int argc, char *argv[])
{
    reserveStandardDescriptors();
    std::vector<std::string> arguments(argv, argv + argc);
    if (classifyArguments(arguments) == ArgumentUse::CommandLine)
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
    std::vector<char *> windowArgv;
    for (std::string &argument : arguments)
        windowArgv.push_back(argument.data());
    windowArgv.push_back(nullptr);
    int windowArgc = static_cast<int>(arguments.size());
    return run(windowArgc, windowArgv.data());
}
