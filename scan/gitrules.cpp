// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "gitrules.h"

#include "scan/gitmodule.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace scan {

namespace {

std::string &modulePath()
{
    static std::string path;
    return path;
}

struct Module
{
    const colorpalette_git_functions *functions = nullptr;
    QString why; // where it could not be loaded
};

// Loaded once for the process and never unloaded: libgit2 keeps
// per-thread state that would outlive its code.
const Module &module()
{
    static const Module loaded = [] {
        Module m;
        const std::string &path = modulePath();
        if (path.empty() || path.front() != '/') {
            m.why = QStringLiteral("the program does not know where its git module lies");
            return m;
        }
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Entry = const colorpalette_git_functions *(*)();
        const auto entry =
            handle ? reinterpret_cast<Entry>(dlsym(handle, COLORPALETTE_GIT_ENTRY)) : nullptr;
        m.functions = entry ? entry() : nullptr;
        if (!m.functions) {
            const char *error = dlerror();
            m.why = QString::fromLocal8Bit(error ? error : path.c_str());
        }
        return m;
    }();
    return loaded;
}

// Whether the folder or one above it holds an entry named .git, without
// which git finds no work tree: then there is no need to load anything.
bool mayBeInWorkTree(const QByteArray &folder)
{
    QByteArray at = folder;
    while (at.size() > 1 && at.endsWith('/'))
        at.chop(1);
    for (;;) {
        struct stat status;
        if (lstat((at == "/" ? QByteArray("/.git") : at + "/.git").constData(), &status) == 0)
            return true;
        if (at == "/")
            return false;
        const qsizetype slash = at.lastIndexOf('/');
        at.truncate(slash > 0 ? slash : 1);
    }
}

} // namespace

void GitRules::setModulePath(std::string path)
{
    modulePath() = std::move(path);
}

GitRules::~GitRules()
{
    if (m_functions)
        m_functions->finish();
}

GitRules::Tree *GitRules::open(const QByteArray &folder, QString *why)
{
    why->clear();
    if (!mayBeInWorkTree(folder))
        return nullptr;
    if (!m_functions) {
        const Module &loaded = module();
        if (!loaded.functions) {
            *why =
                QStringLiteral("cannot load git's ignore rules (%1); not scanned").arg(loaded.why);
            return nullptr;
        }
        if (loaded.functions->start() != 0) {
            *why = QStringLiteral("cannot start git's ignore rules; not scanned");
            return nullptr;
        }
        m_functions = loaded.functions;
    }
    colorpalette_git_tree *tree = m_functions->open(folder.constData());
    if (!tree)
        return nullptr;
    return new Tree{tree, QByteArray(m_functions->top(tree))};
}

bool GitRules::ignored(Tree *tree, const QByteArray &relative)
{
    return m_functions->ignored(tree->tree, relative.constData()) == 1;
}

void GitRules::close(Tree *tree)
{
    m_functions->close(tree->tree);
    delete tree;
}

} // namespace scan
