// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "arguments.h"
#include "commandline.h"
#include "scan/gitrules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The program's own path, as the system knows it; empty where /proc cannot
// be read. Then the installed paths, compiled in, stand for it: never
// argv[0], which whoever starts the program chooses, and never a path
// relative to the current directory, where anyone may have put a module of
// theirs.
std::string runningProgramPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof self) || self[0] != '/')
        return {};
    return std::string(self, static_cast<std::size_t>(length));
}

// Where one of the program's modules lies: beside the program, as the
// build and the install both lay it out; installed where the program's
// path is not known.
std::string modulePath(const std::string &program, const char *relative, const char *installed)
{
    if (program.empty())
        return installed;
    return program.substr(0, program.rfind('/') + 1) + relative;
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
    const std::string program = runningProgramPath();
    if (classifyArguments(arguments) == ArgumentUse::CommandLine) {
        // Loaded only by a scan that meets a git work tree.
        scan::GitRules::setModulePath(
            modulePath(program, COLORPALETTE_GIT_MODULE, COLORPALETTE_INSTALLED_GIT_MODULE));
        return runCommandLine(argc, argv);
    }

    const std::string path =
        modulePath(program, COLORPALETTE_WINDOW_MODULE, COLORPALETTE_INSTALLED_WINDOW_MODULE);
    // Its calls bound as they are first made, as a program's own are: bound
    // all at once, the eight hundred of them would hold the window back
    // by half a millisecond. The symbols' versions are still checked here.
    void *module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Run = int (*)(int, char **);
    const auto run =
        module ? reinterpret_cast<Run>(dlsym(module, "colorpalette_run_window")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "colorpalette: cannot load the window: %s\n", dlerror());
        return 1;
    }
    // Qt looks for its plugins in the program's folder as well, which it
    // takes from argv[0] where /proc cannot be read: a bare name not on
    // PATH makes that the current directory, and a plugin planted there
    // would run. The window is given the program's path instead, the one
    // its module was found by; failing that, which Qt would also take for
    // the current directory, the module's own.
    std::string trusted = program;
    if (trusted.empty())
        trusted = access(COLORPALETTE_INSTALLED_PROGRAM, F_OK) == 0 ? COLORPALETTE_INSTALLED_PROGRAM
                                                                    : path;
    if (arguments.empty()) // started with no argv[0] at all
        arguments.emplace_back();
    arguments.front() = trusted;
    std::vector<char *> windowArgv;
    for (std::string &argument : arguments)
        windowArgv.push_back(argument.data());
    windowArgv.push_back(nullptr);
    int windowArgc = static_cast<int>(arguments.size());
    return run(windowArgc, windowArgv.data());
}
