#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""Types command lines into an interactive bash or zsh on a terminal of its
own and asks the shell for its completions, as a user's key would: M-? in
bash (possible-completions), Ctrl+D at the end of the line in zsh
(list-choices). What the shell lists is read back from the terminal.

complete.py bash|zsh SETUP < CASES, where SETUP is a shell line that loads
the completion and each case is "expected words<TAB>typed line", or
"line: the line after Tab<TAB>typed line" for what one Tab makes of it.
"""
import os
import pty
import re
import select
import sys
import termios
import time

DEADLINE = 20.0
PROMPT = "READY> "
ESCAPES = re.compile(r"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[()][A-Z0-9]|\x1b[=>]|\x07")


class Shell:
    def __init__(self, argv, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvpe(argv[0], argv, env)
        self.output = ""

    def write(self, text):
        os.write(self.fd, text.encode())

    def wait_for_editor(self):
        """Waits until the line editor reads the keys itself: until then the
        terminal would take Ctrl+D and Ctrl+U as its own."""
        end = time.monotonic() + DEADLINE
        while termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.monotonic() > end:
                raise TimeoutError("the shell's line editor never started")
            # Whatever the shell prints meanwhile is read, so it never
            # blocks on a full terminal.
            if select.select([self.fd], [], [], 0.05)[0]:
                self.output += os.read(self.fd, 65536).decode(errors="replace")

    def read_until(self, pattern):
        """Reads until the terminal's output, escapes stripped, matches."""
        end = time.monotonic() + DEADLINE
        while True:
            text = ESCAPES.sub("", self.output).replace("\r", "").replace("\x00", "")
            # A character and the backspace after it: what the terminal
            # shows is neither.
            while re.search(".\x08", text):
                text = re.sub("[^\x08]\x08", "", text)
            match = re.search(pattern, text, re.S)
            if match:
                return match
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no {pattern!r} in {text[-2000:]!r}")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    self.output += os.read(self.fd, 65536).decode(errors="replace")
                except OSError:
                    raise TimeoutError(f"the shell ended: {text[-2000:]!r}")


def listed(block, typed):
    """The words a shell listed after the line typed, descriptions left out."""
    lines = block.split("\n")
    words = []
    for line in lines:
        if line.startswith(PROMPT) or not line.strip():
            continue
        words += line.split(" -- ")[0].split()
    return sorted(set(words))


def main():
    shell_name, setup = sys.argv[1], sys.argv[2]
    env = {
        "PATH": os.environ["PATH"],
        "HOME": os.environ.get("TMPDIR", "/tmp"),
        "TERM": "vt100",
        "LC_ALL": "C.UTF-8",
        "INPUTRC": "/dev/null",
    }
    if shell_name == "bash":
        argv = ["bash", "--norc", "--noprofile", "-i"]
        ask = "\x1b?"
        settings = ("bind 'set completion-query-items -1'; bind 'set page-completions off'; "
                    "bind 'set bell-style none'")
    else:
        argv = ["zsh", "-f", "-i"]
        ask = "\x04"
        settings = "setopt no_beep; LISTMAX=10000; unsetopt always_last_prompt"
    failed = 0
    for number, case in enumerate(sys.stdin.read().splitlines()):
        if not case.strip():
            continue
        expected, typed = case.split("\t")
        # A shell of its own for each line: what one question leaves behind
        # in the line editor never answers the next.
        shell = Shell(argv, env)
        shell.write(f"PS1='{PROMPT}'; PROMPT='{PROMPT}'; {settings}; {setup}; echo __set__up__\n")
        shell.read_until(r"\n__set__up__\n")
        shell.wait_for_editor()
        end = "__end__"
        if expected.startswith("line: "):
            # One Tab, then the line as it stands printed by echo put
            # before it (Ctrl+A goes to the line's start).
            shell.write(typed + "\t")
            shell.write(f"\x01echo {end} \n")
            got = shell.read_until(rf"\n{end} ([^\n]*)\n").group(1).strip()
            want = expected[len("line: "):].strip()
            if got == want:
                print(f"ok: {shell_name} makes '{typed}' '{got}' with Tab")
            else:
                print(f"FAIL: {shell_name} makes '{typed}' '{got}' with Tab, not '{want}'")
                failed = 1
            shell.write("exit\n")
            os.waitpid(shell.pid, 0)
            os.close(shell.fd)
            continue
        # The question, then the line cleared and a mark that comes after
        # everything the shell printed for it.
        shell.write(typed + ask)
        shell.write("\x15" + f"echo {end}\n")
        match = shell.read_until(rf"\n__set__up__\n(.*?)\n{end}\n")
        # Drop the line as typed and everything from the mark's echo on.
        block = match.group(1).split(f"echo {end}")[0]
        first, _, rest = block.partition("\n")
        got = listed(rest, typed)
        if os.environ.get("COMPLETE_DEBUG"):
            print(repr(block))
        want = sorted(expected.split())
        if got == want:
            print(f"ok: {shell_name} completes '{typed}' to {' '.join(got) or 'nothing'}")
        else:
            print(f"FAIL: {shell_name} completes '{typed}' to {got}, not {want}")
            failed = 1
        shell.write("exit\n")
        os.waitpid(shell.pid, 0)
        os.close(shell.fd)
    return failed


if __name__ == "__main__":
    sys.exit(main())
