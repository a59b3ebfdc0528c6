// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "scancommand.h"

#include "catalog/builtincolors.h"
#include "output.h"
#include "scan/scanner.h"
#include "scan/sourcefile.h"
#include "text/excerpt.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

// The command speaks the scanner's own words throughout.
using namespace scan;

namespace {

// A path named in a message: cut short, its control characters visible.
QByteArray pathInMessage(const QByteArray &path)
{
    // The excerpt works on the path's bytes, so a name that is not UTF-8 is not decoded on its way
    // to the message. complain() makes the whole line visible again but without a length limit, so
    // the path is shortened only here.
    return QByteArray::fromStdString(text::VisibleExcerpt(path.toStdString()));
}

// True only when every byte was taken and the flush succeeded; empty bytes still flush. The reason
// for a failure is printed here, so a caller needs only to turn false into status 1.
bool writeOut(const QByteArray &bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    // Cleared first, so that an error left by an earlier call is not reported as this one's; a
    // failure that sets no errno is told as EIO.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0)
        return true;
    // strerror() gives text in the system's encoding, so it stays bytes and goes to the complain()
    // that accepts bytes that are not UTF-8.
    complain("cannot write the output: " + QByteArray(std::strerror(errno ? errno : EIO)));
    return false;
}

// A size from 1 byte to 2^40 bytes, or none for zero, a negative number or other text. "8M" leaves
// "8" with a unit of 1048576 and gives 8388608.
std::optional<qint64> sizeNamed(const QString &text)
{
    QString digits = text.trimmed();
    qint64 unit = 1;
    if (digits.endsWith(u'K', Qt::CaseInsensitive))
        unit = 1024;
    else if (digits.endsWith(u'M', Qt::CaseInsensitive))
        unit = 1024 * 1024;
    else if (digits.endsWith(u'G', Qt::CaseInsensitive))
        unit = 1024 * 1024 * 1024;
    // The unit is still 1 only where no suffix was found. A lone "K" is left empty here, which
    // toLongLong() then refuses.
    if (unit != 1)
        digits.chop(1);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // The limit is divided by the unit before anything is multiplied, so the product below cannot
    // overflow. With G the quotient is 1024: "1024G" passes and "1025G" does not.
    if (!ok || value < 1 || value > (qint64(1) << 40) / unit)
        return std::nullopt;
    return value * unit;
}

// The match is exact and case counts, so "JSON" names no format; readScanOptions() turns the empty
// result into the message.
std::optional<Format> formatNamed(const QString &name)
{
    if (name == u"text")
        return Format::Text;
    if (name == u"json")
        return Format::JsonLines;
    if (name == u"sarif")
        return Format::Sarif;
    return std::nullopt;
}

// The paths as given, the current folder where none is.
std::vector<QByteArray> pathsNamed(const QStringList &given, const std::vector<QByteArray> &raw)
{
    std::vector<QByteArray> paths;
    // Decoding made each byte that is not UTF-8 a U+FFFD, which encodes
    // back as another name: the system's own bytes are taken, in order.
    std::size_t rawAt = 1;
    for (const QString &path : given) {
        // Kept only when no raw argument decodes to this path.
        QByteArray bytes = path.toLocal8Bit();
        // The search goes on after the last match, so two names that decode alike each get their
        // own bytes. If raw[2] and raw[3] both read as "a" and U+FFFD, the first path takes raw[2]
        // and moves rawAt to 3, and the second takes raw[3].
        for (std::size_t k = rawAt; k < raw.size(); ++k)
            if (QString::fromLocal8Bit(raw[k]) == path) {
                bytes = raw[k];
                rawAt = k + 1;
                break;
            }
        paths.push_back(bytes);
    }
    if (paths.empty())
        paths.push_back(".");
    return paths;
}

// The scan itself, once its options are read, and the status it ends with.
int scanAndReport(const ScanOptions &options, Format chosen, std::vector<QByteArray> paths,
                  bool checking)
{
    // Buffers of a megabyte and more are given back as soon as they are
    // freed: glibc's threshold otherwise rises with each one freed, and
    // every thread's arena keeps its largest file's text for good.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // Declared before the printer and the scanner it is handed to, so it is destroyed after both.
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const std::unique_ptr<Printer> printer = makePrinter(chosen, colors);
    Walker walker(std::move(paths));
    Scanner scanner(colors, options, *printer, writeOut,
                    [](const QByteArray &path, const QString &why) {
                        complain(pathInMessage(path) + ": " + why.toUtf8());
                    });
    const ScanSummary summary = scanner.run(walker);
    // Asked before the rest, so a failed output is status 1 even with --check or a fatal path, and
    // no count of rewritten literals follows it.
    if (summary.outputFailed)
        return 1;
    // The count goes to standard error, apart from the results. It comes before the fatal test, so
    // files already rewritten are told of even when the status is 2.
    if (options.fix && !options.diff && summary.fixed)
        complain(QStringLiteral("%1 %2 rewritten in %3 %4")
                     .arg(summary.fixed)
                     .arg(summary.fixed == 1 ? u"literal" : u"literals")
                     .arg(summary.fixedFiles)
                     .arg(summary.fixedFiles == 1 ? u"file" : u"files")
                     .toUtf8());
    if (summary.fatal)
        return 2;
    // The same findings give opposite statuses: three of them are 1 with --check and 0 in a plain
    // report. This stands before the --diff test, so --check with --diff is judged by the
    // findings, not by what would change.
    if (checking)
        return summary.findings ? 1 : 0;
    if (options.diff)
        return summary.fixed ? 0 : 1;
    return summary.findings ? 0 : 1;
}

} // namespace

// Looks for the exact word without parsing, from index 1 to pass over the program's name. After
// "--" the words are paths, so a file called "--scan" there does not ask for a scan.
bool asksForScan(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--")
            return false;
        if (arguments[i] == u"--scan")
            return true;
    }
    return false;
}

// The scan's options, declared once for the parser and for reading them.
struct ScanCommandLine
{
    // Nothing reads it back; it is declared because parse() would refuse "--scan" as unknown.
    const QCommandLineOption scanOption{QStringLiteral("scan"),
                                        QStringLiteral("Scan the paths for colour literals.")};
    // The default makes value() return "text" when the option is absent, while isSet() stays
    // false; the --diff check relies on that difference.
    const QCommandLineOption format{
        QStringLiteral("format"),
        QStringLiteral("text (path:line:column: message), json (JSON Lines, one object a "
                       "literal) or sarif (SARIF 2.1.0); columns count UTF-16 code units."),
        QStringLiteral("format"), QStringLiteral("text")};
    const QCommandLineOption maxDelta{
        QStringLiteral("max-delta"),
        QStringLiteral("Report only literals within CIEDE2000 distance <delta> of a constant "
                       "(no limit; 0, exact matches only, with --check and --fix)."),
        QStringLiteral("delta")};
    const QCommandLineOption definitions{
        QStringLiteral("definitions"),
        QStringLiteral("Report definitions too: CSS custom properties, SCSS and Less "
                       "variables, Pascal constants.")};
    const QCommandLineOption names{QStringLiteral("names"),
                                   QStringLiteral("Read CSS colour names (red, crimson) in the "
                                                  "CSS family and markup, and QColor(\"crimson\") "
                                                  "in C++, as literals too.")};
    const QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral("For CI: status 1 when literals within the threshold are found, 0 when "
                       "none.")};
    const QCommandLineOption fix{
        QStringLiteral("fix"),
        QStringLiteral("Rewrite the literals that are exactly a constant (with --max-delta, "
                       "those with one nearest constant) into its name: Pascal's identifier, "
                       "the CSS name where it is the same colour, or --fix-template. A "
                       "literal with alpha below 1 is never rewritten.")};
    // May be given more than once, one language each time; readScanOptions() goes through all its
    // values.
    const QCommandLineOption fixTemplate{
        QStringLiteral("fix-template"),
        QStringLiteral("<language>=<template>: what --fix writes in that language (cpp, "
                       "python, javascript, typescript, swift, kotlin, android, css ...), with "
                       "the copy format's fields (%id, %r %g %b, %hex ...) and %css for the "
                       "CSS name."),
        QStringLiteral("language=template")};
    const QCommandLineOption diff{
        QStringLiteral("diff"),
        QStringLiteral("Print what --fix would change as a unified diff (patch -p1 applies "
                       "it) instead of writing.")};
    const QCommandLineOption threads{
        QStringLiteral("threads"),
        QStringLiteral("How many files are read at once (the processor's threads)."),
        QStringLiteral("n")};
    const QCommandLineOption maxSize{
        QStringLiteral("max-size"),
        QStringLiteral("Skip files larger than <bytes> (K, M, G allowed; 8M)."),
        QStringLiteral("bytes"), QStringLiteral("8M")};

    // The parser is given the same option objects that readScanOptions() later asks about, so this
    // has to run before parse().
    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({scanOption, format, maxDelta, definitions, names, check, fix,
                           fixTemplate, diff, threads, maxSize});
    }
};

// The options the parser read, into what the scan is given; the status of
// an option that cannot be used, or none.
std::optional<int> readScanOptions(const QCommandLineParser &parser, const ScanCommandLine &line,
                                   ScanOptions &options, Format &chosenFormat, bool &checking)
{
    const QString formatName = parser.value(line.format);
    const std::optional<Format> chosen = formatNamed(formatName);
    if (!chosen)
        return fail(
            QStringLiteral("unknown format '%1'; give text, json or sarif").arg(shown(formatName)));
    chosenFormat = *chosen;
    // These three switches are read before the distance, because its default depends on them.
    options.fix = parser.isSet(line.fix);
    options.diff = parser.isSet(line.diff);
    checking = parser.isSet(line.check);
    if (parser.isSet(line.maxDelta)) {
        bool ok = false;
        options.maxDelta = parser.value(line.maxDelta).toDouble(&ok);
        if (!ok || !(options.maxDelta >= 0 && options.maxDelta <= 200))
            return fail(QStringLiteral("maximum ΔE '%1' is not a number from 0 to 200")
                            .arg(shown(parser.value(line.maxDelta))));
        options.maxDeltaGiven = true;
    } else if (checking || options.fix || options.diff) {
        // Marked as given although it was not typed, so that zero counts as a real limit; a plain
        // report skips this branch and has none.
        options.maxDelta = 0;
        options.maxDeltaGiven = true;
    }
    if (options.diff && parser.isSet(line.format))
        return fail(QStringLiteral("--diff prints a diff; give --format without it"));
    if (parser.isSet(line.fixTemplate) && !options.fix && !options.diff)
        return fail(QStringLiteral("--fix-template goes with --fix or --diff"));
    for (const QString &given : parser.values(line.fixTemplate)) {
        // The first "=" divides the two, so a template may hold more of them: "css=a=b" is
        // language css with template "a=b". A missing or leading "=" leaves no language and is
        // refused.
        const qsizetype equals = given.indexOf(u'=');
        const std::optional<Language> language =
            equals > 0 ? languageNamed(QStringView(given).left(equals)) : std::nullopt;
        if (!language)
            return fail(QStringLiteral("--fix-template '%1' is not LANGUAGE=TEMPLATE with a "
                                       "language the scan reads")
                            .arg(shown(given)));
        const QString text = given.mid(equals + 1);
        if (const std::optional<QString> why = templateError(text))
            return fail(*why);
        options.templates.templates.insert(*language, text);
    }
    options.definitions = parser.isSet(line.definitions);
    options.cssNames = parser.isSet(line.names);
    // hardware_concurrency() may return 0 when it cannot tell, hence at least one.
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (parser.isSet(line.threads)) {
        bool ok = false;
        options.threads = parser.value(line.threads).toInt(&ok);
        if (!ok || options.threads < 1 || options.threads > 256)
            return fail(QStringLiteral("threads '%1' is not a number from 1 to 256")
                            .arg(shown(parser.value(line.threads))));
    }
    // Read whether or not the option was given, so the default "8M" goes through the same
    // conversion as a typed size.
    const std::optional<qint64> bound = sizeNamed(parser.value(line.maxSize));
    if (!bound)
        return fail(QStringLiteral("size '%1' is not a number of bytes (K, M, G allowed)")
                        .arg(shown(parser.value(line.maxSize))));
    options.maxFileSize = *bound;
    // No status means that all the options were usable. After an early return the options may be
    // half filled, and the caller drops them.
    return std::nullopt;
}

// Both lists hold the same command line, decoded and as the system gave it, with the program's
// name first; pathsNamed() pairs them by order.
int runScanCommand(const QStringList &arguments, const std::vector<QByteArray> &raw)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reports every colour literal in the source files under the paths (the current folder "
        "by default) with the named constant nearest to it by CIEDE2000. In a git work tree, "
        "what git ignores is passed over. Status 0 when something was reported, 1 when "
        "nothing; with --check, 1 when literals were found and 0 when none; 2 for bad usage "
        "or a path that cannot be read."));
    parser.addHelpOption();
    const ScanCommandLine line;
    line.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("Files and folders to scan (.)."),
                                 QStringLiteral("[path...]"));
    // parse() only reports an error, where process() would print it and end the program; here it
    // becomes a message and status 2.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Help comes before the values are checked, so "--help --threads 0" still prints it, but an
    // unknown option has already failed above.
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        const QString usage = QStringLiteral("Usage: ") + arguments.constFirst();
        // The usage line begins with the program as it was called, perhaps a long path; it is
        // replaced only where the text really starts that way.
        if (help.startsWith(usage))
            help.replace(0, usage.size(), QStringLiteral("Usage: colorpalette"));
        return writeOut(help.toUtf8()) ? 0 : 1;
    }

    ScanOptions options;
    Format chosen = Format::Text;
    bool checking = false;
    if (const std::optional<int> status = readScanOptions(parser, line, options, chosen, checking))
        return *status;
    return scanAndReport(options, chosen, pathsNamed(parser.positionalArguments(), raw), checking);
}
