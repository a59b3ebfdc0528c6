// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The scan: the walker's files read and searched on several threads, each
// file by its language's recogniser, and given to the printer strictly in
// the walker's order (path, then position) however the threads finish.
// Only a bounded window of files is ahead of the printer at any time, so
// memory stays flat whatever the tree's size.
#pragma once

#include "scan/finding.h"
#include "scan/printer.h"
#include "scan/walker.h"

#include <QByteArray>

#include <functional>
#include <limits>

namespace scan {

struct ScanOptions
{
    double maxDelta = std::numeric_limits<double>::infinity();
    bool maxDeltaGiven = false;
    bool definitions = false;
    bool cssNames = false;
    bool fix = false;  // write the certain replacements
    bool diff = false; // print them as a unified diff instead
    FixTemplates templates;
    int threads = 1;
    qint64 maxFileSize = 0;
};

struct ScanSummary
{
    qint64 files = 0;    // read and searched
    qint64 findings = 0; // reported
    qint64 fixed = 0;    // literals replaced (or in the diff)
    qint64 fixedFiles = 0;
    qint64 binary = 0;
    qint64 tooLarge = 0;
    qint64 unreadable = 0;
    bool outputFailed = false;
    bool fatal = false; // a path given could not be read at all
};

class Scanner
{
public:
    // out receives the printer's bytes in order, err one line a problem;
    // out returns false when the output cannot be written.
    Scanner(const catalog::ColorCatalog &, const ScanOptions &, Printer &,
            std::function<bool(const QByteArray &)> out,
            std::function<void(const QByteArray &path, const QString &why)> err);

    ScanSummary run(Walker &walker);

private:
    struct Result;
    Result scanFile(const SourceFile &file, const catalog::NearestColors &nearest,
                    class MemoryBudget &budget) const;
    Result scanText(const SourceFile &file, const catalog::NearestColors &nearest) const;
    // One file's result counted into the summary, and its problems and
    // findings (or its diff) printed.
    void report(const SourceFile &file, const Result &result, ScanSummary &summary,
                QByteArray &out) const;

    const catalog::ColorCatalog &m_colors;
    ScanOptions m_options;
    Printer &m_printer;
    std::function<bool(const QByteArray &)> m_out;
    std::function<void(const QByteArray &, const QString &)> m_err;
};

} // namespace scan
