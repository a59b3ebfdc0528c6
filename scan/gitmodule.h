// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Between the scanner and the module that holds libgit2, which the program
// loads only when a scan meets a git work tree: every other run starts
// without libgit2 and the twenty libraries it brings. Plain C types only,
// so that nothing of either side's C++ crosses; the entry point's name
// carries the table's version, so a module of another build is refused
// rather than called wrongly.
#pragma once

extern "C" {

struct colorpalette_git_tree; // one work tree, opened by the module

struct colorpalette_git_functions
{
    // Once before anything else; 0 when the library is ready.
    int (*start)(void);
    // Once for each start, after every tree is closed.
    void (*finish)(void);
    // The work tree the folder lies in, or null where there is none (a
    // bare repository has none either). Never runs a command the
    // repository's configuration names.
    colorpalette_git_tree *(*open)(const char *folder);
    // The tree's top, an absolute path; valid until the tree is closed.
    const char *(*top)(const colorpalette_git_tree *tree);
    // Whether git passes over the path, relative to the top with '/'
    // (a folder's ending in '/'): 1 when ignored and, for a file, not
    // tracked either; 0 when not; -1 when git cannot tell.
    int (*ignored)(colorpalette_git_tree *tree, const char *relative);
    void (*close)(colorpalette_git_tree *tree);
};

// The module's only export.
#define COLORPALETTE_GIT_ENTRY "colorpalette_git_functions_1"
const colorpalette_git_functions *colorpalette_git_functions_1(void);
}
