# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The program as the package installs it starts, shows its window titled ZORVANQUIL and ends on
# File > Quit. The package is unpacked into a temporary folder, not installed; the program runs
# on a private Xvfb server and is driven with the mouse as a player would.
# Usage: deb_starts.sh DEB_DIR
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
need_tool dpkg dpkg-deb
need_tool xvfb Xvfb
need_tool xdotool xdotool
need_tool x11-utils xprop
deb=$(the_deb "$1")
make_scratch
xvfb="" game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

dpkg-deb -x "$deb" "$SCRATCH/root"
program=$SCRATCH/root/usr/games/zorvanquil

start_xvfb "$SCRATCH" || fail "Xvfb did not start"
xvfb=$xvfb_pid

mkdir -m 700 "$SCRATCH/runtime"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$SCRATCH/runtime" \
    "$program" >"$SCRATCH/game.log" 2>&1 &
game=$!

running() { kill -0 "$game" 2>/dev/null; }
window=""
window_shown() {
    running || fail "the program ended before showing its window: $(cat "$SCRATCH/game.log")"
    window=$(xdotool search --onlyvisible --pid "$game" --name '^ZORVANQUIL$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
poll 30 window_shown || fail "no window titled ZORVANQUIL appeared"
[ "$(xdotool getwindowname "$window")" = ZORVANQUIL ] || fail "the title is not exactly ZORVANQUIL"
echo "window $window of the unpacked program: $(xdotool getwindowgeometry "$window" | tail -n 1)"

# The open File menu is a window of its own, of the popup-menu type.
menu=""
menu_open() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU; then
            menu=$id
            return 0
        fi
    done
    return 1
}
# "File" is the first title of the menu bar, at the top left of the window. A click that comes
# before the window takes input is tried again.
for _ in 1 2 3; do
    xdotool mousemove --window "$window" 15 9 click 1
    poll 5 menu_open && break
done
[ -n "$menu" ] || fail "a click on File did not open the menu"

# The menu holds "Start" and "Quit", one above the other, the same height each.
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove --window "$menu" $((WIDTH / 4)) $((HEIGHT * 3 / 4)) click 1
poll 10 eval '! running' || fail "the program still runs after File > Quit"
status=0
wait "$game" || status=$?
game=""
[ $status -eq 0 ] || fail "the program ended with status $status: $(cat "$SCRATCH/game.log")"
echo "File > Quit ended the program with status 0"
