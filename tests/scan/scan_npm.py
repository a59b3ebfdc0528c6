#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""The scan against parts no one here wrote, installed with npm into the
build tree: its SARIF validated by the published SARIF 2.1.0 schema (the
copy Microsoft's SARIF multitool ships) and by the multitool itself, and its
findings on Bootstrap's distributed CSS counted again by a regular
expression written here from CSS's own grammar. Status 77 (skipped) where
npm or its registry cannot be reached."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM, PREFIX = sys.argv.pop(1), sys.argv.pop(1)
PACKAGES = ["@microsoft/sarif-multitool-linux@5.7.0", "bootstrap@5.3.3"]
MULTITOOL = os.path.join(PREFIX, "node_modules/@microsoft/sarif-multitool-linux")
BOOTSTRAP = os.path.join(PREFIX, "node_modules/bootstrap/dist/css/bootstrap.css")
DEADLINE = 600


def install():
    if os.path.exists(BOOTSTRAP) and os.path.exists(os.path.join(MULTITOOL, "Sarif.Multitool")):
        return None
    npm = shutil.which("npm")
    if not npm:
        return "npm is not installed"
    os.makedirs(PREFIX, exist_ok=True)
    try:
        done = subprocess.run([npm, "install", "--no-audit", "--no-fund", "--prefix", PREFIX,
                               *PACKAGES], capture_output=True, text=True, timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        return "npm install did not finish"
    if done.returncode != 0:
        return "npm install failed (no registry?): " + done.stderr.strip()[-300:]
    # Its install script, which npm may not run, only marks it executable.
    os.chmod(os.path.join(MULTITOOL, "Sarif.Multitool"), 0o755)
    return None


def scan(args, cwd):
    return subprocess.run([PROGRAM, "--scan", *args], cwd=cwd, capture_output=True,
                          timeout=DEADLINE, env={**os.environ, "LC_ALL": "C.UTF-8"})


class Sarif(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="scan-sarif-")
        subprocess.run(["git", "init", "-q"], cwd=cls.root, check=True)
        files = {
            "web/site.css": "a { color: #dc143c; background: #dc143d80 }\n",
            "src/w.cpp": "auto c = QColor(\"#80000080\");\n",
            "forms/Unit1.pas": "Color := $FF00000F;\n",
            "name with space.css": "b { color: #000080 }\n",
        }
        for path, text in files.items():
            full = os.path.join(cls.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        os.mkfifo(os.path.join(cls.root, "web/pipe.css"))
        result = scan(["--format", "sarif"], cls.root)
        assert result.returncode == 0, result.stderr
        cls.path = os.path.join(cls.root, "out.sarif")
        with open(cls.path, "wb") as f:
            f.write(result.stdout)
        cls.log = json.loads(result.stdout)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_valid_by_the_published_schema(self):
        import jsonschema
        with open(os.path.join(MULTITOOL, "sarif-2.1.0.json")) as f:
            schema = json.load(f)
        validator = jsonschema.validators.validator_for(schema)(schema)
        errors = [f"{list(e.path)}: {e.message}" for e in validator.iter_errors(self.log)]
        self.assertEqual(errors, [])

    def test_valid_by_the_multitool(self):
        out = os.path.join(self.root, "validation.sarif")
        done = subprocess.run([os.path.join(MULTITOOL, "Sarif.Multitool"), "validate", self.path,
                               "-o", out, "--level", "Error;Warning"], capture_output=True,
                              text=True, timeout=DEADLINE,
                              env={**os.environ, "DOTNET_SYSTEM_GLOBALIZATION_INVARIANT": "1"})
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(out) as f:
            results = json.load(f)["runs"][0]["results"]
        self.assertEqual([(r["ruleId"], r["message"]) for r in results
                          if r.get("level", "warning") in ("error", "warning")], [])

    def test_what_code_scanning_reads(self):
        run = self.log["runs"][0]
        self.assertEqual(self.log["version"], "2.1.0")
        self.assertEqual(run["columnKind"], "utf16CodeUnits")
        rules = run["tool"]["driver"]["rules"]
        for rule in rules:
            for key in ("id", "shortDescription", "fullDescription", "help"):
                self.assertIn(key, rule)
        top = run["originalUriBaseIds"]["SRCROOT"]["uri"]
        self.assertEqual(top, "file://" + os.path.realpath(self.root) + "/")
        located = []
        for result in run["results"]:
            self.assertIn(result["ruleId"], {r["id"] for r in rules})
            self.assertIn(result["level"], ("warning", "note"))
            self.assertTrue(result["message"]["text"])
            self.assertTrue(result["partialFingerprints"])
            (location,) = result["locations"]
            artifact = location["physicalLocation"]["artifactLocation"]
            self.assertEqual(artifact["uriBaseId"], "SRCROOT")
            region = location["physicalLocation"]["region"]
            located.append((artifact["uri"], region["startLine"], region["startColumn"],
                            region["endColumn"]))
        # Repository-relative, percent-encoded, in path order; columns from 1,
        # the end one after the literal.
        self.assertEqual(located, [
            ("forms/Unit1.pas", 1, 10, 19),
            ("name%20with%20space.css", 1, 12, 19),
            ("src/w.cpp", 1, 10, 29),
            ("web/site.css", 1, 12, 19),
            ("web/site.css", 1, 33, 42),
        ])
        notes = run["invocations"][0]["toolExecutionNotifications"]
        self.assertEqual(len(notes), 1)
        self.assertIn("web/pipe.css", notes[0]["message"]["text"])


# An independent count: CSS's declarations are "property: value" inside a
# block; a colour is a hex token of 3, 4, 6 or 8 digits or one of CSS Color
# 4's functions without another function inside, in the value; comments are
# not CSS, url() holds no colour, and a custom property (--name) is a
# definition.
HEX = re.compile(r"(?<![\w&-])#(?:[0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3,4})(?![\w-])")
FUNCTION = re.compile(r"(?<![\w-])(?:rgba?|hsla?|hwb|lab|lch|oklab|oklch|color)\([^()]*\)",
                      re.IGNORECASE)


def independent_count(css):
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = re.sub(r"url\((?:\"[^\"]*\"|'[^']*'|[^)]*)\)", "url()", css)
    counts = {"all": 0, "definitions": 0}
    for block in re.findall(r"\{([^{}]*)\}", css):
        for declaration in block.split(";"):
            if ":" not in declaration:
                continue
            prop, value = declaration.split(":", 1)
            value = re.sub(r"\"[^\"]*\"|'[^']*'", "", value)
            n = len(HEX.findall(value)) + len(FUNCTION.findall(value))
            counts["all"] += n
            if prop.strip().startswith("--"):
                counts["definitions"] += n
    return counts


class Bootstrap(unittest.TestCase):
    def test_findings_match_an_independent_count(self):
        with open(BOOTSTRAP, encoding="utf-8") as f:
            expected = independent_count(f.read())
        self.assertGreater(expected["all"], 100)
        folder = os.path.dirname(BOOTSTRAP)
        for name, args, count in (
                ("with_definitions", ["--definitions"], expected["all"]),
                ("without", [], expected["all"] - expected["definitions"])):
            with self.subTest(name):
                result = scan(["--format", "json", *args, "bootstrap.css"], folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(len(result.stdout.splitlines()), count)


if __name__ == "__main__":
    why = install()
    if why:
        print("skipped:", why)
        sys.exit(77)
    unittest.main(verbosity=2)
