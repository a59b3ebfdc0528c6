// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The command line as whole processes, started the way a script starts
// them, side by side with a minimal QCoreApplication program that prints
// one line (each round runs every case once, so a machine busy elsewhere
// slows them alike): every verb, in every form measured, must take at most
// 1.25 times as long (all 19,460 pairs at most a 60 Hz frame longer); each
// colour notation at most 1.5 times as long as reading #rrggbb.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

extern char **environ;

namespace {

// Runs the program with its output thrown away; the time in ms, or -1.
double timedRun(std::vector<const char *> argv)
{
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The notes some colour texts bring go the same way.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr,
                                 const_cast<char *const *>(argv.data()), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return ran ? ms : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    constexpr int Runs = 41;
    struct Case
    {
        const char *name;
        std::vector<const char *> argv;
        std::vector<double> times;
        // Every pair of the 140, 19,460 lines: held to one 60 Hz frame of
        // work beyond the minimal program, as its size is the output's.
        bool frame = false;
    } cases[] = {
        {"minimal QCoreApplication", {MINIMAL_CLI_PATH}, {}},
        {"colorpalette --list", {COLORPALETTE_PATH, "--list"}, {}},
        {"colorpalette --nearest '#dc143d'", {COLORPALETTE_PATH, "--nearest", "#dc143d"}, {}},
        // Each notation against #rrggbb just above: at most 1.5 times as long.
        {"  --nearest 'rgb(220 20 60 / 50%)'",
         {COLORPALETTE_PATH, "--nearest", "rgb(220 20 60 / 50%)"},
         {}},
        {"  --nearest 'hsl(348 83.3% 47.1%)'",
         {COLORPALETTE_PATH, "--nearest", "hsl(348 83.3% 47.1%)"},
         {}},
        {"  --nearest 'lch(47.88 79.6 26.46)'",
         {COLORPALETTE_PATH, "--nearest", "lch(47.88 79.6 26.46)"},
         {}},
        {"  --nearest 'oklch(0.5712 ...)'",
         {COLORPALETTE_PATH, "--nearest", "oklch(0.5712 0.2219 20.09)"},
         {}},
        {"  --nearest 'color(display-p3 1 0 0)'",
         {COLORPALETTE_PATH, "--nearest", "color(display-p3 1 0 0)"},
         {}},
        {"colorpalette --contrast crimson", {COLORPALETTE_PATH, "--contrast", "crimson"}, {}},
        {"colorpalette --simulate ... deutan",
         {COLORPALETTE_PATH, "--simulate", "#ff8c00", "--vision", "deutan"},
         {}},
        {"colorpalette --confusable tritan", {COLORPALETTE_PATH, "--confusable", "tritan"}, {}},
        {"colorpalette --list --filter blue",
         {COLORPALETTE_PATH, "--list", "--filter", "blue"},
         {}},
        {"colorpalette --pairs --min-contrast 1",
         {COLORPALETTE_PATH, "--pairs", "--min-contrast", "1"},
         {},
         true},
        {"colorpalette --pairs --vision deutan",
         {COLORPALETTE_PATH, "--pairs", "--vision", "deutan", "--severity", "0.6"},
         {}},
        {"colorpalette --pairs", {COLORPALETTE_PATH, "--pairs"}, {}},
        {"colorpalette --list --format gpl", {COLORPALETTE_PATH, "--list", "--format", "gpl"}, {}},
        {"colorpalette --list --format css", {COLORPALETTE_PATH, "--list", "--format", "css"}, {}},
        {"colorpalette --list --format json",
         {COLORPALETTE_PATH, "--list", "--format", "json"},
         {}}};
    for (int i = 0; i < Runs + 3; ++i) { // the first three warm the caches
        for (Case &c : cases) {
            const double ms = timedRun(c.argv);
            if (ms < 0) {
                std::fprintf(stderr, "bench_cli: %s failed\n", c.name);
                return 1;
            }
            if (i >= 3)
                c.times.push_back(ms);
        }
    }
    constexpr double VerbTarget = 1.25, NotationTarget = 1.5;
    const double reference = median(cases[0].times);
    std::printf("%-38s %6.2f ms (median of %d)\n", cases[0].name, reference, Runs);
    // The notations are measured against reading #rrggbb, case 2, too.
    const double web = median(cases[2].times);
    int over = 0;
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        const double ms = median(cases[i].times);
        if (cases[i].frame) {
            over += ms - reference > 1000.0 / 60;
            std::printf("%-38s %6.2f ms, %.2f ms of work (target at most 16.67)%s\n", cases[i].name,
                        ms, ms - reference, ms - reference > 1000.0 / 60 ? " OVER" : "");
            continue;
        }
        const double ratio = ms / reference;
        over += ratio > VerbTarget;
        std::printf("%-38s %6.2f ms, ratio %.2f (target at most %.2f)%s", cases[i].name, ms, ratio,
                    VerbTarget, ratio > VerbTarget ? " OVER" : "");
        if (cases[i].name[0] == ' ') {
            over += ms / web > NotationTarget;
            std::printf(", %.2f to #rrggbb (at most %.2f)%s", ms / web, NotationTarget,
                        ms / web > NotationTarget ? " OVER" : "");
        }
        std::printf("\n");
    }
    if (over)
        std::printf("bench_cli: %d over target\n", over);
    return 0;
}
