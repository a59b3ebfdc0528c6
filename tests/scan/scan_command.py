#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""colorpalette --scan run as a user runs it, on trees made here: the
outputs and their order, the filters, the statuses, git's ignore rules,
--fix, --diff and the bad inputs. Every expected value is worked out here
from the literal's published meaning, not asked of the program."""

import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

PROGRAM = os.environ.get("COLORPALETTE_PATH") or sys.argv.pop(1)
# A scan that hangs fails rather than holding the suite.
DEADLINE = 120


def run(args, cwd, **kw):
    return subprocess.run([PROGRAM, "--scan", *args], cwd=cwd, capture_output=True,
                          timeout=DEADLINE, env={**os.environ, "LC_ALL": "C.UTF-8"}, **kw)


def write(root, path, content, mode="w"):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, mode + ("b" if isinstance(content, bytes) else ""),
              **({} if isinstance(content, bytes) else {"newline": ""})) as f:
        f.write(content)
    return full


def read(root, path):
    with open(os.path.join(root, path), newline="") as f:
        return f.read()


def git(root, *args):
    subprocess.run(["git", "-c", "init.defaultBranch=main", *args], cwd=root, check=True,
                   capture_output=True)


class Tree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="scan-")
        os.chmod(self.root, 0o755)

    def tearDown(self):
        for folder, dirs, _ in os.walk(self.root):
            for d in dirs:
                try:
                    os.chmod(os.path.join(folder, d), 0o755)
                except OSError:
                    pass
        shutil.rmtree(self.root, ignore_errors=True)

    def lines(self, result):
        return result.stdout.decode().splitlines()


class Outputs(Tree):
    def test_text_in_path_then_position_order_whatever_the_threads(self):
        # Written out of order, in folders, so that neither the order of
        # creation nor the threads give the order.
        write(self.root, "z.css", "a { color: #ff0000; }\n")
        write(self.root, "b/a.css", "a { color: #000080; background: #008000 }\n")
        write(self.root, "a.css", "p {\n  color: #dc143d;\n}\n")
        for threads in ("1", "8"):
            with self.subTest(threads=threads):
                result = run(["--threads", threads], self.root)
                self.assertEqual(result.returncode, 0, result.stderr)
                # CIEDE2000 of #dc143d and clCrimson #dc143c: 0.2725 by the
                # published formula, worked in Python apart from the program.
                self.assertEqual(self.lines(result), [
                    "a.css:2:10: #dc143d is clCrimson, ΔE 0.27",
                    "b/a.css:1:12: #000080 is clNavy, exact",
                    "b/a.css:1:33: #008000 is clGreen, exact",
                    "z.css:1:12: #ff0000 is clRed, exact",
                ])

    def test_json_lines_one_object_a_finding(self):
        write(self.root, "u.pas", "Shape1.Brush.Color := $803C14DC;\nColor := $003C14DC;\n")
        result = run(["--format", "json"], self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        objects = [json.loads(line) for line in self.lines(result)]
        self.assertEqual(len(objects), 2)
        system, crimson = objects
        self.assertEqual((system["rule"], system["systemColour"], system["constant"]),
                         ("system-colour", True, None))
        # $00BBGGRR: DC is red, 14 green, 3C blue.
        self.assertEqual(crimson["path"], "u.pas")
        self.assertEqual((crimson["line"], crimson["column"], crimson["endLine"],
                          crimson["endColumn"]), (2, 10, 2, 19))
        self.assertEqual(crimson["literal"], "$003C14DC")
        self.assertEqual(crimson["colour"], "#dc143c")
        self.assertEqual(crimson["constant"], "clCrimson")
        self.assertEqual(crimson["css"], "crimson")
        self.assertTrue(crimson["exact"])
        self.assertEqual(crimson["deltaE"], 0)
        self.assertIsNone(crimson["alpha"])

    def test_columns_are_utf16_code_units(self):
        # "é" is one UTF-16 unit, "😀" two (a surrogate pair).
        write(self.root, "a.css", "/* é😀 */ a { color: #ff0000 }\n")
        obj = json.loads(self.lines(run(["--format", "json"], self.root))[0])
        prefix = "/* é😀 */ a { color: "
        self.assertEqual(obj["column"], len(prefix.encode("utf-16-le")) // 2 + 1)
        self.assertEqual(obj["endColumn"], obj["column"] + len("#ff0000"))

    def test_android_resources_read_alike_wherever_the_scan_starts(self):
        # Android's #aarrggbb: alpha 0x80, then #ff0000.
        write(self.root, "app/res/values/styles.xml", "<item>#80ff0000</item>\n")
        for cwd, path in [(self.root, "."), (os.path.join(self.root, "app/res/values"), "."),
                          (os.path.join(self.root, "app/res"), "values/styles.xml")]:
            with self.subTest(cwd=cwd):
                found = json.loads(self.lines(run(["--format", "json", path], cwd))[0])
                self.assertEqual((found["colour"], found["alpha"]), ("#ff0000", 0x80 / 255))

    def test_sarif_uris_keep_the_names_bytes(self):
        from urllib.parse import quote
        folder = os.path.join(os.fsencode(self.root), b"d\xff %#")
        os.mkdir(folder)
        with open(os.path.join(folder, b"a\xe9.css"), "w") as f:
            f.write("a { color: #ff0000 }\n")
        elsewhere = tempfile.mkdtemp(prefix="scan-cwd-")
        try:
            # Under the current folder: relative to it; outside: absolute.
            for cwd, uri, base in [
                (self.root, quote(b"d\xff %#/a\xe9.css", safe="/"),
                 "file://" + quote(os.fsencode(self.root) + b"/", safe="/")),
                (elsewhere, "file://" + quote(os.path.join(folder, b"a\xe9.css"), safe="/"), None),
            ]:
                with self.subTest(cwd=cwd):
                    result = run(["--format", "sarif", self.root], cwd)
                    sarif = json.loads(result.stdout)["runs"][0]
                    location = sarif["results"][0]["locations"][0]["physicalLocation"]
                    self.assertEqual(location["artifactLocation"]["uri"], uri)
                    if base:
                        self.assertEqual(sarif["originalUriBaseIds"]["SRCROOT"]["uri"], base)
        finally:
            shutil.rmtree(elsewhere, ignore_errors=True)

    def test_file_names_escaped_in_text_whole_in_json(self):
        name = "a\x1b[31m.css"
        write(self.root, name, "a { color: #ff0000 }\n")
        text = run([], self.root)
        self.assertNotIn(b"\x1b", text.stdout)
        self.assertIn(b"a\\e[31m.css:1:12:", text.stdout)
        obj = json.loads(self.lines(run(["--format", "json"], self.root))[0])
        self.assertEqual(obj["path"], name)


class Statuses(Tree):
    def test_statuses(self):
        write(self.root, "found/a.css", "a { color: #ff0000 }\n")
        write(self.root, "near/a.css", "a { color: #fe0000 }\n")
        write(self.root, "none/a.css", "a { margin: 0 }\n")
        write(self.root, b"found/caf\xe9.css".decode(errors="surrogateescape"), "a{color:#f00}\n")
        rows = [
            ("named_not_utf8", [b"found/caf\xe9.css"], 0),
            ("named_not_utf8_check", ["--check", b"found/caf\xe9.css"], 1),
            ("reported", ["found"], 0),
            ("nothing", ["none"], 1),
            ("check_found", ["--check", "found"], 1),
            ("check_clean", ["--check", "none"], 0),
            ("check_exact_only_by_default", ["--check", "near"], 0),
            ("check_threshold", ["--check", "--max-delta", "2", "near"], 1),
            ("missing_path", ["found", "missing"], 2),
            ("bad_format", ["--format", "xml"], 2),
            ("bad_delta", ["--max-delta", "-1"], 2),
            ("bad_template_language", ["--fix", "--fix-template", "cobol=x"], 2),
            ("bad_template_field", ["--fix", "--fix-template", "cpp=%nope"], 2),
        ]
        for name, args, status in rows:
            with self.subTest(name):
                result = run(args, self.root)
                self.assertEqual(result.returncode, status, result.stderr)
                if status == 2:
                    self.assertEqual(len(result.stderr.decode().splitlines()), 1)

    def test_help_lists_the_scanners_options(self):
        result = run(["--help"], self.root)
        self.assertEqual(result.returncode, 0)
        for option in ("--format", "--max-delta", "--definitions", "--names", "--check", "--fix",
                       "--fix-template", "--diff", "--threads", "--max-size"):
            self.assertIn(option.encode(), result.stdout)

    def test_output_that_cannot_be_written_is_status_1_and_one_line(self):
        write(self.root, "a.css", "a { color: #ff0000 }\n")
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAM, "--scan"], cwd=self.root, stdout=full,
                                    stderr=subprocess.PIPE, timeout=DEADLINE)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "colorpalette: cannot write the output: No space left on device\n")

    def test_missing_path_named_and_the_rest_scanned(self):
        write(self.root, "a.css", "a { color: #ff0000 }\n")
        result = run(["a.css", "gone"], self.root)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(self.lines(result), ["a.css:1:12: #ff0000 is clRed, exact"])
        self.assertEqual(result.stderr.decode(),
                         "colorpalette: gone: No such file or directory\n")


class Filters(Tree):
    def test_filters(self):
        write(self.root, "a.scss", "\n".join([
            "$brand: #ff0000;",                              # definition
            ":root { --accent: #000080; }",                  # definition
            "a { color: #fe0000; }",                         # near red
            "b { color: navy; }",                            # a name
            "c { color: #008000; } // colorpalette-ignore",  # silenced
        ]) + "\n")
        rows = [
            ("default", [], ["a.scss:3:12: #fe0000 is clRed"]),
            ("definitions", ["--definitions"],
             ["a.scss:1:9: #ff0000 is clRed", "a.scss:2:19: #000080 is clNavy",
              "a.scss:3:12: #fe0000 is clRed"]),
            ("names", ["--names"],
             ["a.scss:3:12: #fe0000 is clRed", "a.scss:4:12: #000080 is clNavy"]),
            ("exact_only", ["--max-delta", "0"], []),
        ]
        for name, args, expected in rows:
            with self.subTest(name):
                got = [line.split(",")[0] for line in self.lines(run(args, self.root))]
                self.assertEqual(got, expected)

    def test_ignore_file_near_the_top(self):
        write(self.root, "a.py", "# colorpalette-ignore-file\nRED = '#ff0000'\n")
        self.assertEqual(run([], self.root).returncode, 1)


class GitRules(Tree):
    def test_what_git_ignores_is_skipped_and_no_command_of_the_repository_runs(self):
        git(self.root, "init", "-q")
        marker = os.path.join(self.root, "ran")
        # A repository's own configuration may name commands: a scan must
        # never run them.
        with open(os.path.join(self.root, ".git", "config"), "a") as f:
            f.write(f"[core]\n\tfsmonitor = touch {marker}\n\tpager = touch {marker}\n")
        hook = write(self.root, ".git/hooks/post-checkout", f"#!/bin/sh\ntouch {marker}\n")
        os.chmod(hook, 0o755)
        write(self.root, ".gitignore", "build/\n*.gen.css\n!keep.gen.css\n")
        write(self.root, "src/.gitignore", "local.css\n")
        write(self.root, "src/a.css", "a { color: #ff0000 }\n")
        write(self.root, "src/local.css", "a { color: #ff0000 }\n")
        write(self.root, "build/out.css", "a { color: #ff0000 }\n")
        write(self.root, "x.gen.css", "a { color: #ff0000 }\n")
        write(self.root, "keep.gen.css", "a { color: #ff0000 }\n")
        write(self.root, "tracked.gen.css", "a { color: #ff0000 }\n")
        git(self.root, "add", "-f", "tracked.gen.css")
        # git's own answer, to compare with.
        listed = subprocess.run(
            ["git", "-c", "core.fsmonitor=false", "ls-files", "--cached", "--others",
             "--exclude-standard", "*.css"], cwd=self.root, capture_output=True, text=True,
            check=True).stdout.split()
        os.remove(marker) if os.path.exists(marker) else None
        result = run([], self.root)
        paths = sorted({line.split(":")[0] for line in self.lines(result)})
        self.assertEqual(paths, sorted(listed))
        self.assertEqual(paths, ["keep.gen.css", "src/a.css", "tracked.gen.css"])
        self.assertFalse(os.path.exists(marker), "a command of the repository ran")

    def test_a_folder_inside_the_tree_uses_the_tree_rules(self):
        git(self.root, "init", "-q")
        write(self.root, ".gitignore", "gen/\n")
        write(self.root, "web/gen/a.css", "a { color: #ff0000 }\n")
        write(self.root, "web/a.css", "a { color: #ff0000 }\n")
        self.assertEqual([line.split(":")[0] for line in self.lines(run(["web"], self.root))],
                         ["web/a.css"])


def loaded(args, cwd, program=None):
    """The run, and the names of the libraries the dynamic loader started
    in it, by the loader's own account."""
    result = subprocess.run([program or PROGRAM, *args], cwd=cwd, capture_output=True,
                            timeout=DEADLINE,
                            env={**os.environ, "LC_ALL": "C.UTF-8", "LD_DEBUG": "libs"})
    names = {os.path.basename(path) for path in
             re.findall(r"calling init: (\S+)", result.stderr.decode(errors="replace"))}
    return result, names


class GitModule(Tree):
    """libgit2 is loaded by a scan that meets a work tree, and by nothing
    else; where it cannot be, a path in a work tree is one line and not
    scanned at all, the others scanned."""

    def trees(self):
        write(self.root, "repo/sub/a.css", "a { color: #ff0000 }\n")
        write(self.root, "repo/.gitignore", "gen.css\n")
        write(self.root, "repo/gen.css", "a { color: #ff0000 }\n")
        git(os.path.join(self.root, "repo"), "init", "-q")
        write(self.root, "plain/a.css", "a { color: #000080 }\n")

    def test_libgit2_is_loaded_only_where_a_scan_meets_a_work_tree(self):
        self.trees()
        for args, in_tree in [
            (["--contrast", "red"], False),
            (["--list", "--filter", "blue"], False),
            (["--nearest", "#dc143d"], False),
            (["--scan", "plain"], False),
            (["--scan", "plain/a.css"], False),
            (["--scan", "repo"], True),
            (["--scan", "repo/sub"], True),
            (["--scan", "repo/sub/a.css"], True),
            (["--scan", "plain", "repo"], True),
        ]:
            with self.subTest(args=args):
                result, names = loaded(args, self.root)
                self.assertEqual(result.returncode, 0, result.stderr[-2000:])
                libgit2 = {n for n in names if n.startswith("libgit2.so")}
                self.assertEqual(bool(libgit2), in_tree, sorted(names))
                self.assertEqual("colorpalette-git.so" in names, in_tree, sorted(names))

    def test_without_its_module_a_work_tree_is_one_line_and_status_2(self):
        self.trees()
        # The program copied where no module, or a wrong one, lies beside it.
        built = os.path.dirname(os.path.dirname(os.path.realpath(PROGRAM)))
        window = os.path.join(built, "libexec", "colorpalette", "colorpalette-window.so")
        for case, module in [("missing", None), ("not a library", b"not a library\n"),
                             ("another library", window)]:
            with self.subTest(case=case):
                place = tempfile.mkdtemp(prefix="module-", dir=self.root)
                os.makedirs(os.path.join(place, "bin"))
                program = shutil.copy(PROGRAM, os.path.join(place, "bin", "colorpalette"))
                if module is not None:
                    target = os.path.join(place, "libexec", "colorpalette", "colorpalette-git.so")
                    os.makedirs(os.path.dirname(target))
                    if isinstance(module, bytes):
                        write(place, target, module)
                    else:
                        shutil.copy(module, target)
                before = read(self.root, "repo/sub/a.css")
                result = subprocess.run(
                    [program, "--scan", "--fix", "repo", "plain", "repo/sub/a.css"],
                    cwd=self.root, capture_output=True, timeout=DEADLINE,
                    env={**os.environ, "LC_ALL": "C.UTF-8"})
                self.assertEqual(result.returncode, 2, result.stderr)
                errors = result.stderr.decode().splitlines()
                # One line for each path in the work tree, naming it and
                # git; the fix's own count after them.
                self.assertEqual(len([e for e in errors if "git" in e]), 2, errors)
                self.assertTrue(errors[0].startswith("colorpalette: repo: "), errors)
                self.assertTrue(errors[1].startswith("colorpalette: repo/sub/a.css: "), errors)
                self.assertNotIn("a.css:", result.stdout.decode().replace("plain/a.css:", ""))
                # Nothing in the work tree rewritten; the plain folder still was.
                self.assertEqual(read(self.root, "repo/sub/a.css"), before)
                self.assertNotIn("#000080", read(self.root, "plain/a.css"))
                write(self.root, "plain/a.css", "a { color: #000080 }\n")
                # A scan that meets no work tree needs no module.
                alone = subprocess.run([program, "--scan", "plain"], cwd=self.root,
                                       capture_output=True, timeout=DEADLINE)
                self.assertEqual(alone.returncode, 0, alone.stderr)
                self.assertEqual(alone.stdout.decode(),
                                 "plain/a.css:1:12: #000080 is clNavy, exact\n")


class Fix(Tree):
    def tree(self):
        write(self.root, "a.css", "a {\r\n  color: #dc143c;\r\n  background: #dc143d;\r\n"
                                  "  border-color: #dc143c80;\r\n}\r\n")
        write(self.root, "u.pas", "Color := $003C14DC;\nFont.Color := RGB(0, 0, 128);\n")
        write(self.root, "w.cpp", "auto c = QColor(220, 20, 60);\n")
        write(self.root, "clean.css", "a { margin: 0 }\n")
        write(self.root, "near.css", "a { color: #f00000 }\n")
        write(self.root, "alpha.css", "a { color: #dc143c80 }\n")  # reported, never rewritten
        old = 1_000_000_000
        for name in ("clean.css", "near.css", "alpha.css"):
            os.utime(os.path.join(self.root, name), (old, old))

    def read(self, name):
        with open(os.path.join(self.root, name), newline="") as f:
            return f.read()

    def test_fix_rewrites_exact_literals_in_each_language_spelling(self):
        self.tree()
        result = run(["--fix", "--fix-template", "cpp=palette::%id"], self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        # The CSS name where it is the same colour; alpha below 1 kept; a
        # near literal kept without --max-delta; CRLF kept.
        self.assertEqual(self.read("a.css"), "a {\r\n  color: crimson;\r\n  background: #dc143d;"
                                             "\r\n  border-color: #dc143c80;\r\n}\r\n")
        self.assertEqual(self.read("u.pas"), "Color := clCrimson;\nFont.Color := clNavy;\n")
        self.assertEqual(self.read("w.cpp"), "auto c = palette::clCrimson;\n")
        for name in ("clean.css", "near.css", "alpha.css"):
            self.assertEqual(os.stat(os.path.join(self.root, name)).st_mtime, 1_000_000_000)
        # None of the fixed literals is found again: only the one with alpha.
        again = run(["--check"], self.root)
        self.assertEqual(self.lines(again), ["a.css:4:17: #dc143c alpha 0.50 is clCrimson, exact",
                                             "alpha.css:1:12: #dc143c alpha 0.50 is clCrimson, exact"])

    def test_a_fix_by_template_is_not_found_again(self):
        write(self.root, "w.cpp", "auto c = QColor(220, 20, 60);\n")
        fixed = run(["--fix", "--fix-template", 'cpp=QColor("%css")'], self.root)
        self.assertEqual(fixed.returncode, 0, fixed.stderr)
        self.assertEqual(self.read("w.cpp"), 'auto c = QColor("crimson");\n')
        again = run(["--check"], self.root)
        self.assertEqual((again.returncode, again.stdout), (0, b""))

    def test_near_fix_only_within_the_threshold(self):
        self.tree()
        run(["--fix", "--max-delta", "1"], self.root)
        self.assertIn("background: crimson;", self.read("a.css"))
        # #f00000 to red #ff0000: CIEDE2000 3.19, by the published formula.
        self.assertEqual(self.read("near.css"), "a { color: #f00000 }\n")
        run(["--fix", "--max-delta", "5"], self.root)
        self.assertEqual(self.read("near.css"), "a { color: red }\n")

    def test_without_a_template_other_languages_are_kept(self):
        self.tree()
        run(["--fix"], self.root)
        self.assertEqual(self.read("w.cpp"), "auto c = QColor(220, 20, 60);\n")

    def test_diff_applies_with_patch_as_fix_writes(self):
        self.tree()
        fixed = tempfile.mkdtemp(prefix="scan-fixed-")
        try:
            shutil.copytree(self.root, fixed, dirs_exist_ok=True)
            run(["--fix"], fixed)
            diff = run(["--diff"], self.root)
            self.assertEqual(diff.returncode, 0, diff.stderr)
            self.assertTrue(diff.stdout.startswith(b"--- a/"))
            # --diff writes nothing.
            self.assertIn("#dc143c;", self.read("a.css"))
            patched = subprocess.run(["patch", "-p1", "--batch"], input=diff.stdout,
                                     cwd=self.root, capture_output=True, timeout=DEADLINE)
            self.assertEqual(patched.returncode, 0, patched.stdout + patched.stderr)
            for name in ("a.css", "u.pas", "w.cpp"):
                with open(os.path.join(fixed, name), newline="") as f:
                    self.assertEqual(self.read(name), f.read(), name)
        finally:
            shutil.rmtree(fixed, ignore_errors=True)

    def test_diff_applies_with_patch_whatever_the_name(self):
        names = ["sp ace.css", "n\nl.css", "tab\there.css", 'q"uote.css', "back\\slash.css",
                 "esc\x1b[31m.css", "\n+++ b/other.css"]
        fixed = tempfile.mkdtemp(prefix="scan-fixed-")
        try:
            for name in names:
                write(self.root, name, "a { color: #ff0000 }\n")
            write(self.root, "other.css", "a { margin: 0 }\n")
            shutil.copytree(self.root, fixed, dirs_exist_ok=True)
            run(["--fix"], fixed)
            diff = run(["--diff"], self.root)
            patched = subprocess.run(["patch", "-p1", "--batch"], input=diff.stdout,
                                     cwd=self.root, capture_output=True, timeout=DEADLINE)
            self.assertEqual(patched.returncode, 0, patched.stdout + diff.stdout)
            for name in names + ["other.css"]:
                with open(os.path.join(fixed, name)) as f:
                    self.assertEqual(self.read(name), f.read(), name)
        finally:
            shutil.rmtree(fixed, ignore_errors=True)

    def test_links_in_the_tree_are_read_never_rewritten(self):
        outside = tempfile.mkdtemp(prefix="scan-outside-")
        try:
            secret = write(outside, "secret.css", "a { color: #ff0000 }\n")
            write(self.root, "real.css", "a { color: #00ff00 }\n")
            os.symlink(secret, os.path.join(self.root, "away.css"))
            os.symlink("real.css", os.path.join(self.root, "here.css"))
            self.assertEqual(len(self.lines(run([], self.root))), 3)
            diff = run(["--diff"], self.root)
            patched = subprocess.run(["patch", "-p1", "--batch", "--dry-run"], input=diff.stdout,
                                     cwd=self.root, capture_output=True, timeout=DEADLINE)
            self.assertEqual(patched.returncode, 0, patched.stdout + diff.stdout)
            result = run(["--fix"], self.root)
            self.assertEqual(len(result.stderr.decode().splitlines()), 3, result.stderr)
            self.assertEqual(self.read("real.css"), "a { color: lime }\n")
            with open(secret) as f:
                self.assertEqual(f.read(), "a { color: #ff0000 }\n")
            for link in ("away.css", "here.css"):
                self.assertTrue(os.path.islink(os.path.join(self.root, link)))
        finally:
            shutil.rmtree(outside, ignore_errors=True)

    def test_read_only_file_never_rewritten(self):
        prefix = unprivileged()
        if prefix and subprocess.run([*prefix, PROGRAM, "--version"],
                                     capture_output=True).returncode != 0:
            prefix = None
        if prefix is None:
            self.skipTest("no user but root to run as, whom no mode stops")
        path = write(self.root, "ro.css", "a { color: #ff0000 }\n")
        write(self.root, "rw.css", "a { color: #ff0000 }\n")
        if os.geteuid() == 0:
            for name in (self.root, path, os.path.join(self.root, "rw.css")):
                os.chown(name, 65534, 65534)
        os.chmod(path, 0o444)
        result = subprocess.run([*prefix, PROGRAM, "--scan", "--fix"], cwd=self.root,
                                capture_output=True, timeout=DEADLINE)
        self.assertIn(b"ro.css: not rewritten", result.stderr)
        self.assertEqual(self.read("ro.css"), "a { color: #ff0000 }\n")
        self.assertEqual(self.read("rw.css"), "a { color: red }\n")
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o444)

    def test_file_not_utf8_never_rewritten(self):
        path = write(self.root, "a.css", b"/* \xff */ a { color: #ff0000 }\n")
        result = run(["--fix"], self.root)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"/* \xff */ a { color: #ff0000 }\n")
        self.assertIn(b"not UTF-8", result.stderr)

    def test_fix_keeps_what_is_not_the_literal(self):
        # (name as bytes, content before, content after --fix or None for
        # left as it was, what standard error says)
        cases = [
            (b"bom.css", b"\xef\xbb\xbfa { color: #ff0000 }\r\n", b"\xef\xbb\xbfa { color: red }\r\n",
             b""),
            (b"bom.pas", b"\xef\xbb\xbfColor := $000000FF;", b"\xef\xbb\xbfColor := clRed;", b""),
            (b"caf\xe9.css", b"a { color: #ff0000 }\n", None, b"not UTF-8"),
        ]
        for name, before, after, said in cases:
            with self.subTest(name):
                shutil.rmtree(self.root)
                os.mkdir(self.root)
                path = os.path.join(os.fsencode(self.root), name)
                with open(path, "wb") as f:
                    f.write(before)
                diff = run(["--diff"], self.root)
                if after is not None:
                    patched = subprocess.run(["patch", "-p1", "--batch", "--dry-run"],
                                             input=diff.stdout, cwd=self.root,
                                             capture_output=True, timeout=DEADLINE)
                    self.assertEqual(patched.returncode, 0, patched.stdout + diff.stdout)
                result = run(["--fix"], self.root)
                self.assertIn(said, result.stderr)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), after if after is not None else before)
                # Nothing written beside it.
                self.assertEqual(os.listdir(os.fsencode(self.root)), [name])


def unprivileged():
    """Arguments that run the program as nobody where this runs as root, so
    that a file mode the kernel enforces keeps a file from it; None where
    that cannot be done."""
    if os.geteuid() != 0:
        return []
    setpriv = shutil.which("setpriv")
    return [setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"] if setpriv else None


class BadInput(Tree):
    def test_bad_input_each_one_line_and_the_rest_scanned(self):
        write(self.root, "good.css", "a { color: #ff0000 }\n")
        os.mkfifo(os.path.join(self.root, "pipe.css"))
        os.symlink("loop2.css", os.path.join(self.root, "loop1.css"))
        os.symlink("loop1.css", os.path.join(self.root, "loop2.css"))
        os.symlink(".", os.path.join(self.root, "self"))  # a folder loop
        secret = write(self.root, "secret.css", "a { color: #ff0000 }\n")
        os.chmod(secret, 0o000)
        closed = os.path.join(self.root, "closed")
        os.mkdir(closed)
        write(self.root, "closed/in.css", "a { color: #ff0000 }\n")
        os.chmod(closed, 0o000)
        with open(os.path.join(self.root, "huge.css"), "wb") as f:
            f.truncate(1 << 30)  # 1 GiB of one line, sparse
        write(self.root, "binary.css", b"a { color: #ff0000 }\x00\n")
        write(self.root, "late-nul.css", b"a { color: #ff0000 }\n" + b" " * 9000 + b"\x00")
        write(self.root, "latin1.css", b"/* \xe9\xff */\r\na { color: #000080 }\r\n")
        prefix = unprivileged()
        # Where nobody cannot reach the built program (a private home), root
        # runs it: then the two unreadable entries are read like the rest.
        if prefix and subprocess.run([*prefix, PROGRAM, "--version"],
                                     capture_output=True).returncode != 0:
            prefix = None
        restricted = prefix is not None
        result = subprocess.run([*(prefix or []), PROGRAM, "--scan", "--threads", "4"],
                                cwd=self.root, capture_output=True, timeout=DEADLINE)
        self.assertEqual(result.returncode, 0, result.stderr)
        found = [
            "good.css:1:12: #ff0000 is clRed, exact",
            "late-nul.css:1:12: #ff0000 is clRed, exact",
            "latin1.css:2:12: #000080 is clNavy, exact",
        ]
        if not restricted:
            found = ["closed/in.css:1:12: #ff0000 is clRed, exact", *found,
                     "secret.css:1:12: #ff0000 is clRed, exact"]
        self.assertEqual(self.lines(result), found)
        errors = result.stderr.decode().splitlines()
        expected = {
            "binary.css": "binary",
            "huge.css": "1.0 GiB",
            "loop1.css": "Too many levels of symbolic links",
            "loop2.css": "Too many levels of symbolic links",
            "pipe.css": "not a plain file",
        }
        if restricted:
            expected.update({"closed": "Permission denied", "secret.css": "Permission denied"})
        self.assertEqual(len(errors), len(expected), errors)
        for line in errors:
            name = line.split(": ")[1]
            self.assertIn(name, expected, line)
            self.assertIn(expected[name], line)

    def test_files_made_to_be_slow_take_no_longer_than_their_size(self):
        # Near the size bound, each built so that a search repeated from
        # every mark to the file's end, or each literal checked against
        # every mark, would run for minutes; a linear scan takes a moment.
        # (name, content, the findings an independent count gives)
        cases = [
            ("braces.cpp", "QColor{" * 1_000_000, 0),
            ("marks.css", "a{" + "color:#fff;/*colorpalette-ignore*/\n" * 200_000 + "}", 0),
            ("marks-one-line.css", "a{" + "color:#fff;/*colorpalette-ignore*/" * 200_000 + "}", 0),
            ("marked-and-not.css", "a{" + "color:#fff;/*colorpalette-ignore*/\ncolor:#000;\n"
                                   * 100_000 + "}", 100_000),
        ]
        for name, content, count in cases:
            with self.subTest(name):
                write(self.root, name, content)
                result = subprocess.run([PROGRAM, "--scan", "--format", "json", name],
                                        cwd=self.root, capture_output=True, timeout=60)
                self.assertEqual(len(self.lines(result)), count, result.stderr[-500:])

    def test_many_small_files(self):
        count = 100_000
        for folder in range(100):
            d = os.path.join(self.root, f"d{folder:03}")
            os.mkdir(d)
            for i in range(count // 100):
                with open(os.path.join(d, f"f{i:04}.css"), "w") as f:
                    f.write("a { color: #ff0000 }\n" if i % 10 == 0 else "a{}\n")
        result = run(["--format", "json"], self.root)
        self.assertEqual(result.returncode, 0, result.stderr[-500:])
        lines = self.lines(result)
        self.assertEqual(len(lines), count // 10)
        paths = [json.loads(line)["path"] for line in lines]
        self.assertEqual(paths, sorted(paths))


if __name__ == "__main__":
    unittest.main(verbosity=2)
