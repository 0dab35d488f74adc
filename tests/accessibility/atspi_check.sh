#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the game on a private X server with its own D-Bus session and AT-SPI bus, tells the bus
# that a screen reader is listening, and reads the game with atspi_check.py. Everything it
# starts it stops again, by process id. Usage: atspi_check.sh GAME_BINARY
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3 # Debian's, where python3-pyatspi lives

# A missing tool fails the run in CI and skips the check elsewhere (CTest: return code 77).
missing=()
for tool in Xvfb dbus-daemon dbus-send "$launcher" "$python"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -eq 0 ] && ! "$python" -c 'import pyatspi' 2>/dev/null; then
    missing+=(python3-pyatspi)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "atspi_check: missing ${missing[*]} (scripts/packages/test-accessibility.txt)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi

work=$(mktemp -d)
pids=() # in the order started; stopped in the reverse order
launcher_pid=
game_pid=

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
    [ -n "$game_pid" ] && stop "$game_pid"
    # The accessibility bus and its registry daemon, started by the launcher.
    if [ -n "$launcher_pid" ]; then
        for pid in $(descendants "$launcher_pid"); do
            stop "$pid"
        done
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
    wait 2>/dev/null || true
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
    echo "atspi_check: nothing in $1" >&2
    return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
DISPLAY=:$(first_line "$work/display")
export DISPLAY

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid"
pids+=("$(first_line "$work/bus-pid")")
DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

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
# What a screen reader does when it starts: toolkits read this when they connect.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null

# The reader first, as a screen reader runs before the applications; then the game.
timeout 120 "$python" "$here/atspi_check.py" "$(basename "$game")" "$work/listening" &
reader_pid=$!
pids+=("$reader_pid")
first_line "$work/listening" >/dev/null
env -u QT_QPA_PLATFORM "$game" >"$work/game.log" 2>&1 &
game_pid=$!

status=0
wait "$reader_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- game output"
    cat "$work/game.log"
    echo "--- launcher output"
    cat "$work/launcher.log"
fi

exit "$status"
