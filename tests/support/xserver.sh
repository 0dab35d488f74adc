# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X server for the shell-driven checks, started by the kit's one starter (xserver,
# beside this file) on a display of the range ZQ_DISPLAYS names.
# Usage: start_xvfb DIR; sets DISPLAY (exported) and xvfb_pid (stop it with kill).

# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

start_xvfb() {
    local dir=$1
    : >"$dir/display"
    "$(dirname "${BASH_SOURCE[0]}")/xserver" -screen 0 1024x768x24 >"$dir/display" &
    xvfb_pid=$!
    # The starter prints the display once the server accepts clients, or ends; it gives up by
    # itself after five minutes of displays all taken.
    poll 330 xvfb_started_or_ended "$dir"
    if ! grep -q '^:' "$dir/display"; then
        kill "$xvfb_pid" 2>/dev/null
        return 1
    fi
    DISPLAY=$(head -n 1 "$dir/display")
    export DISPLAY
}

xvfb_started_or_ended() {
    grep -q '^:' "$1/display" || ! kill -0 "$xvfb_pid" 2>/dev/null
}
