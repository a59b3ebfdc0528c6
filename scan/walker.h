// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The files a scan reads, found as git would: in a git work tree, what
// git ignores is passed over by git's own rules (gitrules.h). A path given
// in a work tree whose rules cannot be read is not walked at all: without
// them the build outputs and vendored trees git passes over would be read,
// and with --fix rewritten. Folders behind symbolic links are not entered
// (no loop can form); pipes, devices and sockets are never opened. Names
// are sorted byte by byte in each folder, so the list is in path order.
#pragma once

#include "scan/gitrules.h"
#include "scan/language.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace scan {

struct SourceFile
{
    QByteArray path;     // as shown: the argument joined with the path under it
    QByteArray absolute; // to open
    QByteArray base;     // the work tree's top or the current folder, for SARIF
    QByteArray relative; // path from base, with '/' (empty when not under it)
    Language language;
    qint64 size = 0; // as the walk found it, for the scan's memory budget
    // Reached through a symbolic link in a folder: its file may lie
    // anywhere, outside the tree too, and is read but never rewritten.
    bool viaLink = false;
};

struct WalkProblem
{
    QByteArray path;
    QString why;
    bool fatal = false; // a path given that cannot be read at all
};

// Files one at a time, so that a tree of any size costs no more memory
// than its deepest path of folders.
class Walker
{
public:
    explicit Walker(std::vector<QByteArray> paths);
    ~Walker();
    Walker(const Walker &) = delete;
    Walker &operator=(const Walker &) = delete;

    // The next file whose language is known, in path order (each path's
    // in turn); nullopt at the end. The problems met on the way to it are
    // added to problems.
    std::optional<SourceFile> next(std::vector<WalkProblem> &problems);

private:
    using Repository = GitRules::Tree;
    struct Folder
    {
        QByteArray shown, absolute;
        Repository *repository;
        std::vector<QByteArray> names;
        std::size_t at = 0;
    };
    bool startPath(const QByteArray &given, std::vector<WalkProblem> &problems,
                   std::optional<SourceFile> *file);
    bool enter(const QByteArray &shown, const QByteArray &absolute, Repository *repository,
               std::vector<WalkProblem> &problems);
    Repository *repositoryOf(const QByteArray &absolute, QString *why);
    bool ignored(Repository *repository, const QByteArray &absolute, bool folder);
    std::optional<SourceFile> fileOf(const QByteArray &shown, const QByteArray &absolute,
                                     Repository *repository, qint64 size);

    std::vector<QByteArray> m_paths;
    std::size_t m_nextPath = 0;
    std::vector<Folder> m_folders;
    GitRules m_git;
    std::vector<Repository *> m_repositories;
    QByteArray m_currentFolder;
};

} // namespace scan
