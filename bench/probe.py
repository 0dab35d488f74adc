#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whole-program probe: the real game against three baselines, under its own Xvfb.

Cases: the game; a bare Qt window of the same size with the same menu ("bare"); the same
window with an empty 1 ms Qt::PreciseTimer ("qt-timer"); a raw 1 ms timerfd loop in C with no
toolkit ("timerfd"). Every round runs each case in turn, the order rotated by one from round
to round, and every figure is the median over the rounds (start-up: over all its samples).

Per case and round:
  start-up   exec to the first frame on the screen (zorvanquil_launch, several samples per round)
  idle       CPU time per second of wall time (/proc/PID/task/*/schedstat, nothing attached)
  traced     ticks (a uprobe on the tick procedure), poll-family system calls and
             write-family system calls (X requests leave the process through these) per second
  clicking   ticks per second while xdotool clicks the position selectors ~20 times a second
  memory     peak (VmHWM) and steady (VmRSS after the idle phases) resident memory

Then, under no window manager and under each X11 manager that is installed (openbox,
mutter, kwin_x11), the game's start-up against the bare window's: exec to the window's
mapping and to its first frame, in interleaved pairs.

Needs root (perf probes, tracefs), Xvfb, xdotool, xprop and perf; ./scripts/probe installs
them.
"""

import argparse
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

PROBE_GROUP = "zqprobe"
POLL_CALLS = ["poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait", "epoll_pwait2"]
WRITE_CALLS = ["write", "writev", "sendmsg", "sendto", "sendmmsg", "pwrite64", "pwritev"]
CLIENT_HEIGHT = 548
SELECTOR_CENTRES = [(184 + 24 * i + 8, 128 + 8) for i in range(4)]  # in the client area
TRACEFS = "/sys/kernel/tracing"
# The X11 window managers the start-up is measured under, where installed: the command that
# starts each on the probe's server (replacing none; the server has no other manager), the
# desktops' own managers on a session bus of their own, KWin without compositing (no GPU).
MANAGERS = [("openbox", ["openbox"]),
            ("mutter", ["dbus-run-session", "--", "mutter", "--x11"]),
            ("kwin_x11", ["dbus-run-session", "--", "env", "KWIN_COMPOSE=N", "kwin_x11"])]


def say(text):
    print(f"probe: {text}", file=sys.stderr, flush=True)


def run(args, **kwargs):
    return subprocess.run(args, check=True, text=True, capture_output=True, **kwargs)


class Case:
    def __init__(self, name, program, tick_symbol, window):
        self.name = name
        self.program = program
        self.tick_symbol = tick_symbol
        self.window = window
        self.tick_event = f"{PROBE_GROUP}:{name.replace('-', '_')}_tick"


def cases_in(build):
    return [
        Case("game", os.path.join(build, "zorvanquil"), "_ZN13Frmzorvanquil12Timer1_TimerEv", True),
        Case("bare", os.path.join(build, "bench", "zorvanquil_bare_window"), None, True),
        Case("qt-timer", os.path.join(build, "bench", "zorvanquil_bare_timer_window"), "zq_baseline_tick", True),
        Case("timerfd", os.path.join(build, "bench", "zorvanquil_timerfd_loop"), "zq_timerfd_tick", False),
    ]


class Xvfb:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-br",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.stop()
            raise SystemExit("probe: Xvfb did not start")
        self.display = f":{number}"

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Tracing:
    """Mounts tracefs if it is not, adds the uprobes, and undoes both at the end."""

    def __init__(self, cases):
        self.mounted = False
        if not os.path.exists(os.path.join(TRACEFS, "events")):
            run(["mount", "-t", "tracefs", "nodev", TRACEFS])
            self.mounted = True
        subprocess.run(["perf", "probe", "-q", "-d", f"{PROBE_GROUP}:*"], capture_output=True)
        for case in cases:
            if case.tick_symbol:
                run(["perf", "probe", "-q", "-x", case.program, "-a",
                     f"{case.tick_event}={case.tick_symbol}"])
        self.syscalls = [f"syscalls:sys_enter_{c}" for c in POLL_CALLS + WRITE_CALLS
                         if os.path.exists(os.path.join(TRACEFS, "events", "syscalls", f"sys_enter_{c}"))]

    def close(self):
        subprocess.run(["perf", "probe", "-q", "-d", f"{PROBE_GROUP}:*"], capture_output=True)
        if self.mounted:
            subprocess.run(["umount", TRACEFS], capture_output=True)


def perf_counts(pid, events, seconds):
    """Events per second for the whole process, over whole intervals of perf's own clock
    (the first interval, opened while perf attaches, and the last are left out)."""
    step = 0.25
    result = subprocess.run(["perf", "stat", "-I", str(int(step * 1000)), "-x", ",", "-e",
                             ",".join(events), "-p", str(pid), "--", "sleep",
                             str(seconds + 2 * step)], text=True, capture_output=True)
    samples = {e: [] for e in events}
    for line in result.stderr.splitlines():
        fields = line.split(",")
        if len(fields) >= 4 and fields[3] in samples:
            # "<not counted>": the process did not run at all in that interval.
            value = float(fields[1]) if re.match(r"^[0-9.]+$", fields[1]) else 0.0
            samples[fields[3]].append((float(fields[0]), value))
    rates = {}
    for event, points in samples.items():
        if len(points) < 3:
            raise SystemExit(f"probe: perf counted too little of {event}:\n{result.stderr}")
        whole = points[1:-1]
        rates[event] = sum(v for _, v in whole) / (whole[-1][0] - points[0][0])
    return rates


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def memory_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise SystemExit(f"probe: no {field} for {pid}")


def parse_launch(line):
    values = dict(item.split("=", 1) for item in line.split())
    return (int(values["pid"]), values["window"], int(values["width"]), int(values["height"]),
            float(values["first_frame_ms"]), float(values["mapped_ms"]))


class Manager:
    """An X11 window manager on the probe's server, with a home of its own, until stopped."""

    def __init__(self, name, command, env):
        self.home = tempfile.mkdtemp(prefix=f"zq-probe-{name}-")
        self.env = dict(env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        # A process group of its own: the session bus a desktop's manager runs on ends with it.
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + 20
        while not self.running():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise SystemExit(f"probe: {name} did not take the screen")
            time.sleep(0.05)
        time.sleep(0.5)  # its own start-up work, which is not the game's

    def running(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                text=True, capture_output=True)
        return "window id" in result.stdout

    def stop(self):
        os.killpg(self.process.pid, signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        try:
            os.killpg(self.process.pid, signal.SIGKILL)  # whatever of the group is left
        except ProcessLookupError:
            pass
        shutil.rmtree(self.home, ignore_errors=True)


class Probe:
    def __init__(self, build, env, tracing, seconds, settle):
        self.launch = os.path.join(build, "bench", "zorvanquil_launch")
        self.env = env
        self.tracing = tracing
        self.seconds = seconds
        self.settle = settle

    def start_up(self, case):
        result = subprocess.run([self.launch, case.program], env=self.env, text=True,
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise SystemExit(f"probe: {case.name} did not start: {result.stderr}")
        return parse_launch(result.stdout.strip())[4]

    def mapped_and_frame(self, case):
        """Exec to the mapping and to the first frame, in ms."""
        result = subprocess.run([self.launch, case.program], env=self.env, text=True,
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise SystemExit(f"probe: {case.name} did not start: {result.stderr}")
        launched = parse_launch(result.stdout.strip())
        return launched[5], launched[4]

    def clicker(self, window, height):
        count = int(self.seconds * 20) + 20
        args = ["xdotool"]
        for i in range(count):
            if window:
                x, y = SELECTOR_CENTRES[(i + 1) % len(SELECTOR_CENTRES)]
                args += ["mousemove", "--window", window, str(x), str(y + height - CLIENT_HEIGHT)]
            else:
                args += ["mousemove", "5", "5"]
            args += ["click", "1", "sleep", "0.05"]
        return subprocess.Popen(args, env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def long_run(self, case):
        if case.window:
            launcher = subprocess.Popen([self.launch, "--keep", case.program], env=self.env,
                                        text=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            line = launcher.stdout.readline().strip()
            if not line:
                launcher.wait()
                raise SystemExit(f"probe: {case.name} did not show a frame")
            pid, window, _, height, _, _ = parse_launch(line)
        else:
            launcher = subprocess.Popen([case.program], env=self.env)
            pid, window, height = launcher.pid, None, 0
        try:
            time.sleep(self.settle)
            figures = {}
            cpu0, wall0 = cpu_ns(pid), time.monotonic_ns()
            time.sleep(self.seconds)
            cpu1, wall1 = cpu_ns(pid), time.monotonic_ns()
            figures["cpu_percent"] = 100.0 * (cpu1 - cpu0) / (wall1 - wall0)

            events = list(self.tracing.syscalls)
            if case.tick_symbol:
                events.append(case.tick_event)
            counts = perf_counts(pid, events, self.seconds)
            figures["wakeups_per_s"] = sum(counts[f"syscalls:sys_enter_{c}"] for c in POLL_CALLS
                                           if f"syscalls:sys_enter_{c}" in counts)
            figures["writes_per_s"] = sum(counts[f"syscalls:sys_enter_{c}"] for c in WRITE_CALLS
                                          if f"syscalls:sys_enter_{c}" in counts)
            if case.tick_symbol:
                figures["ticks_per_s"] = counts[case.tick_event]
            figures["steady_rss_mib"] = memory_kib(pid, "VmRSS") / 1024.0

            clicks = self.clicker(window, height)
            if case.tick_symbol:
                counts = perf_counts(pid, [case.tick_event], self.seconds)
                figures["ticks_clicking_per_s"] = counts[case.tick_event]
            else:
                time.sleep(self.seconds + 0.5)
            clicks.terminate()
            clicks.wait()
            figures["peak_rss_mib"] = memory_kib(pid, "VmHWM") / 1024.0
            return figures
        finally:
            os.kill(pid, signal.SIGTERM)
            launcher.wait(30)


def median(values):
    return statistics.median(values) if values else math.nan


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--starts", type=int, default=35, help="start-up samples per case")
    parser.add_argument("--seconds", type=float, default=2.0, help="length of each phase")
    parser.add_argument("--settle", type=float, default=1.0, help="wait after the first frame")
    parser.add_argument("--pairs", type=int, default=15,
                        help="start-up pairs (game, bare window) under each window manager")
    options = parser.parse_args()
    if options.rounds < 1:
        parser.error("--rounds must be at least 1")
    if os.geteuid() != 0:
        raise SystemExit("probe: needs root, for perf probes and tracefs")
    for tool in ["Xvfb", "xdotool", "xprop", "perf"]:
        if shutil.which(tool) is None:
            raise SystemExit(f"probe: {tool} is missing; ./scripts/probe installs it")

    cases = cases_in(options.build)
    for path in [c.program for c in cases] + [os.path.join(options.build, "bench", "zorvanquil_launch")]:
        if not os.access(path, os.X_OK):
            raise SystemExit(f"probe: {path} is not built; ./scripts/probe builds it")

    xvfb = Xvfb()
    env = dict(os.environ, DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    runtime = None
    if "XDG_RUNTIME_DIR" not in env:  # else Qt warns about it on every start
        runtime = tempfile.mkdtemp(prefix="zq-probe-")
        env["XDG_RUNTIME_DIR"] = runtime
    tracing = Tracing(cases)
    probe = Probe(options.build, env, tracing, options.seconds, options.settle)
    starts = {c.name: [] for c in cases if c.window}
    runs = {c.name: [] for c in cases}
    per_round = math.ceil(options.starts / options.rounds)
    began = time.monotonic()
    try:
        for case in cases:  # warm the page cache and the font cache once, unmeasured
            if case.window:
                probe.start_up(case)
        for r in range(options.rounds):
            order = cases[r % len(cases):] + cases[:r % len(cases)]
            say(f"round {r + 1}/{options.rounds}: {' '.join(c.name for c in order)}")
            for _ in range(per_round):
                for case in order:
                    if case.window:
                        starts[case.name].append(probe.start_up(case))
            for case in order:
                runs[case.name].append(probe.long_run(case))
        managed = start_up_under_managers(probe, cases, env, options.pairs)
    finally:
        tracing.close()
        xvfb.stop()
        if runtime:
            shutil.rmtree(runtime, ignore_errors=True)

    figures = {}
    for case in cases:
        f = {key: median([run[key] for run in runs[case.name]]) for key in runs[case.name][0]}
        if case.window:
            f["first_frame_ms"] = median(starts[case.name])
        figures[case.name] = f

    print(f"\nZORVANQUIL probe: {options.rounds} rounds, {per_round * options.rounds} start-ups "
          f"per window, {options.seconds:g} s phases, {os.cpu_count()} cores, "
          f"{time.monotonic() - began:.0f} s\n")
    keys = [("first_frame_ms", "exec to first frame, ms"), ("peak_rss_mib", "peak RSS, MiB"),
            ("steady_rss_mib", "steady RSS, MiB"), ("cpu_percent", "idle CPU, % of a core"),
            ("ticks_per_s", "ticks/s, idle"), ("ticks_clicking_per_s", "ticks/s, clicking"),
            ("wakeups_per_s", "poll-family wake-ups/s"), ("writes_per_s", "write calls/s, idle")]
    print(f"{'median':28}" + "".join(f"{c.name:>11}" for c in cases))
    for key, label in keys:
        cells = []
        for case in cases:
            value = figures[case.name].get(key)
            cells.append(f"{value:11.2f}" if value is not None else f"{'-':>11}")
        print(f"{label:28}" + "".join(cells))

    game = figures["game"]
    targets = [
        ("ticks/s idle vs timerfd loop", game["ticks_per_s"] / figures["timerfd"]["ticks_per_s"], ">=", 0.99),
        ("ticks/s clicking vs timerfd loop",
         game["ticks_clicking_per_s"] / figures["timerfd"]["ticks_clicking_per_s"], ">=", 0.97),
        ("wake-ups per tick, idle", game["wakeups_per_s"] / game["ticks_per_s"], "<=", 1.02),
        ("idle CPU vs qt-timer window", game["cpu_percent"] / figures["qt-timer"]["cpu_percent"], "<=", 1.25),
        ("first frame vs bare window", game["first_frame_ms"] / figures["bare"]["first_frame_ms"], "<=", 1.25),
        ("peak RSS vs bare window", game["peak_rss_mib"] / figures["bare"]["peak_rss_mib"], "<=", 1.15),
        ("steady RSS vs bare window", game["steady_rss_mib"] / figures["bare"]["steady_rss_mib"], None, None),
        ("write calls/s over the idle window", game["writes_per_s"], "<=", 0.0),
        ("qt-timer ticks/s vs timerfd loop",
         figures["qt-timer"]["ticks_per_s"] / figures["timerfd"]["ticks_per_s"], None, None),
    ]
    print(f"\nstart-up against the bare window, {options.pairs} interleaved pairs under each "
          "manager, medians")
    print(f"{'manager':12}{'mapped: game':>14}{'bare':>8}{'ratio':>8}"
          f"{'first frame: game':>19}{'bare':>8}{'ratio':>8}")
    for name, pair in managed:
        if pair is None:
            print(f"{name:12}  not installed")
            continue
        game_map, bare_map, game_frame, bare_frame = pair
        print(f"{name:12}{game_map:14.1f}{bare_map:8.1f}{game_map / bare_map:8.3f}"
              f"{game_frame:19.1f}{bare_frame:8.1f}{game_frame / bare_frame:8.3f}")
        targets.append((f"mapped vs bare window, {name}", game_map / bare_map, "<=", 1.10))
        targets.append((f"first frame vs bare window, {name}", game_frame / bare_frame, "<=",
                        1.15))

    print(f"\n{'ratio':40}{'value':>9}  target")
    failed = 0
    for label, value, relation, limit in targets:
        if relation is None:
            print(f"{label:40}{value:9.3f}  (shown only)")
            continue
        met = value >= limit if relation == ">=" else value <= limit
        failed += 0 if met else 1
        print(f"{label:40}{value:9.3f}  {relation} {limit:g}  {'met' if met else 'MISSED'}")
    print(f"\n{len([t for t in targets if t[2]]) - failed} of {len([t for t in targets if t[2]])} "
          "targets met")
    return 1 if failed else 0


def start_up_under_managers(probe, cases, env, pairs):
    """(name, (game mapped, bare mapped, game first frame, bare first frame)) under no manager
    and under each installed one, medians of interleaved pairs; None where not installed."""
    game, bare = (next(c for c in cases if c.name == n) for n in ("game", "bare"))
    result = []
    for name, command in [("none", None)] + MANAGERS:
        if command is not None and (shutil.which(name) is None or shutil.which(command[0]) is None):
            result.append((name, None))
            continue
        say(f"start-up under {name}: {pairs} pairs")
        manager = Manager(name, command, env) if command else None
        try:
            for case in (game, bare):  # whatever the manager caches on a first window
                probe.mapped_and_frame(case)
            samples = {game.name: [], bare.name: []}
            for i in range(pairs):
                for case in (game, bare) if i % 2 == 0 else (bare, game):
                    samples[case.name].append(probe.mapped_and_frame(case))
        finally:
            if manager:
                manager.stop()
        result.append((name, (median([m for m, _ in samples[game.name]]),
                              median([m for m, _ in samples[bare.name]]),
                              median([f for _, f in samples[game.name]]),
                              median([f for _, f in samples[bare.name]]))))
    return result


if __name__ == "__main__":
    sys.exit(main())
