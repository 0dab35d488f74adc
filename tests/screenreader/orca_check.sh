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
check=orca_check
# shellcheck source=SCRIPTDIR/../support/private-session.sh
source "$here/../support/private-session.sh"
need_tool python3 "$python"
need_tool orca orca
need_tool speech-dispatcher speech-dispatcher
need_tool openbox openbox
need_tool procps pgrep
# Orca refuses to start while another Orca of the same user runs, on any display.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "orca_check: another Orca of this user is running ($(pgrep -u "$(id -u)" -x orca))" >&2
    exit 1
fi

# ORCA_CHECK_KEEP: a copy of the run, before its folder goes.
# shellcheck disable=SC2317,SC2329 # called by private-session.sh's cleanup, at exit
keep_work() {
    [ -z "${ORCA_CHECK_KEEP:-}" ] || cp -r "$work" "$ORCA_CHECK_KEEP"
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
unset QT_ACCESSIBILITY QT_QPA_PLATFORM
unset SPEECHD_ADDRESS WAYLAND_DISPLAY

start_x_server
start_accessibility_bus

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
# Played with a screen reader, the game prints nothing, as in any normal run.
if [ -s "$work/game.log" ]; then
    echo "$check: the game printed $(wc -l <"$work/game.log") lines while Orca read it"
    status=1
fi
if [ "$status" -ne 0 ]; then
    for log in game orca openbox launcher speechd; do
        [ -s "$work/$log.log" ] || continue
        echo "--- $log output (last lines)"
        tail -n 20 "$work/$log.log"
    done
fi
exit "$status"
