#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""Every test by itself: each CTest test alone, then each function of each
QtTest program alone (by its -functions list), each with the environment
CTest gives it; then, with --random N, the whole suite N times under
ctest --schedule-random. Prints what failed and exits 1 if anything did.

  tests/alone.py BUILD_DIR [-j JOBS] [--random N] [-R REGEX]
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time


def ctest_tests(build, regex):
    listing = subprocess.run(
        ["ctest", "--test-dir", build, "--show-only=json-v1"],
        check=True, capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(listing)["tests"]:
        if regex and not re.search(regex, test["name"]):
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests.append((test["name"], test.get("command", []), props))
    return tests


def run(command, env, cwd, timeout):
    start = time.monotonic()
    try:
        done = subprocess.run(command, env=env, cwd=cwd, timeout=timeout,
                              capture_output=True, text=True, errors="replace")
        code, out = done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as e:
        code, out = "timeout", str(e.stdout or "")
    return code, out, time.monotonic() - start


def is_qtest(command):
    # A QtTest program is run with no arguments; one run a function at a
    # time already has its one, scripts and GoogleTest have others.
    return len(command) == 1 and os.access(command[0], os.X_OK) and \
        not command[0].endswith((".sh", ".py"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("-j", type=int, default=4)
    parser.add_argument("--random", type=int, default=0)
    parser.add_argument("-R", default="")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    failed = []

    # Each CTest test alone: ctest runs exactly one.
    tests = ctest_tests(build, args.R)
    def alone(test):
        name = test[0]
        return name, run(["ctest", "--test-dir", build, "--output-on-failure",
                          "-R", "^" + re.escape(name) + "$"], None, build, 1800)
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for name, (code, out, took) in pool.map(alone, tests):
            ok = code == 0 and "No tests were found" not in out
            print(f"{'ok  ' if ok else 'FAIL'} {took:6.1f} s  {name}", flush=True)
            if not ok:
                failed.append(name)
                print(out[-3000:])

    # Each QtTest function alone, with the test's environment.
    jobs = []
    for name, command, props in tests:
        if not is_qtest(command):
            continue
        env = dict(os.environ)
        for entry in props.get("ENVIRONMENT", []):
            key, _, value = entry.partition("=")
            env[key] = value
        listed = subprocess.run(command + ["-functions"], env=env, capture_output=True,
                                text=True, timeout=60).stdout
        for function in re.findall(r"^(\w+)\(\)$", listed, re.M):
            jobs.append((f"{name} {function}", command + [function], env,
                         props.get("WORKING_DIRECTORY", build)))
    def function_alone(job):
        label, command, env, cwd = job
        return label, run(command, env, cwd, 600)
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for label, (code, out, took) in pool.map(function_alone, jobs):
            ok = code == 0
            print(f"{'ok  ' if ok else 'FAIL'} {took:6.1f} s  {label}", flush=True)
            if not ok:
                failed.append(label)
                print(out[-3000:])

    for round_ in range(args.random):
        code, out, took = run(["ctest", "--test-dir", build, "--schedule-random",
                               "--output-on-failure", "-j", str(args.j)], None, build, 3600)
        summary = [line for line in out.splitlines() if "tests passed" in line]
        print(f"{'ok  ' if code == 0 else 'FAIL'} {took:6.1f} s  random order {round_ + 1}: "
              f"{summary[-1] if summary else ''}", flush=True)
        if code != 0:
            failed.append(f"random order {round_ + 1}")
            print(out[-5000:])

    if failed:
        print("failed alone or in random order: " + ", ".join(failed))
        return 1
    print("every test passed alone" + (f" and in random order {args.random} times"
                                       if args.random else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
