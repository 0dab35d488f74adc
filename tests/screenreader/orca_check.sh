#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays the game with Orca, as a blind player on a Debian desktop does: a private X server with
# a window manager, a private D-Bus session and AT-SPI bus, speech-dispatcher with a silent
# output module, Orca started first and the game after it. orca_check.py drives Orca with its
# own keys and judges what Orca would have spoken from its debug log. Everything started here
# is stopped again, by process id. Usage: orca_check.sh GAME_BINARY
# ORCA_CHECK_KEEP=DIR keeps a copy of the run (Orca's whole debug log, the logs of the rest) there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3 # Debian's, where Orca and python3-pyatspi live

# A missing tool fails the run in CI and skips the check elsewhere (CTest: return code 77).
missing=()
for tool in Xvfb dbus-daemon dbus-send "$launcher" "$python" orca speech-dispatcher openbox \
    xdotool; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "orca_check: missing ${missing[*]} (scripts/packages/test-screenreader.txt)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
# Orca refuses to start while another Orca of the same user runs, on any display.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "orca_check: another Orca of this user is running ($(pgrep -u "$(id -u)" -x orca))" >&2
    exit 1
fi

work=$(mktemp -d)
pids=() # in the order started; stopped in the reverse order
launcher_pid=

# The processes started by the given one, and theirs in turn.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}

stop() {
    kill "$1" 2>/dev/null || return 0
    # Not all of them are children of this shell, so wait by polling, boundedly.
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -9 "$1" 2>/dev/null || true
}

cleanup() {
    local i pid
    # The accessibility bus and its registry daemon, started by the launcher.
    if [ -n "$launcher_pid" ]; then
        for pid in $(descendants "$launcher_pid"); do
            stop "$pid"
        done
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        for pid in $(descendants "${pids[i]}"); do
            stop "$pid"
        done
        stop "${pids[i]}"
    done
    # speech-dispatcher's modules and Orca's speech server leave through the bus going.
    wait 2>/dev/null || true
    [ -n "${ORCA_CHECK_KEEP:-}" ] && cp -r "$work" "$ORCA_CHECK_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT

# Polls until the file has a first line; fails after ten seconds.
first_line() {
    for _ in $(seq 200); do
        if [ -s "$1" ] && [ "$(wc -l <"$1")" -ge 1 ]; then
            head -n 1 "$1"
            return 0
        fi
        sleep 0.05
    done
    echo "orca_check: nothing in $1" >&2
    return 1
}

# A home of its own: Orca's settings, speech-dispatcher's configuration and sockets and
# libao's driver all come from here, so nothing of the user's is read or written.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/speechd"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The dummy module "speaks" by playing a sound through libao, whose null driver plays nothing.
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogDir "$work/speechd"
CONF
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY QT_QPA_PLATFORM
unset SPEECHD_ADDRESS WAYLAND_DISPLAY

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
DISPLAY=:$(first_line "$work/display")
export DISPLAY

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid"
pids+=("$(first_line "$work/bus-pid")")
DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# The launcher owns org.a11y.Bus on the session bus and runs the accessibility bus, whose
# registry daemon it starts on demand; both go when the launcher goes.
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.05
done

# A window manager, so that the game's window is given the focus and becomes active: Orca
# reviews the active window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# speech-dispatcher in the foreground of its own process, so that it is stopped by its id.
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speechd.sock" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    --log-dir "$work/speechd" --pid-file "$work/speechd.pid" >"$work/speechd.log" 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock

status=0
timeout 240 "$python" "$here/orca_check.py" "$game" "$work" || status=$?
if [ "$status" -ne 0 ]; then
    for log in game orca openbox launcher speechd; do
        [ -s "$work/$log.log" ] || continue
        echo "--- $log output (last lines)"
        tail -n 20 "$work/$log.log"
    done
fi
exit "$status"
