// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// colorpalette --lsp as an editor meets it: a real process on pipes, a
// CSS and a Pascal file of 5,000 lines with a colour on each, and a
// minified stylesheet of 5,000 colours on one line, counted in UTF-8 as
// Neovim asks. Every
// request, from the message written to its answer read, is to take at
// most one 60 Hz frame (16.67 ms): documentColor, hover, codeAction,
// colorPresentation, and an incremental change until its diagnostics
// arrive.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Times a language server child process over its standard input and output, one request at a time.
// main builds four documents in memory, then gives each a fresh server: initialize, open, wait for
// the first diagnostics, run the timed rounds, shut down. Each time runs from just before a
// message is built to the moment the reader holds the whole reply, so parsing that last reply is
// not counted. A round ends with an edit, so later rounds work on the document as earlier ones
// left it. Times over the frame are only marked in the output; the exit status is 1 when a server
// does not start or the colour count is wrong.
extern char **environ;

namespace {

constexpr int Lines = 5000;
constexpr int Runs = 101;
constexpr double Frame = 1000.0 / 60;

// Owns the child process and this side's two pipe ends. Everything is blocking and
// single-threaded: replies are read only while a caller waits in until() or answer(), and messages
// that do not match are lost to later calls.
class Server
{
public:
    Server()
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // The child must not keep this side's ends: holding the write end of its own input, it
        // would never see end of file there when the destructor closes m_to.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const char *argv[] = {COLORPALETTE_PATH, "--lsp", nullptr};
        m_ok = posix_spawn(&m_pid, argv[0], &actions, nullptr, const_cast<char *const *>(argv),
                           environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copies by now. Were out[1] left open here, read() in next() would
        // block for good after the child ended instead of returning 0.
        close(in[0]);
        close(out[1]);
        m_to = in[1];
        m_from = out[0];
    }
    ~Server()
    {
        // Closing comes before waiting: end of file on its input lets a server that was never told
        // to exit finish, where waiting first could hang.
        close(m_to);
        close(m_from);
        if (m_ok)
            waitpid(m_pid, nullptr, 0);
    }
    bool ok() const { return m_ok; }
    std::chrono::steady_clock::time_point arrived() const { return m_arrived; }

    // Frames the message as the protocol asks: a header with the body's length in bytes, a blank
    // line, then compact JSON. A pipe may take only part of it, so the loop goes on from where the
    // last write stopped; a failed write gives up without telling the caller.
    void send(const QJsonObject &message)
    {
        const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
        const QByteArray bytes =
            "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t n = write(m_to, bytes.constData() + at, bytes.size() - at);
            if (n <= 0)
                return;
            at += n;
        }
    }
    // Returns the id to hand to answer(). Ids count up from 1 and are not reused within one
    // server.
    int request(const QString &method, const QJsonObject &params)
    {
        const int id = m_next++;
        send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        return id;
    }
    // Carries no id, so no answer comes back; a caller that needs to know the effect waits with
    // until() for a message the server sends by itself.
    void notify(const QString &method, const QJsonObject &params)
    {
        send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    // The next message that matches, those before it dropped.
    template <typename Match>
    QJsonObject until(Match match)
    {
        for (;;) {
            const QJsonObject message = next();
            // An empty object means that the pipe ended or the body was not a JSON object. It is
            // returned whether it matches or not, as waiting on could block for ever.
            if (message.isEmpty() || match(message))
                return message;
        }
    }
    QJsonObject answer(int id)
    {
        // A message without an id reads as -1, which no request uses, so diagnostics arriving in
        // between are passed over.
        return until([id](const QJsonObject &m) { return m.value("id").toInt(-1) == id; });
    }

private:
    // Takes one whole message off the front of m_buffer, reading more only while it is incomplete.
    // Bytes after it stay for the next call, since one read can bring several messages or part of
    // one.
    QJsonObject next()
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end >= 0) {
                // Content-Length has to be the first and only header. For a header ending in 52,
                // end is 18, the digits are the two bytes from 16, and the message is complete at
                // 18 + 4 + 52 = 74 bytes.
                const qsizetype length =
                    m_buffer.mid(16, end - 16).trimmed().toLongLong(); // "Content-Length: "
                if (m_buffer.size() >= end + 4 + length) {
                    // The answer is in when its last byte is: reading it
                    // is the client's own time.
                    m_arrived = std::chrono::steady_clock::now();
                    const QByteArray body = m_buffer.mid(end + 4, length);
                    m_buffer.remove(0, end + 4 + length);
                    return QJsonDocument::fromJson(body).object();
                }
            }
            char chunk[65536];
            const ssize_t n = read(m_from, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            m_buffer.append(chunk, n);
        }
    }

    pid_t m_pid = 0;
    bool m_ok = false;
    // Still -1 if the pipes could not be made; closing -1 in the destructor merely fails.
    int m_to = -1, m_from = -1;
    int m_next = 1;
    QByteArray m_buffer;
    // Set only when a complete message is taken from the buffer; after a failed read it keeps the
    // earlier time.
    std::chrono::steady_clock::time_point m_arrived;
};

// Lines and characters count from 0. What a character is depends on the encoding agreed in
// initialize: UTF-16 units by default, bytes for the one-line document.
QJsonObject position(int line, int character)
{
    return {{"line", line}, {"character", character}};
}

// The times of one kind of request on one document, one entry per run.
struct Figures
{
    const char *name;
    std::vector<double> ms;
};

// Sorts the times in place, so their order by run is lost. With 101 of them the median is the
// entry at index 50; an empty list is not allowed.
void print(const char *file, Figures &f)
{
    std::sort(f.ms.begin(), f.ms.end());
    const double median = f.ms[f.ms.size() / 2];
    const double worst = f.ms.back();
    std::printf("%-8s %-34s median %6.2f ms, worst %6.2f ms%s\n", file, f.name, median, worst,
                worst <= Frame ? "" : "  (over one 60 Hz frame)");
}

using Clock = std::chrono::steady_clock;

double between(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main()
{
    struct File
    {
        const char *name, *uri, *language;
        QString text;
        int column; // where each line's literal starts
        // For one line: the columns its literals start at, in UTF-8 bytes.
        std::vector<int> onOneLine = {};
    } files[] = {{"CSS", "file:///bench/style.css", "css", {}, 14},
                 {"Pascal", "file:///bench/colours.pas", "pascal", {}, 22},
                 // Every literal within ΔE 1 of clCrimson: 5,000 diagnostics
                 // after each change.
                 {"CSS all", "file:///bench/near.css", "css", {}, 14},
                 {"minified", "file:///bench/min.css", "css", {}, 0}};
    for (int i = 0; i < Lines; ++i) {
        // A colour of its own on each line: 5,000 nearest constants to find.
        const QString hex =
            QStringLiteral("%1").arg((0xdc143c + i * 40503) & 0xffffff, 6, 16, QLatin1Char('0'));
        files[0].text += QStringLiteral(".c%1 { color: #%2; } /* é😀 */\n").arg(i).arg(hex);
        // Pascal's colour literals hold blue, green, red from the high byte down, so the pairs are
        // swapped: dc143c is written $003c14dc.
        files[1].text += QStringLiteral("  { é😀 } S%1.Color := $00%2;\n")
                             .arg(i, 4, 10, QLatin1Char('0'))
                             .arg(hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2));
        // Cycles through dc143b, dc143c and dc143d.
        files[2].text += QStringLiteral(".c%1 { color: #dc14%2; } /* é😀 */\n")
                             .arg(i, 4, 10, QLatin1Char('0'))
                             .arg(0x3b + i % 3, 2, 16, QLatin1Char('0'));
        if (i == 0)
            files[3].text = QStringLiteral("/* é😀 */a{box-shadow:");
        // Taken before the literal is appended, so it is the offset of its #. The opening text is
        // 25 bytes, though only 22 UTF-16 units, and each literal with its comma adds 8: 25, 33,
        // 41 and so on.
        files[3].onOneLine.push_back(static_cast<int>(files[3].text.toUtf8().size()));
        files[3].text += u'#' + hex + (i + 1 < Lines ? u',' : u';');
    }
    files[3].text += u'}';
    std::printf("%d lines, a literal on each; %d runs a request (target: worst at most %.2f ms)\n",
                Lines, Runs, Frame);
    for (File &file : files) {
        Server server;
        if (!server.ok()) {
            std::fprintf(stderr, "bench_lsp: the server did not start\n");
            return 1;
        }
        const QJsonObject utf8{
            {"general", QJsonObject{{"positionEncodings", QJsonArray{"utf-8", "utf-16"}}}}};
        // The answer is awaited because the protocol allows nothing else to be sent before it.
        // Only the one-line document offers UTF-8; the others offer nothing and so get the
        // default, UTF-16.
        server.answer(server.request(
            "initialize", {{"capabilities", file.onOneLine.empty() ? QJsonObject{} : utf8}}));
        server.notify("initialized", {});
        const QJsonObject document{{"uri", file.uri}};
        server.notify("textDocument/didOpen",
                      {{"textDocument", QJsonObject{{"uri", file.uri},
                                                    {"languageId", file.language},
                                                    {"version", 1},
                                                    {"text", file.text}}}});
        // Waits out the work of opening, which would otherwise be counted in the first timed
        // request.
        server.until([](const QJsonObject &m) {
            return m.value("method") == QLatin1String("textDocument/publishDiagnostics");
        });
        Figures colors{"documentColor", {}}, hover{"hover", {}}, actions{"codeAction", {}},
            presentations{"colorPresentation", {}}, change{"didChange + publishDiagnostics", {}};
        for (int run = 0; run < Runs; ++run) {
            // Spreads the runs over the document: 0, 37, 74, up to 3700 in the last run. That
            // stays below 5,000, so in the documents with many lines no line is edited twice. For
            // the one-line document the number picks a literal instead, and the line is 0.
            int line = (run * 37) % Lines;
            int column = file.column;
            if (!file.onOneLine.empty()) {
                column = file.onOneLine[static_cast<std::size_t>(line)];
                line = 0;
            }
            const QJsonObject at = position(line, column + 1);
            const QJsonObject range{{"start", position(line, column)},
                                    {"end", position(line, column + 1)}};
            auto start = Clock::now();
            const QJsonObject list = server.answer(
                server.request("textDocument/documentColor", {{"textDocument", document}}));
            colors.ms.push_back(between(start, server.arrived()));
            // Keeps an empty or failed answer from being timed as a quick one. The count holds in
            // every run, since the edits only insert spaces at the start of a line.
            if (list.value("result").toArray().size() != Lines) {
                std::fprintf(stderr, "bench_lsp: %s: %lld colours, not %d\n", file.name,
                             static_cast<long long>(list.value("result").toArray().size()), Lines);
                return 1;
            }
            start = Clock::now();
            server.answer(server.request("textDocument/hover",
                                         {{"textDocument", document}, {"position", at}}));
            hover.ms.push_back(between(start, server.arrived()));
            start = Clock::now();
            server.answer(
                server.request("textDocument/codeAction",
                               {{"textDocument", document},
                                {"range", range},
                                {"context", QJsonObject{{"diagnostics", QJsonArray{}}}}}));
            actions.ms.push_back(between(start, server.arrived()));
            start = Clock::now();
            server.answer(server.request(
                "textDocument/colorPresentation",
                {{"textDocument", document},
                 {"range", range},
                 {"color",
                  QJsonObject{{"red", 0.86}, {"green", 0.08}, {"blue", 0.24}, {"alpha", 1}}}}));
            presentations.ms.push_back(between(start, server.arrived()));
            // One character typed, as an editor sends it, and the
            // diagnostics of the new version awaited.
            const int version = run + 2;
            start = Clock::now();
            server.notify(
                "textDocument/didChange",
                {{"textDocument", QJsonObject{{"uri", file.uri}, {"version", version}}},
                 {"contentChanges",
                  QJsonArray{QJsonObject{{"range", QJsonObject{{"start", position(line, 0)},
                                                               {"end", position(line, 0)}}},
                                         {"text", " "}}}}});
            server.until([version](const QJsonObject &m) {
                return m.value("method") == QLatin1String("textDocument/publishDiagnostics") &&
                       m.value("params").toObject().value("version").toInt() == version;
            });
            change.ms.push_back(between(start, server.arrived()));
        }
        for (Figures *f : {&colors, &hover, &actions, &presentations, &change})
            print(file.name, *f);
        // The protocol wants shutdown answered before exit is sent. The destructor at the end of
        // this pass then waits for the process, so the next document's server does not run beside
        // it.
        server.answer(server.request("shutdown", {}));
        server.notify("exit", {});
    }
    return 0;
}
