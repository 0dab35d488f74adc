# SPDX-License-Identifier: MIT
# Shared by the packaging checks: each one is a script that CTest runs with bash.
# shellcheck shell=bash
set -euo pipefail

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# The tools come from scripts/packages/test-packaging.txt; a missing one is a failure, never a
# skip, so that a machine without them cannot pass.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/packages/test-packaging.txt)"
    done
}

# The one .deb that the packaging.deb_build fixture left in the folder given.
the_deb() {
    local debs=("$1"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "expected one .deb in $1, found: ${debs[*]}"
    fi
    printf '%s\n' "${debs[0]}"
}

# A temporary folder removed when the script ends, however it ends.
make_scratch() {
    SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zorvanquil-packaging.XXXXXX")
    trap 'rm -rf "$SCRATCH"' EXIT
}

# Runs the command given every tenth of a second until it succeeds; fails after SECONDS.
poll() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
