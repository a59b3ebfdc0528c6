// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "scanner.h"

#include "palettefile/wholefile.h"
#include "scan/lineindex.h"
#include "scan/sourcefile.h"
#include "scan/unifieddiff.h"

#include <QFile>
#include <QHash>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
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

// A tree repeats its colours: each thread keeps what it has worked out,
// by colour, for the one catalogue it serves.
Finding cachedAnalysis(const Literal &literal, const catalog::ColorCatalog &colors,
                       const catalog::NearestColors &nearest)
{
    if (literal.systemColor)
        return analyse(literal, colors, nearest);
    thread_local const catalog::ColorCatalog *owner = nullptr;
    thread_local QHash<quint32, Finding> known;
    if (owner != &colors || known.size() > 65536) {
        known.clear();
        owner = &colors;
    }
    const quint32 key = static_cast<quint32>(literal.color.red) << 16 |
                        static_cast<quint32>(literal.color.green) << 8 |
                        static_cast<quint32>(literal.color.blue);
    auto found = known.find(key);
    if (found == known.end()) {
        Literal bare;
        bare.color = literal.color;
        found = known.insert(key, analyse(bare, colors, nearest));
    }
    Finding finding = *found;
    finding.literal = literal;
    return finding;
}

} // namespace

// The bytes the threads may hold at once, each file counted three times
// (its bytes and its UTF-16 text): memory stays flat however large the
// files and however many the threads. A file larger than the whole budget
// is read alone.
class MemoryBudget
{
public:
    explicit MemoryBudget(qint64 total) : m_total(total) {}
    void acquire(qint64 cost)
    {
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return m_used == 0 || m_used + cost <= m_total; });
        m_used += cost;
    }
    void release(qint64 cost)
    {
        {
            std::lock_guard lock(m_mutex);
            m_used -= cost;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_total;
    qint64 m_used = 0;
};

namespace {

// Small files go by without the budget's lock.
constexpr qint64 SmallFile = 64 * 1024;
constexpr qint64 BudgetBytes = 24 * 1024 * 1024;

} // namespace

Scanner::Result Scanner::scanFile(const SourceFile &file, const catalog::NearestColors &nearest,
                                  MemoryBudget &budget) const
{
    const qint64 cost = std::min(file.size, m_options.maxFileSize + 1) * 3;
    const bool budgeted = file.size > SmallFile;
    if (budgeted)
        budget.acquire(cost);
    Result result = scanText(file, nearest);
    if (budgeted)
        budget.release(cost);
    return result;
}

Scanner::Result Scanner::scanText(const SourceFile &file,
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
    if (!fixing)
        source.bytes.clear();
    for (const Literal &literal : literals) {
        if (literal.ignored || (literal.definition && !m_options.definitions))
            continue;
        Finding finding = cachedAnalysis(literal, m_colors, nearest);
        if (m_options.maxDeltaGiven &&
            (finding.literal.systemColor || !(finding.delta <= m_options.maxDelta)))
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
    if (file.viaLink) {
        result.problems.push_back(
            QStringLiteral("a symbolic link: not rewritten (name the file it leads to)"));
        return result;
    }
    // The decoder drops a byte order mark, which the file keeps: the text
    // rewritten and the diff's first line have it as the file does.
    static const QByteArray Bom("\xEF\xBB\xBF");
    QString whole = source.text;
    if (source.bytes.startsWith(Bom) && !whole.startsWith(QChar(0xFEFF))) {
        whole.prepend(QChar(0xFEFF));
        for (Replacement &r : replacements) {
            ++r.begin;
            ++r.end;
        }
    }
    // Only a file that reads back byte for byte is rewritten: a file that is
    // not UTF-8 would lose the bytes its decoding replaced.
    if (whole.toUtf8() != source.bytes) {
        result.problems.push_back(QStringLiteral("not UTF-8 throughout: left as it was"));
        return result;
    }
    if (m_options.diff) {
        result.diff =
            unifiedDiff(file.relative.isEmpty() ? file.path : file.relative, whole, replacements);
        result.fixed = static_cast<int>(replacements.size());
        return result;
    }
    // A name that does not survive decoding would be written as another
    // file beside this one.
    const QString target = QFile::decodeName(file.absolute);
    if (QFile::encodeName(target) != file.absolute) {
        result.problems.push_back(QStringLiteral("its name is not UTF-8: left as it was"));
        return result;
    }
    // The writer renames a new file over the old one, which only the
    // folder's permissions govern: a file its owner made read-only (a
    // checkout not yet opened for editing) would be replaced all the same.
    if (::access(file.absolute.constData(), W_OK) != 0) {
        result.problems.push_back(
            QStringLiteral("not rewritten: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return result;
    }
    QString why;
    if (writeWholeFile(target, replaced(whole, replacements).toUtf8(), &why))
        result.fixed = static_cast<int>(replacements.size());
    else
        result.problems.push_back(QStringLiteral("not rewritten: %1").arg(why));
    return result;
}

void Scanner::report(const SourceFile &file, const Result &result, ScanSummary &summary,
                     QByteArray &out) const
{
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
}

ScanSummary Scanner::run(Walker &walker)
{
    ScanSummary summary;
    const catalog::NearestColors nearest(m_colors);
    MemoryBudget budget(BudgetBytes);
    // How far the threads may run ahead of the printer: a ring of slots, one
    // a file, claimed in the walk's order. A thread takes the next file from
    // the walker (under the lock, so the order is the walk's) and waits only
    // where the ring is full; the printer waits only for the slot it prints
    // next.
    const std::size_t window =
        std::max<std::size_t>(64, static_cast<std::size_t>(m_options.threads) * 16);
    struct Slot
    {
        std::vector<WalkProblem> walkProblems; // met on the way to the file
        std::optional<SourceFile> file;        // none: the walk's end
        Result result;
        std::atomic<bool> done{false};
    };
    std::vector<Slot> ring(window);
    std::mutex claiming;
    std::size_t claimed = 0;
    bool walked = false;
    std::atomic<std::size_t> printed{0};
    std::atomic<bool> stop{false};

    const auto work = [&] {
        for (;;) {
            Slot *slot = nullptr;
            {
                std::lock_guard lock(claiming);
                if (walked || stop.load())
                    return;
                const std::size_t i = claimed++;
                for (std::size_t seen = printed.load(); i >= seen + window && !stop.load();
                     seen = printed.load())
                    printed.wait(seen);
                if (stop.load())
                    return;
                slot = &ring[i % window];
                slot->walkProblems.clear();
                slot->file = walker.next(slot->walkProblems);
                if (!slot->file)
                    walked = true;
            }
            slot->result = slot->file ? scanFile(*slot->file, nearest, budget) : Result();
            slot->done.store(true, std::memory_order_release);
            slot->done.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, m_options.threads); ++t)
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
    for (std::size_t i = 0;; ++i) {
        Slot &slot = ring[i % window];
        slot.done.wait(false, std::memory_order_acquire);
        for (const WalkProblem &p : slot.walkProblems) {
            m_err(p.path, p.why);
            m_printer.problem(p.path, p.why, out);
            summary.fatal = summary.fatal || p.fatal;
        }
        if (!slot.file)
            break;
        report(*slot.file, slot.result, summary, out);
        flush(false);
        slot.result = Result();
        slot.file.reset();
        slot.done.store(false, std::memory_order_relaxed);
        printed.store(i + 1, std::memory_order_release);
        printed.notify_all();
        if (summary.outputFailed) {
            stop.store(true);
            printed.notify_all();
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
