#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""A real editor with colorpalette --lsp: Neovim's built-in client or
Emacs's eglot, each headless with a private home, on a Pascal and a CSS
file with multi-byte text before the literal. The editor's script waits
for the diagnostics, hovers, applies the quick fix and saves; this checks
the saved texts, the columns the editor placed the diagnostics at
(counted here by Python's own encoders) and what the hover said.

usage: editors.py neovim|emacs PROGRAM"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEADLINE = 120

# $003D14DC is TColor's $00BBGGRR for 220,20,61: clCrimson (220,20,60)
# but for one unit of blue; #dc143d is the same in CSS.
PASCAL_BEFORE = "  { é😀 } Shape1.Brush.Color := "
PASCAL = "unit Colours;\n// ü 色\nbegin\n" + PASCAL_BEFORE + "$003D14DC;\nend.\n"
PASCAL_FIXED = PASCAL.replace("$003D14DC", "clCrimson")
CSS_BEFORE = "a { /* 😀 é */ color: "
CSS = "/* 色 */\n" + CSS_BEFORE + "#dc143d; }\n"
CSS_FIXED = CSS.replace("#dc143d", "crimson")


def main():
    editor, program = sys.argv[1], os.path.abspath(sys.argv[2])
    command = {"neovim": "nvim", "emacs": "emacs"}[editor]
    if not shutil.which(command):
        print("%s is not installed" % command)
        return 77
    with tempfile.TemporaryDirectory(prefix="lsp-" + editor + "-") as home:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8",
               "TERM": "dumb", "HOME": home}
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                     "XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
            env[name] = os.path.join(home, name.lower())
            os.makedirs(env[name], mode=0o700)
        work = os.path.join(home, "work")
        os.makedirs(work)
        files = {"LSP_PASCAL": ("colours.pas", PASCAL), "LSP_CSS": ("style.css", CSS)}
        for variable, (name, text) in files.items():
            env[variable] = os.path.join(work, name)
            with open(env[variable], "w", encoding="utf-8") as f:
                f.write(text)
        env["COLORPALETTE"] = program
        env["LSP_REPORT"] = os.path.join(home, "report.txt")
        if editor == "neovim":
            argv = ["nvim", "--headless", "--clean", "-n", "-i", "NONE",
                    "-c", "luafile " + os.path.join(HERE, "neovim.lua")]
        else:
            argv = ["emacs", "--batch", "-Q", "-l", os.path.join(HERE, "eglot.el")]
        try:
            run = subprocess.run(argv, env=env, cwd=work, stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            print("%s did not end within %d s" % (editor, DEADLINE))
            return 1
        report = ""
        if os.path.exists(env["LSP_REPORT"]):
            with open(env["LSP_REPORT"], encoding="utf-8") as f:
                report = f.read()
        print(report)
        failures = []
        if run.returncode != 0:
            failures.append("%s ended with %d: %s" % (editor, run.returncode,
                                                      run.stderr.decode(errors="replace")[-2000:]))
        for variable, expected in (("LSP_PASCAL", PASCAL_FIXED), ("LSP_CSS", CSS_FIXED)):
            with open(env[variable], encoding="utf-8") as f:
                saved = f.read()
            if saved != expected:
                failures.append("%s saved as %r, not %r" % (variable, saved, expected))
        # Neovim places a diagnostic at a byte column, Emacs at a character:
        # each from the server's UTF-16 column.
        count = (lambda s: len(s.encode("utf-8"))) if editor == "neovim" else len
        severity = "3" if editor == "neovim" else "eglot-note"
        lines = report.splitlines()
        for before, line, message in ((PASCAL_BEFORE, 3, "#dc143d is clCrimson"),
                                      (CSS_BEFORE, 1, "#dc143d is clCrimson")):
            # eglot puts the diagnostic's source before its message.
            where = " %d:%d %s " % (line, count(before), severity)
            if not [l for l in lines
                    if l.startswith("diagnostic ") and where in l and message + ", ΔE 0.27" in l]:
                failures.append("no diagnostic %r at %r" % (message, where))
        hovers = [l for l in lines if l.startswith("hover ")]
        if len(hovers) != 2 or not all("clCrimson" in h and "ΔE" in h and "on white" in h
                                       for h in hovers):
            failures.append("hovers: %r" % hovers)
        if not [h for h in hovers if "CSS: crimson" in h]:
            failures.append("no CSS counterpart in the hovers")
        for failure in failures:
            print("FAIL:", failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
