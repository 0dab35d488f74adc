# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The menu entry: the validator finds no error, and the keys the menu relies on say what they
# must. The validator only hints at a missing main category, so the categories are checked here.
# Usage: desktop_entry.sh ENTRY.desktop
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool desktop-file-utils desktop-file-validate
entry=$1

desktop-file-validate "$entry" || fail "desktop-file-validate reports errors in $entry"

# The value of KEY in the [Desktop Entry] group.
value() {
    awk -v key="$1" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2) }
    ' "$entry"
}

[ "$(value Type)" = Application ] || fail "Type is '$(value Type)', not Application"
[ "$(value Name)" = ZORVANQUIL ] || fail "Name is '$(value Name)', not ZORVANQUIL"
[ -n "$(value Comment)" ] || fail "no Comment"
# The program takes no arguments, so the entry passes none, not even a field code; it names the
# program by the full path the package installs it at, whatever the session's PATH.
[ "$(value Exec)" = /usr/games/zorvanquil ] ||
    fail "Exec is '$(value Exec)', not the program's full path alone"
# GNOME Shell matches the window (WM_CLASS zorvanquil) to the entry by it.
[ "$(value StartupWMClass)" = zorvanquil ] ||
    fail "StartupWMClass is '$(value StartupWMClass)', not zorvanquil"
[ "$(value Icon)" = zorvanquil ] || fail "Icon is '$(value Icon)', not the icon's theme name"

IFS=';' read -r -a categories <<<"$(value Categories)"
for wanted in Game LogicGame; do
    found=no
    for category in "${categories[@]}"; do
        [ "$category" = "$wanted" ] && found=yes
    done
    [ $found = yes ] || fail "Categories '$(value Categories)' lacks $wanted"
done
echo "desktop entry $entry: valid, categories $(value Categories)"
