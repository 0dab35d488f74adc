#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the program does as a process: it runs the real program on a private Xvfb, under
strace -f where files are judged, and checks one behaviour per call:

    process_check.py CASE GAME CLOSE_HELPER

CASE is one of the names in CASES below. Exit 0 when the case holds, 1 with the reasons when
it does not; a missing tool fails in CI and skips (77) elsewhere, as tests/support/checks.py
says."""

import ctypes
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import quote

SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
sys.dont_write_bytecode = True  # the kit's module is imported from the source tree
sys.path.insert(0, SUPPORT)
import checks  # noqa: E402  pylint: disable=wrong-import-position

XSERVER = os.path.join(SUPPORT, "xserver")  # the kit's one X server starter
# The tools, by the Debian package that brings them.
TOOLS = {"xvfb": ["Xvfb"], "strace": ["strace"], "xdotool": ["xdotool"],
         "imagemagick": ["import", "compare"], "dbus-daemon": ["dbus-daemon"],
         "dbus-x11": ["dbus-launch"], "weston": ["weston"]}
PR_SET_CHILD_SUBREAPER = 36
# Calls that make, change or remove a name in the file system (binding a socket makes one).
CHANGING_CALLS = re.compile(
    r"^\d+ +(mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|"
    r"symlink|symlinkat|mknod|mknodat|truncate|chmod|fchmodat|chown|lchown|fchownat|"
    r"utimensat|bind)\((.*)\) += (\d+)")
OPEN_CALL = re.compile(r"^\d+ +(open|openat|creat)\((.*)\) += (\d+)")
WRITING_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")


class Failed(Exception):
    pass


class Leftovers(Failed):
    """Processes the program started that outlived it (stopped since), and what it printed."""

    def __init__(self, processes, out, err):
        super().__init__("still running after the program ended: " + "; ".join(processes))
        self.processes, self.out, self.err = processes, out, err


def alive(pid):
    """Whether the process runs: gone and zombie both count as ended."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def poll(what, probe, timeout=15.0, interval=0.05):
    """Calls probe until it returns something true; fails after timeout seconds."""
    result = checks.poll(probe, timeout, interval)
    if not result:
        raise Failed(f"timed out after {timeout:.0f} s waiting for {what}")
    return result


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/children", encoding="ascii") as listing:
                found += [int(child) for child in listing.read().split()]
        except OSError:
            pass
    return found


def descendants(pid):
    found = []
    for child in children(pid):
        found += [child] + descendants(child)
    return found


def command_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


class Run:
    """The test's world: a private Xvfb, a private HOME and TMPDIR, and every process started,
    stopped by process id at the end. This process is a subreaper, so whatever the program
    leaves running becomes its child, even a daemon that detaches into a session of its own."""

    def __init__(self, game, close_helper):
        self.game = game
        self.close_helper = close_helper
        self.work = tempfile.mkdtemp(prefix="zq-process-")
        self.home = self.dir("home")
        self.tmp = self.dir("tmp")
        self.xservers = []
        self.started = []
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def dir(self, name, mode=0o755):
        path = os.path.join(self.work, name)
        os.mkdir(path, mode)
        os.chmod(path, mode)
        return path

    def xvfb(self, depth=24):
        """An X server from the kit's one starter, on the first free display of this area's
        range (ZQ_DISPLAYS); with every number taken, it waits for one to come free."""
        server = subprocess.Popen([XSERVER, "-screen", "0", f"1024x768x{depth}"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.xservers.append(server)
        ready = server.stdout.readline().strip()  # empty: the starter gave up
        if not ready:
            raise Failed(f"no X server: {server.stderr.read().strip()}")
        return ready

    def environment(self, display, **changes):
        """A tidy environment for the program: nothing of this machine's session, and no
        locale unless a case names one. Python itself exports LC_CTYPE=C.UTF-8 when it starts
        in the C locale, so what this process inherited is not what a player has."""
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "XDG_", "QT_", "WAYLAND", "AT_SPI", "LC_"))
               and key not in ("LANG", "LANGUAGE")}
        env.update(DISPLAY=display, HOME=self.home, TMPDIR=self.tmp)
        if "ASAN_OPTIONS" in env:
            # LeakSanitizer cannot work under ptrace; every other check stays on.
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        env.update({key: value for key, value in changes.items() if value is not None})
        for key, value in changes.items():
            if value is None:
                env.pop(key, None)
        return env

    def start(self, env, args=(), traced=False, shell_prefix=None):
        """Starts the program; gives the Popen and the path of its strace log (or None)."""
        log = os.path.join(self.work, f"strace-{len(self.started)}.log") if traced else None
        command = [self.game, *args]
        if traced:
            command = ["strace", "-ff", "-qq", "-s", "256", "-o", log, *command]
        if shell_prefix:
            command = ["sh", "-c", shell_prefix + ' "$0" "$@"', *command]
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        self.started.append(process)
        return process, log

    def window(self, display, process):
        def visible():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                                    "zorvanquil"], env={**os.environ, "DISPLAY": display},
                                   capture_output=True, text=True, check=False)
            if process.poll() is not None:
                raise Failed(f"the program ended ({process.returncode}) before its window "
                             f"showed; stderr: {process.stderr.read().decode()!r}")
            return found.stdout.split()[:1]
        return poll("the window", visible)[0]

    def x_tool(self, display, *command):
        return subprocess.run(list(command), env={**os.environ, "DISPLAY": display},
                              capture_output=True, text=True, check=True).stdout.strip()

    def close(self, display, window, process):
        """The window manager's close request; the program must end by itself with status 0,
        and leave nothing running. Under strace -f, strace itself waits for every process the
        program started, so the program's own end is watched through its process id."""
        program = process.pid
        if process.args[0] == "strace":
            program = poll("the program under strace", lambda: children(process.pid))[0]
        self.x_tool(display, self.close_helper, window)
        poll("the program to end after the close request", lambda: not alive(program),
             timeout=10)
        left = [f"{pid} {command_of(pid)}" for pid in self.leftovers(process) if alive(pid)]
        for entry in left:
            os.kill(int(entry.split()[0]), signal.SIGKILL)
        try:
            out, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired as exc:
            raise Failed("the program ended, but its strace did not") from exc
        if left:
            raise Leftovers(left, out.decode(), err.decode())
        if process.returncode != 0:
            raise Failed(f"exit status {process.returncode} after the close request, "
                         f"stderr {err.decode()!r}")
        return out.decode(), err.decode()

    def screenshot(self, display, name):
        path = os.path.join(self.work, name + ".png")
        self.x_tool(display, "import", "-window", "root", path)
        return path

    def stable_screenshot(self, display, name):
        """A screenshot once two in a row are alike: the window has been drawn."""
        previous = [self.screenshot(display, name + "-0")]

        def settled():
            shot = self.screenshot(display, f"{name}-{len(previous)}")
            same = differing_pixels(previous[-1], shot) == 0
            previous.append(shot)
            return shot if same else None
        return poll("a settled screen", settled, interval=0.2)

    def leftovers(self, program=None):
        """What the program started and left behind: processes still under it, and orphans
        this subreaper inherited (children it did not start itself, and theirs)."""
        own = {process.pid for process in self.xservers + self.started}
        found = descendants(program.pid) if program else []
        for orphan in children(os.getpid()):
            if orphan not in own:
                found += [orphan] + descendants(orphan)
        return found

    def cleanup(self, keep=False):
        for pid in self.leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self.started + self.xservers:
            if process.poll() is None:
                process.kill()
            process.wait()
        # Orphans reaped by this subreaper.
        try:
            while os.waitpid(-1, os.WNOHANG)[0] != 0:
                pass
        except ChildProcessError:
            pass
        if not keep:
            shutil.rmtree(self.work, ignore_errors=True)


def differing_pixels(first, second):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True, check=False)
    try:
        return int(float(result.stderr.split()[0]))
    except (IndexError, ValueError) as exc:
        raise Failed(f"compare could not compare {first} and {second}: {result.stderr}") from exc


def traced_lines(log):
    """Every line strace -ff wrote for the run, one file per process, each line prefixed
    with its process id as strace -f would."""
    directory, prefix = os.path.split(log)
    for name in sorted(os.listdir(directory)):
        if name.startswith(os.path.basename(prefix) + "."):
            pid = name.rsplit(".", 1)[1]
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
                yield from (f"{pid} {line}" for line in f)


def changes_in(log):
    """The file-system changes strace saw: successful calls that make, change or remove a
    name, and opens for writing, except of devices and of /proc."""
    found = []
    for line in traced_lines(log):
        if CHANGING_CALLS.match(line) and "sun_path=@" not in line:
            found.append(line.strip())
        opened = OPEN_CALL.match(line)
        if opened and WRITING_FLAGS.search(opened.group(2)) and not re.search(
                r'"/(dev|proc)/', opened.group(2)):
            found.append(line.strip())
    return found


def listing(directory):
    return sorted(os.path.relpath(os.path.join(root, name), directory)
                  for root, dirs, files in os.walk(directory) for name in dirs + files)


# --- the cases ---------------------------------------------------------------------------

TOOLKIT_OPTIONS = ["-qwindowtitle", "EVIL", "-reverse", "-geometry", "300x200+5+5",
                   "-qwindowgeometry", "300x200+5+5"]


def case_arguments(run):
    """Toolkit options change nothing: same title, same pixels where they stand, and the style
    sheet named on the command line is never opened."""
    display = run.xvfb()
    style = os.path.join(run.work, "evil.qss")
    with open(style, "w", encoding="ascii") as sheet:
        sheet.write("* { background: red; }\n")
    results = {}
    for name, args, traced in [("plain", [], False),
                               ("options", TOOLKIT_OPTIONS + ["-stylesheet", style], True)]:
        process, log = run.start(run.environment(display), args, traced=traced)
        window = run.window(display, process)
        results[name] = (run.x_tool(display, "xdotool", "getwindowname", window),
                         run.stable_screenshot(display, name))
        run.close(display, window, process)
        if log:
            opened = [line.strip() for line in traced_lines(log)
                      if f'"{style}"' in line and not re.match(r"^\d+ +execve\(", line)]
            if opened:
                raise Failed(f"the style sheet given with -stylesheet was touched: {opened[0]}")
    (plain_title, plain_shot), (title, shot) = results["plain"], results["options"]
    if title != plain_title:
        raise Failed(f"window title {title!r} with toolkit options, {plain_title!r} without")
    if (differing := differing_pixels(plain_shot, shot)) != 0:
        raise Failed(f"{differing} pixels of the screen differ with toolkit options "
                     f"(layout direction, geometry or style); see {shot}")


def case_clean_exit(run):
    """A fresh HOME and no session bus, with no XDG_RUNTIME_DIR or one the toolkit cannot use,
    or a usable one: nothing printed, nothing written anywhere, nothing left running after the
    close request."""
    display = run.xvfb()
    private = run.dir("private-runtime", 0o700)
    for what, runtime in [("no XDG_RUNTIME_DIR", None),
                          ("XDG_RUNTIME_DIR of mode 0755", run.dir("open-runtime", 0o755)),
                          ("XDG_RUNTIME_DIR naming no directory",
                           os.path.join(run.work, "missing-runtime")),
                          ("a usable XDG_RUNTIME_DIR", private)]:
        env = run.environment(display, XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS=None)
        process, log = run.start(env, traced=True)
        window = run.window(display, process)
        problems = []
        try:
            out, err = run.close(display, window, process)
        except Leftovers as left:
            out, err = left.out, left.err
            problems += [f"still running after the program ended: {entry}"
                         for entry in left.processes]
        if out or err:
            problems.append(f"printed stdout {out!r}, stderr {err!r}")
        problems += [f"changed the file system: {line}" for line in changes_in(log)]
        problems += [f"left in its HOME, TMPDIR or runtime directory: {path}" for path in
                     listing(run.home) + listing(run.tmp) + listing(private)]
        if problems:
            raise Failed(f"with {what}:\n" + "\n".join(problems))


def ungenerated_locale():
    """A locale a player may carry in LANG (over ssh, say) that this machine has not generated."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=True).stdout
    generated = {name.lower().replace("-", "") for name in listed.split()}
    for name in ("fi_FI.UTF-8", "pt_BR.UTF-8", "eo.UTF-8"):
        if name.lower().replace("-", "") not in generated:
            return name
    raise Failed(f"every candidate locale is generated here: {listed.split()}")


def case_locales(run):
    """Whatever the locale, a start and a close request print nothing and end with 0."""
    display = run.xvfb()
    for what, locale in [("LANG unset", {}), ("LANG=C", {"LANG": "C"}),
                         ("LC_ALL=C", {"LC_ALL": "C", "LANG": "C.UTF-8"}),
                         ("LANG=C.UTF-8", {"LANG": "C.UTF-8"}),
                         ("a locale that is not generated", {"LANG": ungenerated_locale()})]:
        process, _ = run.start(run.environment(display, **locale))
        out, err = run.close(display, run.window(display, process), process)
        if out or err:
            raise Failed(f"with {what} ({locale}): printed stdout {out!r}, stderr {err!r}")


def case_session_bus(run):
    """A session bus that exists is used, whether its address is given or it sits at
    $XDG_RUNTIME_DIR/bus."""
    display = run.xvfb()
    # A space, a comma and a per cent sign: the address made from the path must escape them.
    runtime = run.dir("run time, 100%", 0o700)
    for how, bus_socket, changes in [
            ("named by DBUS_SESSION_BUS_ADDRESS", os.path.join(run.work, "named-bus"),
             lambda path: {"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + quote(path),
                           "XDG_RUNTIME_DIR": None}),
            ("at $XDG_RUNTIME_DIR/bus", os.path.join(runtime, "bus"),
             lambda path: {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": runtime})]:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--address=unix:path=" + quote(bus_socket)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        run.started.append(bus)
        poll(f"the bus at {bus_socket}", lambda: os.path.exists(bus_socket))
        process, log = run.start(run.environment(display, **changes(bus_socket)), traced=True)
        window = run.window(display, process)
        run.close(display, window, process)
        connected = [line for line in traced_lines(log)
                     if re.search(r'connect\(.*sun_path="' + re.escape(bus_socket) + r'".* = 0$',
                                  line.strip())]
        if not connected:
            raise Failed(f"the program never connected to the session bus {how} ({bus_socket})")
        bus.terminate()
        bus.wait()


def case_closed_streams(run):
    """Descriptors closed at start are /dev/null while the program runs."""
    display = run.xvfb()
    for closed, shell in [((0, 1, 2), "exec <&- >&- 2>&-"), ((1, 2), "exec >&- 2>&-")]:
        process, _ = run.start(run.environment(display), shell_prefix=shell)
        window = run.window(display, process)
        # sh has exec'ed the program, so the process is the program itself.
        targets = {fd: os.readlink(f"/proc/{process.pid}/fd/{fd}") for fd in closed}
        run.close(display, window, process)
        if any(target != "/dev/null" for target in targets.values()):
            raise Failed(f"with descriptors {closed} closed at start, they are {targets}")


def case_refusal(run):
    """No usable screen: the program's one line, exit 1, no crash."""
    for what, env in [
            ("linuxfb without a framebuffer",
             run.environment("", QT_QPA_PLATFORM="linuxfb:fb=" +
                             os.path.join(run.work, "no-framebuffer"))),
            ("an 8-bit X screen", run.environment(run.xvfb(depth=8)))]:
        process, _ = run.start(env)
        try:
            _, err = process.communicate(timeout=20)
        except subprocess.TimeoutExpired as exc:
            raise Failed(f"{what}: the program did not end within 20 s") from exc
        own = [line for line in err.decode().splitlines() if line.startswith("zorvanquil:")]
        if process.returncode != 1 or len(own) != 1 or "no usable screen" not in own[0]:
            raise Failed(f"{what}: exit status {process.returncode} and stderr "
                         f"{err.decode()!r}; expected status 1 and one line "
                         "'zorvanquil: no usable screen: ...'")
        if process.returncode == 1 and not err.decode().rstrip().endswith(own[0]):
            raise Failed(f"{what}: more output after the refusal: {err.decode()!r}")


def case_signal(run):
    """A signal ends the program by its default action."""
    display = run.xvfb()
    for sent in (signal.SIGTERM, signal.SIGUSR1):
        process, _ = run.start(run.environment(display))
        run.window(display, process)
        process.send_signal(sent)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired as exc:
            raise Failed(f"{sent.name} did not end the program within 10 s") from exc
        if process.returncode != -sent:
            raise Failed(f"after {sent.name} the exit status is {process.returncode}, "
                         f"not death by the signal")


# How much later than without a bus the window may show with a bus that never answers: the
# program's own wait for the bus (half a second) and a generous margin for a loaded machine.
SILENT_BUS_BOUND = 2.0


def case_silent_bus(run):
    """A session bus that takes the connection and never answers (a stopped daemon, a wedged
    proxy): it counts as no bus, the window shows within the bound, a close ends with 0."""
    display = run.xvfb()
    unix_path = os.path.join(run.work, "silent-bus")
    silent_unix = socket.socket(socket.AF_UNIX)
    silent_unix.bind(unix_path)
    silent_unix.listen(16)
    silent_tcp = socket.socket()
    silent_tcp.bind(("127.0.0.1", 0))
    silent_tcp.listen(16)
    abstract_name = f"zq-silent-bus-{os.getpid()}"
    silent_abstract = socket.socket(socket.AF_UNIX)
    silent_abstract.bind("\0" + abstract_name)
    silent_abstract.listen(16)
    # A wedged proxy: it lets the user in, then never answers the bus's first call.
    half_path = os.path.join(run.work, "half-bus")
    half = socket.socket(socket.AF_UNIX)
    half.bind(half_path)
    half.listen(16)
    held = []

    def let_in_and_hang():
        while True:
            try:
                client, _ = half.accept()
            except OSError:
                return
            held.append(client)
            asked = b""
            while b"\r\n" not in asked:
                got = client.recv(4096)
                if not got:
                    break
                asked += got
            else:
                client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
    threading.Thread(target=let_in_and_hang, daemon=True).start()
    unix_address = "unix:path=" + quote(unix_path)
    tcp_address = f"tcp:host=127.0.0.1,port={silent_tcp.getsockname()[1]}"
    shown = {}
    try:
        for what, address in [("no bus", "disabled:"),
                              ("a unix socket that never answers", unix_address),
                              ("a tcp port that never answers", tcp_address),
                              ("an abstract socket that never answers",
                               "unix:abstract=" + abstract_name),
                              ("a bus that lets the user in and never answers its Hello",
                               "unix:path=" + quote(half_path)),
                              ("two, as a list", unix_address + ";" + tcp_address)]:
            began = time.monotonic()
            process, _ = run.start(run.environment(display, DBUS_SESSION_BUS_ADDRESS=address))
            window = run.window(display, process)
            shown[what] = time.monotonic() - began
            run.close(display, window, process)
    finally:
        for listener in [silent_unix, silent_tcp, silent_abstract, half, *held]:
            listener.close()
    late = {what: took - shown["no bus"] for what, took in shown.items()}
    for what, took in late.items():
        print(f"{what}: the window showed {took:+.2f} s after the run without a bus")
    slow = [f"{what}: {took:.2f} s later than without a bus" for what, took in late.items()
            if took > SILENT_BUS_BOUND]
    if slow:
        raise Failed("the window showed late with a bus that never answers:\n" + "\n".join(slow))


def case_wayland_runtime(run):
    """Under Wayland, with a runtime directory the program sets aside (a link to the
    compositor's 0700 directory, or one of mode 0755 holding the socket), it still connects to
    the compositor the environment names, keeps running and prints nothing."""
    private = run.dir("compositor-runtime", 0o700)
    linked = os.path.join(run.work, "linked-runtime")
    os.symlink(private, linked)
    open_dir = run.dir("open-runtime", 0o755)
    name = "zq-wayland"
    for what, compositor_dir, runtime in [
            ("XDG_RUNTIME_DIR a link to the compositor's directory", private, linked),
            ("XDG_RUNTIME_DIR of mode 0755", open_dir, open_dir)]:
        env = {**run.environment("", XDG_RUNTIME_DIR=compositor_dir), "HOME": run.home}
        compositor = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={name}", "--idle-time=0"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        run.started.append(compositor)
        poll(f"weston's socket in {compositor_dir}",
             lambda d=compositor_dir: os.path.exists(os.path.join(d, name)))
        process, log = run.start(
            run.environment("", DISPLAY=None, WAYLAND_DISPLAY=name, XDG_RUNTIME_DIR=runtime,
                            DBUS_SESSION_BUS_ADDRESS="disabled:"), traced=True)

        def connected():
            if process.poll() is not None:
                raise Failed(f"{what}: the program ended ({process.returncode}); stderr "
                             f"{process.stderr.read().decode()!r}")
            return [line for line in traced_lines(log) if re.search(
                r'connect\(.*sun_path="[^"]*/' + name + r'".* = 0$', line.strip())]
        poll(f"{what}: a connection to the compositor", connected)
        # Connected, and still running a second later: the window's surface is up.
        time.sleep(1)
        if process.poll() is not None:
            raise Failed(f"{what}: the program ended ({process.returncode}) after connecting")
        # strace passes no signal on: the program itself is ended.
        os.kill(children(process.pid)[0], signal.SIGTERM)
        out, err = process.communicate(timeout=10)
        if out or err:
            raise Failed(f"{what}: printed stdout {out.decode()!r}, stderr {err.decode()!r}")
        compositor.terminate()
        compositor.wait()


def case_launching_bus(run):
    """Addresses that would start a bus or a program (autolaunch:, unixexec:, also after an
    entry that fails) count as no bus: nothing started or left running, nothing written, the
    command not run."""
    display = run.xvfb()
    marker = os.path.join(run.work, "unixexec-ran")
    unixexec = ("unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=" +
                quote(f"touch {marker}; exec cat", safe="/"))
    for address in ["autolaunch:", unixexec,
                    "unix:path=" + quote(os.path.join(run.work, "no-bus")) + ";autolaunch:"]:
        process, log = run.start(run.environment(display, DBUS_SESSION_BUS_ADDRESS=address),
                                 traced=True)
        window = run.window(display, process)
        problems = []
        try:
            run.close(display, window, process)
        except Leftovers as left:
            problems += [f"still running after the program ended: {entry}"
                         for entry in left.processes]
        # The first execve is strace starting the program.
        problems += [f"ran a program: {line.strip()}" for line in traced_lines(log)
                     if re.match(r"^\d+ +execve\(", line)][1:]
        problems += [f"changed the file system: {line}" for line in changes_in(log)]
        problems += [f"left in its HOME or TMPDIR: {path}"
                     for path in listing(run.home) + listing(run.tmp)]
        if os.path.exists(marker):
            problems.append(f"the unixexec command ran ({marker} exists)")
        if problems:
            raise Failed(f"with DBUS_SESSION_BUS_ADDRESS={address}:\n" + "\n".join(problems))


CASES = {
    "arguments": case_arguments,
    "clean_exit": case_clean_exit,
    "locales": case_locales,
    "session_bus": case_session_bus,
    "closed_streams": case_closed_streams,
    "refusal": case_refusal,
    "signal": case_signal,
    "silent_bus": case_silent_bus,
    "wayland_runtime": case_wayland_runtime,
    "launching_bus": case_launching_bus,
}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        print(f"usage: {sys.argv[0]} {{{','.join(CASES)}}} GAME CLOSE_HELPER", file=sys.stderr)
        return 2
    for package, tools in TOOLS.items():
        checks.need_tool(package, *tools)
    run = Run(sys.argv[2], sys.argv[3])
    failed = True
    try:
        CASES[sys.argv[1]](run)
        failed = False
    except (Failed, subprocess.CalledProcessError) as problem:
        print(f"process_check {sys.argv[1]}: FAILED\n{problem}\n(strace logs and screenshots "
              f"kept in {run.work})", file=sys.stderr)
        return 1
    finally:
        run.cleanup(keep=failed)
    print(f"process_check {sys.argv[1]}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
