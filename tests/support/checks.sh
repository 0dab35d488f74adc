# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What every shell check shares: how it ends when a tool is missing, and one bounded wait.
# checks.py beside this file is the same for the Python checks.

# Ends the check for a tool that is not there, in one line naming it and its Debian package.
# In CI (CI set to anything) the test command has installed every tool, so a missing one is a
# fault of the setup and fails; elsewhere the check is skipped (77, which CTest reports as a
# skip), so that a machine without, say, Orca still runs the rest.
# Usage: missing_tool WHAT PACKAGE
missing_tool() {
    local name
    name=$(basename "$0")
    if [ -n "${CI:-}" ]; then
        echo "$name: $1 is missing (Debian package $2); failed, as CI installs every tool" >&2
        exit 1
    fi
    echo "$name: $1 is missing (Debian package $2); skipped" >&2
    exit 77
}

# The commands of one Debian package (names looked up in PATH, or full paths); the first
# missing one ends the check as missing_tool says.
# Usage: need_tool PACKAGE TOOL...
need_tool() {
    local package=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing_tool "$tool" "$package"
    done
}

# Runs the command given every twentieth of a second (or every INTERVAL seconds) until it
# succeeds; fails once SECONDS (a whole number) have passed. The command runs in this shell, so
# a function may set variables or end the script.
# Usage: poll [--every INTERVAL] SECONDS COMMAND [ARGUMENT...]
poll() {
    local interval=0.05 deadline
    if [ "$1" = --every ]; then
        interval=$2
        shift 2
    fi
    # Microseconds; the separator in EPOCHREALTIME follows the locale.
    deadline=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000))
    shift
    until "$@"; do
        [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
        sleep "$interval"
    done
}
