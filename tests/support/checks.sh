# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What every shell check shares: how it ends when a tool is missing.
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
