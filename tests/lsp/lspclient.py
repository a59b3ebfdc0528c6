# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""A small JSON-RPC client of the language server, for the tests: it starts
`colorpalette --lsp` with a private home, frames what it sends, reads what
comes back on a thread of its own, and waits for a message with a deadline,
never for a fixed time."""

import json
import os
import queue
import subprocess
import tempfile
import threading
import time

DEADLINE = 20.0


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode("utf-8")
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def utf16_units(text):
    """The length of a text in UTF-16 code units, by its encoding."""
    return len(text.encode("utf-16-le")) // 2


def utf8_bytes(text):
    return len(text.encode("utf-8"))


class Client:
    def __init__(self, program, settings=None):
        self.home = tempfile.TemporaryDirectory(prefix="lsp-client-")
        env = dict(os.environ)
        for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"),
                          ("XDG_RUNTIME_DIR", "run")):
            path = os.path.join(self.home.name, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.settings_path = os.path.join(env["XDG_CONFIG_HOME"],
                                          "org.colourpalette.ColourPalette.conf")
        if settings is not None:
            with open(self.settings_path, "w", encoding="utf-8") as f:
                f.write(settings)
        self.process = subprocess.Popen([program, "--lsp"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=env)
        self.messages = queue.Queue()
        self.kept = []
        self.next_id = 1
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        out = self.process.stdout
        while True:
            header = b""
            while not header.endswith(b"\r\n\r\n"):
                byte = out.read(1)
                if not byte:
                    self.messages.put(None)
                    return
                header += byte
            length = None
            for line in header.decode("ascii").split("\r\n"):
                if line.lower().startswith("content-length:"):
                    length = int(line.split(":", 1)[1])
            body = out.read(length)
            self.messages.put(json.loads(body.decode("utf-8")))

    def write(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        self.write(frame(message))

    def notify(self, method, params=None):
        message = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)

    def request(self, method, params=None):
        rid = self.next_id
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": rid, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return rid

    def wait(self, predicate, deadline=DEADLINE):
        """The first message, kept or still to come, that predicate takes."""
        for i, message in enumerate(self.kept):
            if predicate(message):
                return self.kept.pop(i)
        end = time.monotonic() + deadline
        while True:
            left = end - time.monotonic()
            if left <= 0:
                raise AssertionError("no such message within %.0f s; had %r"
                                     % (deadline, self.kept[-5:]))
            try:
                message = self.messages.get(timeout=left)
            except queue.Empty:
                continue
            if message is None:
                raise AssertionError("the server closed its output; had %r" % self.kept[-5:])
            if predicate(message):
                return message
            self.kept.append(message)

    def answer(self, rid, deadline=DEADLINE):
        return self.wait(lambda m: m.get("id") == rid and "method" not in m, deadline)

    def call(self, method, params=None):
        reply = self.answer(self.request(method, params))
        if "error" in reply:
            raise AssertionError("%s failed: %r" % (method, reply["error"]))
        return reply["result"]

    def notification(self, method, predicate=lambda m: True, deadline=DEADLINE):
        return self.wait(lambda m: m.get("method") == method and "id" not in m
                         and predicate(m), deadline)

    def diagnostics(self, uri, version=None):
        def matches(m):
            p = m["params"]
            return p["uri"] == uri and (version is None or p.get("version") == version)
        return self.notification("textDocument/publishDiagnostics", matches)["params"][
            "diagnostics"]

    def initialize(self, capabilities=None, options=None):
        params = {"processId": os.getpid(), "rootUri": None,
                  "capabilities": capabilities or {}}
        if options is not None:
            params["initializationOptions"] = options
        result = self.call("initialize", params)
        self.notify("initialized", {})
        return result

    def open(self, uri, language, text, version=1):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": language, "version": version, "text": text}})

    def status(self, deadline=DEADLINE):
        try:
            return self.process.wait(timeout=deadline)
        except subprocess.TimeoutExpired:
            raise AssertionError("the server did not end within %.0f s" % deadline)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            try:
                stream.close()
            except OSError:
                pass
        self.home.cleanup()
