// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// git's ignore rules for the walker, from the module that holds libgit2
// (gitmodule.h). The module is loaded the first time a walk meets a work
// tree, so a scan elsewhere, and every other command, runs without it. It
// is loaded from the one path the program gives, found beside the program
// as the window's module is, never by a search.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

struct colorpalette_git_functions;
struct colorpalette_git_tree;

namespace scan {

class GitRules
{
public:
    // Where the module lies, as an absolute path; set by the program
    // before a scan starts. Unset, no tree's rules can be read.
    static void setModulePath(std::string path);

    GitRules() = default;
    ~GitRules();
    GitRules(const GitRules &) = delete;
    GitRules &operator=(const GitRules &) = delete;

    struct Tree
    {
        colorpalette_git_tree *tree;
        QByteArray top; // absolute, ending in '/'
    };

    // The work tree the folder (absolute) lies in. Null with why empty
    // where it lies in none; null with why set where it does but the
    // module cannot be loaded.
    Tree *open(const QByteArray &folder, QString *why);
    // Whether git passes over the path under the tree's top (a folder's
    // ending in '/'); false where git cannot tell.
    bool ignored(Tree *tree, const QByteArray &relative);
    void close(Tree *tree);

private:
    const colorpalette_git_functions *m_functions = nullptr;
};

} // namespace scan
