# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the checks that talk to a real assistive-technology stack share: a private X server, a
# private D-Bus session and the AT-SPI bus on it, and stopping all of it again by process id.
# Source it after setting `check` (the name the messages start with); it sets `work` (a
# scratch folder, removed at exit) and `pids` (what was started, stopped in reverse order).
# A check may define `keep_work` to copy the scratch folder before it goes.

: "${check:?the check that sources private-session.sh sets check first}"
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=SCRIPTDIR/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

launcher=/usr/libexec/at-spi-bus-launcher
# shellcheck disable=SC2034 # read by the checks that source this file
python=/usr/bin/python3 # Debian's, where python3-pyatspi (and Orca) live
# What every such check runs; each adds its own.
need_tool xvfb Xvfb
need_tool dbus-daemon dbus-daemon
need_tool dbus-bin dbus-send
need_tool at-spi2-core "$launcher"
need_tool procps ps

work=$(mktemp -d)
pids=()
launcher_pid=

# The processes started by the given one, and theirs in turn.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}

ended() { ! kill -0 "$1" 2>/dev/null; }

stop() {
    kill "$1" 2>/dev/null || return 0
    # Not all of them are children of this shell, so wait by polling, boundedly.
    poll 5 ended "$1" || kill -9 "$1" 2>/dev/null || true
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
    wait 2>/dev/null || true
    if declare -F keep_work >/dev/null; then
        keep_work
    fi
    rm -rf "$work"
}
trap cleanup EXIT

has_a_line() { [ -s "$1" ] && [ "$(wc -l <"$1")" -ge 1 ]; }

# Polls until the file has a first line, and prints it; fails after ten seconds.
first_line() {
    if poll 10 has_a_line "$1"; then
        head -n 1 "$1"
        return 0
    fi
    echo "$check: nothing in $1" >&2
    return 1
}

# An X server of its own; exports DISPLAY.
start_x_server() {
    start_xvfb "$work"
    pids+=("$xvfb_pid")
}

# A D-Bus session of its own and, on it, the accessibility bus; exports the session's address.
start_accessibility_bus() {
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
    poll 10 accessibility_bus_answers && return 0
    echo "$check: the accessibility bus did not start: $(cat "$work/launcher.log")" >&2
    return 1
}

accessibility_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
