// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "scanner.h"

#include "palettefile/wholefile.h"
#include "scan/lineindex.h"
#include "scan/sourcefile.h"
#include "scan/unifieddiff.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace scan {

struct Scanner::Result
{
    std::vector<Reported> reported;
    std::vector<QString> problems;
    QByteArray diff;
    SourceText::Status status = SourceText::Status::Read;
    int fixed = 0;
};

Scanner::Scanner(const catalog::ColorCatalog &colors, const ScanOptions &options, Printer &printer,
                 std::function<bool(const QByteArray &)> out,
                 std::function<void(const QByteArray &, const QString &)> err)
    : m_colors(colors), m_options(options), m_printer(printer), m_out(std::move(out)),
      m_err(std::move(err))
{
}

namespace {

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 * 1024)
        return QStringLiteral("%1 GiB").arg(bytes / double(1024 * 1024 * 1024), 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(bytes / double(1024 * 1024), 0, 'f', 1);
}

} // namespace

Scanner::Result Scanner::scanFile(const SourceFile &file,
                                  const catalog::NearestColors &nearest) const
{
    Result result;
    SourceText source = readSource(file.absolute, m_options.maxFileSize);
    result.status = source.status;
    switch (source.status) {
    case SourceText::Status::Read:
        break;
    case SourceText::Status::Binary:
        result.problems.push_back(QStringLiteral("a NUL byte in its first block: binary, skipped"));
        return result;
    case SourceText::Status::TooLarge:
        result.problems.push_back(QStringLiteral("%1, over the bound of %2: skipped")
                                      .arg(sizeText(source.size), sizeText(m_options.maxFileSize)));
        return result;
    case SourceText::Status::NotPlain:
        result.problems.push_back(QStringLiteral("not a plain file, not read"));
        return result;
    case SourceText::Status::Unreadable:
        result.problems.push_back(source.why);
        return result;
    }
    RecogniseOptions recogniseOptions;
    recogniseOptions.cssNames = m_options.cssNames;
    const std::vector<Literal> literals =
        recognise(file.language, source.text, m_colors, recogniseOptions);
    if (literals.empty())
        return result;
    const LineIndex lines(source.text);
    QHash<QString, int> seen;
    std::vector<Replacement> replacements;
    const bool fixing = m_options.fix || m_options.diff;
    for (const Literal &literal : literals) {
        if (literal.ignored || (literal.definition && !m_options.definitions))
            continue;
        Finding finding = analyse(literal, m_colors, nearest);
        if (m_options.maxDeltaGiven &&
            (finding.literal.systemColour || !(finding.delta <= m_options.maxDelta)))
            continue;
        Reported r;
        r.line = lines.line(literal.begin) + 1;
        r.column = lines.column(literal.begin, LineIndex::Unit::Utf16) + 1;
        r.endLine = lines.line(literal.end) + 1;
        r.endColumn = lines.column(literal.end, LineIndex::Unit::Utf16) + 1;
        r.occurrence = seen[literal.text]++;
        if (fixing)
            if (const std::optional<QString> text = replacementFor(
                    finding, file.language, m_colors, m_options.templates, m_options.maxDelta);
                text && *text != literal.text)
                replacements.push_back({literal.begin, literal.end, *text});
        r.finding = std::move(finding);
        result.reported.push_back(std::move(r));
    }
    if (replacements.empty())
        return result;
    // Only a file that reads back byte for byte is rewritten: a file that is
    // not UTF-8 would lose the bytes its decoding replaced.
    if (source.text.toUtf8() != source.bytes) {
        result.problems.push_back(QStringLiteral("not UTF-8 throughout: left as it was"));
        return result;
    }
    if (m_options.diff) {
        result.diff = unifiedDiff(file.relative.isEmpty() ? file.path : file.relative, source.text,
                                  replacements);
        result.fixed = static_cast<int>(replacements.size());
        return result;
    }
    QString why;
    if (writeWholeFile(QString::fromLocal8Bit(file.absolute),
                       replaced(source.text, replacements).toUtf8(), &why))
        result.fixed = static_cast<int>(replacements.size());
    else
        result.problems.push_back(QStringLiteral("not rewritten: %1").arg(why));
    return result;
}

ScanSummary Scanner::run(const std::vector<SourceFile> &files)
{
    ScanSummary summary;
    const catalog::NearestColors nearest(m_colors);
    const std::size_t count = files.size();
    // How far the threads may run ahead of the printer.
    const std::size_t window =
        std::max<std::size_t>(64, static_cast<std::size_t>(m_options.threads) * 16);
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable ready, room;
    std::size_t next = 0, printed = 0;
    bool stop = false;

    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            room.wait(lock, [&] { return stop || next >= count || next < printed + window; });
            if (stop || next >= count)
                return;
            const std::size_t i = next++;
            lock.unlock();
            Result result = scanFile(files[i], nearest);
            lock.lock();
            results[i] = std::move(result);
            if (i == printed)
                ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    const int threadCount = std::max(1, std::min<int>(m_options.threads, static_cast<int>(count)));
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(work);

    QByteArray out;
    m_printer.start(out);
    const auto flush = [&](bool always) {
        if (summary.outputFailed || (!always && out.size() < 64 * 1024))
            return;
        if (!m_out(out))
            summary.outputFailed = true;
        out.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        Result result;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return results[i].has_value(); });
            result = std::move(*results[i]);
            results[i].reset();
            printed = i + 1;
        }
        room.notify_all();
        const SourceFile &file = files[i];
        switch (result.status) {
        case SourceText::Status::Read:
            ++summary.files;
            break;
        case SourceText::Status::Binary:
            ++summary.binary;
            break;
        case SourceText::Status::TooLarge:
            ++summary.tooLarge;
            break;
        default:
            ++summary.unreadable;
            break;
        }
        for (const QString &why : result.problems) {
            m_err(file.path, why);
            m_printer.problem(file.path, why, out);
        }
        summary.findings += static_cast<qint64>(result.reported.size());
        if (result.fixed) {
            summary.fixed += result.fixed;
            ++summary.fixedFiles;
        }
        if (m_options.diff)
            out += result.diff;
        else
            for (const Reported &r : result.reported)
                m_printer.finding(file, r, out);
        flush(false);
        if (summary.outputFailed) {
            std::lock_guard lock(mutex);
            stop = true;
            room.notify_all();
            break;
        }
    }
    for (std::thread &t : threads)
        t.join();
    if (!m_options.diff)
        m_printer.finish(out);
    flush(true);
    return summary;
}

} // namespace scan
