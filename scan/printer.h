// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The scan's output, one printer a format, each on its own: compiler-style
// text ("path:line:col: message", as editors' quickfix and compilation
// modes read it), JSON Lines (one object a finding) and SARIF 2.1.0 (as
// code scanning services take it). Every printer is given the findings in
// path order, then position order, and appends bytes to out. Lines and
// columns count from 1; columns are UTF-16 code units, SARIF's
// utf16CodeUnits, the end column the one after the literal.
#pragma once

#include "catalog/colorcatalog.h"
#include "scan/finding.h"
#include "scan/walker.h"

#include <QByteArray>

#include <memory>

namespace scan {

struct Reported
{
    Finding finding;
    int line = 0, column = 0, endLine = 0, endColumn = 0; // 1-based
    // The literal's place among the file's literals of the same text, for
    // a fingerprint that outlives lines moving.
    int occurrence = 0;
};

class Printer
{
public:
    virtual ~Printer() = default;
    virtual void start(QByteArray &) {}
    virtual void finding(const SourceFile &, const Reported &, QByteArray &out) = 0;
    // A file or path that could not be read; file is null for a path not
    // found by the walk.
    virtual void problem(const QByteArray &, const QString &, QByteArray &) {}
    virtual void finish(QByteArray &) {}
};

enum class Format
{
    Text,
    JsonLines,
    Sarif
};

std::unique_ptr<Printer> makePrinter(Format, const catalog::ColorCatalog &);

// The rules the findings fall under: a literal exactly a constant, one near
// a constant, a system colour.
QByteArray ruleOf(const Finding &);

} // namespace scan
