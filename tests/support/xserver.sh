# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X server for the shell-driven checks, started by the kit's one starter (xserver,
# beside this file) on a display of the range ZQ_DISPLAYS names.
# Usage: start_xvfb DIR; sets DISPLAY (exported) and xvfb_pid (stop it with kill).
start_xvfb() {
    local dir=$1
    : >"$dir/display"
    "$(dirname "${BASH_SOURCE[0]}")/xserver" -screen 0 1024x768x24 >"$dir/display" &
    xvfb_pid=$!
    # The starter prints the display once the server accepts clients, or ends.
    while kill -0 "$xvfb_pid" 2>/dev/null && ! grep -q '^:' "$dir/display"; do
        sleep 0.05
    done
    grep -q '^:' "$dir/display" || return 1
    DISPLAY=$(head -n 1 "$dir/display")
    export DISPLAY
}
