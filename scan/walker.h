// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The files a scan reads, found as git would: in a git work tree, what
// git ignores is passed over by git's own rules, read by libgit2. libgit2
// is chosen over running git because it runs nothing a repository's own
// configuration names (no core.fsmonitor, no hooks, no filters, no
// pager), so scanning someone else's checkout cannot run their commands;
// for the same reason the owner check that protects git's users from such
// commands is not needed here and is turned off. Folders behind symbolic
// links are not entered (no loop can form); pipes, devices and sockets are
// never opened. Names are sorted byte by byte in each folder, so the list
// is in path order.
#pragma once

#include "scan/language.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace scan {

struct SourceFile
{
    QByteArray path;     // as shown: the argument joined with the path under it
    QByteArray absolute; // to open
    QByteArray base;     // the work tree's top or the current folder, for SARIF
    QByteArray relative; // path from base, with '/' (empty when not under it)
    Language language;
};

struct WalkProblem
{
    QByteArray path;
    QString why;
    bool fatal = false; // a path given that cannot be read at all
};

class Walker
{
public:
    Walker();
    ~Walker();
    Walker(const Walker &) = delete;
    Walker &operator=(const Walker &) = delete;

    // Every file under the paths whose language is known, each path's in
    // order; problems as they are met.
    void walk(const std::vector<QByteArray> &paths, std::vector<SourceFile> &files,
              std::vector<WalkProblem> &problems);

    int ignoredCount() const { return m_ignored; }
    int specialCount() const { return m_special; }

private:
    struct Repository;
    void walkFolder(const QByteArray &shown, const QByteArray &absolute, Repository *repository,
                    std::vector<SourceFile> &files, std::vector<WalkProblem> &problems, int depth);
    Repository *repositoryOf(const QByteArray &absolute);
    bool ignored(Repository *repository, const QByteArray &absolute, bool folder);
    void addFile(const QByteArray &shown, const QByteArray &absolute, Repository *repository,
                 std::vector<SourceFile> &files);

    std::vector<Repository *> m_repositories;
    QByteArray m_currentFolder;
    int m_ignored = 0;
    int m_special = 0;
};

} // namespace scan
