// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// colorpalette --scan [PATH...]: the options read and checked, the walk,
// the scan and the status. 0 when something was reported, 1 when nothing
// (as grep); with --check, 1 when literals within the threshold were found
// and 0 when none; 2 for an option that cannot be used or a path that
// cannot be read at all. Each problem is one line on standard error.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// Whether the arguments ask for a scan (--scan among them).
bool asksForScan(const QStringList &arguments);

// arguments as QCoreApplication::arguments() gives them.
// raw: the same arguments as the system gave them, where known, so that
// a path that is not UTF-8 is opened by its own bytes.
int runScanCommand(const QStringList &arguments, const std::vector<QByteArray> &raw = {});
