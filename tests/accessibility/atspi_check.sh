#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the game on a private X server with its own D-Bus session and AT-SPI bus, tells the bus
# that a screen reader is listening, and reads the game with a reader (atspi_check.py unless
# another is named). The game must print nothing meanwhile, as in any normal run. Everything
# it starts it stops again, by process id. Usage: atspi_check.sh GAME_BINARY [READER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
reader=${2:-atspi_check.py}
check=${reader%.py}
# shellcheck source=SCRIPTDIR/../support/private-session.sh
source "$here/../support/private-session.sh"
need_tool python3 "$python"
need_tool xdotool xdotool
"$python" -c 'import pyatspi' 2>/dev/null || missing_tool "Python's pyatspi" python3-pyatspi

start_x_server
start_accessibility_bus
# What a screen reader does when it starts: toolkits read this when they connect.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null

# The reader first, as a screen reader runs before the applications; then the game.
timeout 150 "$python" "$here/$reader" "$(basename "$game")" "$work/listening" &
reader_pid=$!
pids+=("$reader_pid")
first_line "$work/listening" >/dev/null
env -u QT_QPA_PLATFORM "$game" >"$work/game.log" 2>&1 &
pids+=($!)

status=0
wait "$reader_pid" || status=$?
if [ "$status" -eq 0 ] && [ -s "$work/game.log" ]; then
    echo "$check: the game printed $(wc -l <"$work/game.log") lines while it was read"
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "--- game output"
    cat "$work/game.log"
    echo "--- launcher output"
    cat "$work/launcher.log"
fi

exit "$status"
