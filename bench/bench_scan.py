#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""colorpalette --scan beside ripgrep on a real tree no one here wrote:
the sources of Debian's packages (Free Pascal's and Lazarus's, Qt's and
GTK's headers, the Adwaita icons, GTK themes, PyQt's examples) and npm's
(Bootstrap's and Primer's CSS), made once in a cache folder. ripgrep
searches the same files for the same literals with one regular expression
and the same number of threads. Goals: within 2x ripgrep's wall time,
resident memory under 64 MiB, and a tree ten times larger (hard links to
the same files) in at most eleven times as long."""

import os
import shutil
import subprocess
import sys
import time

PROGRAM = sys.argv[1]
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")),
                     "colorpalette-bench-scan")
DEBIAN = ["fpc-source-3.2.2", "lazarus-src-2.2", "qt6-base-dev", "libgtk-3-dev",
          "libgtk-4-dev", "adwaita-icon-theme", "gnome-themes-extra-data", "pyqt6-examples"]
NPM = ["bootstrap@5.3.3", "@primer/css@21.3.1"]
EXTENSIONS = ["css", "scss", "less", "html", "htm", "xhtml", "svg", "xml", "c", "h", "cc", "cpp",
              "cxx", "c++", "hh", "hpp", "hxx", "pas", "pp", "inc", "dpr", "lpr", "dfm", "lfm",
              "py", "pyw", "js", "mjs", "cjs", "jsx", "ts", "mts", "cts", "tsx", "swift", "kt",
              "kts"]
# The literals the scanner reads, as one expression.
PATTERN = (r"#[0-9a-fA-F]{3,8}\b|\b(rgba?|hsla?|hwb|lab|lch|oklab|oklch|color)\(|"
           r"QColor|qRgba?\(|\$[0-9A-Fa-f]{1,8}\b|\bRGB\(|UIColor\(|NSColor\(|\bColor\(")
THREADS = min(os.cpu_count() or 1, 8)
RUNS = 3


def make_tree():
    tree = os.path.join(CACHE, "tree")
    if os.path.exists(os.path.join(tree, ".complete")):
        return tree
    shutil.rmtree(tree, ignore_errors=True)
    debs = os.path.join(CACHE, "debs")
    os.makedirs(debs, exist_ok=True)
    subprocess.run(["apt-get", "download", *DEBIAN], cwd=debs, check=True,
                   stdout=subprocess.DEVNULL)
    os.makedirs(os.path.join(tree, "debian"), exist_ok=True)
    for deb in sorted(os.listdir(debs)):
        subprocess.run(["dpkg-deb", "-x", os.path.join(debs, deb),
                        os.path.join(tree, "debian", deb.split("_")[0])], check=True)
    npm = os.path.join(CACHE, "npm")
    subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", npm, *NPM],
                   check=True, stdout=subprocess.DEVNULL)
    shutil.copytree(os.path.join(npm, "node_modules"), os.path.join(tree, "npm"), symlinks=True)
    open(os.path.join(tree, ".complete"), "w").close()
    return tree


def make_ten(tree):
    ten = os.path.join(CACHE, "tree10")
    if not os.path.exists(os.path.join(ten, ".complete")):
        shutil.rmtree(ten, ignore_errors=True)
        os.makedirs(ten)
        for i in range(10):
            subprocess.run(["cp", "-al", tree, os.path.join(ten, f"copy{i}")], check=True)
        open(os.path.join(ten, ".complete"), "w").close()
    return ten


def source_bytes(tree):
    total, files = 0, 0
    suffixes = tuple("." + e for e in EXTENSIONS)
    for folder, _, names in os.walk(tree):
        for name in names:
            if name.lower().endswith(suffixes):
                path = os.path.join(folder, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    total += os.path.getsize(path)
                    files += 1
    return total, files


def timed(command):
    """Best wall time of RUNS and the largest resident set, in MiB."""
    best, peak = float("inf"), 0
    for _ in range(RUNS):
        start = time.monotonic()
        with open(os.devnull, "wb") as null:
            process = subprocess.Popen(command, stdout=null, stderr=subprocess.DEVNULL)
            _, status, usage = os.wait4(process.pid, 0)
        best = min(best, time.monotonic() - start)
        peak = max(peak, usage.ru_maxrss / 1024)
        code = os.waitstatus_to_exitcode(status)
        if code not in (0, 1):
            sys.exit(f"{command[0]} ended with {code}")
    return best, peak


def main():
    rg = shutil.which("rg")
    if not rg:
        sys.exit("ripgrep (rg) is not installed")
    tree = make_tree()
    ten = make_ten(tree)
    size, files = source_bytes(tree)
    print(f"tree: {files} source files, {size / 2**20:.0f} MiB; {THREADS} threads; "
          f"best of {RUNS}")
    globs = [a for e in EXTENSIONS for a in ("-g", f"*.{e}")]
    figures = {}
    for name, root in (("1x", tree), ("10x", ten)):
        scan = [PROGRAM, "--scan", "--threads", str(THREADS), "--max-size", "8M", root]
        grep = [rg, "--no-ignore", "--hidden", "--no-messages", "-j", str(THREADS),
                "--max-filesize", "8M", *globs, "-e", PATTERN, root]
        timed(scan[:1] + ["--scan", "--threads", str(THREADS), root])  # the page cache warm
        figures[name] = (timed(scan), timed(grep))
        (st, sm), (rt, rm) = figures[name]
        print(f"{name}: colorpalette --scan {st:.2f} s, {sm:.0f} MiB resident; "
              f"ripgrep {rt:.2f} s, {rm:.0f} MiB; ratio {st / rt:.2f}")
    (s1, m1), (r1, _) = figures["1x"]
    (s10, m10), _ = figures["10x"]
    print(f"goals: within 2x ripgrep {'met' if s1 <= 2 * r1 else 'MISSED'} ({s1 / r1:.2f}x); "
          f"memory under 64 MiB {'met' if max(m1, m10) < 64 else 'MISSED'} "
          f"({max(m1, m10):.0f} MiB); 10x tree in {s10 / s1:.2f}x the time "
          f"({'met' if s10 <= 11 * s1 else 'MISSED'}, at most 11x)")


if __name__ == "__main__":
    main()
