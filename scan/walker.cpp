// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace scan {

namespace {

// Walks the given paths depth first and hands out one source file a call. A stack of open folders
// stands in for recursion, so the walk can stop at a file and go on from there. next() takes the
// top folder's next name or, with the stack empty, lets startPath() begin the next path given;
// enter() pushes a folder with its sorted names. The repository found for a starting path is
// handed down from folder to folder, and ignored() asks its rules. What cannot be read is added to
// the caller's problems and the walk goes on.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    // Under "." the names stand alone: "." and "src" give "src", not "./src". A folder that ends
    // in a slash gets no second one: "/" and "etc" give "/etc".
    if (folder.isEmpty() || folder == ".")
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The folder's entries, sorted byte by byte; errno set where it cannot be
// read.
bool entriesOf(const QByteArray &folder, std::vector<QByteArray> &names)
{
    // O_NOFOLLOW makes the open fail where the last part of the path is a symbolic link, so a
    // folder replaced by a link after next() looked at it is still not entered.
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = fdopendir(fd);
    if (!dir) {
        // close() may set errno itself; the caller turns errno into the reason shown, so the one
        // from fdopendir() is kept over it.
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    while (const dirent *entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names.emplace_back(entry->d_name);
    }
    // This closes fd too: fdopendir() took it over.
    closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

// Deeper than this is a tree no one wrote by hand.
constexpr int MaxDepth = 256;

} // namespace

Walker::Walker(std::vector<QByteArray> paths) : m_paths(std::move(paths))
{
    // The slash added at the end makes the prefix test in fileOf() stop at a whole name: "/a/b/"
    // begins "/a/b/c" but not "/a/bc".
    char here[PATH_MAX];
    if (getcwd(here, sizeof here))
        m_currentFolder = QByteArray(here) + '/';
}

Walker::~Walker()
{
    for (Repository *r : m_repositories)
        m_git.close(r);
}

Walker::Repository *Walker::repositoryOf(const QByteArray &absolute, QString *why)
{
    why->clear();
    // With the slash added, the top folder itself matches as well: "/w" becomes "/w/", which
    // begins with a top of "/w/". A repository already open is used again, so it is in
    // m_repositories once and closed once.
    for (Repository *r : m_repositories)
        if ((absolute + '/').startsWith(r->top))
            return r;
    Repository *r = m_git.open(absolute, why);
    if (r)
        m_repositories.push_back(r);
    return r;
}

bool Walker::ignored(Repository *repository, const QByteArray &absolute, bool folder)
{
    if (!repository || !absolute.startsWith(repository->top))
        return false;
    QByteArray relative = absolute.mid(repository->top.size());
    if (relative.isEmpty())
        return false;
    // The slash at the end marks the path as a folder for the rules: "build" is asked as "build/".
    if (folder)
        relative += '/';
    return m_git.ignored(repository, relative);
}

std::optional<SourceFile> Walker::fileOf(const QByteArray &shown, const QByteArray &absolute,
                                         Repository *repository, qint64 size)
{
    // By the whole path, so that a file under res/ is Android's wherever
    // the scan was started.
    const std::optional<Language> language = languageOf(QString::fromLocal8Bit(absolute));
    if (!language)
        return std::nullopt;
    SourceFile file;
    file.path = shown;
    file.absolute = absolute;
    file.language = *language;
    file.size = size;
    file.base = repository ? repository->top : m_currentFolder;
    if (absolute.startsWith(file.base))
        file.relative = absolute.mid(file.base.size());
    return file;
}

bool Walker::startPath(const QByteArray &given, std::vector<WalkProblem> &problems,
                       std::optional<SourceFile> *file)
{
    struct stat status;
    // A broken link passes lstat() and fails stat(); either way errno is that of the call that
    // failed last. For a good link, status now describes what it points to.
    if (lstat(given.constData(), &status) != 0 ||
        (S_ISLNK(status.st_mode) && stat(given.constData(), &status) != 0)) {
        problems.push_back({given, systemReason(errno), true});
        return false;
    }
    char resolved[PATH_MAX];
    if (!realpath(given.constData(), resolved)) {
        problems.push_back({given, systemReason(errno), true});
        return false;
    }
    const QByteArray absolute(resolved);
    // "src//" is shown as "src", so that joined paths read the same however the argument was
    // typed; "/" alone is kept.
    QByteArray shown = given;
    while (shown.size() > 1 && shown.endsWith('/'))
        shown.chop(1);
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) {
        problems.push_back({given, QStringLiteral("not a file or a folder"), true});
        return false;
    }
    // For a file the search begins at its folder. "/a.cpp" leaves an empty text before its last
    // slash, which stands for the root and is replaced by "/" below.
    const QByteArray folder =
        S_ISDIR(status.st_mode) ? absolute : absolute.left(absolute.lastIndexOf('/'));
    QString why;
    Repository *repository = repositoryOf(folder.isEmpty() ? "/" : folder, &why);
    if (!why.isEmpty()) {
        problems.push_back({given, why, true});
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        // A folder named that git ignores is read whole, as asked.
        if (ignored(repository, absolute, true))
            repository = nullptr;
        // enter() adds one problem each time it returns false, so the last one is this path's own;
        // it is made fatal because the path was asked for by name.
        if (!enter(shown, absolute, repository, problems))
            problems.back().fatal = true;
        // False means that no file is ready, not that the path failed: next() finds the folder on
        // the stack and reads on from there.
        return false;
    }
    // A file named is read whatever git says of it.
    *file = fileOf(shown, absolute, repository, status.st_size);
    return file->has_value();
}

bool Walker::enter(const QByteArray &shown, const QByteArray &absolute, Repository *repository,
                   std::vector<WalkProblem> &problems)
{
    if (m_folders.size() >= MaxDepth) {
        problems.push_back({shown, QStringLiteral("folders nested too deep")});
        return false;
    }
    Folder folder{shown, absolute, repository, {}, 0};
    if (!entriesOf(absolute, folder.names)) {
        problems.push_back({shown, systemReason(errno)});
        return false;
    }
    // The push can move the other folders in memory, so a reference into m_folders must not be
    // used after a call of enter().
    m_folders.push_back(std::move(folder));
    return true;
}

std::optional<SourceFile> Walker::next(std::vector<WalkProblem> &problems)
{
    for (;;) {
        if (m_folders.empty()) {
            if (m_nextPath >= m_paths.size())
                return std::nullopt;
            std::optional<SourceFile> file;
            if (startPath(m_paths[m_nextPath++], problems, &file))
                return file;
            continue;
        }
        Folder &folder = m_folders.back();
        if (folder.at >= folder.names.size()) {
            m_folders.pop_back();
            continue;
        }
        // The place is moved on before anything can return or skip, so the next call begins with
        // the name after this one.
        const QByteArray name = folder.names[folder.at++];
        if (name == ".git")
            continue;
        const QByteArray path = joined(folder.shown, name);
        const QByteArray full = joined(folder.absolute, name);
        Repository *repository = folder.repository;
        struct stat status;
        if (lstat(full.constData(), &status) != 0) {
            problems.push_back({path, systemReason(errno)});
            continue;
        }
        const bool source = languageOf(QString::fromLocal8Bit(name)).has_value();
        const bool link = S_ISLNK(status.st_mode);
        if (link) {
            // A link to a file is read; a link to a folder is not entered;
            // a broken link is a problem only where it names a source.
            if (stat(full.constData(), &status) != 0) {
                if (source)
                    problems.push_back({path, systemReason(errno)});
                continue;
            }
            if (S_ISDIR(status.st_mode))
                continue;
        }
        if (S_ISDIR(status.st_mode)) {
            if (!ignored(repository, full, true))
                enter(path, full, repository, problems);
        } else if (S_ISREG(status.st_mode)) {
            if (source && !ignored(repository, full, false)) {
                std::optional<SourceFile> file = fileOf(path, full, repository, status.st_size);
                if (file)
                    file->viaLink = link;
                return file;
            }
        } else if (source) {
            // A pipe, a device or a socket with a source's name: never opened.
            problems.push_back({path, QStringLiteral("not a plain file, not read")});
        }
    }
}

} // namespace scan
