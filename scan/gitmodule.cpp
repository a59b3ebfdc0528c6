// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The module: git's ignore rules read by libgit2. libgit2 is chosen over
// running git because it runs nothing a repository's own configuration
// names (no core.fsmonitor, no hooks, no filters, no pager), so scanning
// someone else's checkout cannot run their commands; for the same reason
// the owner check that protects git's users from such commands is not
// needed here and is turned off.
#include "gitmodule.h"

#include <git2.h>

#include <string>

struct colorpalette_git_tree
{
    git_repository *repository = nullptr;
    git_index *index = nullptr;
    std::string top; // ending in '/'
};

namespace {

int start()
{
    if (git_libgit2_init() < 0)
        return -1;
    git_libgit2_opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
    return 0;
}

void finish()
{
    git_libgit2_shutdown();
}

colorpalette_git_tree *openTree(const char *folder)
{
    git_repository *repository = nullptr;
    // No flag: neither GIT_DIR nor the other variables of the caller's
    // environment choose the repository, the folder alone does.
    if (git_repository_open_ext(&repository, folder, 0, nullptr) != 0)
        return nullptr;
    const char *workdir = git_repository_workdir(repository);
    if (!workdir) {
        git_repository_free(repository);
        return nullptr;
    }
    auto *tree = new colorpalette_git_tree;
    tree->repository = repository;
    tree->top = workdir;
    if (tree->top.empty() || tree->top.back() != '/')
        tree->top += '/';
    // Without an index (a tree nothing was added to) nothing is tracked.
    if (git_repository_index(&tree->index, repository) != 0)
        tree->index = nullptr;
    return tree;
}

const char *top(const colorpalette_git_tree *tree)
{
    return tree->top.c_str();
}

int ignored(colorpalette_git_tree *tree, const char *relative)
{
    int ignored = 0;
    if (git_ignore_path_is_ignored(&ignored, tree->repository, relative) != 0)
        return -1;
    const std::string path(relative);
    const bool folder = !path.empty() && path.back() == '/';
    // What git tracks is scanned, ignore rules or not, as git status
    // shows it.
    if (ignored && !folder && tree->index) {
        size_t at = 0;
        if (git_index_find(&at, tree->index, relative) == 0)
            return 0;
    }
    return ignored ? 1 : 0;
}

void closeTree(colorpalette_git_tree *tree)
{
    git_index_free(tree->index);
    git_repository_free(tree->repository);
    delete tree;
}

constexpr colorpalette_git_functions functions{start, finish, openTree, top, ignored, closeTree};

} // namespace

extern "C" __attribute__((visibility("default"))) const colorpalette_git_functions *
colorpalette_git_functions_1(void)
{
    return &functions;
}
