# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X server for the shell-driven checks, on a display number of their own range
# (:90 to :99 unless ZQ_SCRIPT_DISPLAYS=FIRST:COUNT says otherwise), as the real-window and
# process suites do with theirs. A server given its number takes that display's lock before
# anything else, so parallel checks never share one; left to choose a number itself
# (-displayfd alone), Xvfb probes the sockets of displays in use and can cut a running server
# off from its clients. -noreset: the server does not reset when its last client leaves, so a
# client that connects just then is not refused.
# Usage: start_xvfb DIR; sets DISPLAY (exported) and xvfb_pid. Waits at most five minutes
# while every number is taken.
start_xvfb() {
    local dir=$1 range=${ZQ_SCRIPT_DISPLAYS:-90:10} number tries
    local first=${range%%:*} count=${range##*:}
    for ((tries = 0; tries < 300; tries++)); do
        for ((number = first; number < first + count; number++)); do
            : >"$dir/display"
            Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
                3>"$dir/display" 2>"$dir/xvfb.log" &
            xvfb_pid=$!
            # The number once it accepts clients, or its end when the display is taken; ten
            # seconds at most.
            local wait
            for ((wait = 0; wait < 200; wait++)); do
                if ! kill -0 "$xvfb_pid" 2>/dev/null || grep -q '^[0-9]' "$dir/display"; then
                    break
                fi
                sleep 0.05
            done
            if grep -q '^[0-9]' "$dir/display" && kill -0 "$xvfb_pid" 2>/dev/null; then
                DISPLAY=:$(head -n 1 "$dir/display")
                export DISPLAY
                return 0
            fi
            kill "$xvfb_pid" 2>/dev/null || true
            wait "$xvfb_pid" 2>/dev/null || true
        done
        sleep 1
    done
    echo "no X server could start on displays :$first to :$((first + count - 1)):" \
        "$(cat "$dir/xvfb.log")" >&2
    return 1
}
