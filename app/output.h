// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the command line writes: its results in each format, and the one
// line on standard error that says why not.
#pragma once

#include "palettefile/jsontext.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// An outside text inside a message: short, and one line that cannot drive
// the terminal.
QString shown(const QString &outside);

// One line on standard error, whatever went into it.
void complain(const QString &why);
// complain(), then the status of an argument that cannot be used: 2.
int fail(const QString &why);

// The output, written whole and flushed, or said to have failed: 0, or 1
// with one line on standard error, as a full disk or a closed standard
// output is an error, not a silent success.
int print(const QByteArray &text);

QByteArray twoDecimals(double value);

// What a command found, one result a row, ready for each format: the text
// lines as a reader wants them, and for CSV and JSON one object a result
// whose keys, in the order given, are also the CSV header.
struct Results
{
    std::vector<std::string> columns;
    std::vector<JsonObject> rows;
    QByteArray text;
    // A command that always finds one result prints it as one JSON object,
    // not an array of one.
    bool oneObject = false;
};

// The results in "text", "csv" or "json", without printing them.
QByteArray textResults(const Results &results);
QByteArray csvResults(const Results &results);
QByteArray jsonResults(const Results &results);

// The results printed in the format named; nothing found is status 1 with
// nothing printed, as grep finds nothing.
int printResults(const QString &format, const Results &results);
