// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the command line writes: its results in each format, and the one
// line on standard error that says why not.
#pragma once

#include "palettefile/jsontext.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// An outside text inside a message: short, and one line that cannot drive
// the terminal.
QString shown(const QString &outside);

// One line on standard error, whatever went into it.
void complain(const QString &why);
// The same for a line that may hold bytes that are not UTF-8 (a path as
// the system gave it), each shown as \xNN.
void complain(const QByteArray &line);
// complain(), then the status of an argument that cannot be used: 2.
int fail(const QString &why);

// The output, written whole and flushed, or said to have failed: 0, or 1
// with one line on standard error, as a full disk or a closed standard
// output is an error, not a silent success.
int print(const QByteArray &text);
int print(std::string_view text);

// A number to two decimals, as QByteArray::number(value, 'f', 2) writes it:
// in buffer or, past what it holds, in slow.
std::string_view twoDecimalsText(double value, char (&buffer)[32], std::string &slow);
QByteArray twoDecimals(double value);

// The results of a command as they come, in "text", "csv" or "json": CSV
// with its header and JSON as one array, each begun with the first row,
// so that nothing found prints nothing. What is added is kept until
// flush(), which writes it whole, so that an answer can go out before
// the next question is read.
class ResultWriter
{
public:
    ResultWriter(const QString &format, std::vector<std::string> columns);

    // A result for CSV and JSON, its keys the columns; the same result's
    // lines for text. Each format takes what is its own and leaves the
    // other.
    void addRow(const JsonObject &row);
    void addText(std::string_view text);

    // Whether a row or a text has been added.
    bool found() const { return m_found; }

    // What was added so far, written and flushed: 0, or 1 with one line on
    // standard error.
    int flush();
    // The JSON array closed where it was opened, then flush().
    int finish();

private:
    enum class Format
    {
        Text,
        Csv,
        Json
    };
    Format m_format;
    std::vector<std::string> m_columns;
    std::string m_pending;
    bool m_found = false;
};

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

// The results printed in the format named; nothing found is status 1 with
// nothing printed, as grep finds nothing.
int printResults(const QString &format, const Results &results);
