// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// colorpalette --nearest - over lists of 1,000 to 100,000 colours, one a
// line, as a script pipes them in: the time a line takes, against one
// --nearest run for one colour, and the most memory the process holds.
// The list is read as it comes: the time a line stays the same however
// long the list (at 100,000 lines at most 1.25 times what it is at
// 10,000), and so does the memory (at most 1 MiB more at 100,000 lines
// than at 1,000).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Measure
{
    double ms = -1;
    long maxRssKiB = 0;
};

// The program run with standard input from the file and its output thrown
// away; its time and the most memory it held.
Measure timedRun(std::vector<const char *> argv, const char *input)
{
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The notes some colour texts bring go the same way.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    Measure m;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char *const *>(argv.data()),
                    environ) == 0 &&
        wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
        m.maxRssKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return m;
}

// Colours in the forms scripts give: hex, rgb(), oklch() and names.
std::string colorList(int lines)
{
    static const char *const Names[] = {"crimson", "navy", "rebeccapurple", "navajo white",
                                        "clTeal"};
    std::mt19937 random(20260103);
    std::uniform_int_distribution<int> channel(0, 255), form(0, 3);
    std::string text;
    char line[96];
    for (int i = 0; i < lines; ++i) {
        const int r = channel(random), g = channel(random), b = channel(random);
        switch (form(random)) {
        case 0:
            std::snprintf(line, sizeof line, "#%02x%02x%02x\n", r, g, b);
            break;
        case 1:
            std::snprintf(line, sizeof line, "rgb(%d %d %d)\n", r, g, b);
            break;
        case 2:
            std::snprintf(line, sizeof line, "oklch(%.4f %.4f %.2f)\n", r / 255.0, g / 1275.0,
                          b * 360 / 256.0);
            break;
        default:
            std::snprintf(line, sizeof line, "%s\n", Names[r % std::size(Names)]);
        }
        text += line;
    }
    return text;
}

std::string writeList(int lines)
{
    char path[] = "/tmp/bench_nearestlist.XXXXXX";
    const int fd = mkstemp(path);
    const std::string text = colorList(lines);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return {};
    close(fd);
    return path;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    constexpr int Runs = 7;
    const int sizes[] = {1000, 10000, 100000};
    std::vector<std::string> lists;
    for (int lines : sizes)
        lists.push_back(writeList(lines));
    const std::string one = writeList(0);
    if (one.empty() || std::count(lists.begin(), lists.end(), std::string()) > 0) {
        std::fprintf(stderr, "bench_nearestlist: cannot write the lists\n");
        return 1;
    }
    // One colour as an argument: what a script pays per colour without
    // the list.
    std::vector<double> single;
    std::vector<std::vector<double>> times(std::size(sizes));
    std::vector<long> memory(std::size(sizes), 0);
    for (int run = 0; run < Runs + 1; ++run) { // the first warms the caches
        const Measure m = timedRun({COLORPALETTE_PATH, "--nearest", "#dc143d"}, one.c_str());
        if (m.ms < 0) {
            std::fprintf(stderr, "bench_nearestlist: --nearest failed\n");
            return 1;
        }
        if (run > 0)
            single.push_back(m.ms);
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            const Measure list = timedRun({COLORPALETTE_PATH, "--nearest", "-"}, lists[i].c_str());
            if (list.ms < 0) {
                std::fprintf(stderr, "bench_nearestlist: --nearest - failed\n");
                return 1;
            }
            if (run > 0)
                times[i].push_back(list.ms);
            memory[i] = std::max(memory[i], list.maxRssKiB);
        }
    }
    for (const std::string &path : lists)
        unlink(path.c_str());
    unlink(one.c_str());

    const double reference = median(single);
    std::printf("%-36s %8.2f ms (median of %d)\n", "colorpalette --nearest '#dc143d'", reference,
                Runs);
    std::vector<double> perLine;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const double ms = median(times[i]);
        // The start-up, which one --nearest pays too, is not a line's.
        perLine.push_back(std::max(ms - reference, 0.0) / sizes[i]);
        std::printf("--nearest - over %6d lines       %8.2f ms, %6.2f us a line (%.4f of one "
                    "--nearest), at most %ld KiB\n",
                    sizes[i], ms, perLine.back() * 1000, perLine.back() / reference, memory[i]);
    }
    std::printf("a line at 100,000 against at 10,000: ratio %.2f (target at most 1.25)\n",
                perLine[2] / perLine[1]);
    std::printf("memory at 100,000 lines against 1,000: %+ld KiB (target at most +1024)\n",
                memory[2] - memory[0]);
    return 0;
}
