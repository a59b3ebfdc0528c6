#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""colorpalette --lsp driven by a JSON-RPC client of our own, for what
Debian's editors never ask (documentColor, colorPresentation), for the
protocol's errors and for the bounds. Expected positions are counted by
Python's own encoders, colours from CSS Color 4's published values
(crimson is #dc143c, 220 20 60) and contrasts by WCAG 2.x's formula."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lspclient import Client, frame, utf16_units, utf8_bytes  # noqa: E402

PROGRAM = os.environ.get("COLORPALETTE_PATH", "colorpalette")

CRIMSON = (220, 20, 60)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def grade(ratio):
    return "AAA" if ratio >= 7 else "AA" if ratio >= 4.5 else "AA-large" if ratio >= 3 else "fail"


def position(prefix, encoding):
    """Where a literal after prefix starts, as the client counts."""
    line = prefix.count("\n")
    rest = prefix.rsplit("\n", 1)[-1]
    count = {"utf-16": utf16_units, "utf-8": utf8_bytes, "utf-32": len}[encoding]
    return {"line": line, "character": count(rest)}


class ServerTest(unittest.TestCase):
    def start(self, settings=None):
        client = Client(PROGRAM, settings)
        self.addCleanup(client.close)
        return client


class Lifecycle(ServerTest):
    def test_capabilities(self):
        c = self.start()
        caps = c.initialize()["capabilities"]
        self.assertTrue(caps["colorProvider"])
        self.assertTrue(caps["hoverProvider"])
        self.assertEqual(caps["codeActionProvider"]["codeActionKinds"], ["quickfix"])
        self.assertEqual(caps["textDocumentSync"]["change"], 2)  # incremental
        self.assertEqual(caps["positionEncoding"], "utf-16")

    def test_exit_status(self):
        for name, shutdown, status in (("after shutdown", True, 0),
                                       ("without shutdown", False, 1)):
            with self.subTest(name):
                c = self.start()
                c.initialize()
                if shutdown:
                    self.assertIsNone(c.call("shutdown"))
                c.notify("exit")
                self.assertEqual(c.status(), status)

    def test_closed_input_ends_with_one(self):
        c = self.start()
        c.initialize()
        c.process.stdin.close()
        self.assertEqual(c.status(), 1)

    def test_encoding_negotiation(self):
        for offered, chosen in ((None, "utf-16"), (["utf-8", "utf-16"], "utf-8"),
                                (["utf-16", "utf-8"], "utf-16"), (["utf-32"], "utf-32"),
                                (["latin-1"], "utf-16")):
            with self.subTest(offered=offered):
                c = self.start()
                caps = {} if offered is None else {"general": {"positionEncodings": offered}}
                self.assertEqual(c.initialize(caps)["capabilities"]["positionEncoding"], chosen)


class Errors(ServerTest):
    def test_before_initialize(self):
        c = self.start()
        reply = c.answer(c.request("textDocument/hover", {}))
        self.assertEqual(reply["error"]["code"], -32002)
        self.assertIn("capabilities", c.initialize())

    def test_malformed_messages_are_answered_and_the_server_goes_on(self):
        rows = (
            ("not JSON", b"{\"jsonrpc\": \"2.0\", ", -32700),
            ("an array", b"[1, 2]", -32600),
            ("no jsonrpc member", b"{\"id\": 7, \"method\": \"shutdown\"}", -32600),
            ("method not a string", b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": 3}", -32600),
            ("id an object", b"{\"jsonrpc\": \"2.0\", \"id\": {}, \"method\": \"x\"}", -32600),
            ("unknown method", b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": \"x/y\"}", -32601),
            ("params not an object",
             b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": \"textDocument/hover\","
             b" \"params\": [1]}", -32602),
            ("position of the wrong type",
             b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": \"textDocument/hover\","
             b" \"params\": {\"textDocument\": {\"uri\": \"file:///a.css\"},"
             b" \"position\": {\"line\": \"one\", \"character\": 0}}}", -32602),
            ("textDocument without its uri",
             b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": \"textDocument/documentColor\","
             b" \"params\": {\"textDocument\": {}}}", -32602),
            ("initialize twice",
             b"{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\": \"initialize\","
             b" \"params\": {\"capabilities\": {}}}", -32602),
        )
        c = self.start()
        c.initialize()
        c.open("file:///a.css", "css", "a { color: #dc143c; }")
        for name, body, code in rows:
            with self.subTest(name):
                c.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
                error = c.wait(lambda m: "error" in m)["error"]
                self.assertEqual(error["code"], code, error)
                # The next request is answered as if nothing had happened.
                self.assertEqual(len(c.call("textDocument/documentColor",
                                            {"textDocument": {"uri": "file:///a.css"}})), 1)

    def test_a_broken_frame_costs_only_its_own_message(self):
        # Each broken header comes with its body, as a client sends it; the
        # request after it is answered.
        body = json.dumps({"jsonrpc": "2.0", "id": 7, "method": "textDocument/documentColor",
                           "params": {"textDocument": {"uri": "file:///a.css"}}}).encode()
        rows = (
            ("no Content-Length", b"Content-Type: x\r\n\r\n" + body),
            ("length not a number", b"Content-Length: 1x\r\n\r\n" + body),
            ("length 5 short", b"Content-Length: %d\r\n\r\n" % (len(body) - 5) + body),
            ("new lines alone", b"Content-Length: %d\n\n" % len(body) + body),
            ("bytes before the header", b"hello" + frame(json.loads(body))),
        )
        c = self.start()
        c.initialize()
        c.open("file:///a.css", "css", "a { color: #dc143c; }")
        for name, data in rows:
            with self.subTest(name):
                c.write(data)
                self.assertEqual(len(c.call("textDocument/documentColor",
                                            {"textDocument": {"uri": "file:///a.css"}})), 1)

    def test_versions_outside_the_protocols_integer(self):
        # LSP's integer is of 32 bits with a sign: -2**31 to 2**31 - 1.
        rows = ((2**31 - 1, True), (-(2**31), True), (-1, True), (2**31, False),
                (-(2**31) - 1, False), (1e300, False), (1.5, False))
        c = self.start()
        c.initialize()
        for version, read in rows:
            with self.subTest(version=version):
                uri = "file:///v%d.css" % rows.index((version, read))
                c.open(uri, "css", "a { color: #dc143c; }", version=version)
                if read:
                    self.assertEqual(len(c.diagnostics(uri, version)), 1)
                else:
                    logged = c.notification("window/logMessage")["params"]["message"]
                    self.assertIn("version", logged)
                    self.assertEqual(c.call("textDocument/documentColor",
                                            {"textDocument": {"uri": uri}}), [])

    def test_changes_before_a_bad_one_are_read(self):
        c = self.start()
        c.initialize()
        uri = "file:///a.css"
        c.open(uri, "css", "a { color: #dc143c; }")
        c.diagnostics(uri, 1)
        inserted = "/* 1234 */ "
        at = {"line": 0, "character": 0}
        c.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 2},
            "contentChanges": [{"range": {"start": at, "end": at}, "text": inserted},
                               {"range": {"start": at, "end": at}, "text": 5}]})
        self.assertIn("text", c.notification("window/logMessage")["params"]["message"])
        start = {"line": 0, "character": len(inserted + "a { color: ")}
        colors = c.call("textDocument/documentColor", {"textDocument": {"uri": uri}})
        self.assertEqual([color["range"]["start"] for color in colors], [start])

    def test_documents_not_read_have_empty_answers(self):
        c = self.start()
        c.initialize()
        c.open("file:///notes.txt", "plaintext", "#dc143c")
        document = {"textDocument": {"uri": "file:///notes.txt"}}
        at = {"line": 0, "character": 1}
        rng = {"start": at, "end": at}
        self.assertEqual(c.call("textDocument/documentColor", document), [])
        self.assertIsNone(c.call("textDocument/hover", dict(document, position=at)))
        self.assertEqual(c.call("textDocument/codeAction",
                                dict(document, range=rng, context={"diagnostics": []})), [])
        self.assertEqual(c.call("textDocument/colorPresentation", dict(
            document, range=rng, color={"red": 1, "green": 0, "blue": 0, "alpha": 1})), [])

    def test_unknown_notification_is_dropped(self):
        c = self.start()
        c.initialize()
        c.notify("$/cancelRequest", {"id": 99})
        c.notify("x/unknown", {})
        self.assertIsNone(c.call("shutdown"))
        self.assertFalse([m for m in c.kept if "error" in m])

    def test_after_shutdown_only_exit(self):
        c = self.start()
        c.initialize()
        c.call("shutdown")
        reply = c.answer(c.request("textDocument/hover", {}))
        self.assertEqual(reply["error"]["code"], -32600)
        c.notify("exit")
        self.assertEqual(c.status(), 0)


def vm_high_water_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Bounds(ServerTest):
    def test_message_of_100_mb_is_refused_unread(self):
        c = self.start()
        c.initialize()
        size = 100_000_000
        before = vm_high_water_kib(c.process.pid)
        c.write(b"Content-Length: %d\r\n\r\n" % size)
        error = c.wait(lambda m: "error" in m)["error"]
        self.assertEqual(error["code"], -32600)
        self.assertIn("95.4 MiB", error["message"])  # 100e6 / 2**20
        chunk = b"x" * (1 << 20)
        left = size
        while left:
            n = min(left, len(chunk))
            c.write(chunk[:n])
            left -= n
        # Read on after the skipped body: the next request is answered.
        self.assertIsNone(c.call("shutdown"))
        # Never held: the server's peak grew by far less than the message.
        self.assertLess(vm_high_water_kib(c.process.pid) - before, 16 * 1024)

    def test_document_over_10_mb_is_refused_with_a_message(self):
        c = self.start()
        c.initialize()
        text = "a { color: #dc143c; }\n" + "/*" + "x" * (10 * 1024 * 1024) + "*/\n"
        c.open("file:///big.css", "css", text)
        shown = c.notification("window/showMessage")["params"]
        self.assertEqual(shown["type"], 1)
        self.assertIn("big.css", shown["message"])
        self.assertIn("10 MiB", shown["message"])
        # Then it is as a document the server does not read: empty answers.
        self.assertEqual(c.call("textDocument/documentColor",
                                {"textDocument": {"uri": "file:///big.css"}}), [])

    def test_document_growing_over_10_mb_is_dropped(self):
        c = self.start()
        c.initialize()
        uri = "file:///grows.css"
        c.open(uri, "css", "a { color: #dc143d; }\n")
        self.assertEqual(len(c.diagnostics(uri, 1)), 1)
        c.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 2},
            "contentChanges": [{"range": {"start": {"line": 1, "character": 0},
                                          "end": {"line": 1, "character": 0}},
                                "text": "/*" + "é" * (5 * 1024 * 1024 + 1) + "*/"}]})
        shown = c.notification("window/showMessage")["params"]
        self.assertEqual(shown["type"], 1)
        self.assertIn("grows.css", shown["message"])
        self.assertEqual(c.diagnostics(uri), [])

    def test_one_long_line(self):
        # A minified stylesheet: 100,000 literals on one line of 2 MB, each
        # column counted in the client's encoding, all within the usual
        # deadline.
        count = 100_000
        prefix = "/* é😀 */ a { box-shadow: "
        text = prefix + ",            ".join(["#dc143c"] * count) + "; }"
        last = prefix + "#dc143c,            " * (count - 1)
        for encoding in ("utf-8", "utf-32", "utf-16"):
            with self.subTest(encoding=encoding):
                c = self.start()
                c.initialize({"general": {"positionEncodings": [encoding]}})
                uri = "file:///min.css"
                c.open(uri, "css", text)
                found = c.diagnostics(uri, 1)
                self.assertEqual(len(found), count)
                self.assertEqual(found[-1]["range"]["start"], position(last, encoding))

    def test_document_of_nearly_two_million_literals(self):
        # Under the 10 MiB bound, but every answer listing them all would be
        # hundreds of MiB: each lists the first 100,000, the log says so
        # once, and the server reads on.
        line = "a { box-shadow: " + ",".join(["#f00"] * 200) + "; }\n"
        lines = 9 * 1024 * 1024 // len(line)
        count = lines * 200
        self.assertGreater(count, 1_800_000)
        c = self.start()
        c.initialize()
        uri = "file:///many.css"
        c.open(uri, "css", line * lines)
        first = {"line": 0, "character": len("a { box-shadow: ")}
        found = c.diagnostics(uri, 1)
        self.assertEqual(len(found), 100_000)
        self.assertEqual(found[0]["range"]["start"], first)
        # The 100,000th: line 499's last, as 200 are on each line.
        self.assertEqual(found[-1]["range"]["start"],
                         {"line": 499, "character": len(line) - len("#f00; }\n")})
        logged = c.notification("window/logMessage")["params"]
        self.assertIn("100000", logged["message"])
        self.assertIn("many.css", logged["message"])
        colors = c.call("textDocument/documentColor", {"textDocument": {"uri": uri}})
        self.assertEqual(len(colors), 100_000)
        self.assertEqual(colors[0]["range"]["start"], first)
        whole = {"start": {"line": 0, "character": 0}, "end": {"line": lines, "character": 0}}
        actions = c.call("textDocument/codeAction", {
            "textDocument": {"uri": uri}, "range": whole, "context": {"diagnostics": []}})
        self.assertEqual(len(actions), 100_000)
        self.assertIsNone(c.call("shutdown"))
        c.notify("exit")
        self.assertEqual(c.status(), 0)

    def test_message_split_across_writes(self):
        # The header cut short by the first write: the server waits for the
        # rest without answering anything, then answers the whole.
        c = self.start()
        c.initialize()
        whole = frame({"jsonrpc": "2.0", "id": 50, "method": "shutdown"})
        c.write(whole[:10])
        c.write(whole[10:])
        self.assertIsNone(c.answer(50)["result"])


class Colors(ServerTest):
    # Text before the literal, on its line: multi-byte characters, a
    # surrogate pair (U+1F600), a combining mark, and a line before.
    PREFIXES = (
        ("ascii", "a { color: "),
        ("two-byte letters", "/* é ü */ a { color: "),
        ("a surrogate pair", "/* 😀 */ a { color: "),
        ("three-byte CJK", "/* 色 */ a { color: "),
        ("combining mark", "/* e\u0301 */ a { color: "),
        ("after a line of emoji", "/* 😀😀 */\n/* 😀 */ b { color: "),
    )

    def test_document_color_positions(self):
        for encoding, offer in (("utf-16", None), ("utf-8", ["utf-8"]),
                                ("utf-32", ["utf-32"])):
            for name, prefix in self.PREFIXES:
                with self.subTest(encoding=encoding, prefix=name):
                    c = self.start()
                    caps = {} if offer is None else {"general": {"positionEncodings": offer}}
                    c.initialize(caps)
                    literal = "#dc143c"
                    text = prefix + literal + "; }\n"
                    c.open("file:///a.css", "css", text)
                    colors = c.call("textDocument/documentColor",
                                     {"textDocument": {"uri": "file:///a.css"}})
                    self.assertEqual(len(colors), 1)
                    start = position(prefix, encoding)
                    end = position(prefix + literal, encoding)
                    self.assertEqual(colors[0]["range"], {"start": start, "end": end})
                    got = colors[0]["color"]
                    self.assertEqual(round(got["red"] * 255), CRIMSON[0])
                    self.assertEqual(round(got["green"] * 255), CRIMSON[1])
                    self.assertEqual(round(got["blue"] * 255), CRIMSON[2])
                    self.assertEqual(got["alpha"], 1)
                    # A hover asked for inside the literal finds it again.
                    inside = dict(start, character=start["character"] + 1)
                    hover = c.call("textDocument/hover", {
                        "textDocument": {"uri": "file:///a.css"}, "position": inside})
                    self.assertEqual(hover["range"], {"start": start, "end": end})

    def test_alpha(self):
        c = self.start()
        c.initialize()
        # CSS Color 4: the fourth pair of #rrggbbaa is the alpha, 0x80/255.
        c.open("file:///a.css", "css", "a { color: #dc143c80; }")
        got = c.call("textDocument/documentColor",
                     {"textDocument": {"uri": "file:///a.css"}})[0]["color"]
        self.assertAlmostEqual(got["alpha"], 0x80 / 255, places=3)

    def test_color_presentation(self):
        # As QSettings writes a value with commas: quoted.
        settings = ("[copyFormats]\n1\\template=\"QColor(%r, %g, %b)\"\n"
                    "2\\template=%evil\nsize=2\n")
        rows = (
            # language, document, literal, presentations expected among
            # the labels (the CSS name; TColor is $00BBGGRR)
            ("css", "a { color: #DC143D; }", "#DC143D",
             ["crimson", "#DC143C", "QColor(220, 20, 60)"]),
            ("css", "a { color: rgb(220, 20, 61); }", "rgb(220, 20, 61)",
             ["crimson", "rgb(220, 20, 60)"]),
            ("pascal", "begin\n  Color := $003D14DC;\nend.\n", "$003D14DC",
             ["clCrimson", "$003C14DC", "QColor(220, 20, 60)"]),
        )
        for language, text, literal, expected in rows:
            with self.subTest(literal=literal):
                c = self.start(settings)
                c.initialize()
                uri = "file:///a." + ("css" if language == "css" else "pas")
                c.open(uri, language, text)
                prefix = text[:text.index(literal)]
                rng = {"start": position(prefix, "utf-16"),
                       "end": position(prefix + literal, "utf-16")}
                got = c.call("textDocument/colorPresentation", {
                    "textDocument": {"uri": uri},
                    "color": {"red": 220 / 255, "green": 20 / 255, "blue": 60 / 255,
                              "alpha": 1},
                    "range": rng})
                labels = [p["label"] for p in got]
                for label in expected:
                    self.assertIn(label, labels)
                self.assertFalse([label for label in labels if "evil" in label])
                for p in got:
                    self.assertEqual(p["textEdit"], {"range": rng, "newText": p["label"]})

    def test_settings_that_are_no_file_are_not_waited_on(self):
        # A FIFO, or a folder, where the settings file goes: the copy
        # formats are left out and the colour's own presentations come at
        # once, the FIFO never opened for a read that would wait for a
        # writer.
        for kind in ("fifo", "folder"):
            with self.subTest(kind):
                c = self.start()
                if kind == "fifo":
                    os.mkfifo(c.settings_path)
                else:
                    os.mkdir(c.settings_path)
                c.initialize()
                uri = "file:///a.css"
                c.open(uri, "css", "a { color: #dc143d; }")
                rng = {"start": {"line": 0, "character": 11},
                       "end": {"line": 0, "character": 18}}
                got = c.call("textDocument/colorPresentation", {
                    "textDocument": {"uri": uri}, "range": rng,
                    "color": {"red": 220 / 255, "green": 20 / 255, "blue": 60 / 255,
                              "alpha": 1}})
                self.assertEqual([p["label"] for p in got], ["crimson", "#dc143c"])

    def test_hover(self):
        c = self.start()
        c.initialize(options={"background": "#202020"})
        text = "a { color: #dc143d; }\n"
        c.open("file:///a.css", "css", text)
        hover = c.call("textDocument/hover", {"textDocument": {"uri": "file:///a.css"},
                                              "position": {"line": 0, "character": 13}})
        value = hover["contents"]["value"]
        self.assertEqual(hover["contents"]["kind"], "plaintext")
        self.assertIn("clCrimson", value)
        self.assertIn("ΔE", value)
        self.assertIn("CSS: crimson", value)
        color = (0xdc, 0x14, 0x3d)
        for background, name in (((255, 255, 255), "white"), ((0, 0, 0), "black"),
                                 ((0x20, 0x20, 0x20), "#202020")):
            ratio = contrast(color, background)
            self.assertIn("%.2f %s on %s" % (ratio, grade(ratio), name), value)
        nothing = c.call("textDocument/hover", {"textDocument": {"uri": "file:///a.css"},
                                                "position": {"line": 0, "character": 1}})
        self.assertIsNone(nothing)


def scan_messages(path):
    """What --scan says of a file: its line, column and message each."""
    run = subprocess.run([PROGRAM, "--scan", "--max-delta", "1", path], capture_output=True,
                         text=True,
                         timeout=60)
    found = []
    for line in run.stdout.splitlines():
        m = re.match(r"^.*?:(\d+):(\d+): (.*)$", line)
        if m:
            found.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    return found


class Diagnostics(ServerTest):
    PASCAL = ("unit Colours;\n"
              "const\n"
              "  clBrand = $003D14DC; // a definition: not reported\n"
              "begin\n"
              "  { é 😀 } Warning.Color := $003D14DC;\n"
              "  Exact.Color := $00800000;\n"
              "  Far.Color := $00123456;\n"
              "  Quiet.Color := $003D14DC; // colorpalette-ignore\n"
              "end.\n")

    def test_same_findings_as_the_scan(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "colours.pas")
            with open(path, "w", encoding="utf-8") as f:
                f.write(self.PASCAL)
            expected = scan_messages(path)
        self.assertTrue(expected)
        c = self.start()
        c.initialize()
        c.open("file:///colours.pas", "pascal", self.PASCAL)
        got = c.diagnostics("file:///colours.pas")
        self.assertTrue(all(d["severity"] == 3 for d in got))
        # --scan counts lines and columns from 1, in UTF-16 units.
        self.assertEqual([(d["range"]["start"]["line"] + 1, d["range"]["start"]["character"] + 1,
                           d["message"]) for d in got], expected)

    def test_settings(self):
        # ΔE 0.27 from clCrimson, clCrimson itself, and far from any.
        text = "a { color: #dc143d; background: #dc143c; border-color: #123456; }\n"
        uri = "file:///a.css"
        rows = (
            ("default", None, 2),
            ("maxDelta 0.1", {"maxDelta": 0.1}, 1),
            ("nested under colorpalette", {"colorpalette": {"maxDelta": 0.1}}, 1),
            ("exactOnly", {"exactOnly": True}, 1),
            ("diagnostics off", {"diagnostics": False}, 0),
            ("wrong types keep the default", {"maxDelta": "big", "diagnostics": 3}, 2),
        )
        for name, options, count in rows:
            with self.subTest(name):
                c = self.start()
                c.initialize(options=options)
                c.open(uri, "css", text)
                self.assertEqual(len(c.diagnostics(uri)), count)

    def test_settings_refused_with_the_reason(self):
        # What came from the client is shown escaped, on one line.
        rows = (
            ("a number", 5, "background must be a colour text"),
            ("null", None, "background must be a colour text"),
            ("escape and bidi", "\x1b[31m\u202ered", 'background "\\e[31m\\u202Ered" is no colour'),
            ("a line break", "red\nblue", 'background "red\\nblue" is no colour'),
        )
        for name, value, shown in rows:
            with self.subTest(name):
                c = self.start()
                c.initialize(options={"background": value})
                message = c.notification("window/showMessage")["params"]["message"]
                self.assertIn(shown, message)

    def test_did_change_configuration(self):
        c = self.start()
        c.initialize()
        uri = "file:///a.css"
        c.open(uri, "css", "a { color: #dc143d; }\n")
        self.assertEqual(len(c.diagnostics(uri)), 1)
        c.notify("workspace/didChangeConfiguration",
                 {"settings": {"colorpalette": {"diagnostics": False}}})
        self.assertEqual(c.diagnostics(uri), [])

    def test_workspace_configuration(self):
        c = self.start()
        c.initialize({"workspace": {"configuration": True}})
        uri = "file:///a.css"
        ask = c.wait(lambda m: m.get("method") == "workspace/configuration")
        self.assertEqual(ask["params"]["items"], [{"section": "colorpalette"}])
        c.open(uri, "css", "a { color: #dc143d; }\n")
        self.assertEqual(len(c.diagnostics(uri)), 1)
        c.send({"jsonrpc": "2.0", "id": ask["id"], "result": [{"maxDelta": 0.1}]})
        self.assertEqual(c.diagnostics(uri), [])
        # A change without settings of ours asks again.
        c.notify("workspace/didChangeConfiguration", {"settings": None})
        ask = c.wait(lambda m: m.get("method") == "workspace/configuration")
        c.send({"jsonrpc": "2.0", "id": ask["id"], "result": [{"maxDelta": 1.0}]})
        self.assertEqual(len(c.diagnostics(uri)), 1)

    def test_incremental_change(self):
        rows = [(name, inserted, encoding)
                for name, inserted in (("ascii", "xy"), ("surrogate pair", "😀"),
                                       ("new lines", "\n\n"))
                for encoding in ("utf-16", "utf-8")]
        for name, inserted, encoding in rows:
            with self.subTest(name, encoding=encoding):
                c = self.start()
                c.initialize({"general": {"positionEncodings": [encoding]}})
                uri = "file:///a.css"
                c.open(uri, "css", "/* é */ a { color: #dc143d; }\n")
                before = c.diagnostics(uri, 1)[0]["range"]["start"]
                c.notify("textDocument/didChange", {
                    "textDocument": {"uri": uri, "version": 2},
                    # After "/* é" and before " */": the é counts 2 UTF-8
                    # bytes, 1 UTF-16 unit.
                    "contentChanges": [{"range": {"start": position("/* é", encoding),
                                                  "end": position("/* é", encoding)},
                                        "text": inserted}]})
                after = c.diagnostics(uri, 2)[0]["range"]["start"]
                self.assertEqual(after, position("/* é" + inserted + " */ a { color: ",
                                                 encoding))
                self.assertNotEqual(before, after)

    def test_line_endings(self):
        # LSP 3.17 ends a line at \n, \r\n or a lone \r, and a column past
        # a line's end is that end: the client's text is rebuilt here from
        # those rules alone, and the literal's place counted in it.
        def client_lines(text):
            return re.split(r"\r\n|\r|\n", text)

        def apply(text, line, character, inserted):
            parts = re.split(r"(\r\n|\r|\n)", text)
            lines, ends = parts[0::2], parts[1::2] + [""]
            lines[line] = lines[line][:character] + inserted + lines[line][character:]
            return "".join(l + e for l, e in zip(lines, ends))

        def where(text, encoding):
            before = text[:text.index("#dc143c")]
            count = {"utf-16": utf16_units, "utf-8": utf8_bytes}[encoding]
            rows = client_lines(before)
            return {"line": len(rows) - 1, "character": count(rows[-1])}

        rows = [
            ("lone returns", "a { color: red; }\rb { color: #dc143c; }\r", None),
            ("returns and new lines", "x\r\ny\rz é\na { color: #dc143c; }\r\n", None),
            ("past the end before \\r\\n", "a { color: red; }\r\n",
             (0, 99, " b { color: #dc143c; }")),
            ("past the end before \\r", "é { color: red; }\r\n",
             (0, 99, "\r\nb { color: #dc143c; }")),
            ("past the end before \\n", "a { color: red; }\n",
             (0, 99, " b { color: #dc143c; }")),
        ]
        for name, text, edit in rows:
            for encoding in ("utf-16", "utf-8"):
                with self.subTest(name, encoding=encoding):
                    c = self.start()
                    c.initialize({"general": {"positionEncodings": [encoding]}})
                    uri = "file:///a.css"
                    c.open(uri, "css", text)
                    expected = text
                    if edit:
                        line, character, inserted = edit
                        c.diagnostics(uri, 1)
                        c.notify("textDocument/didChange", {
                            "textDocument": {"uri": uri, "version": 2},
                            "contentChanges": [{"range": {
                                "start": {"line": line, "character": character},
                                "end": {"line": line, "character": character}},
                                "text": inserted}]})
                        clamped = min(character, len(client_lines(text)[line]))
                        expected = apply(text, line, clamped, inserted)
                    found = c.diagnostics(uri, 2 if edit else 1)
                    self.assertEqual(len(found), 1)
                    self.assertEqual(found[0]["range"]["start"], where(expected, encoding))

    def test_close_clears(self):
        c = self.start()
        c.initialize()
        uri = "file:///a.css"
        c.open(uri, "css", "a { color: #dc143d; }\n")
        self.assertEqual(len(c.diagnostics(uri)), 1)
        c.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        self.assertEqual(c.diagnostics(uri), [])


class CodeActions(ServerTest):
    def test_quick_fix_is_the_scans_fix(self):
        text = Diagnostics.PASCAL
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "colours.pas")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            subprocess.run([PROGRAM, "--scan", "--fix", "--max-delta", "1", path],
                           capture_output=True, timeout=60)
            with open(path, encoding="utf-8") as f:
                fixed = f.read()
        self.assertNotEqual(fixed, text)
        c = self.start()
        c.initialize()
        uri = "file:///colours.pas"
        c.open(uri, "pascal", text)
        diagnostics = c.diagnostics(uri)
        lines = text.split("\n")
        edits = []
        for d in diagnostics:
            actions = c.call("textDocument/codeAction", {
                "textDocument": {"uri": uri}, "range": d["range"],
                "context": {"diagnostics": [d]}})
            for a in actions:
                self.assertEqual(a["kind"], "quickfix")
                self.assertEqual(a["diagnostics"], [d])
                edit = a["edit"]["changes"][uri][0]
                self.assertEqual(a["title"], "Replace with " + edit["newText"])
                edits.append(edit)
        self.assertIn("Replace with clCrimson",
                      ["Replace with " + e["newText"] for e in edits])
        # Applied from the last to the first, as an editor does.
        for e in sorted(edits, key=lambda e: (e["range"]["start"]["line"],
                                              e["range"]["start"]["character"]), reverse=True):
            s, t = e["range"]["start"], e["range"]["end"]
            self.assertEqual(s["line"], t["line"])
            # The columns count UTF-16 units: the line is cut as UTF-16.
            line = lines[s["line"]].encode("utf-16-le")
            lines[s["line"]] = (line[:2 * s["character"]].decode("utf-16-le") + e["newText"]
                                + line[2 * t["character"]:].decode("utf-16-le"))
        self.assertEqual("\n".join(lines), fixed)

    def test_only_other_kinds(self):
        c = self.start()
        c.initialize()
        uri = "file:///a.css"
        c.open(uri, "css", "a { color: #dc143d; }\n")
        actions = c.call("textDocument/codeAction", {
            "textDocument": {"uri": uri},
            "range": {"start": {"line": 0, "character": 12}, "end": {"line": 0, "character": 12}},
            "context": {"diagnostics": [], "only": ["refactor"]}})
        self.assertEqual(actions, [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and os.path.exists(sys.argv[1]):
        PROGRAM = sys.argv.pop(1)
    unittest.main()
